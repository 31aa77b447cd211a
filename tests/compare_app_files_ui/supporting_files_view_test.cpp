// Supporting XML files shown as indented text lines: the level rule over the readable layout,
// the marks of the index-by-index comparison, and the view's two trees and change count over
// real files.
#include "compare_app/test_pictures.h"
#include "files_ui_fixture.h"

#include "compare_app/files/supporting_xml_lines.h"
#include "compare_app/files/ui/supporting_files_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace compare_app::files;
using compare_app::files::ui::TSupportingFilesView;

namespace {

constexpr records::RgbColor kChanged = 0xD1D1FF;

class SupportingFilesTest : public FilesUiTest
{
};

// "<level>:<text>" of every kept line.
QStringList levelled(const std::vector<TXMLTextLine> &aLines)
{
    QStringList out;
    for (const TXMLTextLine &line : aLines)
        out << QString::number(line.Level) + QLatin1Char(':') + line.Text;
    return out;
}

QStringList markedTexts(const std::vector<TXMLTextLine> &aLines)
{
    QStringList out;
    for (const TXMLTextLine &line : aLines) {
        if (!line.vMode.isEmpty())
            out << line.vMode + QLatin1Char(' ') + line.Text.trimmed();
    }
    return out;
}

} // namespace

// The level follows the column of the first "<" by one step at a time; closing tags are left
// out but still move the level; a line without "<" counts as column 0; tabs are removed.
TEST_F(SupportingFilesTest, LevelsFollowTheLayout)
{
    const struct
    {
        const char *name;
        QStringList layout;
        QStringList expected;
    } cases[] = {
        { "nested elements",
          { "<a>", "\t<b>", "\t\t<c/>", "\t</b>", "\t<d/>", "</a>" },
          { "1:<a>", "2:<b>", "3:<c/>", "2:<d/>" } },
        { "a jump of two columns is one level",
          { "<a>", "\t\t\t<b/>", "</a>" },
          { "1:<a>", "2:<b/>" } },
        { "a text line without an element lowers the level",
          { "<a>", "\t<b>", "\t\ttext", "\t\t<c/>", "\t</b>", "</a>" },
          { "1:<a>", "2:<b>", "1:text", "2:<c/>" } },
        { "closing tags with text before them",
          { "<a>", "\t<b>x</b>", "</a>" },
          { "1:<a>", "2:<b>x</b>" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(levelled(SupportingXmlLinesOf(c.layout)), c.expected);
    }
}

// Line i against line i: equal files mark nothing, a line that differs is marked on both sides,
// and lines beyond the end of the other file are marked on whichever side has them.
TEST_F(SupportingFilesTest, LinesAreComparedByIndex)
{
    const QByteArray base = "<Root><A v=\"1\"/><B v=\"2\"/></Root>";
    const QByteArray longer = "<Root><A v=\"1\"/><B v=\"2\"/><C/><D/></Root>";
    const QByteArray changed = "<Root><A v=\"9\"/><B v=\"2\"/></Root>";
    const struct
    {
        const char *name;
        QByteArray left;
        QByteArray right;
        bool marked;
        QStringList leftMarks;
        QStringList rightMarks;
    } cases[] = {
        { "identical", base, base, false, {}, {} },
        { "a changed attribute",
          base,
          changed,
          true,
          { "C <A v=\"1\" />" },
          { "C <A v=\"9\" />" } },
        { "two more elements on the right", base, longer, true, {}, { "C <C />", "C <D />" } },
        { "two more elements on the left", longer, base, true, { "C <C />", "C <D />" }, {} },
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        SupportingFilesState files;
        ASSERT_TRUE(
            LoadSupportingXmlLines(files, false, write(QStringLiteral("l%1.xml").arg(n), c.left)));
        ASSERT_TRUE(
            LoadSupportingXmlLines(files, true, write(QStringLiteral("r%1.xml").arg(n), c.right)));
        EXPECT_EQ(CompareSupportingXmlLines(files, kChanged), c.marked);
        EXPECT_EQ(markedTexts(files.LeftSupportingLines), c.leftMarks);
        EXPECT_EQ(markedTexts(files.RightSupportingLines), c.rightMarks);
        EXPECT_EQ(CountSupportingXmlLines(files),
                  std::max(c.leftMarks.size(), c.rightMarks.size()));
        for (const TXMLTextLine &line : files.RightSupportingLines) {
            EXPECT_EQ(line.LineBgColor, line.vMode.isEmpty() ? 0u : kChanged);
            EXPECT_FALSE(line.Text.trimmed().startsWith(QLatin1String("</")));
        }
    }
}

// Two versions of a real project's program list: both trees show every kept line nested by
// level, a marked line is one whose text differs from the facing line, and the label counts
// them.
TEST_F(SupportingFilesTest, ViewShowsTwoRealFiles)
{
    const QString pair
        = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798");
    const QString left = pair + QStringLiteral("/left/Source/Progs.xml");
    const QString right = pair + QStringLiteral("/right/Source/Progs.xml");
    if (!QFileInfo::exists(left) || !QFileInfo::exists(right))
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    // As a command-line comparison hands them over: both files' lines, compared, then shown.
    SupportingFilesState compared;
    ASSERT_TRUE(LoadSupportingXmlLines(compared, false, left));
    ASSERT_TRUE(LoadSupportingXmlLines(compared, true, right));
    ASSERT_TRUE(CompareSupportingXmlLines(compared, kChanged));
    TSupportingFilesView view;
    view.resize(900, 500);
    view.ShowComparedSupportingFiles(compared, left, right, kChanged);
    view.show();
    const auto &lines = view.lines();
    ASSERT_FALSE(lines.LeftSupportingLines.empty());
    EXPECT_EQ(view.SupportingXMLTV1->lineCount(), int(lines.LeftSupportingLines.size()));
    EXPECT_EQ(view.SupportingXMLTV2->lineCount(), int(lines.RightSupportingLines.size()));
    int marked = 0;
    for (std::size_t i = 0; i < lines.RightSupportingLines.size(); ++i) {
        const TXMLTextLine &line = lines.RightSupportingLines[i];
        const bool differs = i >= lines.LeftSupportingLines.size()
            || lines.LeftSupportingLines[i].Text != line.Text;
        EXPECT_EQ(!line.vMode.isEmpty(), differs) << line.Text.toStdString();
        marked += differs ? 1 : 0;
        // A line sits under the nearest line above it with a smaller level.
        const int parent = view.SupportingXMLTV2->parentRow(int(i));
        if (parent >= 0)
            EXPECT_LT(lines.RightSupportingLines[std::size_t(parent)].Level, line.Level);
    }
    // The right file has a changed last number and one more program: the lines from the new
    // program on no longer face equal lines.
    EXPECT_GE(marked, 2);
    EXPECT_EQ(view.lblSupportingChanges->text(),
              QStringLiteral("Changes: ") + QString::number(CountSupportingXmlLines(view.lines())));
    EXPECT_EQ(view.SupportingXMLTV2->indexOfRow(0, 0).data().toString(),
              lines.RightSupportingLines[0].Text);
    // The page names the two files it shows, each above its side.
    EXPECT_EQ(view.SupportingXMLFileNameLeft->text(), left);
    EXPECT_EQ(view.SupportingXMLFileNameRight->text(), right);
    EXPECT_LT(view.SupportingXMLFileNameLeft->geometry().right(),
              view.SupportingXMLTV2->mapTo(&view, QPoint(0, 0)).x());
    EXPECT_GE(view.SupportingXMLFileNameRight->x(), view.width() / 2);
    compare_test::SaveTestPicture(&view, QStringLiteral("supporting_files_view.png"));
}

// A file that is not XML is refused with its reason, the file's name first, and leaves its
// side's lines empty; the side read before keeps its own.
TEST_F(SupportingFilesTest, AFileThatIsNotXmlIsRefusedWithItsReason)
{
    const QString good = write("good.xml", "<Root><A/></Root>");
    const QString bad = write("bad.xml", "<Root><A></Root>");
    SupportingFilesState files;
    QString why;
    ASSERT_TRUE(LoadSupportingXmlLines(files, false, good, &why));
    ASSERT_TRUE(LoadSupportingXmlLines(files, true, good, &why));
    EXPECT_FALSE(files.RightSupportingLines.empty());
    EXPECT_FALSE(LoadSupportingXmlLines(files, true, bad, &why));
    EXPECT_TRUE(why.startsWith(bad)) << why.toStdString();
    EXPECT_TRUE(files.RightSupportingLines.empty());
    EXPECT_FALSE(files.LeftSupportingLines.empty());
    EXPECT_FALSE(CompareSupportingXmlLines(files, kChanged));
    EXPECT_EQ(CountSupportingXmlLines(files), 0);
}
