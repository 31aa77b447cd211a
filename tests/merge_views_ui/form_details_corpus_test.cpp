// The form details window over real program merges of the corpus, used as a person uses it:
// the window shows a preview of the form on each side and of the merged form, and stacks the
// form's properties, controls and tags; a take button changes the merge store and the written
// file and the merged preview follows it; "Cancel" leaves both as they were. A grab of the
// window is saved beside the test executable (form_details.png) for a person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one. Where a case changes
// a form on one branch only, the other branch's copy gets a generated edit of the same form so
// that the window has a conflict to resolve.
#include "edited_input_copy.h"
#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "headless_merge_run.h"
#include "merge/forms_merge.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/grid_frame.h"
#include "model/project_store.h"
#include "output/merge_run_writer.h"
#include "output/merged_source_writer.h"
#include "platform/ui/virtual_tree.h"
#include "program_case_merge.h"
#include "program_merge_run.h"
#include "side_loading.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

const QString kFormCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

constexpr TSection kFormSections[] = { sFormProperties, sFormItems, sFormTags };

// A line of a form's details in the store: task row, form column, section, line.
struct FormDetailLine
{
    int taskRow = -1;
    int formColumn = -1;
    TSection section = sNA;
    int line = -1;
};

const TSectionData *storedForm(int aTaskRow, int aFormColumn, TSection aSection)
{
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    if (aTaskRow < 0 || aTaskRow >= int(store.size()))
        return nullptr;
    const std::vector<TSectionArr> &forms = store[std::size_t(aTaskRow)].Form;
    if (aFormColumn < 0 || aFormColumn >= int(forms.size()))
        return nullptr;
    const std::vector<TSectionData> &sections = forms[std::size_t(aFormColumn)].Sections;
    return int(sections.size()) > int(aSection) ? &sections[std::size_t(aSection)] : nullptr;
}

// The visible state of one stored form: per line the Result's value, take and resolution.
QStringList storedFormState(int aTaskRow, int aFormColumn)
{
    QStringList state;
    for (TSection s : kFormSections) {
        const TSectionData *d = storedForm(aTaskRow, aFormColumn, s);
        if (!d)
            continue;
        for (std::size_t i = 0; i < d->DataResult.size(); ++i) {
            const TMrgCommon &r = d->DataResult[i];
            const TMrgCommon *b = i < d->DataBase.size() ? &d->DataBase[i] : nullptr;
            state << QStringLiteral("%1/%2: %3 %4 %5|%6 %7 %8")
                         .arg(int(s))
                         .arg(i)
                         .arg(r.FormProperty()->PropName + r.FormProperty()->PropValue
                              + QString::number(r.FlowISN) + r.FormTag()->Tag_Name)
                         .arg(int(r.TakeLine))
                         .arg(r.ResolvedConflict)
                         .arg(b ? int(b->TakeLine) : -1)
                         .arg(b ? b->ResolvedConflict : false)
                         .arg(i < d->DataResultPointers.size()
                                  ? int(d->DataResultPointers[i].TakeLine)
                                  : -1);
        }
    }
    return state;
}

class FormDetailsCorpusTest : public ProgramCaseMergeTest
{
protected:
    void TearDown() override
    {
        FormDetailsWindow::setAnswerHook({});
        ChildControlsWindow::setAnswerHook({});
        ProgramCaseMergeTest::TearDown();
    }

    // Loads the case's three inputs (copied with the version lowered; a branch's copy edited),
    // merges them as the start of a run does and leaves the forms of no task in the working
    // set. False when the corpus has no such case.
    bool mergeCase(const QString &aCase, const std::vector<InputTextEdit> &aSourceEdits = {},
                   const std::vector<InputTextEdit> &aTargetEdits = {})
    {
        const QString folder = kFormCases + aCase + QStringLiteral("/");
        if (!QDir(folder).exists())
            return false;
        loadProgramCase(folder, aSourceEdits, aTargetEdits);
        RunMergeOnStart(context);
        return !mergeState().MergeStore.empty();
    }

    // The forms of a task row in the forms working set, as the main window shows them.
    static void showTaskForms(int aTaskRow)
    {
        const SectionArrays a = FetchMrgSectionArrays(sForms, sNA, 0, 0, aTaskRow);
        StoreSectionWorkingArrays(sForms, a.Left, a.Right, a.Pointers, a.Result, a.Base);
    }

