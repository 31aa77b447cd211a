/*
 * Checks how messages reach the current MessageService: ScopedMessageService installs one for a
 * block, messageService() returns it, and ShowMessageOrConsole hands it a text as a box or as a
 * console line. One service under test records what it is told and answers from a script, the
 * other writes to two devices. A service must outlive the scope that installs it, so it is
 * declared first.
 */
#include "foundation/messages.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace foundation;

TEST(Messages, RecordingServiceKeepsWhatWasSaidAndAnswersAsScripted)
{
    RecordingMessageService rec;
    // One answer for three questions: the first takes No, the second finds the script used up, and
    // the third has a single button to return.
    rec.answers = { MessageButton::No };
    ScopedMessageService scope(rec);

    messageService().inform("Files copied");
    messageService().warn("Careful", "Warning");
    messageService().error("Broken");
    const MessageButton first
        = messageService().ask("Merge will be canceled.", { MessageButton::Yes, MessageButton::No },
                               "Confirmation", { "Ja" });
    const MessageButton second
        = messageService().ask("Again?", { MessageButton::Yes, MessageButton::No });
    const MessageButton only = messageService().ask("Noted.", { MessageButton::Close });

    EXPECT_EQ(first, MessageButton::No);
    EXPECT_EQ(second, MessageButton::None); // no scripted answer left
    EXPECT_EQ(only, MessageButton::Close); // one button needs no answer
    // Three notices and three questions, in the order of the calls. ASSERT stops the test here,
    // because the indexes below would run past a shorter list.
    ASSERT_EQ(rec.shown.size(), 6);
    EXPECT_EQ(rec.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(rec.shown[0].text, "Files copied");
    // inform was given no buttons, and the record shows Ok.
    EXPECT_EQ(rec.shown[0].buttons, QList<MessageButton> { MessageButton::Ok });
    EXPECT_EQ(rec.shown[1].kind, MessageKind::Warning);
    EXPECT_EQ(rec.shown[1].caption, "Warning");
    EXPECT_EQ(rec.shown[2].kind, MessageKind::Error);
    EXPECT_EQ(rec.shown[3].kind, MessageKind::Confirmation);
    EXPECT_EQ(rec.shown[3].buttons,
              (QList<MessageButton> { MessageButton::Yes, MessageButton::No }));
    // One caption for two buttons is recorded as given, without filling up the second.
    EXPECT_EQ(rec.shown[3].buttonCaptions, QStringList { "Ja" });
    EXPECT_EQ(rec.shown[3].caption, "Confirmation");
    EXPECT_TRUE(rec.consoleLines.isEmpty());
}

TEST(Messages, ShowMessageOrConsoleChoosesBoxOrConsole)
{
    RecordingMessageService rec;
    ScopedMessageService scope(rec);
    ShowMessageOrConsole("to the console", false);
    ShowMessageOrConsole("in a box", true);
    EXPECT_EQ(rec.consoleLines, QStringList { "to the console" });
    ASSERT_EQ(rec.shown.size(), 1);
    EXPECT_EQ(rec.shown[0].text, "in a box");
    EXPECT_EQ(rec.shown[0].buttons, QList<MessageButton> { MessageButton::Ok });
}

TEST(Messages, ScopedServiceRestoresThePreviousOne)
{
    RecordingMessageService outer;
    RecordingMessageService inner;
    // The address identifies the service in place, so the check at the end proves that the very
    // same object is back.
    MessageService *before = &messageService();
    {
        ScopedMessageService a(outer);
        {
            // Ending this scope brings back outer and not the service from before both, so scopes
            // have to end in the reverse order of their creation.
            ScopedMessageService b(inner);
            messageService().inform("inner");
        }
        messageService().inform("outer");
    }
    EXPECT_EQ(&messageService(), before);
    ASSERT_EQ(inner.shown.size(), 1);
    ASSERT_EQ(outer.shown.size(), 1);
    EXPECT_EQ(outer.shown[0].text, "outer");
}

TEST(Messages, ConsoleServiceWritesLinesAndCannotAnswer)
{
    // The buffers are declared before the service that is given pointers to them, and so outlive
    // it.
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ConsoleMessageService console(&out, &err);

    console.inform("first\r\nsecond");
    console.writeConsole("plain");
    console.error("bad \u00e9");
    console.warn("careful");
    // The console does not wait for a choice, so a caller must be ready for None when it offers
    // several buttons.
    EXPECT_EQ(console.ask("Sure?", { MessageButton::Yes, MessageButton::No }), MessageButton::None);
    EXPECT_EQ(console.ask("Done.", { MessageButton::Ok }), MessageButton::Ok);

    // Notices, plain text and questions go to out, errors and warnings to err. Each message ends
    // in one newline, a CR LF inside it becomes LF, and the accented letter is written as the two
    // UTF-8 bytes C3 A9.
    EXPECT_EQ(out.data(), QByteArray("first\nsecond\nplain\nSure?\nDone.\n"));
    EXPECT_EQ(err.data(), QByteArray("bad \xC3\xA9\ncareful\n"));
}
