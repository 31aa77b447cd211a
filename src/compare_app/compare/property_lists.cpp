#include "compare_app/compare/property_lists.h"

#include "compare/help_menu_comparison.h"
#include "compare_app/model/project_store.h"
#include "foundation/text_helpers.h"

namespace compare_app::compare {

using records::TCompareProperty;

namespace {

const ::model::TComp_Data *slot(int aSide)
{
    return compare_app::model::compareStore().CompData.find(aSide);
}

TCompareProperty row(const char *aCaption, const QString &aValue)
{
    TCompareProperty property;
    property.PropName = QString::fromLatin1(aCaption);
    property.PropValue = aValue;
    return property;
}

} // namespace

PropertyRows FillRightProperties(int aSide, int aRightID)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aRightID <= 0)
        return rows;
    for (const records::TRight &right : side->Rights) {
        if (right.Right_ID != aRightID)
            continue;
        rows.push_back(row("Name", right.Name));
        rows.push_back(row("Key", right.Key));
        rows.push_back(row("Folder", right.Folder));
        rows.push_back(row("Public name", right.Public_Name));
        rows.push_back(row("Public right", foundation::BoolToYesNo(right.PublicRight)));
    }
    return rows;
}

::compare::ComparedRows<TCompareProperty>
CompareRightProperties(PropertyRows aLeft, PropertyRows aRight,
                       const foundation::CompareOptions &aOptions)
{
    // Rights pair their rows by name exactly as help screens do.
    return ::compare::CompareHelpProperties(std::move(aLeft), std::move(aRight), aOptions);
}

PropertyRows FillComponentProperties(int aSide, int aComponentID)
{
    PropertyRows rows;
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aComponentID <= 0)
        return rows;
    for (const records::TMagic_Component &c : side->Magic_Components) {
        if (c.Component_ID != aComponentID)
            continue;
        rows.push_back(row("Name", c.Component_Name));
        rows.push_back(row("Description", c.Component_Description));
        rows.push_back(row("Type", c.ComponentType));
        rows.push_back(row("Folder", c.Folder));
        const auto optional = [&rows](const char *aCaption, const QString &aValue) {
            if (!aValue.isEmpty())
                rows.push_back(row(aCaption, aValue));
        };
        optional("Mci File", c.MciFile);
        optional("Project File", c.ProjectFile);
        optional("Cabinet File", c.CabinetFile);
        optional("CRR File", c.HelpFile);
        optional("CRR Key", c.HelpKey);
    }
    return rows;
}

PropertyRows FillHelpProperties(int aSide, int aHelpID)
{
    PropertyRows rows
        = ::compare::FillHelpProperties(compare_app::model::CompareSide(aSide), aHelpID);
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aHelpID <= 0)
        return rows;
    // The compare program also shows the help's font, after its text.
    for (const records::THelp &help : side->Help) {
        if (help.Help_ID != aHelpID)
            continue;
        constexpr std::size_t kOwnRows = 6;
        if (help.FontID >= 1 && rows.size() >= kOwnRows)
            rows.insert(rows.begin() + kOwnRows, row("Font", QString::number(help.FontID)));
        break;
    }
    return rows;
}

void MarkAllPropertiesChanged(PropertyRows &aRows, const foundation::CompareOptions &aOptions)
{
    for (TCompareProperty &property : aRows) {
        property.vMode = QStringLiteral("C");
        property.LineBGColor = records::RgbColor(aOptions.ChangedColor);
    }
}

::compare::ComparedRows<TCompareProperty>
CompareMenuEntryProperties(PropertyRows aLeft, PropertyRows aRight,
                           const foundation::CompareOptions &aOptions)
{
    const bool lengthsDiffer = aLeft.size() != aRight.size();
    if (aLeft.empty() || aRight.empty()) {
        ::compare::ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
        MarkAllPropertiesChanged(rows.left, aOptions);
        MarkAllPropertiesChanged(rows.right, aOptions);
        rows.marked = lengthsDiffer;
        return rows;
    }
    ::compare::ComparedRows<TCompareProperty> rows
        = ::compare::CompareMenuEntryProperties(std::move(aLeft), std::move(aRight), aOptions);
    rows.marked = rows.marked || lengthsDiffer;
    return rows;
}

} // namespace compare_app::compare
