/*
 * Translates stored codes into display words and fetches menu comments for the compare side. Most
 * functions depend only on their arguments; the menu comment and subform lookups also read rows of
 * a compare store slot, and the service name depends on the version flags set while sources were
 * read, so it is meaningful only after loading. Unknown codes and missing rows raise no error: the
 * result is empty, the code itself, or the caller's text left as it was.
 */
#include "compare_app/text/code_texts.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "text/menu_texts.h"

#include <array>
#include <cmath>

namespace compare_app::text {

namespace {

const ::model::TComp_Data *rowsOfSide(int aSide)
{
    // A negative side never reaches the store, so callers treat it like a slot that is not found.
    return aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
}

} // namespace

QString DecodeTabbingCycleText(const QString &aValue, const QString &aTaskType)
{
    // The raw value is the fallback: R for a task of a type other than C, or an unknown letter for
    // type C, goes to translation as it came.
    QString text = aValue;
    if (aTaskType == QLatin1String("C")) {
        if (aValue == QLatin1String("R"))
            text = QStringLiteral("Remain in current record");
        else if (aValue == QLatin1String("N"))
            text = QStringLiteral("Move to next record");
        else if (aValue == QLatin1String("P"))
            text = QStringLiteral("Move to parent task");
    }
    return foundation::TranslatePhrase(text);
}

MenuToolbarFlags DecodeMenuToolbarFlags(int aFlags)
{
    MenuToolbarFlags result;
    QString placement;
    bool checked = false;
    bool visible = false;
    bool enabled = false;
    ::text::DecodeMenuEntryFlags(aFlags, placement, checked, visible, enabled);
    // An empty placement marks a flag value the decoder did not accept. The untouched result is
    // returned then, so no state it may have set gets through.
    if (placement.isEmpty())
        return result;
    result.Placement = placement;
    result.Checked = checked;
    result.Enabled = enabled;
    result.Visible = visible;
    return result;
}

QString GetMenuCommentText(int aSide, int aMenuID, int aEntryID)
{
    const ::model::TComp_Data *data = rowsOfSide(aSide);
    QString text;
    if (data == nullptr)
        return text;
    // Every matching row writes the text, so the last one decides.
    if (aEntryID != 0) {
        for (const records::TMenu_Entry &e : data->Menu_Entries) {
            if (e.Main_Menu_ID == aMenuID && e.Menu_Entry_ID == aEntryID)
                text = compare_app::model::GetCommentText(aSide, e.Comment);
        }
    } else {
        for (const records::TMain_Menu &m : data->Main_Menus) {
            if (m.Main_Menu_ID == aMenuID)
                text = compare_app::model::GetCommentText(aSide, m.Comment);
        }
    }
    return text;
}

QString DecodeServiceType(const QString &aCode)
{
    const auto &flags = compare_app::readers::readersState().versions.flags;
    if (aCode == QLatin1String("D"))
        return QStringLiteral(".Net");
    // The flags cover all sources read since they were last cleared, not one side, so a single
    // source of 13.20 changes the name everywhere. IsSource1310 is tested as well because 13.10
    // does not set the other two.
    if (aCode == QLatin1String("U"))
        return flags.IsSource1310 || flags.IsSource1320OrLater || flags.IsSource1321OrLater
            ? QStringLiteral("Magic xpa")
            : QStringLiteral("uniPaaS");
    if (aCode == QLatin1String("W"))
        return QStringLiteral("WCF");
    if (aCode == QLatin1String("J"))
        return QStringLiteral("JAVA");
    if (aCode == QLatin1String("A"))
        return QStringLiteral("Apache Axis2");
    return {};
}

void GetSubFormLabel(int aSide, int aItemPosition, QString &aText)
{
    // The position is a zero-based index into Display_Items, not an Item_ID. On a bad side or
    // position aText keeps what the caller put there, so it should hold the wanted default
    // beforehand.
    const ::model::TComp_Data *data = rowsOfSide(aSide);
    if (data == nullptr || aItemPosition < 0
        || std::size_t(aItemPosition) >= data->Display_Items.size())
        return;
    if (data->Display_Items[std::size_t(aItemPosition)].PrgTask_Num != 0)
        aText = foundation::TranslatePhrase(QStringLiteral("SubForm"));
}

} // namespace compare_app::text
