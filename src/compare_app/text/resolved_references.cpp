/*
 * Builds the display texts for references to help screens, rights and main-program events.
 * SideReferenceFormsOf(aSide) decides the path in each public routine. Where references are still
 * identifiers, the text routines pass them on to the by-identifier lookups; where they are
 * numbers, they search the rows of the side's slot. NameProgramExecutionRight makes the same test
 * but rewrites property rows in place instead of returning a text.
 */
#include "compare_app/text/resolved_references.h"

#include "compare_app/model/project_store.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/side_names.h"
#include "text/object_names.h"

namespace compare_app::text {

namespace {

const ::model::TComp_Data *slotOfReference(int aSide)
{
    return aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
}

QString referenceNumberAndName(int aNumber, const QString &aName)
{
    return QString::number(aNumber) + QStringLiteral("  ") + aName;
}

} // namespace

QString GetHelpNumberAndNameOfSide(int aSide, int aReference)
{
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    if (!compare_app::readers::SideReferenceFormsOf(aSide).HelpsByNumber)
        return ::text::GetHelpNumberAndName(side, aReference);
    int help = 0;
    if (const ::model::TComp_Data *data = slotOfReference(aSide)) {
        // The number shown is the row's position, not its Help_ID: a match in Help[4] gives 4. Row
        // 0 is passed over because 0 means that nothing was found.
        for (std::size_t i = 1; i < data->Help.size(); ++i) {
            if (data->Help[i].Help_ID == aReference) {
                help = int(i);
                break;
            }
        }
    }
    return referenceNumberAndName(help, ::text::GetHelpName(side, help));
}

QString GetRightNumberAndNameOfSide(int aSide, int aReference)
{
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    if (!compare_app::readers::SideReferenceFormsOf(aSide).RightsByNumber)
        return ::text::GetRightNumberAndName(side, aReference);
    // The search only confirms that the right exists: a match gives back aReference itself, and
    // anything else leaves 0.
    int right = 0;
    if (const ::model::TComp_Data *data = slotOfReference(aSide)) {
        for (const records::TRight &r : data->Rights) {
            if (r.Right_ID == aReference) {
                right = r.Right_ID;
                break;
            }
        }
    }
    return referenceNumberAndName(right, ::text::GetRightName(side, right, 0));
}

QString GetMainProgramEventNameOfSide(int aSide, int aReference)
{
    // A program file compared alone has no main program: its events are found nowhere.
    const int mainProgram = MainProgramOf(aSide);
    if (!compare_app::readers::SideReferenceFormsOf(aSide).EventsByNumber)
        return GetEventNameByV10ID(aSide, mainProgram, 0, aReference);
    // A zero or negative reference is not compared with the rows, and like an absent slot it ends
    // in "Unknown".
    if (const ::model::TComp_Data *data = slotOfReference(aSide);
        data != nullptr && aReference > 0) {
        for (const records::TEvent &e : data->Events) {
            if (e.Program_ID == mainProgram && e.Task_ID == 0 && e.Event_ID == aReference)
                return e.Description;
        }
    }
    return QStringLiteral("Unknown");
}

void NameProgramExecutionRight(int aSide, int aProgram,
                               std::vector<records::TCompareProperty> &aRows)
{
    if (!compare_app::readers::SideReferenceFormsOf(aSide).RightsByNumber)
        return;
    const ::model::TComp_Data *data = slotOfReference(aSide);
    // aProgram is used as a row position, so 0 and numbers past the list must leave before
    // Programs is indexed.
    if (data == nullptr || aProgram <= 0 || std::size_t(aProgram) >= data->Programs.size())
        return;
    const records::TProgram &program = data->Programs[std::size_t(aProgram)];
    if (program.Right_Execute_Comp_ID > 0)
        return;
    // The loop does not stop at a match, so each row with this name receives the right's name.
    for (records::TCompareProperty &row : aRows) {
        if (row.PropName == QLatin1String("Execution right"))
            row.PropValue_toShow = ::text::GetRightName(compare_app::model::CompareSide(aSide),
                                                        program.Right_Execute, 0);
    }
}

} // namespace compare_app::text
