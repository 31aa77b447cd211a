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
    return aSide < 0 ? nullptr : compare_app::model::compareStore().CompData.find(aSide);
}

constexpr std::array<const char *, 10> formAreas
    = { "FORM_GUI0",        "FORM_GUI1",        "FORM_BROWSER",       "FORM_FRAMESET",
        "FORM_RICH_CLIENT", "FORM_RC_FRAMESET", "FORM_GUI0_FRAMESET", "FORM_TEXT",
        "FORM_MERGE",       "FORM_WEB_CLIENT" };

int areaID(const char *aName)
{
    return foundation::GetDisplayItemModelID(QString::fromLatin1(aName));
}

struct Factors
{
    double h = 1;
    double v = 1;
};

// The default unit factors and the pixels per factor unit of an area and unit kind. A text
// form measures in characters whatever its unit kind; an unknown kind converts one to one.
void unitTables(int aArea, int aUnitKind, Factors &aDefaults, Factors &aPixels)
{
    if (aUnitKind == 0)
        aUnitKind = 1;
    if (aArea == areaID("FORM_TEXT")) {
        aDefaults = { 1, 1 };
        aPixels = { 10, 18 };
        return;
    }
    switch (aUnitKind) {
    case 1:
        aDefaults = { 4, 8 };
        aPixels = { 5, 13 };
        break;
    case 2:
        aDefaults = { 100, 100 };
        aPixels = { 36, 36 };
        break;
    case 3:
        aDefaults = { 100, 100 };
        aPixels = { 96, 96 };
        break;
    default:
        aDefaults = { 1, 1 };
        aPixels = { 1, 1 };
        break;
    }
}

} // namespace

QString DecodeTabbingCycleText(const QString &aValue, const QString &aTaskType)
{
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
    const ::model::TComp_Data *data = rowsOfSide(aSide);
    if (data == nullptr || aItemPosition < 0
        || std::size_t(aItemPosition) >= data->Display_Items.size())
        return;
    if (data->Display_Items[std::size_t(aItemPosition)].PrgTask_Num != 0)
        aText = foundation::TranslatePhrase(QStringLiteral("SubForm"));
}

// ---- Form measurements ----------------------------------------------------------------------

int GetFormAreaCode(const QString &aAreaName)
{
    for (const char *area : formAreas) {
        if (aAreaName == QLatin1String(area))
            return areaID(area);
    }
    return 0;
}

void GetDefaultFormSize(int aArea, int &aWidth, int &aHeight)
{
    if (aArea == areaID("FORM_FRAMESET")) {
        aWidth = 160;
        aHeight = 160;
    } else if (aArea == areaID("FORM_TEXT")) {
        aWidth = 40;
        aHeight = 18;
    } else {
        aWidth = 320;
        aHeight = 200;
    }
}

double FormUnitsToPixelsX(int aArea, int aUnitKind, int aHorFactor, double aX)
{
    Factors defaults;
    Factors pixels;
    unitTables(aArea, aUnitKind, defaults, pixels);
    const double h = aHorFactor <= 0 ? defaults.h : aHorFactor;
    return std::fabs(aX / h * pixels.h);
}

double FormUnitsToPixelsY(int aArea, int aUnitKind, int aVertFactor, double aY)
{
    Factors defaults;
    Factors pixels;
    unitTables(aArea, aUnitKind, defaults, pixels);
    const double v = aVertFactor <= 0 ? defaults.v : aVertFactor;
    return std::fabs(aY / v * pixels.v);
}

void FormPointToPixels(int aArea, int aUnitKind, int aHorFactor, int aVertFactor, double &aX,
                       double &aY)
{
    Factors defaults;
    Factors pixels;
    unitTables(aArea, aUnitKind, defaults, pixels);
    Factors factors { double(aHorFactor), double(aVertFactor) };
    if (aHorFactor < 1 || aVertFactor < 1)
        factors = defaults;
    aX = aX / factors.h * pixels.h;
    aY = aY / factors.v * pixels.v;
}

} // namespace compare_app::text
