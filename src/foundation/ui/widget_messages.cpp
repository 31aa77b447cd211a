/*
 * Shows messages as modal boxes and writes console texts to the standard streams. The show method
 * builds a QMessageBox from the message, runs it, and turns the clicked button back into the
 * MessageButton it was added for. The two console methods share writeMessageLines and differ in
 * the stream.
 */
#include "foundation/ui/widget_messages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace foundation::ui {

using foundation::MessageButton;

namespace {

QMessageBox::StandardButton messageBoxButton(MessageButton aButton)
{
    switch (aButton) {
    case MessageButton::Ok:
        return QMessageBox::Ok;
    case MessageButton::Cancel:
        return QMessageBox::Cancel;
    case MessageButton::Yes:
        return QMessageBox::Yes;
    case MessageButton::No:
        return QMessageBox::No;
    case MessageButton::Abort:
        return QMessageBox::Abort;
    case MessageButton::Retry:
        return QMessageBox::Retry;
    case MessageButton::Ignore:
        return QMessageBox::Ignore;
    case MessageButton::Close:
        return QMessageBox::Close;
    case MessageButton::None:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon messageBoxIcon(foundation::MessageKind aKind)
{
    switch (aKind) {
    case foundation::MessageKind::Information:
        return QMessageBox::NoIcon;
    case foundation::MessageKind::Warning:
        return QMessageBox::Warning;
    case foundation::MessageKind::Error:
        return QMessageBox::Critical;
    case foundation::MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageButton WidgetMessageService::show(const foundation::Message &aMessage)
{
    QMessageBox box;
    box.setWindowTitle(!aMessage.caption.isEmpty() ? aMessage.caption
                           : DefaultCaption        ? DefaultCaption()
                                                   : QString());
    box.setText(aMessage.text);
    box.setIcon(messageBoxIcon(aMessage.kind));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // An empty list becomes a single Ok, so the single-button answer at the end holds for it too.
    const QList<MessageButton> buttons = aMessage.buttons.isEmpty()
        ? QList<MessageButton> { MessageButton::Ok }
        : aMessage.buttons;
    // Remembers which button stands for which value, since the box reports the clicked button as a
    // pointer and its caption may have been replaced.
    QList<QPair<QAbstractButton *, MessageButton>> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QAbstractButton *b = box.addButton(messageBoxButton(buttons.at(i)));
        // Captions pair with buttons by index; a shorter list or an empty entry leaves the
        // standard wording.
        if (b && i < aMessage.buttonCaptions.size() && !aMessage.buttonCaptions.at(i).isEmpty())
            b->setText(aMessage.buttonCaptions.at(i));
        added.append({ b, buttons.at(i) });
    }
    box.exec();
    for (const auto &[button, value] : added) {
        if (button == box.clickedButton())
            return value;
    }
    // Reached when none of the added buttons was clicked: a box with one button counts as answered
    // by it, one with several gives None.
    return buttons.size() == 1 ? buttons.first() : MessageButton::None;
}

namespace {

void writeMessageLines(std::FILE *aStream, const QString &aText)
{
    QString text = aText;
    // Reduced to "\n" so that a text-mode stream that expands line ends does not double the "\r".
    // "a\r\nb" is passed on as "a\nb\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), aStream);
    // Flushed at once, so the text does not wait in the buffer when the stream goes to a file or
    // pipe.
    std::fflush(aStream);
}

} // namespace

void WidgetMessageService::writeConsole(const QString &aText)
{
    writeMessageLines(stdout, aText);
}

void WidgetMessageService::writeConsoleError(const QString &aText)
{
    writeMessageLines(stderr, aText);
}

} // namespace foundation::ui
