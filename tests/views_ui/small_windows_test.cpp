// The small windows both programs share (colours, copy, locked file, file selection), driven by
// clicks and typing offscreen. Each window is grabbed to a picture in the build folder for a
// person to look at.
#include "file_dialog_answers.h"
#include "fresh_state.h"
#include "views/ui/custom_colors_window.h"
#include "views/ui/small_dialogs.h"

#include "foundation/merge_options.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

using namespace views::ui;

namespace {

// The click goes to the centre of the widget through its normal event handling, so handlers
// connected directly to the button have run by the time this returns.
void press(QWidget *aButton)
{
    QTest::mouseClick(aButton, Qt::LeftButton);
}

// The widget paints itself into the picture, so no real screen is needed. Nothing checks the save:
// a picture that can't be written does not fail a test.
void grabTo(QWidget *aWindow, const char *aName)
{
    aWindow->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(aName));
}

using SmallWindowsTest = FreshStateTest;

} // namespace

// One window goes through three rounds: Apply untouched, Apply after one choice and one cancelled
// choice, then Cancel. The counters are not reset between rounds, so the expected values are
// running totals.
TEST_F(SmallWindowsTest, ColoursApplyWhatTheSelectorsShowAndRepaintEvenWhenUnchanged)
{
    foundation::MergeOptions colors;
    colors.ChangedColor = 0x0000FF; // red, stored blue-green-red
    colors.AddedColor = 0x00FF00;
    // The window gets the address of colors and Apply writes through it, so colors is declared
    // first and outlives the form. The false leaves the two selectors for moved items hidden.
    TCustomColors_form form({ &colors, false });
    int refreshed = 0;
    int legends = 0;
    form.RefreshAllTrees = [&] { ++refreshed; };
    form.ApplyLegendColors = [&] { ++legends; };
    form.prepareShow();
    form.show();
    EXPECT_EQ(form.windowTitle(), "Customize colors");
    EXPECT_EQ(form.ColorBtn_Changed->color(), QColor(255, 0, 0));
    EXPECT_EQ(form.ColorBtn_Added->color(), QColor(0, 255, 0));
    // The merge program shows three selectors.
    EXPECT_FALSE(form.ColorBtn_Moved->isVisible());
    EXPECT_FALSE(form.ColorBtn_ChangedAndMoved->isVisible());
    EXPECT_TRUE(form.ColorBtn_Deleted->isVisible());
    grabTo(&form, "custom_colors_window.png");

    // Unchanged selectors: the colours stay, the trees and the legend are still repainted.
    press(form.btnApply);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(colors.ChangedColor, 0x0000FF);

    // A new colour chosen for "Deleted"; a cancelled choice for "Added" keeps its colour.
    form.prepareShow();
    form.show();
    form.ColorBtn_Deleted->ChooseColor = [](const QColor &) { return QColor(0x12, 0x34, 0x56); };
    // A default QColor is invalid, which stands for a cancelled choice. Stored as a colour it
    // would replace the green expected below.
    form.ColorBtn_Added->ChooseColor = [](const QColor &) { return QColor(); };
    press(form.ColorBtn_Deleted);
    press(form.ColorBtn_Added);
    press(form.btnApply);
    // Red 0x12 goes to the lowest byte, green 0x34 to the middle and blue 0x56 to the highest,
    // giving 0x563412.
    EXPECT_EQ(colors.DeletedColor, 0x563412);
    EXPECT_EQ(colors.AddedColor, 0x00FF00);
    EXPECT_EQ(refreshed, 2);

    // Cancel leaves the colours and repaints nothing. Showing the window again, without
    // waiting for it, shows the colours as they are now.
    colors.ChangedColor = 0x00FFFF;
    form.show();
    // 0x00FFFF has its red and green bytes full and its blue byte zero, hence yellow. The selector
    // last showed plain red, so this value can only come from reading colors again.
    EXPECT_EQ(form.ColorBtn_Changed->color(), QColor(255, 255, 0));
    form.ColorBtn_Changed->ChooseColor = [](const QColor &) { return QColor(Qt::black); };
    press(form.ColorBtn_Changed);
    press(form.btnCancel);
    EXPECT_FALSE(form.isVisible());
    // The black picked before Cancel would have been stored as 0.
    EXPECT_EQ(colors.ChangedColor, 0x00FFFF);
    EXPECT_EQ(refreshed, 2);
}

TEST_F(SmallWindowsTest, TheCompareProgramsColoursWindowShowsTheMovedColoursToo)
{
    foundation::MergeOptions colors;
    colors.MovedColor = 0x010203;
    TCustomColors_form form({ &colors, true });
    form.prepareShow();
    form.show();
    EXPECT_TRUE(form.ColorBtn_Moved->isVisible());
    EXPECT_TRUE(form.ColorBtn_ChangedAndMoved->isVisible());
    // Three different bytes show the order: blue 1, green 2, red 3 from the highest byte down.
    EXPECT_EQ(form.ColorBtn_Moved->color(), QColor(3, 2, 1));
    form.ColorBtn_ChangedAndMoved->ChooseColor = [](const QColor &) { return QColor(9, 8, 7); };
    press(form.ColorBtn_ChangedAndMoved);
    press(form.btnApply);
    EXPECT_EQ(colors.MovedChangedColor, 0x070809);
    EXPECT_EQ(colors.MovedColor, 0x010203);
    grabTo(&form, "custom_colors_window_compare.png");
}