    // Writes the merged output; its text without the writing's time stamp.
    QByteArray write()
    {
        QString said;
        const QByteArray text = writeMerged(&said);
        EXPECT_FALSE(text.isNull()) << said.toStdString();
        return text;
    }

    // The first line of a stored form whose Base line is marked as the test asks.
    static std::optional<FormDetailLine> findFormLine(TSection aSection, bool aConflict)
    {
        const std::vector<TMrgFullData> &store = mergeState().MergeStore;
        for (std::size_t row = 0; row < store.size(); ++row) {
            for (std::size_t f = 1; f < store[row].Form.size(); ++f) {
                const TSectionData *d = storedForm(int(row), int(f), aSection);
                if (!d)
                    continue;
                for (std::size_t i = 0; i < d->DataBase.size(); ++i) {
                    const TChangeSide side = d->DataBase[i].ChangeSide;
                    if (aConflict ? side == csBoth : (side == csLeft || side == csRight))
                        return FormDetailLine { int(row), int(f), aSection, int(i) };
                }
            }
        }
        return std::nullopt;
    }

    // Clicks a take button of a section's tree as the user does.
    static void clickTake(FormDetailsWindow &aWindow, TSection aSection, TMrgSide aTree, int aRow,
                          int aColumn)
    {
        platform::VirtualTree *buttons = aWindow.panes(aSection)->buttonsTree(aTree);
        aWindow.scrollArea()->ensureWidgetVisible(buttons);
        QApplication::processEvents();
        const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
        ASSERT_TRUE(cell.isValid()) << "no button cell at row " << aRow;
        QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
    }

    HeadlessResolutionScreens resolutionScreens;
};

const char *const kMovieTickets = "sheetalmadre_MovieTicketSystem-719e1e56-Prg_41";
const char *const kTesteVM = "douglasmagic_TesteVM-1f609b23-Prg_2097154";
const char *const kMaster1303 = "SupriyaPitke_Master1303-afd20571-Prg_3145730";

// A generated conflict on top of the test-VM case: the target branch renamed the form, the
// source branch renames it too, to another name.
const std::vector<InputTextEdit> kVMSourceName
    = { { R"(<FormName id="311" valUnicode="Primeiro Programa"/>)",
          R"(<FormName id="311" valUnicode="Nome da fonte"/>)" } };

// The master case changed its form alike on both branches; generated edits make both branches
// rename the form and move its first label, each its own way.
const std::vector<InputTextEdit> kMasterSource
    = { { R"(<FormName id="311" valUnicode="Test"/>)",
          R"(<FormName id="311" valUnicode="TestSource"/>)" },
        { R"(<Y id="22" val="8"/>)", R"(<Y id="22" val="9"/>)" } };
const std::vector<InputTextEdit> kMasterTarget
    = { { R"(<FormName id="311" valUnicode="Test"/>)",
          R"(<FormName id="311" valUnicode="TestTarget"/>)" },
        { R"(<Y id="22" val="8"/>)", R"(<Y id="22" val="10"/>)" } };

struct FormCase
{
    const char *name;
    const std::vector<InputTextEdit> *source;
    const std::vector<InputTextEdit> *target;
};
const std::vector<InputTextEdit> kNoEdits;
const FormCase kFormCasesTable[] = { { kMovieTickets, &kNoEdits, &kNoEdits },
                                     { kTesteVM, &kVMSourceName, &kNoEdits },
                                     { kMaster1303, &kMasterSource, &kMasterTarget } };

int linesOf(TSection aSection)
{
    const SectionArrays *set = WorkingSet(aSection);
    return int(set->Left.size() + set->Right.size() + set->Base.size() + set->Result.size());
}

// The Result row of the working set whose line is a property of that name; -1 for none.
int propertyRow(const char *aName)
{
    const MrgLines &result = WorkingSet(sFormProperties)->Result;
    for (std::size_t i = 0; i < result.size(); ++i)
        if (result[i].FormProperty()->PropName == QLatin1String(aName))
            return int(i);
    return -1;
}

// The row of the working controls whose line on the side has that control name; -1 for none.
int controlRow(TMrgSide aSide, const char *aControlName)
{
    const SectionArrays *set = WorkingSet(sFormItems);
    const MrgLines &lines = aSide == msLeft ? set->Left : aSide == msRight ? set->Right : set->Base;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].BlankLine && lines[i].FormItem()->Control_Name == QLatin1String(aControlName))
            return int(i);
    return -1;
}

