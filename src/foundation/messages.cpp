/*
 * Routes the program's messages to whichever service is current. The helpers inform, warn, error
 * and ask build a Message and pass it to the virtual show, so a service only has to supply the
 * output and the answer. currentService is null until a service is installed, and messageService
 * then falls back to consoleService.
 */
#include "foundation/messages.h"

#include <QIODevice>

#include <cstdio>

namespace foundation {

namespace {

ConsoleMessageService consoleService;
MessageService *currentService = nullptr;

// Messages are written with Windows line breaks; a console here wants bare line feeds.
QByteArray consoleBytes(const QString &aText)
{
    QString text = aText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text += QLatin1Char('\n');
    return text.toUtf8();
}

Message makeMessage(MessageKind aKind, const QString &aText, const QString &aCaption)
{
    Message m;
    m.kind = aKind;
    m.text = aText;
    m.caption = aCaption;
    m.buttons = { MessageButton::Ok };
    return m;
}

} // namespace

void MessageService::inform(const QString &aText, const QString &aCaption)
{
    show(makeMessage(MessageKind::Information, aText, aCaption));
}

void MessageService::warn(const QString &aText, const QString &aCaption)
{
    show(makeMessage(MessageKind::Warning, aText, aCaption));
}

void MessageService::error(const QString &aText, const QString &aCaption)
{
    show(makeMessage(MessageKind::Error, aText, aCaption));
}

MessageButton MessageService::ask(const QString &aText, const QList<MessageButton> &aButtons,
                                  const QString &aCaption, const QStringList &aButtonCaptions,
                                  MessageKind aKind)
{
    Message m = makeMessage(aKind, aText, aCaption);
    // An empty list becomes one OK button here, because both services in this file answer by
    // themselves only when the list holds exactly one button.
    m.buttons = aButtons.isEmpty() ? QList<MessageButton> { MessageButton::Ok } : aButtons;
    m.buttonCaptions = aButtonCaptions;
    return show(m);
}

ConsoleMessageService::ConsoleMessageService(QIODevice *aOut, QIODevice *aErr)
    : m_out(aOut)
    , m_err(aErr)
{ }

// Writes the text alone; caption and button captions do not appear on the console.
MessageButton ConsoleMessageService::show(const Message &aMessage)
{
    const bool toError
        = aMessage.kind == MessageKind::Warning || aMessage.kind == MessageKind::Error;
    write(toError ? m_err : m_out, toError, aMessage.text);
    return aMessage.buttons.size() == 1 ? aMessage.buttons.front() : MessageButton::None;
}

void ConsoleMessageService::writeConsole(const QString &aText)
{
    write(m_out, false, aText);
}

void ConsoleMessageService::writeConsoleError(const QString &aText)
{
    write(m_err, true, aText);
}

// Each device is chosen separately: a null one falls back to its own process stream, even if the
// other is set.
void ConsoleMessageService::write(QIODevice *aDevice, bool aToError, const QString &aText)
{
    const QByteArray bytes = consoleBytes(aText);
    if (aDevice) {
        aDevice->write(bytes);
        return;
    }
    std::FILE *stream = aToError ? stderr : stdout;
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Flushed after each message, so that lines on the two streams are not held back in a buffer
    // and appear in the order written.
    std::fflush(stream);
}

// A message with one button uses up no answer. With answers Yes and No, a question, an inform and
// another question give Yes, Ok and No.
MessageButton RecordingMessageService::show(const Message &aMessage)
{
    shown.append(aMessage);
    if (aMessage.buttons.size() == 1)
        return aMessage.buttons.front();
    return answers.isEmpty() ? MessageButton::None : answers.takeFirst();
}

void RecordingMessageService::writeConsole(const QString &aText)
{
    consoleLines.append(aText);
}

MessageService &messageService()
{
    return currentService ? *currentService : consoleService;
}

void setMessageService(MessageService *aService)
{
    currentService = aService;
}

// m_previous takes the old pointer before the body replaces it, and may be null, which brings the
// console back later. Nested objects must end in reverse order, or an outer service is restored
// too early.
ScopedMessageService::ScopedMessageService(MessageService &aService)
    : m_previous(currentService)
{
    currentService = &aService;
}

ScopedMessageService::~ScopedMessageService()
{
    currentService = m_previous;
}

void ShowMessageOrConsole(const QString &aText, bool aAsMessageBox)
{
    if (aAsMessageBox)
        messageService().inform(aText);
    else
        messageService().writeConsole(aText);
}

} // namespace foundation
