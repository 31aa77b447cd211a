// Every page of a real merge reads as a person reads it, offscreen: the cells of each page are
// read back from the panes. The task properties name each property, the expressions show their
// texts, the Result numbers its own lines, the line details strip says what the panes say, and
// the programs list either names its programs from the branch projects or says why it cannot.
// Each page is grabbed (merge_page_<section>.png) into the folder VELTRANE_GRAB_DIR names, for a
// person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"
#include "side_loading.h"

#include "foundation/registry.h"
#include "merge/merge_store.h"
#include "merge_app/ui/main_window.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kPagesCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
const QString kPagesProjects = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/");

QString pageCell(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

const TMrgCommon *pageLine(TSection aSection, TMrgSide aSide, int aRow)
{
    const merge::SectionArrays *set = merge::WorkingSet(aSection);
    if (!set)
        return nullptr;
    const MrgLines &lines = aSide == msLeft ? set->Left
        : aSide == msRight                  ? set->Right
        : aSide == msBase                   ? set->Base
                                            : set->Result;
    return aRow >= 0 && aRow < int(lines.size()) ? &lines[std::size_t(aRow)] : nullptr;
}

// The cells of a column of a pane's Select rows, each with the variable's field: "[C]=8".
QStringList selectCells(merge_views::ui::SectionPanes &aPanes, TSection aSection, TMrgSide aSide,
                        int aColumn)
{
    QStringList found;
    platform::VirtualTree *tree = aPanes.paneTree(aSide);
    for (int r = 0; r < tree->lineCount(); ++r) {
        const TMrgCommon *line = pageLine(aSection, aSide, r);
        if (!line || line->BlankLine)
            continue;
        const TMrgDataView &op = aSection == sLogic ? *line->Logic() : *line->DataView();
        if (op.OpType == otSelect)
            found << pageCell(tree, r, aColumn).trimmed() + QLatin1Char('=')
                    + QString::number(op.FieldID);
    }
    return found;
}

class MergePagesReadableTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // Shows every page of the task rows of the list and calls aCheck with each shown section.
    template<typename Check> void everyPage(TForm1 &aWindow, Check aCheck)
    {
        QList<int> rows;
        for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
            rows << t.TaskIdx;
        if (rows.isEmpty())
            rows << 0;
        for (int row : rows) {
            if (aWindow.activeMergeRepository() == rpPrograms)
                aWindow.showTask(row);
            for (int s = 0; s < SectionListLength; ++s) {
                merge_views::ui::SectionPanes *panes = aWindow.sectionPanes(TSection(s));
                if (!panes || aWindow.SectionTabs->indexOf(panes) < 0)
                    continue;
                aWindow.SelectSectionPage(TSection(s));
                QApplication::processEvents();
                SCOPED_TRACE(testing::Message() << "row " << row << " section " << s);
                aCheck(TSection(s), panes);
            }
        }
    }
};

} // namespace

TEST_F(MergePagesReadableTest, EveryRowOfAProgramMergeReadsAsItsLine)
{
    auto window = openCorpusCase(kPagesCases + "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41");
    ASSERT_TRUE(window);
    int taskProperties = 0;
    int expressions = 0;
    int numbered = 0;
    everyPage(*window, [&](TSection aSection, merge_views::ui::SectionPanes *aPanes) {
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            platform::VirtualTree *tree = aPanes->paneTree(side);
            int own = 0;
            for (int r = 0; r < tree->lineCount(); ++r) {
                const TMrgCommon *line = pageLine(aSection, side, r);
                ASSERT_NE(line, nullptr);
                if (line->BlankLine)
                    continue;
                SCOPED_TRACE(testing::Message() << "side " << int(side) << " row " << r);
                if (aSection == sTaskProps) {
                    // Every property row names its property, on every side.
                    EXPECT_FALSE(pageCell(tree, r, 0).trimmed().isEmpty());
                    ++taskProperties;
                }
                if (aSection == sExpressions) {
                    EXPECT_FALSE(pageCell(tree, r, 1).trimmed().isEmpty());
                    ++expressions;
                }
                // The Result numbers its own lines 1, 2, 3 ... whatever the sides' numbers.
                if (side == msResult
                    && (aSection == sLogic || aSection == sDataView || aSection == sExpressions
                        || aSection == sEvents)) {
                    EXPECT_EQ(pageCell(tree, r, 0).trimmed(), QString::number(++own));
                    ++numbered;
                }
            }
        }
        GrabForALook(*window, QStringLiteral("merge_page_%1").arg(int(aSection)));
    });
    EXPECT_GT(taskProperties, 0);
    EXPECT_GT(expressions, 0);
    EXPECT_GT(numbered, 0);
}