// The first row of a section with a conflict in the working set; -1 for none.
int conflictRow(TSection aSection)
{
    const MrgLines &base = WorkingSet(aSection)->Base;
    for (std::size_t i = 0; i < base.size(); ++i)
        if (base[i].ChangeSide == csBoth)
            return int(i);
    return -1;
}

// Every form of the three cases opens: each side that has the form shows its preview with the
// controls the side has, the merged preview is there, the groups shown are those with lines, a
// take reaches the store, and Cancel leaves the store and the written file as the merge without
// the window left them.
TEST_F(FormDetailsCorpusTest, EveryFormOpensWithItsPreviewsAndCancelLeavesStoreAndFile)
{
    int opened = 0;
    int taken = 0;
    for (const FormCase &c : kFormCasesTable) {
        SCOPED_TRACE(c.name);
        if (!mergeCase(QString::fromLatin1(c.name), *c.source, *c.target))
            GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
        const QByteArray untouched = write();
        ASSERT_FALSE(untouched.isEmpty());
        ASSERT_TRUE(mergeCase(QString::fromLatin1(c.name), *c.source, *c.target));
        const int tasks = int(mergeState().MergeStore.size());
        for (int task = 0; task < tasks; ++task) {
            showTaskForms(task);
            const int forms = int(WorkingSet(sForms)->Base.size());
            for (int form = 0; form < forms; ++form) {
                const QStringList before = storedFormState(task, form + 1);
                FormDetailsWindow window;
                window.resize(1500, 800);
                QStringList during;
                FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
                    const SectionArrays *shown = WorkingSet(sForms);
                    for (TMrgSide side : { msLeft, msBase, msRight }) {
                        const MrgLines &lines = side == msLeft ? shown->Left
                            : side == msRight                  ? shown->Right
                                                               : shown->Base;
                        const TMrgCommon &line = lines[std::size_t(form)];
                        if (line.BlankLine) {
                            EXPECT_TRUE(w.previewImage(side).isNull()) << int(side);
                            continue;
                        }
                        const int slot = side == msLeft ? LeftProjectSlot
                            : side == msRight           ? RightProjectSlot
                                                        : BaseProjectSlot;
                        const TFormItems listed = ListFormControls(
                            slot, line.Program_ID, line.Task_ID, line.Form()->Display_ID);
                        EXPECT_EQ(w.paintedItems(side).size(), listed.size()) << int(side);
                        if (listed.size() > 1) {
                            EXPECT_FALSE(w.previewImage(side).isNull()) << int(side);
                            EXPECT_GT(w.previewImage(side).width(), 10) << int(side);
                        }
                    }
                    const QImage merged = w.previewImage(msResult);
                    EXPECT_FALSE(merged.isNull());
                    for (TMrgSide side : { msLeft, msBase, msRight }) {
                        EXPECT_GE(merged.width(), w.previewImage(side).width());
                        EXPECT_GE(merged.height(), w.previewImage(side).height());
                    }
                    for (TSection s : kFormSections)
                        EXPECT_EQ(w.groupShown(s), linesOf(s) > 0) << int(s);
                    EXPECT_TRUE(
                        w.conflictsLabel()->text().startsWith(QStringLiteral("Conflicts: ")));
                    // The first row with a take button: its button is clicked.
                    for (TSection s : kFormSections) {
                        const std::vector<TakeButtonRow> &rows = w.panes(s)->takeRows();
                        for (int r = 0; r < int(rows.size()) && during.isEmpty(); ++r) {
                            for (int column : { 0, 2 }) {
                                if (TakeOfClick(rows[std::size_t(r)], r, msResult, column)
                                    == tlNone)
                                    continue;
                                clickTake(w, s, msResult, r, column);
                                during = storedFormState(task, form + 1);
                                break;
                            }
                        }
                    }
                    QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
                    return 0;
                });
                EXPECT_EQ(OpenFormDetails(task, form, window, resolutionScreens),
                          FormDetailsOutcome::Cancelled);
                ++opened;
                if (!during.isEmpty()) {
                    EXPECT_NE(during, before) << "the take did not reach the store";
                    ++taken;
                }
                EXPECT_EQ(storedFormState(task, form + 1), before);
            }
        }
        EXPECT_EQ(write(), untouched);
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(taken, 3);
}

