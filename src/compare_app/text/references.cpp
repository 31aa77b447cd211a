/*
 * Resolves what a program's tasks refer to on one side: forms and I/O files become local and
 * whole-program numbers with a name, and variables become letters. Reference resolution comes
 * first, because the task that owns an item decides which rows are searched and which count start
 * is added. The special reference kMainProgramTaskRef is carried through as a marker and switches
 * the search to task 0 of the main program. Form and I/O file numbering share one template that
 * takes the kind-specific lookups as callbacks, and variable lookups share one search over the
 * select operations. Expression texts are rewritten by handing the shared translator a set of
 * callbacks built on these lookups. The source version flags choose between lookup rules where
 * older and newer sources differ.
 */
#include "compare_app/text/references.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/side_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"

namespace compare_app::text {

using ::text::kMainProgramTaskRef;
using namespace records;

namespace {

const ::model::TComp_Data *referenceSide(int aSide)
{
    // Negative numbers are turned away before the store is asked, so callers have one null test
    // for a side that cannot be read.
    return aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
}

::model::SideRef referenceSideRef(int aSide)
{
    return compare_app::model::CompareSide(aSide);
}

bool uniqueISNs(int aSide, int aProgram)
{
    return compare_app::readers::ProgramHasUniqueISN(aSide, aProgram);
}

const compare_app::readers::TCompareVersionFlags &versionFlags()
{
    return compare_app::readers::readersState().versions.flags;
}

// The letters of the first Select of the task's range that matches.
template<typename Match> QString selectLetters(int aSide, int aProgram, int aTask, Match aMatch)
{
    const ::model::TComp_Data *data = referenceSide(aSide);
    if (data == nullptr)
        return {};
    // The row that comes back indexes the whole Operations_Select list, not the range, so it is
    // used below without adding the range start. A negative row means no match.
    const int row = ::text::findInRange(
        data->Operations_Select,
        compare_app::model::GetOperationsSelectIndexRange_Comps(aSide, aProgram, aTask), aMatch);
    return row < 0 ? QString()
                   : compare_app::model::GetVariableLetters(
                       data->Operations_Select[std::size_t(row)].Variable_AA_ID);
}

// The three kinds of numbering a form or an I/O file reference follows, by what the task
// reference resolves to.
template<typename LocalID, typename GlobalNumber, typename CountStart, typename ItemName>
ItemNumbers itemNumbers(int aSide, int aProgram, int aTask, int aReference, int aKey,
                        LocalID aLocal, GlobalNumber aGlobal, CountStart aStart, ItemName aName)
{
    ItemNumbers numbers;
    // The owner decides the branch below. With unique ISNs the callbacks get the owner as it is,
    // even when it is the main program marker, so the global callback has to handle that marker
    // itself.
    const int owner = ResolveReferencedTaskID(aSide, aProgram, aTask, aReference);
    if (uniqueISNs(aSide, aProgram)) {
        numbers.Local = aLocal(aProgram, owner);
        numbers.Global = aGlobal(aProgram, owner);
    } else if (owner == kMainProgramTaskRef) {
        // The marker is not a task number that a count start could be taken for, so the main
        // program and its task 0 stand in for it.
        const int main = MainProgramOf(aSide);
        numbers.Local = aLocal(main, 0);
        numbers.Global = aStart(main, 0) + numbers.Local;
    } else if (owner == aTask) {
        // Older sources name a form of the task itself by its id.
        numbers.Local = aKey;
        // With key 3 and a count start of 10 for the task, Local is 3 and Global is 13. No lookup
        // is made for the key here.
        numbers.Global = aKey + aStart(aProgram, aTask);
    } else {
        numbers.Local = aLocal(aProgram, owner);
        numbers.Global = aStart(aProgram, owner) + numbers.Local;
    }
    // The name is looked up by the local number, so this has to follow the branches that set it.
    // It receives the owner unchanged, marker included.
    numbers.Name = aName(aProgram, owner, numbers.Local);
    return numbers;
}

} // namespace

int GetTaskIDFromV10ID(int aSide, int aProgram, int aTask, int aReference)
{
    // The marker passes through unresolved so that callers such as GetGlobalFormNumber can still
    // tell the main program from a task of this program.
    if (aReference == kMainProgramTaskRef)
        return aReference;
    if (aReference == 0)
        return uniqueISNs(aSide, aProgram) ? aTask : 0;
    return ::text::GetTaskIDFromV10ID(referenceSideRef(aSide), aProgram, aTask, aReference);
}

int GetGlobalFormNumber(int aSide, int aProgram, int aTask, int aFormV10ID)
{
    const ::model::SideRef side = referenceSideRef(aSide);
    // The main program's forms are numbered from its own top level, so its id is returned with no
    // count start added.
    if (aTask == kMainProgramTaskRef)
        return ::text::FindFormIDByV10ID(side, MainProgramOf(aSide), 0, aFormV10ID);
    const ::model::TComp_Data *data = referenceSide(aSide);
    if (data == nullptr)
        return 0;
    const int own = ::text::FindFormIDByV10ID(side, aProgram, aTask, aFormV10ID);
    if (aTask != 0)
        return GetTaskFormCountStart(aSide, aProgram, aTask) + own;
    // Task 0 has no start of its own here; its forms follow those counted in MAIN_PRG_DSPS. With a
    // count of 4, the form with id 2 gets number 6.
    return own + data->MAIN_PRG_DSPS;
}

int GetGlobalIOFileNumber(int aSide, int aProgram, int aTask, int aFlowISN)
{
    const ::model::SideRef side = referenceSideRef(aSide);
    if (aTask == kMainProgramTaskRef)
        return ::text::GetIOFileIDByFlowISN(side, MainProgramOf(aSide), 0, aFlowISN);
    if (referenceSide(aSide) == nullptr)
        return 0;
    const int own = ::text::GetIOFileIDByFlowISN(side, aProgram, aTask, aFlowISN);
    // Only tasks other than 0 get a count start. Unlike forms, the I/O files of task 0 keep their
    // own id, with no main program count added.
    if (aTask != 0)
        return ::text::GetTaskIOFileCountStart(side, aProgram, aTask) + own;
    return own;
}

ItemNumbers GetFormNumbers(int aSide, int aProgram, int aTask, int aReference, int aKey)
{
    const ::model::SideRef side = referenceSideRef(aSide);
    // itemNumbers chooses the program and task passed as p and t, which may be the main program
    // and 0, so the callbacks must use these and not aProgram and aTask. The key and the side stay
    // the same in each branch.
    return itemNumbers(
        aSide, aProgram, aTask, aReference, aKey,
        [&](int p, int t) { return ::text::GetDisplayIDFromV10ID(side, p, t, aKey); },
        [&](int p, int t) { return GetGlobalFormNumber(aSide, p, t, aKey); },
        [&](int p, int t) { return GetTaskFormCountStart(aSide, p, t); },
        [&](int p, int t, int id) { return GetFormName(aSide, p, t, id); });
}

ItemNumbers GetIOFileNumbers(int aSide, int aProgram, int aTask, int aReference, int aKey)
{
    const ::model::SideRef side = referenceSideRef(aSide);
    // The callbacks match those of GetFormNumbers, except that the key is a FlowISN and the count
    // start has a special case.
    return itemNumbers(
        aSide, aProgram, aTask, aReference, aKey,
        [&](int p, int t) { return ::text::GetIOFileIDByFlowISN(side, p, t, aKey); },
        [&](int p, int t) { return GetGlobalIOFileNumber(aSide, p, t, aKey); },
        [&](int p, int t) {
            // The main program's top level starts its I/O files at 0.
            return p == 1 && t == 0 ? 0 : ::text::GetTaskIOFileCountStart(side, p, t);
        },
        [&](int p, int t, int id) { return GetIOFileName(aSide, p, t, id); });
}

QString GetFieldLetters(int aSide, int aProgram, int aTask, int aFieldID, int aReference)
{
    if (aReference == kMainProgramTaskRef) {
        const int main = MainProgramOf(aSide);
        // The match repeats the program and task tests, so a row of another task cannot supply the
        // letters even if it lies in the searched range.
        return selectLetters(aSide, main, 0, [&](const TOperation_Select &s) {
            return s.Program_ID == main && s.Task_ID == 0 && s.v10_Field_ID == aFieldID;
        });
    }
    const int task = ResolveReferencedTaskID(aSide, aProgram, aTask, aReference);
    return selectLetters(aSide, aProgram, task,
                         [&](const TOperation_Select &s) { return s.v10_Field_ID == aFieldID; });
}

QString GetVariableLettersByFieldRef(int aSide, int aProgram, int aTask, const QString &aMode,
                                     int aKey, int aReference)
{
    // The call repeats itself for program 1, task 0 with reference 0. That reference is no longer
    // the marker, so the recursion ends after one step, and program 1 makes the key count as a
    // v10_Field_ID.
    if (aReference == kMainProgramTaskRef)
        return MainProgramOf(aSide) == 0
            ? QString()
            : GetVariableLettersByFieldRef(aSide, 1, 0, aMode, aKey, 0);
    const int task
        = aReference != 0 ? ResolveReferencedTaskID(aSide, aProgram, aTask, aReference) : aTask;
    // One true condition is enough to read the key as a v10_Field_ID. For example, mode "%" in
    // program 5 without unique ISNs compares Field_ISN for reference 0, but v10_Field_ID for
    // reference 2.
    const bool byFieldID = uniqueISNs(aSide, aProgram) || aProgram == 1 || aReference > 0
        || aMode != QLatin1String("%");
    return selectLetters(aSide, aProgram, task, [&](const TOperation_Select &s) {
        return (byFieldID ? s.v10_Field_ID : s.Field_ISN) == aKey;
    });
}

int GetSelectFieldISNByV10ID(int aSide, int aProgram, int aTask, int aFieldID)
{
    const ::model::TComp_Data *data = referenceSide(aSide);
    if (data == nullptr)
        return 0;
    const int row = ::text::findInRange(
        data->Operations_Select,
        compare_app::model::GetOperationsSelectIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TOperation_Select &s) { return s.v10_Field_ID == aFieldID; });
    return row < 0 ? 0 : data->Operations_Select[std::size_t(row)].Field_ISN;
}

