// Component items in the lines of a task: an interactive run names them from the loaded
// repositories; a command-line run, which reads only its two files, says "in Comp" unless the
// reference project's repository files were read too.

#include "../../compare/task_logic_fixture.h"
#include "compare/task_logic_text.h"
#include "compare/task_section_lines.h"
#include "compare_app/compare/repositories_loaded.h"

#include <gtest/gtest.h>

namespace compare_test {
namespace {

using compare_app::compare::AreRepositoriesLoaded;
using compare_app::compare::RepositoriesLoadedState;
using compare_app::compare::WithRepositoriesLoaded;

struct StartupCase
{
    const char *name;
    bool commandLine;
    bool option;
    bool filesLoaded;
    bool loaded;
};

class RepositoriesLoadedTest : public TaskLogicFixture
{
protected:
    // What the start-up learnt, as the start-up state keeps it.
    RepositoriesLoadedState started;

    void startAs(bool aCommandLine, bool aOption, bool aFilesLoaded)
    {
        started.CommandLineMode = aCommandLine;
        started.SupportingFilesOption = aOption;
        started.RepositoryFilesLoaded = aFilesLoaded;
    }

    // Program 2 reads, from component 1 "Shared", data source 4 "Rates" by a Link and by a
    // Declare, and calls its program 7 "Billing"; its task also opens "Rates" as a data source.
    void buildTaskWithComponentItems()
    {
        addProgram();
        current().Magic_Components.resize(2);
        current().Magic_Components[1].Component_ID = 1;
        current().Magic_Components[1].Component_Name = QStringLiteral("Shared");
        const auto item = [&](records::TCompItem aKind, int aID, const char *aName) {
            records::TMagic_Component_Item &i = current().Magic_Component_Items.emplace_back();
            i.Component_ID = 1;
            i.Item_Type = aKind;
            i.Item_ID = aID;
            i.Item_Public_Name = QString::fromLatin1(aName);
        };
        item(ciDataSource, 4, "Rates");
        item(ciProgram, 7, "Billing");

        unit(1, 'R', 'M', 100);
        TOperation_Link &l = link(1, 1, 10, 2, 11);
        l.Magic_Component_ID = 1;
        l.Magic_Component_v10_ID = 77;
        l.Table_ID = 4;
        TOperation_Declare &d = op(current().Operations_Declare, 1, 3, 30);
        d.Magic_Component_ID = 1;
        d.Magic_Component_v10_ID = 77;
        d.Table_ID = 4;
        unit(2, 'R', 'P', 200);
        TOperation_Call_Task &c = call(2, 1, 40);
        c.Magic_Component_ID = 1;
        c.Magic_Component_v10_ID = 77;
        c.Call_Object = 7;

        records::TDBTable &t = current().DBTables.emplace_back();
        t.Program_ID = kProgram;
        t.Task_ID = 0;
        t.DBTable_ID = 4;
        t.Magic_Component_ID = 1;
        t.Magic_Component_v10_ID = 77;
        storeInto(0);
    }
};

TEST_F(RepositoriesLoadedTest, InteractiveRunsAlwaysAndCommandLinesOnlyWithTheFilesRead)
{
    const StartupCase cases[] = {
        { "interactive", false, true, false, true },
        { "interactive, option off", false, false, false, true },
        { "command line, option on, files read", true, true, true, true },
        // The option alone names nothing: the two files hold no repository.
        { "command line, option on, files not read", true, true, false, false },
        { "command line, option off", true, false, true, false },
        { "command line, nothing", true, false, false, false },
    };
    for (const StartupCase &c : cases) {
        SCOPED_TRACE(c.name);
        startAs(c.commandLine, c.option, c.filesLoaded);
        EXPECT_EQ(AreRepositoriesLoaded(started), c.loaded);
        foundation::CompareOptions given;
        given.cbCompareWithISN = false;
        given.ChangedColor = 5;
        given.cbLoadSupportingFiles = !c.loaded;
        const foundation::CompareOptions options = WithRepositoriesLoaded(started, given);
        EXPECT_EQ(options.cbLoadSupportingFiles, c.loaded);
        EXPECT_FALSE(options.cbCompareWithISN) << "the other choices stay as given";
        EXPECT_EQ(options.ChangedColor, 5);
    }
}

const TCodeView_Logic *lineOfKind(const std::vector<TCodeView_Logic> &aLines, TOperationType aKind)
{
    for (const TCodeView_Logic &line : aLines) {
        if (line.OpType == aKind)
            return &line;
    }
    return nullptr;
}

TEST_F(RepositoriesLoadedTest, ComponentItemsAreNamedOnlyWhileTheRepositoriesAreLoaded)
{
    buildTaskWithComponentItems();
    struct Expected
    {
        const char *name;
        bool commandLine;
        QString table;
        QString program;
        QString programNumber;
    };
    const Expected runs[] = {
        { "interactive", false, QStringLiteral("Shared.Rates"), QStringLiteral("Shared.Billing"),
          QStringLiteral("7") },
        { "command line", true, QStringLiteral("in Comp"), QStringLiteral("in Comp"), QString() },
    };
    for (const Expected &run : runs) {
        SCOPED_TRACE(run.name);
        // The option is on, as it is by default; the command line still read only two files.
        startAs(run.commandLine, true, false);
        const foundation::CompareOptions options = WithRepositoriesLoaded(started);
        const compare::TaskLogicLines lines
            = compare::CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options,
                                             compare::ComponentCallNumber::ShownWhileNamed);

        const TCodeView_Logic *linkLine = lineOfKind(lines.DataView, otLink);
        const TCodeView_Logic *declareLine = lineOfKind(lines.DataView, otDeclare);
        const TCodeView_Logic *callLine = lineOfKind(lines.Logic, otCallTask);
        ASSERT_TRUE(linkLine && declareLine && callLine);
        struct Row
        {
            const char *kind;
            const TLogicLineColumn &columns;
            QString name;
            QString number;
        };
        // A data source of a component has no number in this project; the program a Call
        // names keeps its number while its name is shown.
        const Row rows[] = {
            { "Link", linkLine->Columns, run.table, QString() },
            { "Declare", declareLine->Columns, run.table, QString() },
            { "Call", callLine->Columns, run.program, run.programNumber },
        };
        for (const Row &row : rows) {
            SCOPED_TRACE(row.kind);
            EXPECT_EQ(row.columns.Column5.trimmed(), row.name);
            EXPECT_EQ(row.columns.Column4.trimmed(), row.number);
        }

        const auto sources
            = compare::TaskDBTableLines(model::SideInSlot(0), 0, kProgram, 0, options);
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_EQ(sources[0].TableName, run.table);
    }
}

} // namespace
} // namespace compare_test