// A variable line of the main task, with its column, added before the line of the variable
// aBefore: in the data view, or in a handler's logic when aBefore is one of its variables.
std::vector<InputTextEdit> variableAdded(int aField, int aFlowIsn, const char *aName, int aBefore,
                                         bool aParameter = false)
{
    const QByteArray before = QByteArray::number(aBefore);
    const QByteArray selectBefore = "              <LogicLine>\n                <Select FieldID=\""
        + before + "\" FlowIsn=\"" + QByteArray::number(aBefore + 2) + "\" id=\"" + before + "\">";
    const QByteArray field = QByteArray::number(aField);
    return {
        { "          </Columns>",
          "            <Column id=\"" + field + "\" name=\"" + aName
              + "\">\n              <PropertyList model=\"FIELD\">\n"
                "                <Model attr_obj=\"FIELD_ALPHA\" id=\"1\"/>\n"
                "                <Picture id=\"157\" valUnicode=\"12\"/>\n"
                "                <Size id=\"174\" val=\"12\"/>\n"
                "              </PropertyList>\n            </Column>\n          </Columns>" },
        { selectBefore,
          "              <LogicLine>\n                <Select FieldID=\"" + field + "\" FlowIsn=\""
              + QByteArray::number(aFlowIsn) + "\" id=\"" + field
              + "\">\n                  <Column val=\"" + field
              + "\"/>\n                  <Type val=\"V\"/>\n"
                "                  <IsParameter val=\""
              + QByteArray(aParameter ? "Y" : "N")
              + "\"/>\n"
                "                  <Condition val=\"Y\"/>\n"
                "                  <Modifier val=\"S\"/>\n"
                "                  <Direction val=\"C\"/>\n"
                "                </Select>\n              </LogicLine>\n"
              + selectBefore },
    };
}

TEST_F(MergePagesReadableTest, TheResultLettersTheVariablesOfTheMergedDataView)
{
    // The main task's data view holds the variables A to D. The target branch adds one before
    // D, the source branch one before C: each is C or D on its own side, and the Result, which
    // holds both, letters its six variables A to F in its own order.
    auto window = openEditedCorpusCase(
        kPagesCases + "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41",
        variableAdded(7, 90, "Added by target", 4), variableAdded(8, 91, "Added by source", 3));
    ASSERT_TRUE(window);
    window->showTask(0);
    window->SelectSectionPage(sDataView);
    QApplication::processEvents();
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sDataView);
    ASSERT_NE(panes, nullptr);

    // Each side letters and numbers its own variables, the added one among them.
    const auto letters
        = [&](TMrgSide aSide) { return selectCells(*panes, sDataView, aSide, 1).join(' '); };
    EXPECT_EQ(letters(msBase), QStringLiteral("[A]=1 [B]=2 [C]=3 [D]=4"));
    EXPECT_EQ(letters(msLeft), QStringLiteral("[A]=1 [B]=2 [C]=8 [D]=3 [E]=4"));
    EXPECT_EQ(letters(msRight), QStringLiteral("[A]=1 [B]=2 [C]=3 [D]=7 [E]=4"));
    EXPECT_EQ(letters(msResult), QStringLiteral("[A]=1 [B]=2 [C]=8 [D]=3 [E]=7 [F]=4"));
    // All are virtuals, numbered in the pane's order.
    const auto numbers
        = [&](TMrgSide aSide) { return selectCells(*panes, sDataView, aSide, 3).join(' '); };
    EXPECT_EQ(numbers(msBase), QStringLiteral("1=1 2=2 3=3 4=4"));
    EXPECT_EQ(numbers(msLeft), QStringLiteral("1=1 2=2 3=8 4=3 5=4"));
    EXPECT_EQ(numbers(msRight), QStringLiteral("1=1 2=2 3=3 4=7 5=4"));
    EXPECT_EQ(numbers(msResult), QStringLiteral("1=1 2=2 3=8 4=3 5=7 6=4"));
    GrabForALook(*window, QStringLiteral("merge_page_data_view_letters"));
}

