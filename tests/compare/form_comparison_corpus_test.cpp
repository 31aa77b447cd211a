// The forms of every task of the corpus's three-way program cases are compared: a version
// against itself gives no mark, and an ancestor against a branch aligns both sides.
#include "compare/comparison_store.h"
#include "compare/form_comparison.h"
#include "compare/form_control_comparison.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Takes the corpus folders whose names match *-Prg_*. An empty list is the sign of an absent
// corpus, on which the test skips itself.
QStringList caseFolders()
{
    QStringList folders;
    folders << side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    return folders;
}

// The model, the comparison store and the source version flags are all reset before the two files
// are read, so nothing of the previous pair reaches the next one. The left file goes to slot 0 and
// the right to slot 1, the slots that formRowsOfTask and tasksWithForms read.
void loadSides(const QString &aLeft, const QString &aRight)
{
    model::ResetModel();
    compare::comparisonStore().reset();
    foundation::ResetSourceVersionFlags();
    side_loading::LoadProgramFileIntoSlot(aLeft, 0);
    side_loading::LoadProgramFileIntoSlot(aRight, 1);
}

// The program and task of every form of the left side.
std::set<std::pair<int, int>> tasksWithForms()
{
    // A set, so a task with several forms is compared once and not once per form.
    std::set<std::pair<int, int>> tasks;
    for (const records::TDisplay &form : model::sideData(0)->Displays)
        tasks.insert({ form.Program_ID, form.Task_ID });
    return tasks;
}

// A form counts as marked by its own mark or by the flag for changed details, since either can be
// set without the other.
bool anyMarked(const std::vector<records::TForm_Array> &aForms)
{
    for (const records::TForm_Array &form : aForms) {
        if (!form.vMode.isEmpty() || form.HasChangedDetails)
            return true;
    }
    return false;
}

// The forms of one task of the two first slots, compared.
compare::ComparedRows<records::TForm_Array>
formRowsOfTask(int aProgram, int aTask, const foundation::CompareOptions &aOptions)
{
    const model::SideRef left = model::SideInSlot(0);
    const model::SideRef right = model::SideInSlot(1);
    return compare::CompareFormRows(compare::TaskFormLines(left, aProgram, aTask),
                                    compare::TaskFormLines(right, aProgram, aTask), aOptions,
                                    { left, right });
}

} // namespace

TEST(FormComparisonCorpus, FormsOfEveryCaseCompare)
{
    const QStringList folders = caseFolders();
    // Without the corpus the test is skipped rather than failed.
    if (folders.isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    foundation::CompareOptions options;
    int comparedTasks = 0;
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QDir dir(folder);
        const QString base = dir.filePath(QStringLiteral("base.xml"));

        // The same file fills both slots, so any mark found below comes from the comparison
        // itself.
        loadSides(base, base);
        for (const auto &[program, task] : tasksWithForms()) {
            const auto forms = formRowsOfTask(program, task, options);
            EXPECT_FALSE(forms.marked) << program << "." << task;
            EXPECT_FALSE(anyMarked(forms.left));
            EXPECT_FALSE(anyMarked(forms.right));
            ++comparedTasks;
        }
        // This refers into slot 0, so it must not be used after the next loadSides.
        const std::vector<records::TDisplay_Item> &controls = model::sideData(0)->Display_Items;
        for (const records::TDisplay_Item &c : controls) {
            EXPECT_FALSE(compare::CompareFormControls(
                model::SideInSlot(0), c.Program_ID, c.Task_ID, c.Display_ID, c.v10_ID,
                model::SideInSlot(1), c.Program_ID, c.Task_ID, c.Display_ID, c.v10_ID))
                << c.Program_ID << "." << c.Task_ID << " form " << c.Display_ID << " control "
                << c.v10_ID;
        }

        // The branches may really differ from the ancestor, so no mark is checked here. Tasks are
        // taken from the ancestor's forms, so a task with forms only in the branch is not visited.
        for (const char *branch : { "ours.xml", "theirs.xml" }) {
            loadSides(base, dir.filePath(QLatin1String(branch)));
            for (const auto &[program, task] : tasksWithForms()) {
                const auto forms = formRowsOfTask(program, task, options);
                // A form without a partner stands opposite a blank line, which keeps both lists
                // equally long.
                EXPECT_EQ(forms.left.size(), forms.right.size());
            }
        }
    }
    // Guards against a corpus that loads but has no forms, where the loops would pass without
    // comparing anything.
    EXPECT_GT(comparedTasks, 0);
}