// A take per property and per control: each goes into the store at once, the count of open
// conflicts follows, the strip marks only what differs, and after "Save" the row of the form is
// taken and the written file holds the branch each take named.
TEST_F(FormDetailsCorpusTest, TakesPerPropertyAndControlReachStoreAndFile)
{
    const QString name = QString::fromLatin1(kMaster1303);
    // Both branches gave every control an orientation; undone, so that the form keeps controls
    // that no branch changed.
    std::vector<InputTextEdit> source = kMasterSource;
    std::vector<InputTextEdit> target = kMasterTarget;
    for (int control = 0; control < 8; ++control) {
        source.push_back({ "\n                <_Orientation id=\"143\"/>", "" });
        target.push_back(source.back());
    }
    if (!mergeCase(name, source, target))
        GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
    const QByteArray untouched = write();
    ASSERT_TRUE(mergeCase(name, source, target));
    showTaskForms(0);

    FormDetailsWindow window;
    window.resize(1500, 800);
    int propertyLine = -1;
    int controlLine = -1;
    QStringList labels;
    DetailTextRuns nameRuns, movedRuns, otherRuns;
    bool childControlsShown = false;
    ChildControlsWindow::setAnswerHook([&](ChildControlsWindow &) {
        childControlsShown = true;
        return 0;
    });
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        propertyLine = propertyRow("FormName");
        controlLine = conflictRow(sFormItems);
        EXPECT_EQ(conflictRow(sFormProperties), propertyLine);
        if (propertyLine < 0 || controlLine < 0)
            return 0;
        labels << w.conflictsLabel()->text();
        // The strip: the renamed form's name is red on both branches; of the moved label only
        // its position is red; a control that no branch changed has nothing red.
        w.showLineDetails(sFormProperties, propertyLine);
        nameRuns
            = w.detailStrips()->strip(msLeft)->runs() + w.detailStrips()->strip(msRight)->runs();
        w.showLineDetails(sFormItems, controlLine);
        movedRuns = w.detailStrips()->strip(msLeft)->runs();
        const MrgLines &base = WorkingSet(sFormItems)->Base;
        for (int r = 0; r < int(base.size()); ++r) {
            if (base[std::size_t(r)].ChangeSide == csNone && !base[std::size_t(r)].BlankLine) {
                w.showLineDetails(sFormItems, r);
                otherRuns = w.detailStrips()->strip(msLeft)->runs()
                    + w.detailStrips()->strip(msRight)->runs();
                break;
            }
        }
        clickTake(w, sFormProperties, msResult, propertyLine, 0);
        labels << w.conflictsLabel()->text();
        clickTake(w, sFormItems, msResult, controlLine, 2);
        labels << w.conflictsLabel()->text();
        // The label is no table control: a double click shows nothing.
        EXPECT_FALSE(w.showChildControls(msLeft, controlLine));
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenFormDetails(0, 0, window, resolutionScreens), FormDetailsOutcome::Resolved);
    ASSERT_GE(propertyLine, 0) << "no conflict on the form's name";
    ASSERT_GE(controlLine, 0) << "no conflict on a control";
    EXPECT_EQ(labels,
              (QStringList { QStringLiteral("Conflicts: 2"), QStringLiteral("Conflicts: 1 (2)"),
                             QStringLiteral("Conflicts: 0 (2)") }));
    ASSERT_FALSE(nameRuns.isEmpty());
    for (const DetailTextRun &run : nameRuns)
        EXPECT_EQ(run.colour, kDetailChangedColour) << run.text.toStdString();
    QStringList red;
    for (const DetailTextRun &run : movedRuns)
        if (run.colour == kDetailChangedColour)
            red << run.text.trimmed();
    EXPECT_EQ(red, QStringList { QStringLiteral("Y: 9") });
    EXPECT_GT(movedRuns.size(), 2);
    ASSERT_FALSE(otherRuns.isEmpty()) << "no unchanged control";
    for (const DetailTextRun &run : otherRuns)
        EXPECT_EQ(run.colour, kDetailUnchangedColour) << run.text.toStdString();
    EXPECT_FALSE(childControlsShown);

    // The store of task row 0, form column 1.
    const TSectionData *properties = storedForm(0, 1, sFormProperties);
    const TSectionData *controls = storedForm(0, 1, sFormItems);
    ASSERT_TRUE(properties && controls);
    EXPECT_EQ(properties->DataResultPointers[std::size_t(propertyLine)].TakeLine, tlLeft);
    EXPECT_EQ(properties->DataResult[std::size_t(propertyLine)].FormProperty()->PropValue,
              QStringLiteral("TestSource"));
    EXPECT_TRUE(properties->DataBase[std::size_t(propertyLine)].ResolvedConflict);
    EXPECT_EQ(controls->DataResultPointers[std::size_t(controlLine)].TakeLine, tlRight);
    EXPECT_TRUE(controls->DataBase[std::size_t(controlLine)].ResolvedConflict);
    // The form's row is taken, in the store of its own task row.
    EXPECT_EQ(WorkingSet(sForms)->Pointers[0].TakeLine, tlLeft);
    EXPECT_EQ(GetMrgResultPointers(0, 0, sForms)[0].TakeLine, tlLeft);

    const QByteArray taken = write();
    EXPECT_TRUE(taken.contains(R"(<FormName id="311" valUnicode="TestSource"/>)"));
    EXPECT_FALSE(taken.contains("TestTarget"));
    EXPECT_TRUE(taken.contains(R"(<Y id="22" val="10"/>)"));
    EXPECT_FALSE(taken.contains(R"(<Y id="22" val="9"/>)"));
    EXPECT_FALSE(untouched.contains("TestSource"));
    EXPECT_FALSE(untouched.contains(R"(<Y id="22" val="10"/>)"));
}