TEST_F(SmallWindowsTest, StoredColoursConvertBothWays)
{
    // A round trip would also hold if both functions mixed up red and blue in the same way; the
    // byte order itself is pinned by the window tests above.
    for (int stored : { 0, 0xFFFFFF, 0xFCE8CA, 0x0000FF, 0x123456 })
        EXPECT_EQ(ColorToStored(StoredToColor(stored)), stored) << stored;
}

TEST_F(SmallWindowsTest, TheCopyWindowSelectsItsWholeText)
{
    TCopyTextForma form;
    const QString text = QString::fromUtf8("First line\nsecond line — ünïcode");
    form.setText(text);
    form.show();
    form.activateWindow();
    // Keyboard focus counts only in the active window, so the hasFocus check further down depends
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.prepareShow();
    EXPECT_EQ(form.windowTitle(), "Copy");
    // QTextCursor gives line breaks as paragraph separators, so they are turned back into newlines
    // before comparing.
    EXPECT_EQ(form.edtText->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'),
              text);

    // The user moves the cursor, then asks for everything again.
    QTextCursor cursor = form.edtText->textCursor();
    // Moving the position without KeepAnchor drops the selection. textCursor() returns a copy, so
    // the edit changes only once the cursor is set back.
    cursor.setPosition(3);
    form.edtText->setTextCursor(cursor);
    EXPECT_TRUE(form.edtText->textCursor().selectedText().isEmpty());
    press(form.btnSelectAll);
    // A paragraph separator is one character, just like the newline it stands for, so the lengths
    // match without replacing it.
    EXPECT_EQ(form.edtText->textCursor().selectedText().size(), text.size());
    EXPECT_TRUE(form.edtText->hasFocus());
    grabTo(&form, "copy_window.png");
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(SmallWindowsTest, TheLockedFileWindowAnswersAbortOrRetry)
{
    TFileIsLockedForm form;
    EXPECT_EQ(form.windowTitle(), "File is locked!");
    const struct
    {
        // A pointer to member lets each case name its button before it is applied to the one form
        // shared by both passes.
        QPushButton *TFileIsLockedForm::*button;
        TFileLockedAnswer answer;
    } cases[] = { { &TFileIsLockedForm::btnAbort, flaAbort },
                  { &TFileIsLockedForm::btnRetry, flaRetry } };
    for (const auto &c : cases) {
        // The person clicks once the window is up.
        QTimer::singleShot(0, &form, [&] {
            grabTo(&form, "file_locked_window.png");
            press(form.*c.button);
        });
        // The answer must agree in three places: the return value, the field and the dialog's
        // result code. On the second pass the form still holds Abort from the first, so Retry has
        // to replace it.
        EXPECT_EQ(form.showModal(), c.answer);
        EXPECT_EQ(form.FileLockedAnswer, c.answer);
        EXPECT_EQ(form.result(), int(c.answer));
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(SmallWindowsTest, TheFileSelectionWindowStoresTheEditOnOkAndStaysOpen)
{
    TSelectFileForm form;
    form.SelectedFile = "stale";
    form.prepareShow();
    form.show();
    EXPECT_TRUE(form.SelectedFile.isEmpty());

    // OK with an empty edit stores an empty name.
    form.SelectedFile = "stale";
    press(form.btnOK);
    EXPECT_TRUE(form.SelectedFile.isEmpty());
    EXPECT_TRUE(form.isVisible());

    FileDialogAnswers dialogs;
    // Browse takes its path from this answer, and each request is kept in asked for the checks
    // below.
    dialogs.answer = QStringLiteral("/data/chosen file.xml");
    press(form.btnBrowse);
    EXPECT_EQ(form.SelectedFileName->text(), "/data/chosen file.xml");
    // This second request should start from the path the first one left in the edit.
    press(form.btnBrowse);
    QStringList starts;
    for (const foundation::ui::FileDialogRequest &asked : dialogs.asked) {
        EXPECT_EQ(asked.Kind, foundation::ui::FileDialogKind::Open);
        starts << asked.StartFolder + '|' + asked.FileName;
    }
    // The empty edit gives no folder and no name; "/data/chosen file.xml" is split into "/data"
    // and "chosen file.xml".
    EXPECT_EQ(starts, QStringList({ "|", "/data|chosen file.xml" }));

    // A cancelled dialog keeps the edit; typing replaces it.
    dialogs.answer.clear();
    press(form.btnBrowse);
    EXPECT_EQ(form.SelectedFileName->text(), "/data/chosen file.xml");
    form.SelectedFileName->clear();
    QTest::keyClicks(form.SelectedFileName, "/tmp/");
    // The ß is sent as a key event with no known key code, so the edit has only the event's text
    // to insert. With the typing before and after it, the name becomes "/tmp/ß.xml".
    QKeyEvent sharpS(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ß"));
    QApplication::sendEvent(form.SelectedFileName, &sharpS);
    QTest::keyClicks(form.SelectedFileName, ".xml");
    press(form.btnOK);
    EXPECT_EQ(form.SelectedFile, QString::fromUtf8("/tmp/ß.xml"));
    EXPECT_TRUE(form.isVisible());
    grabTo(&form, "select_file_window.png");

    press(form.btnCancel);
    EXPECT_FALSE(form.isVisible());
    // Cancel closes the window but does not take back the name stored by the last OK.
    EXPECT_EQ(form.SelectedFile, QString::fromUtf8("/tmp/ß.xml"));
}