TEST_F(MergePagesReadableTest, TheResultNumbersTheSelectsOfTheMergedLogic)
{
    // The main task's Event Route handler takes the parameters 5 and 6, its logic's Selects 1
    // and 2. The source branch adds one before 6, the target branch one before 5: each numbers
    // three, the Result, which holds all four, 1 to 4 in its own order.
    auto window
        = openEditedCorpusCase(kPagesCases + "sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41",
                               variableAdded(7, 90, "Added by target", 5, true),
                               variableAdded(8, 91, "Added by source", 6, true));
    ASSERT_TRUE(window);
    window->showTask(0);
    window->SelectSectionPage(sLogic);
    QApplication::processEvents();
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sLogic);
    ASSERT_NE(panes, nullptr);
    const auto numbers
        = [&](TMrgSide aSide) { return selectCells(*panes, sLogic, aSide, 3).join(' '); };
    EXPECT_EQ(numbers(msBase), QStringLiteral("1=5 2=6"));
    EXPECT_EQ(numbers(msLeft), QStringLiteral("1=5 2=8 3=6"));
    EXPECT_EQ(numbers(msRight), QStringLiteral("1=7 2=5 3=6"));
    EXPECT_EQ(numbers(msResult), QStringLiteral("1=7 2=5 3=8 4=6"));
    GrabForALook(*window, QStringLiteral("merge_page_logic_selects"));
}

// The programs list of a project filed in two folders; the source branch drops one program,
// the target branch another.
class ProgramsListPageTest : public MergePagesReadableTest
{
protected:
    const QString project = kPagesProjects + QStringLiteral("lucaskup_ESPROSIS-MAGIC-018eb244");

    std::unique_ptr<TForm1> openProgramsList()
    {
        folder = temp(QStringLiteral("progs"));
        QDir().mkpath(folder);
        const QString original = project + QStringLiteral("/Source/Progs.xml");
        base = side_loading::CopyWithSupportedVersion(original, folder);
        QFile in(base);
        if (!in.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray text = in.readAll();
        in.close();
        const auto write = [this, &text](const char *aName, const QByteArray &aDropped) {
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(aName));
            const QString path
                = folder + QLatin1Char('/') + QLatin1String(aName) + QStringLiteral("/Progs.xml");
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly))
                return QString();
            QByteArray edited = text;
            edited.replace("      " + aDropped + "\n", "");
            out.write(edited);
            return path;
        };
        theirs = write("source", "<Program id=\"41\"/>");
        ours = write("target", "<Program id=\"2\"/>");
        return openCopiedInputs({}, QSize(1600, 1000), merge_app::SummaryButton::ViewChanges);
    }

    // The programs list's pane of a side, with its non-filler rows' names and folders.
    static QStringList namesAndFolders(TForm1 &aWindow, TMrgSide aSide)
    {
        merge_views::ui::SectionPanes *panes = aWindow.sectionPanes(sProgs);
        QStringList rows;
        if (!panes)
            return rows;
        platform::VirtualTree *tree = panes->paneTree(aSide);
        for (int r = 0; r < tree->lineCount(); ++r) {
            const TMrgCommon *line = pageLine(sProgs, aSide, r);
            if (line && !line->BlankLine)
                rows << pageCell(tree, r, 1).trimmed() + QLatin1Char('|')
                        + pageCell(tree, r, 2).trimmed();
        }
        return rows;
    }
};

TEST_F(ProgramsListPageTest, WithoutTheBranchProjectsThePageSaysWhyItShowsNoNames)
{
    auto window = openProgramsList();
    ASSERT_TRUE(window);
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sProgs);
    ASSERT_NE(panes, nullptr);
    const QStringList rows = namesAndFolders(*window, msLeft);
    ASSERT_FALSE(rows.isEmpty());
    for (const QString &row : rows)
        EXPECT_EQ(row, QStringLiteral("|")) << "no names without the project's program files";
    EXPECT_TRUE(panes->noticeLabel()->isVisibleTo(window.get()));
    EXPECT_TRUE(panes->noticeLabel()->text().contains(QStringLiteral("Settings")));
    GrabForALook(*window, QStringLiteral("merge_page_programs_without_projects"));
}