// The merged preview is painted again after every take, from the Result as the takes leave
// it: taking the target branch's side of a control that only the source branch added leaves the
// control out of the merged form and out of the written file.
TEST_F(FormDetailsCorpusTest, TheMergedPreviewFollowsTheTakes)
{
    const QString name = QString::fromLatin1(kMovieTickets);
    if (!mergeCase(name))
        GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
    showTaskForms(0);
    FormDetailsWindow window;
    window.resize(1500, 800);
    std::size_t before = 0, after = 0;
    QSize sizeBefore, sizeAfter;
    int row = -1;
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        row = controlRow(msLeft, "Button8");
        if (row < 0)
            return 0;
        EXPECT_TRUE(WorkingSet(sFormItems)->Base[std::size_t(row)].BlankLine);
        before = w.paintedItems(msResult).size();
        sizeBefore = w.previewImage(msResult).size();
        clickTake(w, sFormItems, msResult, row, 2);
        after = w.paintedItems(msResult).size();
        sizeAfter = w.previewImage(msResult).size();
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    OpenFormDetails(0, 0, window, resolutionScreens);
    ASSERT_GE(row, 0) << "the added button is not among the controls";
    EXPECT_EQ(before, window.paintedItems(msLeft).size());
    EXPECT_EQ(after + 1, before);
    // The picture stays that of the same form.
    EXPECT_EQ(sizeAfter, sizeBefore);
    const QByteArray taken = write();
    EXPECT_FALSE(taken.contains(R"(val="Button8")"));
    EXPECT_TRUE(taken.contains(R"(val="Button9")"));
}

// A frame-set form, by the merge configuration, is taken whole from one branch: the window
// shows the two branches only, asks for the branch about 100 ms after it shows, asks again
// instead of taking on a click, and closes saved about a second after a branch was chosen.
TEST_F(FormDetailsCorpusTest, AFramesetFormIsOnlyTakenWhole)
{
    const QString name = QString::fromLatin1(kTesteVM);
    const InputTextEdit frameset { R"(<PropertyList model="FORM_GUI0">)",
                                   R"(<PropertyList model="FORM_GUI0_FRAMESET">)" };
    std::vector<InputTextEdit> source = kVMSourceName;
    source.push_back(frameset);
    if (!mergeCase(name, source, { frameset }))
        GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
    showTaskForms(0);
    ASSERT_TRUE(foundation::AppCtrl().MergeConfig.FrameFormsMergeSingleSide);

    FormDetailsWindow window;
    window.resize(1500, 800);
    QStringList asked;
    bool choose = false;
    window.setSingleSidePrompt([&](const QString &aMessage, int aFormRow) {
        asked << QStringLiteral("%1 %2").arg(aMessage).arg(aFormRow);
        return choose;
    });
    bool baseShown = true, resultShown = true, leftShown = false;
    int askedAtShow = 0;
    bool tookOnClick = true;
    QStringList storeBefore, storeAfterClick;
    qint64 closedAfter = -1;
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        baseShown = w.sideShown(msBase);
        resultShown = w.sideShown(msResult);
        leftShown = w.sideShown(msLeft);
        QTest::qWait(300);
        askedAtShow = int(asked.size());
        storeBefore = storedFormState(0, 1);
        const int row = propertyRow("FormName");
        if (row >= 0)
            tookOnClick = w.panes(sFormProperties)->clickTakeButton(msResult, row, 0);
        storeAfterClick = storedFormState(0, 1);
        // The user chooses a branch on the next question.
        choose = true;
        if (row >= 0)
            w.panes(sFormProperties)->clickTakeButton(msResult, row, 0);
        QElapsedTimer timer;
        timer.start();
        while (w.isVisible() && timer.elapsed() < 5000)
            QTest::qWait(50);
        closedAfter = w.isVisible() ? -1 : timer.elapsed();
        return 0;
    });
    const FormDetailsOutcome outcome = OpenFormDetails(0, 0, window, resolutionScreens);
    EXPECT_FALSE(baseShown);
    EXPECT_FALSE(resultShown);
    EXPECT_TRUE(leftShown);
    EXPECT_EQ(askedAtShow, 1);
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0],
              foundation::UserMessages().Merge_Single_Side_FramSetForms + QStringLiteral(" 0"));
    EXPECT_FALSE(tookOnClick);
    EXPECT_EQ(storeAfterClick, storeBefore);
    EXPECT_GE(closedAfter, 800);
    EXPECT_EQ(window.result(), FormDetailsSaved);
    EXPECT_NE(outcome, FormDetailsOutcome::Cancelled);
}

