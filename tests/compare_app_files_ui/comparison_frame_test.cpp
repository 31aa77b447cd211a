// The comparison frame driven as a user drives it: names typed and confirmed with Enter or
// chosen with the browse picture, the ten actions of the hosting window triggered, and the
// grids, summaries and detail boxes read as they are shown.
#include "compare_app/test_pictures.h"
#include "files_ui_fixture.h"

#include "compare_app/files/ui/comparison_frame.h"
#include "compare_app/files/ui/file_grids.h"
#include "foundation/messages.h"
#include "platform/ui/virtual_tree.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

using namespace compare_app::files;
using Frame = compare_app::files::ui::TframeCustomFileComparison;

namespace {

QString frameCell(const platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->indexOfRow(aRow, aColumn).data(Qt::DisplayRole).toString();
}

QColor frameBackground(const platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant brush = aTree->indexOfRow(aRow, aColumn).data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor(Qt::white);
}

QColor frameTextColour(const platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant brush = aTree->indexOfRow(aRow, aColumn).data(Qt::ForegroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor(Qt::black);
}

bool frameBold(const platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant font = aTree->indexOfRow(aRow, aColumn).data(Qt::FontRole);
    return font.isValid() && font.value<QFont>().bold();
}

// The change colours as the grids paint them.
const QColor kAddedColour(0xDA, 0xE8, 0xF5);
const QColor kDeletedColour(0xE4, 0xE4, 0xFF);
const QColor kChangedColour(0xFC, 0xE6, 0xE6);

// The mark a row is painted with, read from its key column: "A", "D" or "C" by its colour, "_"
// for a hatched filler, " " for a plain row.
QString frameMark(const platform::VirtualTree *aTree, int aRow)
{
    if (aTree->indexOfRow(aRow, 1).data(platform::BlankRole).toBool())
        return QStringLiteral("_");
    const QColor colour = frameBackground(aTree, aRow, 1);
    if (colour == kAddedColour)
        return QStringLiteral("A");
    if (colour == kDeletedColour)
        return QStringLiteral("D");
    if (colour == kChangedColour)
        return QStringLiteral("C");
    return QStringLiteral(" ");
}

// Every row of a file grid as "<mark><key>=<value>" (without "=<value>" when aValueColumn is -1
// or the value is empty), "_" for a filler; spacer and end rows, which show nothing, are left
// out.
QStringList frameRows(const platform::VirtualTree *aTree, int aValueColumn = 2)
{
    QStringList rows;
    for (int row = 0; row < aTree->lineCount(); ++row) {
        const QString mark = frameMark(aTree, row);
        if (mark == QLatin1String("_")) {
            rows << mark;
            continue;
        }
        const QString key = frameCell(aTree, row, 1).trimmed();
        const QString value = aValueColumn < 0 ? QString() : frameCell(aTree, row, aValueColumn);
        if (key.isEmpty() && value.isEmpty())
            continue;
        rows << mark + key + (value.isEmpty() ? QString() : QLatin1Char('=') + value);
    }
    return rows;
}

int countMarked(const QStringList &aRows, const QString &aMark)
{
    int count = 0;
    for (const QString &row : aRows)
        count += row.startsWith(aMark) ? 1 : 0;
    return count;
}

QString summaryValue(const platform::VirtualTree *aTree, const QString &aCaption)
{
    for (int row = 0; row < aTree->lineCount(); ++row) {
        if (frameCell(aTree, row, 0) == aCaption)
            return frameCell(aTree, row, 1);
    }
    return QStringLiteral("<no row>");
}

class ComparisonFrameTest : public FilesUiTest
{
protected:
    void TearDown() override
    {
        frame.reset();
        FilesUiTest::TearDown();
    }

    // A frame of the kind as the main window makes it: its ten actions start disabled, the
    // toggles are checkable, and each action runs on the frame.
    void open(TFileComparerType aKind)
    {
        frame = std::make_unique<Frame>();
        for (int i = 0; i < Frame::kActionCount; ++i) {
            auto *action = new QAction(frame.get());
            action->setCheckable(i >= Frame::actShowAll);
            action->setEnabled(false);
            QObject::connect(action, &QAction::triggered, frame.get(),
                             [this, i] { frame->ExecuteActionX(Frame::TAction(i)); });
            frame->AssignAction(action, Frame::TAction(i));
            actions[std::size_t(i)] = action;
        }
        frame->Initialize(aKind);
        frame->resize(1100, 640);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    // Clicks into the box, replaces its text by typing, and presses Enter when asked.
    void type(QLineEdit *aBox, const QString &aText, bool aEnter)
    {
        QTest::mouseClick(aBox, Qt::LeftButton);
        aBox->selectAll();
        QTest::keyClicks(aBox, aText);
        if (aEnter)
            QTest::keyClick(aBox, Qt::Key_Return);
    }

    void compare(const QString &aLeft, const QString &aRight)
    {
        type(frame->edtFilename1, aLeft, false);
        type(frame->edtFilename2, aRight, true);
    }

    QAction *action(Frame::TAction aAction) const { return actions[aAction]; }
    void trigger(Frame::TAction aAction) { action(aAction)->trigger(); }

    QStringList shownMessages() const
    {
        QStringList texts;
        for (const foundation::Message &m : messages.shown)
            texts << m.text;
        return texts;
    }

    std::unique_ptr<Frame> frame;
    std::array<QAction *, Frame::kActionCount> actions {};
};

struct IniCase
{
    const char *name;
    QByteArray left;
    QByteArray right;
    // The rows of each grid; empty when the diff may pair the lines in either order (then the
    // counts of marks below are checked instead).
    QStringList leftRows;
    QStringList rightRows;
    std::map<QString, QString> leftSummary;
    std::map<QString, QString> rightSummary;
    QString leftMarks; // e.g. "D1 A0 C0"
    QString rightMarks;
};

QString markCounts(const QStringList &aRows)
{
    return QStringLiteral("D%1 A%2 C%3")
        .arg(countMarked(aRows, QStringLiteral("D")))
        .arg(countMarked(aRows, QStringLiteral("A")))
        .arg(countMarked(aRows, QStringLiteral("C")));
}

} // namespace

// Pairs of INI files, each showing one kind of difference: the grids show the lines with their
// marks and fillers, and the summaries count what the pair differs in.
TEST_F(ComparisonFrameTest, IniPairsShowTheirMarksAndCounts)
{
    const std::vector<IniCase> cases = {
        { "a key added on the right",
          "[A]\nx=1\n",
          "[A]\nx=1\ny=2\n",
          { " [A]", " x=1", "_" },
          { " [A]", " x=1", "Ay=2" },
          { { "Changes", "0" },
            { "New Keys", "0" },
            { "Missing Keys", "1" },
            { "Changed Sections", "" } },
          { { "Changes", "1" },
            { "New Keys", "1" },
            { "Missing Keys", "0" },
            { "Changed Sections", "1: [A]" } },
          "D0 A0 C0",
          "D0 A1 C0" },
        { "a key removed, CR LF",
          "[A]\r\nx=1\r\ny=2\r\n",
          "[A]\r\nx=1\r\n",
          { " [A]", " x=1", "Dy=2" },
          { " [A]", " x=1", "_" },
          { { "Changes", "1" }, { "New Keys", "1" }, { "Missing Keys", "0" } },
          { { "Changes", "0" }, { "New Keys", "0" }, { "Missing Keys", "1" } },
          "D1 A0 C0",
          "D0 A0 C0" },
        { "a changed value, CR LF against LF",
          "[A]\r\nx=1\r\n",
          "[A]\nx=2\n",
          { " [A]", "Cx=1" },
          { " [A]", "Cx=2" },
          { { "Changes", "1" }, { "Changed Keys", "1" }, { "New Keys", "0" } },
          { { "Changes", "1" }, { "Changed Keys", "1" }, { "New Keys", "0" } },
          "D0 A0 C1",
          "D0 A0 C1" },
        { "keys that differ in case and blanks only",
          "[A]\nx=1\n",
          "[A]\nX = 1\n",
          { " [A]", " x=1" },
          { " [A]", " X=1" },
          { { "Changes", "0" } },
          { { "Changes", "0" } },
          "D0 A0 C0",
          "D0 A0 C0" },
        { "a section only on the right",
          "[A]\nx=1\n",
          "[A]\nx=1\n[B]\ny=2\n",
          { " [A]", " x=1", "_", "_" },
          { " [A]", " x=1", " [B]", "Ay=2" },
          { { "Missing Sections", "1: [B]" }, { "New Sections", "" }, { "Changes", "0" } },
          { { "Missing Sections", "" },
            { "New Sections", "1: [B]" },
            { "Changed Sections", "1: [B]" },
            { "Changes", "1" } },
          "D0 A0 C0",
          "D0 A1 C0" },
        { "duplicate keys pair in their order",
          "[A]\nx=1\nx=2\n",
          "[A]\nx=1\nx=3\n",
          { " [A]", " x=1", "Cx=2" },
          { " [A]", " x=1", "Cx=3" },
          { { "Changes", "1" }, { "Changed Keys", "1" } },
          { { "Changes", "1" }, { "Changed Keys", "1" } },
          "D0 A0 C1",
          "D0 A0 C1" },
        { "comments count like keys",
          "; first\n[A]\nx=1\n",
          "; second\n[A]\nx=1\n",
          {},
          {},
          { { "Changes", "1" }, { "New Keys", "1" }, { "Missing Keys", "1" } },
          { { "Changes", "1" }, { "New Keys", "1" }, { "Missing Keys", "1" } },
          "D1 A0 C0",
          "D0 A1 C0" },
        { "reordered keys",
          "[A]\na=1\nb=2\n",
          "[A]\nb=2\na=1\n",
          {},
          {},
          { { "Changes", "1" } },
          { { "Changes", "1" } },
          "D1 A0 C0",
          "D0 A1 C0" },
        { "a file that is no INI file",
          "[A]\nx=1\n",
          "<?xml version=\"1.0\"?>\n<Application/>\n",
          {},
          {},
          { { "Changes", "1" },
            { "Missing Keys", "2" },
            { "New Sections", "1: [A]" },
            { "Missing Sections", "" } },
          { { "Changes", "2" }, { "New Keys", "2" }, { "Missing Sections", "1: [A]" } },
          "D1 A0 C0",
          "D0 A2 C0" },
    };
    open(fcINIFile);
    int fileNo = 0;
    for (const IniCase &c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        ++fileNo;
        compare(write(QStringLiteral("l%1.ini").arg(fileNo), c.left),
                write(QStringLiteral("r%1.ini").arg(fileNo), c.right));
        ASSERT_TRUE(frame->vstFile1->isVisible());
        const QStringList left = frameRows(frame->vstFile1);
        const QStringList right = frameRows(frame->vstFile2);
        if (!c.leftRows.isEmpty()) {
            EXPECT_EQ(left, c.leftRows);
            EXPECT_EQ(right, c.rightRows);
        }
        EXPECT_EQ(markCounts(left), c.leftMarks);
        EXPECT_EQ(markCounts(right), c.rightMarks);
        // Row i faces row i.
        EXPECT_EQ(frame->vstFile1->lineCount(), frame->vstFile2->lineCount());
        for (const auto &[caption, value] : c.leftSummary)
            EXPECT_EQ(summaryValue(frame->vstSummary1, caption), value) << caption.toStdString();
        for (const auto &[caption, value] : c.rightSummary)
            EXPECT_EQ(summaryValue(frame->vstSummary2, caption), value) << caption.toStdString();
        const bool same
            = c.leftMarks == QLatin1String("D0 A0 C0") && c.rightMarks == QLatin1String("D0 A0 C0");
        EXPECT_EQ(shownMessages(),
                  same ? QStringList { QStringLiteral("No differences found.") } : QStringList {});
    }
}

// The look of the INI rows: a filler is hatched from column 1 on while its line number column
// stays plain, a header is bold on white, a comment is coloured, keys are bold, the line
// numbers are small and grey.
TEST_F(ComparisonFrameTest, IniRowsArePaintedByKind)
{
    open(fcINIFile);
    compare(write("l.ini", "; note\n[A]\nx=1\n"), write("r.ini", "; note\n[A]\nx=1\ny=2\n"));
    platform::VirtualTree *left = frame->vstFile1;
    platform::VirtualTree *right = frame->vstFile2;
    int filler = -1;
    for (int row = 0; row < left->lineCount(); ++row) {
        if (left->indexOfRow(row, 1).data(platform::BlankRole).toBool())
            filler = row;
    }
    ASSERT_GE(filler, 0);
    EXPECT_FALSE(left->indexOfRow(filler, 0).data(platform::BlankRole).toBool());
    EXPECT_TRUE(left->indexOfRow(filler, 2).data(platform::BlankRole).toBool());
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(frameCell(left, filler, column), QStringLiteral(" "));
    EXPECT_EQ(frameBackground(right, filler, 1), kAddedColour);
    EXPECT_EQ(frameBackground(right, filler, 0), kAddedColour);

    // Row 0: the comment; row 1: the header ("[A]" after no spacer, being the first).
    EXPECT_EQ(frameCell(left, 0, 1), QStringLiteral("; note"));
    EXPECT_EQ(frameTextColour(left, 0, 1), QColor(0x78, 0x6A, 0x41));
    EXPECT_EQ(frameCell(left, 1, 1), QStringLiteral("[A]"));
    EXPECT_TRUE(frameBold(left, 1, 1));
    EXPECT_EQ(frameTextColour(left, 1, 1), QColor(0x31, 0x69, 0x9D));
    EXPECT_EQ(frameCell(left, 1, 0), QStringLiteral("2"));
    EXPECT_EQ(frameTextColour(left, 2, 0), QColor(0x69, 0x69, 0x69));
    EXPECT_EQ(left->indexOfRow(2, 0).data(Qt::FontRole).value<QFont>().pointSize(), 8);
    EXPECT_TRUE(frameBold(left, 2, 1));
    EXPECT_FALSE(frameBold(left, 2, 2));
    // A selected header is framed solid, any other selected row dotted.
    EXPECT_EQ(left->indexOfRow(1, 1).data(platform::FrameStyleRole).toInt(), int(Qt::SolidLine));
    EXPECT_EQ(left->indexOfRow(2, 1).data(platform::FrameStyleRole).toInt(), int(Qt::DotLine));
    // The line number column is grey under every row.
    EXPECT_EQ(frameBackground(left, 2, 0), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(left->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Key"));
    EXPECT_EQ(left->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Value"));
}

// Colour and font pairs: changed, added and removed entries, the sample cell in the entry's own
// colours, and the character set with its name.
TEST_F(ComparisonFrameTest, ColourAndFontPairsShowTheirEntries)
{
    open(fcColorfile);
    compare(write("l.clr",
                  "Red,00000000,000000FF,0,0\r\nBlue,00FFFFFF,00FF0000,0,0\r\n"
                  "Grey,00000000,00808080,0,0\r\nWindow,FFFFFFF8,FFFFFFFA,3,0\r\n"),
            write("r.clr",
                  "Red,00000000,000000FE,0,0\nBlue,00FFFFFF,00FF0000,0,0\n"
                  "Window,FFFFFFF8,FFFFFFFA,3,0\nGreen,00000000,0000FF00,0,0\n"));
    platform::VirtualTree *left = frame->vstFile1;
    const QStringList leftRows = frameRows(left, -1);
    const QStringList rightRows = frameRows(frame->vstFile2, -1);
    EXPECT_EQ(leftRows, QStringList({ "CRed", " Blue", "DGrey", " Window", "_" }));
    EXPECT_EQ(rightRows, QStringList({ "CRed", " Blue", "_", " Window", "AGreen" }));
    EXPECT_EQ(summaryValue(frame->vstSummary1, "Changed Colors"), "1");
    EXPECT_EQ(summaryValue(frame->vstSummary1, "New Colors"), "1");
    EXPECT_EQ(summaryValue(frame->vstSummary1, "Missing Colors"), "1");
    EXPECT_EQ(summaryValue(frame->vstSummary2, "Changes"), "2");
    // The sample: "AaBb1" in the text colour on the background colour, never in the change
    // colour; a transparent entry shows it on white.
    EXPECT_EQ(frameCell(left, 0, 5), QStringLiteral("AaBb1"));
    EXPECT_EQ(frameBackground(left, 0, 5), QColor(0xFF, 0, 0));
    EXPECT_EQ(frameTextColour(left, 0, 5), QColor(0, 0, 0));
    EXPECT_EQ(frameBackground(left, 1, 5), QColor(0, 0, 0xFF));
    EXPECT_EQ(frameTextColour(left, 1, 5), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(frameBackground(left, 3, 5), QColor(Qt::white));
    EXPECT_EQ(frameBackground(left, 0, 2), kChangedColour);
    // A filler row is hatched in every column.
    EXPECT_TRUE(left->indexOfRow(4, 0).data(platform::BlankRole).toBool());

    open(fcFontFile);
    compare(write("l.fnt", "Text,Segoe UI,9,0,0,Bold\nTitle,Arial,12,130,900,Italic,Bold\n"),
            write("r.fnt", "Text,Segoe UI,10,0,0,Bold\nTitle,Arial,12,130,900,Italic,Bold\n"));
    platform::VirtualTree *fonts = frame->vstFile2;
    EXPECT_EQ(frameRows(fonts, -1), QStringList({ "CText", " Title" }));
    EXPECT_EQ(frameCell(fonts, 0, 4), QStringLiteral("10"));
    EXPECT_EQ(frameCell(fonts, 0, 6), QStringLiteral("0 (ANSI)"));
    EXPECT_EQ(frameCell(fonts, 1, 3), QStringLiteral("BI"));
    EXPECT_EQ(frameCell(fonts, 1, 5), QStringLiteral("90"));
    EXPECT_EQ(frameCell(fonts, 1, 6), QStringLiteral("130 (JOHAB)"));
    EXPECT_EQ(summaryValue(frame->vstSummary2, "Changed Fonts"), "1");
    EXPECT_EQ(fonts->columns()[4].alignment, Qt::AlignRight);
    EXPECT_EQ(fonts->columns()[5].alignment, Qt::AlignRight);
    EXPECT_EQ(fonts->columns()[3].alignment, Qt::AlignLeft);
}

// The boxes' grey prompt, Enter and the browse picture.
TEST_F(ComparisonFrameTest, PromptsEnterAndBrowsePicture)
{
    open(fcINIFile);
    const QString prompt = QStringLiteral("Enter Magic INI filename here");
    // The window's first box may hold the keyboard as it opens: then it waits empty.
    EXPECT_EQ(frame->edtFilename1->text(), frame->edtFilename1->hasFocus() ? QString() : prompt);
    EXPECT_EQ(frame->edtFilename2->text(), prompt);
    EXPECT_FALSE(frame->vstFile1->isVisible());

    // Entering a box that shows the prompt clears it; leaving it empty puts the prompt back.
    QTest::mouseClick(frame->edtFilename1, Qt::LeftButton);
    EXPECT_TRUE(frame->edtFilename1->text().isEmpty());
    QTest::mouseClick(frame->edtFilename2, Qt::LeftButton);
    EXPECT_EQ(frame->edtFilename1->text(), prompt);
    EXPECT_NE(frame->edtFilename1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(frame->edtFilename2->text().isEmpty());

    // A name and Enter while the other box still shows its prompt: nothing is compared.
    const QString left = write("left.ini", "[A]\nx=1\n");
    // 10,201 bytes.
    const QString right = write("right.ini", "[A]\nx=2\n;" + QByteArray(10192, 'z'));
    frame->edtFilename2->setText(prompt);
    type(frame->edtFilename1, left, true);
    EXPECT_EQ(frame->edtFilename1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(frame->vstFile1->isVisible());
    EXPECT_EQ(frame->Comparer(), nullptr);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The browse picture of the right box: the chosen file starts the comparison at once.
    QStringList asked;
    QString answer = right;
    frame->BrowseForFile = [&](const QString &aFilter, const QString &aStart) {
        asked << aFilter + QLatin1Char('|') + aStart;
        return answer;
    };
    QTest::mouseClick(frame->picSelectFile2, Qt::LeftButton);
    EXPECT_EQ(frame->edtFilename2->text(), right);
    EXPECT_TRUE(frame->vstFile1->isVisible());
    EXPECT_TRUE(frame->pnlLineDetails->isVisible());
    ASSERT_NE(frame->Comparer(), nullptr);
    EXPECT_EQ(frame->lblFileInfo2->text().left(15), QStringLiteral("Last modified: "));
    EXPECT_TRUE(frame->lblFileInfo2->text().endsWith(QStringLiteral("File size: 10,201 bytes")))
        << frame->lblFileInfo2->text().toStdString();
    // The dialog starts in the folder of the name in the clicked box; a cancelled choice keeps
    // the name and compares the same files again.
    answer.clear();
    QTest::mouseClick(frame->picSelectFile1, Qt::LeftButton);
    EXPECT_EQ(frame->edtFilename1->text(), left);
    EXPECT_EQ(asked,
              QStringList({ QStringLiteral("Magic INI file (*.ini);;All files (*.*)|"),
                            QStringLiteral("Magic INI file (*.ini);;All files (*.*)|")
                                + QFileInfo(left).absolutePath() }));
}

// The ten actions as the ribbon runs them, on the platform's INI files of two installations.
TEST_F(ComparisonFrameTest, ActionsMoveFilterAndDecorateTheComparison)
{
    open(fcINIFile);
    const QString fixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/text_files/");
    compare(fixtures + "magic_left.ini", fixtures + "magic_right.ini");
    ASSERT_NE(frame->Comparer(), nullptr);
    for (int i = 0; i < Frame::kActionCount; ++i)
        EXPECT_TRUE(action(Frame::TAction(i))->isEnabled()) << i;
    EXPECT_TRUE(action(Frame::actShowAll)->isChecked());
    EXPECT_TRUE(action(Frame::actBoldKeys)->isChecked());
    EXPECT_FALSE(action(Frame::actSortByKeys)->isChecked());
    EXPECT_FALSE(action(Frame::actHideComments)->isChecked());
    platform::VirtualTree *left = frame->vstFile1;
    platform::VirtualTree *right = frame->vstFile2;
    const int allRows = left->lineCount();

    // Previous difference with nothing selected: nothing happens.
    trigger(Frame::actPrevDiff);
    EXPECT_EQ(left->currentRow(), -1);
    // Next difference: the first difference is the changed comment at the top, a line only on
    // one side; the right grid and the detail boxes follow.
    trigger(Frame::actNextDiff);
    const int first = left->currentRow();
    ASSERT_GE(first, 0);
    EXPECT_EQ(right->currentRow(), first);
    EXPECT_TRUE(left->hasFocus());
    EXPECT_EQ(frameMark(left, first) + frameMark(right, first) == QLatin1String("_A")
                  || frameMark(left, first) + frameMark(right, first) == QLatin1String("D_"),
              true);
    const QStringList details { frame->reLine1->text(), frame->reLine2->text() };
    EXPECT_TRUE(details.contains(QStringLiteral("; Order entry runtime, test environment"))
                || details.contains(QStringLiteral("; Order entry runtime, production")));
    EXPECT_TRUE(details.contains(QString()));
    QLabel *shown = frame->reLine1->text().isEmpty() ? frame->reLine2 : frame->reLine1;
    EXPECT_EQ(shown->palette().color(QPalette::Window),
              shown == frame->reLine1 ? kDeletedColour : kAddedColour);
    EXPECT_EQ(frame->pnlVisualDetailsLineDivider->width(),
              std::max(frame->reLine1->width(), frame->reLine2->width()));
    EXPECT_GT(frame->pnlVisualDetailsLineDivider->width(), 0);
    trigger(Frame::actPrevDiff);
    EXPECT_EQ(left->currentRow(), first);
    // Both comment rows, then the changed date mode.
    for (int i = 0; i < 3 && frameCell(left, left->currentRow(), 1) != QLatin1String("DateMode");
         ++i)
        trigger(Frame::actNextDiff);
    EXPECT_EQ(frameCell(left, left->currentRow(), 1), QStringLiteral("DateMode"));
    EXPECT_EQ(frameMark(left, left->currentRow()), QStringLiteral("C"));
    EXPECT_EQ(frame->reLine1->text(), QStringLiteral("DateMode = E"));
    EXPECT_EQ(frame->reLine2->text(), QStringLiteral("DateMode = A"));
    EXPECT_EQ(frame->reLine2->palette().color(QPalette::Window), kChangedColour);

    // Sections: from "DateMode" the next header is the logical names.
    trigger(Frame::actNextSection);
    EXPECT_EQ(frameCell(left, left->currentRow(), 1), QStringLiteral("[MAGIC_LOGICAL_NAMES]"));
    trigger(Frame::actPrevSection);
    EXPECT_EQ(frameCell(left, left->currentRow(), 1), QStringLiteral("[MAGIC_ENV]"));

    // The filters: differences keep the changed headers, marked rows and fillers; same keeps the
    // rest; all brings every row back.
    trigger(Frame::actShowDifferences);
    EXPECT_TRUE(action(Frame::actShowDifferences)->isChecked());
    EXPECT_FALSE(action(Frame::actShowAll)->isChecked());
    const QStringList diffs = frameRows(left);
    EXPECT_LT(left->lineCount(), allRows);
    for (const QString &row : diffs) {
        EXPECT_TRUE(row.startsWith(QLatin1Char('[')) || row.startsWith(QLatin1String(" ["))
                    || row.at(0) != QLatin1Char(' '))
            << row.toStdString();
    }
    EXPECT_FALSE(diffs.contains(QStringLiteral(" Language=English")));
    trigger(Frame::actShowSame);
    const QStringList same = frameRows(left);
    EXPECT_TRUE(same.contains(QStringLiteral(" Language=English")));
    EXPECT_EQ(markCounts(same), QStringLiteral("D0 A0 C0"));
    EXPECT_EQ(markCounts(frameRows(right)), QStringLiteral("D0 A0 C0"));
    trigger(Frame::actShowAll);
    EXPECT_EQ(left->lineCount(), allRows);
    EXPECT_TRUE(action(Frame::actShowAll)->isChecked());

    // Bold keys off and on again.
    int keyRow = -1;
    for (int row = 0; row < left->lineCount(); ++row) {
        if (frameCell(left, row, 1) == QLatin1String("Language"))
            keyRow = row;
    }
    ASSERT_GE(keyRow, 0);
    EXPECT_TRUE(frameBold(left, keyRow, 1));
    trigger(Frame::actBoldKeys);
    EXPECT_FALSE(frameBold(left, keyRow, 1));
    EXPECT_FALSE(action(Frame::actBoldKeys)->isChecked());

    // Hiding comments drops the comment rows of both files, and their difference.
    trigger(Frame::actHideComments);
    EXPECT_TRUE(action(Frame::actHideComments)->isChecked());
    EXPECT_FALSE(frameRows(left).join('|').contains(QStringLiteral("Order entry")));
    EXPECT_FALSE(frameRows(right).join('|').contains(QStringLiteral("Order entry")));

    // Sorting by keys orders the keys inside each section.
    trigger(Frame::actSortByKeys);
    EXPECT_TRUE(action(Frame::actSortByKeys)->isChecked());
    const auto envKeys = [&] {
        QStringList keys;
        bool inEnv = false;
        for (int row = 0; row < left->lineCount(); ++row) {
            const QString key = frameCell(left, row, 1).trimmed();
            if (key.startsWith(QLatin1Char('[')))
                inEnv = key == QLatin1String("[MAGIC_ENV]");
            else if (inEnv && !key.isEmpty())
                keys << key;
        }
        return keys;
    };
    QStringList sorted = envKeys();
    EXPECT_EQ(sorted.first(), QStringLiteral("BatchPaintTime"));
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);

    // Comparing the same files again starts afresh: unsorted, comments shown, options off.
    QTest::mouseClick(frame->edtFilename2, Qt::LeftButton);
    QTest::keyClick(frame->edtFilename2, Qt::Key_Return);
    EXPECT_FALSE(action(Frame::actSortByKeys)->isChecked());
    EXPECT_FALSE(action(Frame::actHideComments)->isChecked());
    EXPECT_TRUE(action(Frame::actBoldKeys)->isChecked());
    EXPECT_EQ(envKeys().first(), QStringLiteral("Language"));
    EXPECT_EQ(left->lineCount(), allRows);

    // A picture of the frame for a person to look at.
    trigger(Frame::actNextDiff);
    compare_test::SaveTestPicture(frame.get(), QStringLiteral("ini_comparison_frame.png"));
}

// A colour frame has no sections and no comments: their actions stay off after every
// comparison, and the section moves keep the current row.
TEST_F(ComparisonFrameTest, ColourFrameKeepsSectionAndCommentActionsOff)
{
    open(fcColorfile);
    for (int round = 0; round < 2; ++round) {
        compare(write("l.clr", "Red,00000000,000000FF,0,0\nBlue,00000000,00FF0000,0,0\n"),
                write("r.clr", "Red,00000000,000000FF,0,0\nBlue,00000000,00FF0001,0,0\n"));
        EXPECT_FALSE(action(Frame::actPrevSection)->isEnabled());
        EXPECT_FALSE(action(Frame::actNextSection)->isEnabled());
        EXPECT_FALSE(action(Frame::actHideComments)->isEnabled());
        EXPECT_TRUE(action(Frame::actNextDiff)->isEnabled());
        EXPECT_TRUE(action(Frame::actSortByKeys)->isEnabled());
    }
    frame->ExecuteActionX(Frame::actNextDiff);
    EXPECT_EQ(frame->vstFile1->currentRow(), 1);
    frame->ExecuteActionX(Frame::actNextSection);
    frame->ExecuteActionX(Frame::actPrevSection);
    EXPECT_EQ(frame->vstFile1->currentRow(), 1);
    // Next difference from the last difference stays there.
    frame->ExecuteActionX(Frame::actNextDiff);
    EXPECT_EQ(frame->vstFile1->currentRow(), 1);
}

// The two file grids move together: a row chosen on the right selects the same row on the
// left and shows both raw lines; scrolling either grid scrolls the other.
TEST_F(ComparisonFrameTest, GridsFollowEachOther)
{
    open(fcINIFile);
    QByteArray left = "[A]\n";
    QByteArray right = "[A]\n";
    for (int i = 0; i < 80; ++i) {
        left += QByteArray("k") + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        right += QByteArray("k") + QByteArray::number(i) + "="
            + QByteArray::number(i % 7 == 5 ? i + 1 : i) + "\n";
    }
    compare(write("l.ini", left), write("r.ini", right));
    platform::VirtualTree *grid1 = frame->vstFile1;
    platform::VirtualTree *grid2 = frame->vstFile2;
    // Row 6 holds k5, the first changed key.
    const QRect cell = grid2->visualRect(grid2->indexOfRow(6, 1));
    QTest::mouseClick(grid2->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid2->currentRow(), 6);
    EXPECT_EQ(grid1->currentRow(), 6);
    EXPECT_EQ(frame->reLine1->text(), QStringLiteral("k5=5"));
    EXPECT_EQ(frame->reLine2->text(), QStringLiteral("k5=6"));
    EXPECT_EQ(frame->reLine2->palette().color(QPalette::Window), kChangedColour);
    // An unchanged row shows its lines on white.
    QTest::mouseClick(grid1->viewport(), Qt::LeftButton, {},
                      grid1->visualRect(grid1->indexOfRow(2, 1)).center());
    EXPECT_EQ(grid2->currentRow(), 2);
    EXPECT_EQ(frame->reLine1->palette().color(QPalette::Window), QColor(Qt::white));

    grid2->verticalScrollBar()->setValue(25);
    EXPECT_EQ(grid1->verticalScrollBar()->value(), 25);
    EXPECT_EQ(grid2->verticalScrollBar()->value(), 25);
    grid1->verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid2->verticalScrollBar()->value(), 10);
    // The summaries follow each other too.
    frame->vstSummary2->setCurrentRow(3);
    EXPECT_EQ(frame->vstSummary1->currentRow(), 3);
}

// Whatever the width, the left half takes half of it, rounded down.
TEST_F(ComparisonFrameTest, ResizingKeepsTheHalvesEqual)
{
    open(fcFontFile);
    for (int width : { 1100, 801, 640, 1333 }) {
        frame->resize(width, 500);
        QApplication::processEvents();
        EXPECT_EQ(frame->pnlLeft->width(), frame->pnlMain->width() / 2) << width;
    }
}
