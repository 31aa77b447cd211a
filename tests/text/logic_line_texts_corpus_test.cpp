// The corpus projects loaded whole: every logic line of every program renders, and rendering
// it again gives the same texts.

#include "foundation/compare_options.h"
#include "model/project_store.h"
#include "model/store.h"
#include "text/logic_line_texts.h"
#include "text/referenced_programs.h"
#include "text_corpus.h"

#include <gtest/gtest.h>

using namespace text;
using namespace records;

namespace text_test {
namespace {

// Renders every row of one operation array twice; the two renderings must agree.
template<typename Row>
std::size_t renderTwice(const std::vector<Row> &rows, const char *kind,
                        const std::function<void(int, LogicLineTexts &)> &render)
{
    // Both renderings write into fresh objects, so a difference can only come from state outside
    // them, such as the captured variables or the store the renderers read. The expectations don't
    // abort, so one bad row is reported by kind and index and the loop goes on.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LogicLineTexts first, second;
        render(int(i), first);
        render(int(i), second);
        EXPECT_EQ(first.texts, second.texts) << kind << " " << i;
        // Every kind but a Reference always shows its kind word.
        if (std::string(kind) != "Reference" && std::string(kind) != "Remark")
            EXPECT_FALSE(first.t(1).trimmed().isEmpty() && first.t(2).trimmed().isEmpty())
                << kind << " " << i;
    }
    // The count lets the caller prove that rows were really visited; an empty array adds 0 and
    // passes.
    return rows.size();
}

// Walks the operation arrays of each loaded project, then the handler headers, the range/locate
// lines and the called programs.
TEST(LogicLineTextsCorpus, EveryLogicLineRendersTheSameTwice)
{
    if (CorpusProjectFolders().isEmpty())
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    // Lives outside the callback and is captured by reference, so it sums rows over all projects.
    std::size_t lines = 0;
    ForEachLoadedCorpusProject([&](const QString &) {
        // Row counts come from this side while the formatters get slot `s`; both must name slot
        // 300, or indexes of one side would be rendered against another.
        const model::TComp_Data &side = model::projectStore().Comp_Data.at(300);
        const int s = 300;
        foundation::CompareOptions options;
        // Output parameters of the Select and Invoke formatters. They keep their value from row to
        // row within a project, and their values aren't checked here.
        TVariableType variable = vtNone;
        TOpInvokeType invoke = itNone;
        lines += renderTwice(side.Operations_Select, "Select", [&](int i, LogicLineTexts &t) {
            FormatSelectLine(model::SideInSlot(s), i, t, variable);
        });
        lines += renderTwice(side.Operations_Reference, "Reference", [&](int i, LogicLineTexts &t) {
            FormatReferenceLine(model::SideInSlot(s), i, t);
        });
        // The remark formatter also takes compare options; default ones are used. Remarks are
        // exempt from the kind word check in `renderTwice`, as their first text is the remark
        // itself.
        lines += renderTwice(side.Operations_Remark, "Remark", [&](int i, LogicLineTexts &t) {
            FormatRemarkLine(model::SideInSlot(s), i, t, options);
        });
        lines += renderTwice(side.Operations_Update, "Update", [&](int i, LogicLineTexts &t) {
            FormatUpdateLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Block, "Block", [&](int i, LogicLineTexts &t) {
            FormatBlockLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Verify, "Verify", [&](int i, LogicLineTexts &t) {
            FormatVerifyLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Evaluate, "Evaluate", [&](int i, LogicLineTexts &t) {
            FormatEvaluateLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Link, "Link", [&](int i, LogicLineTexts &t) {
            FormatLinkLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Declare, "Declare", [&](int i, LogicLineTexts &t) {
            FormatDeclareLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Call_Task, "Call", [&](int i, LogicLineTexts &t) {
            FormatCallLine(model::SideInSlot(s), i, t);
        });
        lines += renderTwice(side.Operations_Invoke, "Invoke", [&](int i, LogicLineTexts &t) {
            FormatInvokeLine(model::SideInSlot(s), i, t, invoke);
        });
        lines += renderTwice(
            side.Operations_Output_Form, "Output Form",
            [&](int i, LogicLineTexts &t) { FormatOutputFormLine(model::SideInSlot(s), i, t); });
        lines
            += renderTwice(side.Operations_Input_Form, "Input Form", [&](int i, LogicLineTexts &t) {
                   FormatInputFormLine(model::SideInSlot(s), i, t);
               });
        lines += renderTwice(
            side.Operations_Raise_Event, "Raise Event",
            [&](int i, LogicLineTexts &t) { FormatRaiseEventLine(model::SideInSlot(s), i, t); });
        // Handler headers have named fields instead of numbered texts, so `renderTwice` can't take
        // them and the double rendering is written out.
        for (std::size_t i = 0; i < side.Break_Levels.size(); ++i) {
            HandlerLineTexts first, second;
            FormatHandlerLine(model::SideInSlot(s), int(i), first);
            FormatHandlerLine(model::SideInSlot(s), int(i), second);
            // Flattens the header into one list so that a single comparison covers these seven
            // fields. A field left out here would go unchecked.
            const auto all = [](const HandlerLineTexts &h) {
                return QStringList { h.Kind, h.Detail,  h.Subject,      h.Scope,
                                     h.Prop, h.Enabled, h.ErrorStrategy };
            };
            EXPECT_EQ(all(first), all(second)) << "unit " << i;
            // Handler rows count towards the total that must be above zero.
            ++lines;
        }
        // Select rows are visited again for the range/locate form, rendered once, with only the
        // kind word checked.
        for (std::size_t i = 0; i < side.Operations_Select.size(); ++i)
            EXPECT_FALSE(
                FormatRangeLocateLine(model::SideInSlot(s), int(i), true).kindWord.isEmpty());
        // Every program that a side calls is among its referenced programs.
        const auto referenced = CollectReferencedProgramISNs(model::SideInSlot(s));
        // The check runs one way: a called program missing from the list fails, while an extra
        // entry in the list doesn't.
        for (const model::TOperation_Call_Task &c : side.Operations_Call_Task) {
            // Only calls in mode P without a component and with a positive program id are looked
            // up; the other calls are skipped.
            if (c.Mode == QLatin1Char('P') && c.Magic_Component_ID == 0 && c.CallObject_v10ID > 0)
                EXPECT_TRUE(std::any_of(referenced.begin(), referenced.end(), [&](const auto &r) {
                    return r.ProgramISN == c.CallObject_v10ID;
                }));
        }
    });
    // Without this the test would pass on projects that load but hold no rows.
    EXPECT_GT(lines, 0u);
}

} // namespace
} // namespace text_test