// A form that no branch changed has nothing to merge: the window shows the ancestor alone, with
// its preview. (A form both branches changed alike holds a change, the one both made, and is
// shown with its four panes.) The master case's branches both dropped the form's model and gave
// each control an orientation; both edits are undone on both branches.
TEST_F(FormDetailsCorpusTest, AFormWithNothingToMergeShowsTheAncestorAlone)
{
    std::vector<InputTextEdit> asAncestor
        = { { R"(<PropertyList model="FORM_GUI0">)",
              "<PropertyList model=\"FORM_GUI0\">\n              <Model id=\"1\"/>" } };
    for (int control = 0; control < 8; ++control)
        asAncestor.push_back({ "\n                <_Orientation id=\"143\"/>", "" });
    if (!mergeCase(QString::fromLatin1(kMaster1303), asAncestor, asAncestor))
        GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
    showTaskForms(0);
    std::vector<bool> shown;
    FormDetailsWindow window;
    window.resize(1500, 800);
    FormDetailsWindow::setAnswerHook([&](FormDetailsWindow &w) {
        for (TMrgSide side : { msLeft, msBase, msRight, msResult })
            shown.push_back(w.sideShown(side));
        EXPECT_FALSE(w.previewImage(msBase).isNull());
        EXPECT_EQ(w.conflictsLabel()->text(), QStringLiteral("Conflicts: 0"));
        EXPECT_TRUE(w.panes(sFormItems)->paneTree(msBase)->isVisible());
        EXPECT_FALSE(w.panes(sFormItems)->paneTree(msLeft)->isVisible());
        return 0;
    });
    EXPECT_EQ(OpenFormDetails(0, 0, window, resolutionScreens), FormDetailsOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<bool> { false, true, false, false }));
}

// The window over the generated conflicts, grabbed for a person to look at.
TEST_F(FormDetailsCorpusTest, TheWindowIsGrabbed)
{
    if (!mergeCase(QString::fromLatin1(kMovieTickets)))
        GTEST_SKIP() << "corpus not found at " << kFormCases.toStdString();
    showTaskForms(0);
    FormDetailsWindow window;
    window.resize(1600, 900);
    window.setResolutionScreens(&resolutionScreens);
    const MrgLines &forms = WorkingSet(sForms)->Left;
    window.load(0, 0, forms[0].Form()->FormModel);
    window.show();
    QApplication::processEvents();
    const int row = controlRow(msLeft, "Button8");
    ASSERT_GE(row, 0);
    clickTake(window, sFormItems, msResult, row, 2);
    window.panes(sFormItems)->paneTree(msLeft)->setCurrentRow(row);
    window.scrollArea()->verticalScrollBar()->setValue(0);
    // The four previews scroll together.
    window.previewBox(msLeft)->horizontalScrollBar()->setValue(40);
    EXPECT_EQ(window.previewBox(msRight)->horizontalScrollBar()->value(),
              window.previewBox(msLeft)->horizontalScrollBar()->value());
    EXPECT_EQ(window.previewBox(msResult)->horizontalScrollBar()->value(),
              window.previewBox(msLeft)->horizontalScrollBar()->value());
    window.previewBox(msLeft)->horizontalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("form_details.png");
    EXPECT_TRUE(window.grab().save(file));
    EXPECT_FALSE(window.detailStrips()->strip(msLeft)->runs().isEmpty());
    window.reject();
}

} // namespace