QString GetTaskInitialModeText(int aSide, int aProgram, int aTask)
{
    const ::model::SideRef side = referenceSideRef(aSide);
    // The generic lambda reads Initial_Mode from either record type, so programs and tasks share
    // this path.
    const QString mode = ::text::programOrTaskField<QString>(
        side, aProgram, aTask, [](const auto &r) { return r.Initial_Mode; });
    // Zero sends the text to the decoder as a mode word; another number is taken as an expression
    // number.
    const int expression = foundation::WholeNumberOrZero(mode);
    if (expression == 0)
        return foundation::TranslatePhrase(::text::DecodeInitialMode(mode));
    // A number names the expression that chooses the mode.
    const QString text = versionFlags().IsSource1310OrLater
        ? GetExpressionTextByFlowISN(aSide, aProgram, aTask, false, expression)
        : GetExpressionText(aSide, aProgram, aTask, expression);
    return foundation::TranslatePhrase(text);
}

QString GetProgramSourceVersion(int aSide, int aProgram)
{
    const ::model::TProgram *program = ::text::programRecord(referenceSideRef(aSide), aProgram);
    return program ? program->SourceVersion : QString();
}

QString TranslateExpressionLiterals(int aSide, const QString &aText, int aProgram, int aTask)
{
    ::text::TExpressionReferenceLookups lookups;
    // These callbacks hold references to this function's parameters, so the lookups object must
    // not be kept beyond this call.
    lookups.ReferencedTask = [&](int aReference) {
        return ResolveReferencedTaskID(aSide, aProgram, aTask, aReference);
    };
    lookups.ProgramByISN = [&](int aISN) { return GetProgramIDByISN(aSide, aISN); };
    lookups.VariableLetters = [&](int aFieldID, int aReference) {
        // From 13.20 on, a nonzero reference is matched by v10_Field_ID alone. Older sources and
        // reference 0 go through the rules of GetVariableLettersByFieldRef.
        if (versionFlags().IsSource1320OrLater && aReference != 0)
            return GetFieldLetters(aSide, aProgram, aTask, aFieldID, aReference);
        return GetVariableLettersByFieldRef(aSide, aProgram, aTask, QString(), aFieldID,
                                            aReference);
    };
    // A reference of the task's own (0) is looked up in the task itself.
    lookups.VariableName = [&](int aFieldID, int aReference) {
        return GetVariableName(aSide, aProgram, aTask, true, aFieldID, aReference);
    };
    lookups.Unresolved = QStringLiteral("??");
    // The leading :: selects the shared translator of the same name, which takes the lookups as an
    // extra argument.
    return ::text::TranslateExpressionLiterals(referenceSideRef(aSide), aText, aProgram, aTask,
                                               lookups);
}

QString StripQuotedParts(const QString &aText, QChar aQuote)
{
    QString result;
    bool inside = false;
    for (const QChar c : aText) {
        // Each quote flips the state and is dropped, so a'b'c with the quote ' gives ac. An
        // unpaired quote removes everything after it: a'bc gives a.
        if (c == aQuote)
            inside = !inside;
        else if (!inside)
            result += c;
    }
    return result;
}

QString GetBracketedText(const QString &aText, QChar aOpen, QChar aClose)
{
    const int open = aText.indexOf(aOpen);
    if (open < 0)
        return aText;
    QString result;
    // The depth starts at 1 because the loop begins just after the first opening bracket. The two
    // brackets must differ: equal ones would only raise the depth and the rest of the text would
    // be returned.
    int depth = 1;
    for (const QChar c : aText.mid(open + 1)) {
        if (c == aOpen)
            ++depth;
        else if (c == aClose)
            --depth;
        // Testing before appending leaves out the bracket that closes the first one but keeps
        // nested ones: f(a(b)c)d gives a(b)c. Without a closing bracket the rest of the text is
        // returned.
        if (depth == 0)
            break;
        result += c;
    }
    return result;
}

} // namespace compare_app::text
