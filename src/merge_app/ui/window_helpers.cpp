#include "merge_app/ui/window_helpers.h"

#include "merge_app/shell_state.h"

#include "foundation/translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <cstdio>

namespace merge_app::ui {

bool WindowsAvailable()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

bool NoScreenToAnswer()
{
    return !WindowsAvailable() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

using foundation::MessageButton;

namespace {

UrlOpener urlOpener;

QString translated(const QString &aText)
{
    return aText.isEmpty() ? aText : foundation::TranslatePhrase(aText);
}

QMessageBox::StandardButton standardButton(MessageButton aButton)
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

QMessageBox::Icon icon(foundation::MessageKind aKind)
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

void CenterFormOnScreen(QWidget *aForm)
{
    QScreen *screen = aForm->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    aForm->move(area.left() + (area.width() - aForm->width()) / 2,
                area.top() + (area.height() - aForm->height()) / 2);
}

void TranslateForm(QWidget *aForm)
{
    if (foundation::SoftwareSettings().UILanguage == foundation::laDefault)
        return;
    aForm->setWindowTitle(translated(aForm->windowTitle()));
    for (QWidget *w : aForm->findChildren<QWidget *>()) {
        if (!w->toolTip().isEmpty())
            w->setToolTip(translated(w->toolTip()));
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(translated(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(translated(button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(translated(group->title()));
    }
}

void SetUrlOpener(UrlOpener aOpener)
{
    urlOpener = std::move(aOpener);
}

void OpenUrl(const QUrl &aUrl)
{
    if (urlOpener)
        urlOpener(aUrl);
    else
        QDesktopServices::openUrl(aUrl);
}

void SelectFileInExplorer(const QString &aFilePath)
{
    const QString folder = QFileInfo(aFilePath.trimmed()).absolutePath();
    OpenUrl(QUrl::fromLocalFile(folder));
}

MessageButton WidgetMessageService::show(const foundation::Message &aMessage)
{
    QMessageBox box;
    box.setWindowTitle(aMessage.caption.isEmpty() ? Shell().Title : aMessage.caption);
    box.setText(aMessage.text);
    box.setIcon(icon(aMessage.kind));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QList<MessageButton> buttons = aMessage.buttons.isEmpty()
        ? QList<MessageButton> { MessageButton::Ok }
        : aMessage.buttons;
    QList<QPair<QAbstractButton *, MessageButton>> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QAbstractButton *b = box.addButton(standardButton(buttons.at(i)));
        if (b && i < aMessage.buttonCaptions.size() && !aMessage.buttonCaptions.at(i).isEmpty())
            b->setText(aMessage.buttonCaptions.at(i));
        added.append({ b, buttons.at(i) });
    }
    box.exec();
    for (const auto &[button, value] : added) {
        if (button == box.clickedButton())
            return value;
    }
    return buttons.size() == 1 ? buttons.first() : MessageButton::None;
}

void WidgetMessageService::writeConsole(const QString &aText)
{
    QString text = aText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QToolButton *LocateButton(QWidget *aParent)
{
    auto *b = new QToolButton(aParent);
    b->setIcon(aParent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace merge_app::ui
