// The message service: every text the programs tell the user goes through it. A window layer
// installs a service that shows message boxes; without one, messages go to the console. Tests
// install a RecordingMessageService and read what was said.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace foundation {

enum class MessageKind { Information, Warning, Error, Confirmation };

// The buttons of a message. A message with one button gives that button; a question gives the
// one chosen, or None when nobody could answer (no window is shown, or a test scripted no
// answer).
enum class MessageButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, Close };

struct Message
{
    MessageKind kind = MessageKind::Information;
    QString caption; // window caption; empty for the program's title
    QString text;
    QList<MessageButton> buttons; // in the order shown; empty means one OK button
    QStringList buttonCaptions; // own captions of the buttons, in their order, while they last
};

class MessageService
{
public:
    virtual ~MessageService() = default;

    // Shows the message modally and gives the button chosen.
    virtual MessageButton show(const Message &aMessage) = 0;
    // Writes the text and a line break to the console output, showing nothing.
    virtual void writeConsole(const QString &aText) = 0;
    // The same for a failure, which goes where a script looks for errors (the standard error
    // of a console); by default as writeConsole.
    virtual void writeConsoleError(const QString &aText) { writeConsole(aText); }

    void inform(const QString &aText, const QString &aCaption = QString());
    void warn(const QString &aText, const QString &aCaption = QString());
    void error(const QString &aText, const QString &aCaption = QString());
    MessageButton ask(const QString &aText, const QList<MessageButton> &aButtons,
                      const QString &aCaption = QString(),
                      const QStringList &aButtonCaptions = QStringList(),
                      MessageKind aKind = MessageKind::Confirmation);
};

// Used when no window is shown: information goes to the standard output, warnings and errors
// to the standard error, each message as lines ending in a bare line feed. Questions of more
// than one button cannot be answered and give MessageButton::None.
class ConsoleMessageService : public MessageService
{
public:
    ConsoleMessageService() = default;
    // Writes to the given devices instead of the process's streams (which must stay open).
    ConsoleMessageService(QIODevice *aOut, QIODevice *aErr);

    MessageButton show(const Message &aMessage) override;
    void writeConsole(const QString &aText) override;
    void writeConsoleError(const QString &aText) override;

private:
    void write(QIODevice *aDevice, bool aToError, const QString &aText);

    QIODevice *m_out = nullptr;
    QIODevice *m_err = nullptr;
};

// Headless service that records everything said, for tests and runs without a screen.
// Questions of more than one button take their answers from `answers`, first in first out;
// with none left the answer is MessageButton::None.
class RecordingMessageService : public MessageService
{
public:
    MessageButton show(const Message &aMessage) override;
    void writeConsole(const QString &aText) override;

    QList<Message> shown;
    QStringList consoleLines;
    QList<MessageButton> answers;
};

// The current message service: the one installed by setMessageService, else a console service.
MessageService &messageService();
// Installs a service, not owned, which must outlive its use; nullptr restores the console one.
void setMessageService(MessageService *aService);

// Installs a service for the lifetime of this object and puts the previous one back after.
class ScopedMessageService
{
public:
    explicit ScopedMessageService(MessageService &aService);
    ~ScopedMessageService();
    ScopedMessageService(const ScopedMessageService &) = delete;
    ScopedMessageService &operator=(const ScopedMessageService &) = delete;

private:
    MessageService *m_previous;
};

// With aAsMessageBox, shows the text in a message box with one OK button; otherwise writes it
// and a line break to the console and shows nothing.
void ShowMessageOrConsole(const QString &aText, bool aAsMessageBox);

} // namespace foundation
