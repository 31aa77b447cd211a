/*
 * Loads, compares, counts and lays out the detail lists of one selected pair of repository items.
 * The repository number picks both the lists, through of(), and the sections, through
 * DetailSectionsOf, so these two switches have to name the same repositories. FillItemDetails
 * loads one side at a time, CompareItemDetails then replaces both sides by aligned and marked
 * rows, and FillDetailDisplayTexts turns the raw values into shown texts. The counting and layout
 * functions change nothing and read the lists as they stand, so their answers depend on which of
 * these steps have run. Everything is shared through the RepositoryDetailsState the caller passes
 * in.
 */
#include "compare_app/compare/repository_details.h"

#include "compare/catalog_comparison.h"
#include "compare/data_source_comparison.h"
#include "compare/help_menu_comparison.h"
#include "compare/index_comparison.h"
#include "compare/property_alignment.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/component_properties.h"
#include "compare_app/compare/data_source_details.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/form_size_units.h"
#include "compare_app/compare/property_filters.h"
#include "compare_app/compare/property_lists.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "compare_app/text/repository_getters.h"
#include "compare_app/text/side_names.h"
#include "foundation/property_value_options.h"
#include "model/sides.h"
#include "text/object_names.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"

#include <algorithm>
#include <iterator>

namespace compare_app::compare {

using records::TRepository;

namespace {

// The text getters take the side's lookup slot instead of the side itself. Only a menu needs the
// second half of the key, because its comment belongs to one entry of the menu. A repository
// without details gives an empty text, which counts as no comment.
QString detailComment(int aRepository, const ProjectSideRef &aSide, DetailItemKey aKey)
{
    using namespace compare_app::text;
    const int side = aSide.lookupSlot();
    switch (aRepository) {
    case records::rpModels:
        return GetModelCommentText(side, aKey.id);
    case records::rpDataSources:
        return GetTableCommentText(side, aKey.id);
    case records::rpHelps:
        return GetHelpCommentText(side, aKey.id);
    case records::rpRights:
        return GetRightCommentText(side, aKey.id);
    case records::rpMenus:
        return GetMenuCommentText(side, aKey.id, aKey.entry);
    case records::rpCRR:
        return GetComponentComments(side, aKey.id);
    default:
        return QString();
    }
}

// Puts a comparison's result back into the stored pair, left at index 0 and right at index 1. The
// rows are moved, so callers take what they need from the result, such as its marked flag, before
// they hand it over.
template<class Row>
void takeCompared(std::array<std::vector<Row>, 2> &aLists, ::compare::ComparedRows<Row> aCompared)
{
    aLists[0] = std::move(aCompared.left);
    aLists[1] = std::move(aCompared.right);
}

// One marked row on either side is enough: a row that exists on one side only may carry its mark
// there and have no marked partner.
template<class Row> bool anyMarked(const std::array<std::vector<Row>, 2> &aLists)
{
    return CountMarkedRows(aLists[0]) + CountMarkedRows(aLists[1]) > 0;
}

} // namespace

// The pointer leads into the state itself, so writing through it changes the document's details.
// It stays valid through clear() and reset(), which assign in place, for as long as the state
// lives.
RepositoryItemDetails *RepositoryDetailsState::of(int aRepository)
{
    switch (aRepository) {
    case records::rpModels:
        return &Models;
    case records::rpDataSources:
        return &DataSources;
    case records::rpHelps:
        return &Helps;
    case records::rpRights:
        return &Rights;
    case records::rpMenus:
        return &Menus;
    case records::rpCRR:
        return &Components;
    default:
        return nullptr;
    }
}

// The cast is sound because the other overload only picks an address and writes nothing, and the
// result is const again when it leaves here.
const RepositoryItemDetails *RepositoryDetailsState::of(int aRepository) const
{
    return const_cast<RepositoryDetailsState *>(this)->of(aRepository);
}

// The order given here is the order in which CompareItemDetails, ChangedDetailSections and
// LayoutDetailSections return their sections. A new section also needs a branch in
// DetailSectionCaption, DetailSectionRowCount and CountDetailChanges.
QStringList DetailSectionsOf(int aRepository)
{
    switch (aRepository) {
    case records::rpModels:
    case records::rpHelps:
    case records::rpRights:
    case records::rpCRR:
        return { kCommentsSection, kPropertiesSection };
    case records::rpMenus:
        return { kCommentsSection, kPropertiesSection, kArgumentsSection };
    case records::rpDataSources:
        return { kCommentsSection, kPropertiesSection,  kColumnsSection,
                 kIndexesSection,  kForeignKeysSection, kRelationshipsSection };
    default:
        return {};
    }
}

// The repository matters for the properties caption alone. It is not checked whether the
// repository has the section: asking for the columns of a help still gives "Columns". An unknown
// name gives an empty caption.
QString DetailSectionCaption(int aRepository, const QString &aSection)
{
    if (aSection == kCommentsSection)
        return QStringLiteral("Comments");
    if (aSection == kPropertiesSection)
        return aRepository == records::rpCRR ? QStringLiteral("Details")
                                             : QStringLiteral("Properties");
    if (aSection == kArgumentsSection)
        return QStringLiteral("Arguments");
    if (aSection == kColumnsSection)
        return QStringLiteral("Columns");
    if (aSection == kIndexesSection)
        return QStringLiteral("Indexes");
    if (aSection == kForeignKeysSection)
        return QStringLiteral("Foreign Keys");
    if (aSection == kRelationshipsSection)
        return QStringLiteral("Relationships");
    return QString();
}

namespace {

// The name an item a component makes public has in the component's own project (its slot is
// the component's id + 10): looked up by the item's number there, or by its public name where
// the number is not known. While that project is not loaded, the name stored with the item.
QString componentItemName(::model::SideRef aSide, const records::TCompareProperty &aRow)
{
    using namespace compare_app::text;
    // The fallback for every path below that cannot look the name up: the item's own shown name,
    // or its public name when that is empty.
    const QString stored = aRow.ItemName_toShow.isEmpty() ? aRow.PublicName : aRow.ItemName_toShow;
    // The lookups address the component's project by its slot, so component 3 is searched in slot
    // 13.
    const int project = aRow.MagicComponentID + 10;
    const int key = aRow.ItemISNInProject;
    switch (aRow.Item_Type) {
    case records::ciEnvSetting:
        return foundation::GetEnvironmentSettingDisplayName(aRow.ItemName_toShow);
    case records::ciFunction:
        return aRow.PublicName;
    case records::ciModel:
    case records::ciDataSource:
    case records::ciProgram:
    case records::ciHelp:
    case records::ciRight:
    case records::ciEvent:
        break;
    default:
        return stored;
    }
    // The id is tested first, so the side is never asked for a component with an id of 0 or below.
    // Without a loaded project there is nothing to search in, and the stored name has to do.
    if (aRow.MagicComponentID <= 0 || !aSide.component(aRow.MagicComponentID))
        return stored;
    if (key == 0) {
        // The name starts as the stored one, so there is a text to show if the lookup leaves it
        // unchanged.
        QString name = stored;
        GetObjectNameByPublicName(project, int(aRow.Item_Type), aRow.PublicName, name);
        return name;
    }
    switch (aRow.Item_Type) {
    case records::ciModel:
        return GetModelNameByV10ID(project, key);
    case records::ciDataSource:
        return GetTableNameByV10ID(project, key);
    case records::ciProgram:
        return GetProgramNameByISN(project, key);
    case records::ciHelp:
        return GetHelpNameByV10ID(project, key);
    case records::ciRight:
        return GetRightNameByV10ID(project, key);
    // Only events get here, since the first switch has already returned for each kind that is not
    // listed in this one.
    default:
        return GetEventNameByV10ID(project, 0, 0, key);
    }
}

// A component's own settings show their caption and value as read; the items it makes public
// show their name and value; a group's first line its kind.
void componentDisplayTexts(::model::SideRef aSide, std::vector<records::TCompareProperty> &aRows)
{
    for (records::TCompareProperty &row : aRows) {
        // Blank lines keep their place and their texts, so the rows of the two sides stay opposite
        // each other.
        if (row.BlankLine)
            continue;
        // A header stands for a whole group and has no item behind it, so it must be dealt with
        // before the branches that look at the item type.
        if (row.Header) {
            row.PropName_toShow = row.Category;
            row.SectionHeader = true;
            continue;
        }
        if (row.Item_Type == records::ciProperty) {
            // A caption stored with the setting wins; otherwise it is derived from the setting's
            // raw name.
            row.PropName_toShow = row.ItemName_toShow.isEmpty()
                ? ::text::GetPropertyDisplayName(row.PropName, true)
                : row.ItemName_toShow;
            row.PropValue_toShow = row.PropValue;
            // Two settings hold codes that mean little as they stand. A folder number above 0
            // becomes the folder's name; 0, or a text that is no number, keeps the raw value set
            // above.
            if (row.PropName == QLatin1String("FolderIsn") && row.PropValue.toInt() > 0)
                row.PropValue_toShow = ::text::GetFolderName(aSide, 7, row.PropValue.toInt());
            else if (row.PropName == QLatin1String("Type"))
                row.PropValue_toShow = compare_app::text::DecodeServiceType(row.PropValue);
            continue;
        }
        // For a public item the raw and the shown fields are both taken from the item's own
        // fields. None of those sources is written here, so filling the texts a second time starts
        // from the same values.
        row.PropName = row.PublicName;
        row.PropName_toShow = componentItemName(aSide, row);
        row.PropValue = row.ItemValue_toShow;
        row.PropValue_toShow = row.ItemXMLValue;
    }
}

// A model of a form (of any area but the web client's) shows its sizes in the model's form
// units, as a form of that class shows its own.
void modelFormUnitTexts(const ProjectSideRef &aSide, std::vector<records::TCompareProperty> &aRows,
                        int aModelV10ID)
{
    // The class must equal one of these names in full, case included. A model of any other class
    // leaves the function before its units are looked up, and its sizes stay as they were.
    static const char *const kFormAreas[]
        = { "FORM_GUI0",          "FORM_GUI1",        "FORM_BROWSER",
            "FORM_FRAMESET",      "FORM_RICH_CLIENT", "FORM_RC_FRAMESET",
            "FORM_GUI0_FRAMESET", "FORM_TEXT",        "FORM_MERGE" };
    const QString modelClass
        = compare_app::text::GetModelClassByV10ID(aSide.lookupSlot(), aModelV10ID);
    if (std::none_of(std::begin(kFormAreas), std::end(kFormAreas),
                     [&](const char *aArea) { return modelClass == QLatin1String(aArea); }))
        return;
    // The units are kept by the model's internal id, while the caller knows the model by its V10
    // id, so the id is translated first.
    const int model = ::text::GetModelIDFromV10ID(aSide.Rows, aModelV10ID);
    ApplyFormUnits(aRows, compare_app::text::GetModelFormUnits(aSide.lookupSlot(), model));
}

} // namespace

// Expects the lists in their final, compared form, because CompareItemDetails replaces the rows
// and would discard texts filled in earlier. Arguments, indexes, foreign keys and relationships
// are not touched here; their rows are shown as the fill and the comparison left them.
void FillDetailDisplayTexts(RepositoryDetailsState &aDetails, int aRepository,
                            const ::compare::ComparedSides &aSides,
                            std::array<int, 2> aModelFlowISN)
{
    RepositoryItemDetails *details = aDetails.of(aRepository);
    if (!details)
        return;
    RepositoryItemDetails &d = *details;
    // The detail lists are shown with their values untranslated, as the trees above them.
    constexpr bool kTranslate = false;
    // Each side is resolved against its own project, since the same number can name different
    // folders or models on the left and on the right.
    for (const ProjectSide which : { ProjectSide::Left, ProjectSide::Right }) {
        const ProjectSideRef side = sideOf(aSides, which);
        std::vector<records::TCompareProperty> &rows = sideOf(d.Properties, which);
        switch (aRepository) {
        case records::rpMenus:
            FillMenuEntryPropertyDisplayTexts(side, rows);
            break;
        case records::rpCRR:
            componentDisplayTexts(side, rows);
            break;
        default:
            compare_app::text::FillPropertyDisplayTexts(side.lookupSlot(), rows, kTranslate,
                                                        aRepository, sideOf(aModelFlowISN, which));
            // The units are applied to rows whose general texts are already filled, so this step
            // has to stay behind FillPropertyDisplayTexts. The same per-side value serves both
            // calls; here it is used as the model's V10 id.
            if (aRepository == records::rpModels)
                modelFormUnitTexts(side, rows, sideOf(aModelFlowISN, which));
            break;
        }
        if (aRepository == records::rpDataSources)
            FillColumnDisplayTexts(side, sideOf(d.Columns, which));
    }
}

// Rows are counted by list size, so blank lines put in for alignment count too: 3 properties and 2
// blank lines give 5. To learn how many rows differ, use CountDetailChanges.
int DetailSectionRowCount(const RepositoryItemDetails &aDetails, int aRepository, ProjectSide aSide,
                          const QString &aSection)
{
    const std::size_t side = sideIndex(aSide);
    // This test carries the rest of the function: past it the name is known to be one of the
    // repository's sections, which is what lets the last return go without a check of its own.
    if (!DetailSectionsOf(aRepository).contains(aSection))
        return 0;
    if (aSection == kCommentsSection)
        return aDetails.Comments[side].trimmed().isEmpty() ? 0 : 1;
    if (aSection == kPropertiesSection)
        return int(aDetails.Properties[side].size());
    if (aSection == kArgumentsSection)
        return int(aDetails.Arguments[side].size());
    if (aSection == kColumnsSection)
        return int(aDetails.Columns[side].size());
    if (aSection == kIndexesSection)
        return int(aDetails.Indexes[side].size());
    if (aSection == kForeignKeysSection)
        return int(aDetails.ForeignKeys[side].size());
    // Relationships are what remains once the six names above are ruled out.
    return int(aDetails.Relationships[side].size());
}

// Loads one side and leaves the other alone, so a pair takes two calls. The rows are raw: marks
// come from CompareItemDetails and shown texts from FillDetailDisplayTexts.
void FillItemDetails(RepositoryDetailsState &aDetails, int aRepository, const ProjectSideRef &aSide,
                     DetailItemKey aKey, const foundation::CompareOptions &aOptions)
{
    (void)aOptions;
    RepositoryItemDetails *details = aDetails.of(aRepository);
    // Returning here keeps whatever an earlier item left on this side, its Shown flag included.
    // That is why clear() has to come before the sides of a new selection are filled.
    if (!details || aKey.id <= 0)
        return;
    const std::size_t side = sideIndex(aSide.Side);
    RepositoryItemDetails &d = *details;
    // The key is kept for later: the comparison of components builds its lists anew from the two
    // ids stored here.
    d.Keys[side] = aKey;
    // Set even if every list turns out empty. The layout then treats the side as present, and
    // levelling can open a pane on it to match the other side.
    d.Shown[side] = true;
    d.Comments[side] = detailComment(aRepository, aSide, aKey);
    // The menu case hands this list to a function that writes into it, so no rows of the previous
    // item may be left; the other cases assign a whole new list.
    d.Properties[side].clear();
    switch (aRepository) {
    case records::rpModels:
        // Sources that keep folders by number show the folder's name.
        d.Properties[side]
            = FillModelProperties(aSide, aKey.id, compare_app::readers::FoldersByNumber());
        break;
    case records::rpHelps:
        d.Properties[side] = FillHelpProperties(aSide, aKey.id);
        break;
    case records::rpRights:
        d.Properties[side] = FillRightProperties(aSide, aKey.id);
        break;
    case records::rpCRR:
        d.Properties[side] = FillComponentProperties(aSide, aKey.id);
        break;
    case records::rpMenus:
        FillMenuEntryProperties(d.Properties[side], aSide, aKey.id, aKey.entry);
        d.Arguments[side] = ::compare::FillMenuEntryArguments(aSide.Rows, aKey.id, aKey.entry);
        break;
    case records::rpDataSources:
        d.Properties[side]
            = FillDataSourceProperties(aSide, aKey.id, compare_app::readers::FoldersByNumber());
        d.Columns[side] = FillDataSourceColumns(aSide, aKey.id);
        d.Indexes[side] = ::compare::FillDataSourceIndexes(aSide.Rows, aKey.id);
        d.ForeignKeys[side] = FillDataSourceForeignKeys(aSide, aKey.id);
        d.Relationships[side] = FillDataSourceRelationships(aSide, aKey.id);
        break;
    default:
        break;
    }
}

// Works in place: afterwards the stored lists hold the compared rows, not the ones FillItemDetails
// read. To compare again under other options, fill both sides again first, since models and data
// sources lose their unchanged rows here.
QStringList CompareItemDetails(RepositoryDetailsState &aDetails, int aRepository,
                               const foundation::CompareOptions &aOptions,
                               const ::compare::ComparedSides &aSides)
{
    RepositoryItemDetails *details = aDetails.of(aRepository);
    if (!details)
        return {};
    RepositoryItemDetails &d = *details;
    QStringList changed;
    if (CountCommentChanges(d.Comments[0], d.Comments[1]) > 0)
        changed << kCommentsSection;
    bool properties = false;
    switch (aRepository) {
    case records::rpModels:
        // Unlike the other cases, this comparison changes the two lists it is given, so there is
        // no result to take over.
        properties
            = ::compare::AlignAndCompareProperties(d.Properties[0], d.Properties[1], aOptions);
        // The reduction needs the marks to tell what changed, so it must follow the comparison,
        // and it is done on both sides alike.
        KeepChangedModelProperties(d.Properties[0]);
        KeepChangedModelProperties(d.Properties[1]);
        break;
    case records::rpHelps: {
        auto compared
            = ::compare::CompareHelpProperties(d.Properties[0], d.Properties[1], aOptions);
        properties = compared.marked;
        takeCompared(d.Properties, std::move(compared));
        break;
    }
    case records::rpRights: {
        auto compared = CompareRightProperties(d.Properties[0], d.Properties[1], aOptions);
        properties = compared.marked;
        takeCompared(d.Properties, std::move(compared));
        break;
    }
    case records::rpCRR: {
        // The component lists are built from the two projects by id, and the rows loaded by
        // FillItemDetails are replaced by the result. A side that was never filled passes the
        // default id 0.
        auto compared
            = BuildComparedComponentPropertyLists(aSides, d.Keys[0].id, d.Keys[1].id, aOptions);
        properties = compared.marked;
        takeCompared(d.Properties, std::move(compared));
        break;
    }
    case records::rpMenus: {
        auto compared = CompareMenuEntryProperties(d.Properties[0], d.Properties[1], aOptions);
        properties = compared.marked;
        takeCompared(d.Properties, std::move(compared));
        auto arguments = ::compare::CompareMenuArguments(d.Arguments[0], d.Arguments[1], aOptions);
        // The flag is read before the rows are moved away. It is then combined with a look at the
        // stored marks, so a section counts as changed if either one says so.
        const bool argumentsDiffer = arguments.marked;
        takeCompared(d.Arguments, std::move(arguments));
        if (argumentsDiffer || anyMarked(d.Arguments))
            changed << kArgumentsSection;
        break;
    }
    case records::rpDataSources: {
        auto compared = ::compare::CompareDataSourceProperties(d.Properties[0], d.Properties[1],
                                                               aOptions, false);
        properties = compared.marked;
        takeCompared(d.Properties, std::move(compared));
        // As for models, dropping the unchanged groups relies on the marks and so comes after the
        // comparison. The other four lists keep all rows the comparison returns.
        KeepChangedDataSourceProperties(d.Properties[0]);
        KeepChangedDataSourceProperties(d.Properties[1]);
        auto columns = compare_app::compare::CompareDataSourceColumns(d.Columns[0], d.Columns[1],
                                                                      aOptions, false, aSides);
        const bool columnsDiffer = columns.marked;
        takeCompared(d.Columns, std::move(columns));
        auto indexes = ::compare::CompareDataSourceIndexes(d.Indexes[0], d.Indexes[1], aOptions,
                                                           false, aSides);
        const bool indexesDiffer = indexes.marked;
        takeCompared(d.Indexes, std::move(indexes));
        auto keys = ::compare::CompareDataSourceForeignKeys(d.ForeignKeys[0], d.ForeignKeys[1],
                                                            aOptions, false, aSides);
        const bool keysDiffer = keys.marked;
        takeCompared(d.ForeignKeys, std::move(keys));
        // This comparison works on the stored lists directly and returns its verdict, so there are
        // no rows to take over and no flag to combine.
        const bool relationshipsDiffer = compare_app::compare::CompareDataSourceRelationships(
            d.Relationships[0], d.Relationships[1], aOptions, false, aSides);
        if (columnsDiffer || anyMarked(d.Columns))
            changed << kColumnsSection;
        if (indexesDiffer || anyMarked(d.Indexes))
            changed << kIndexesSection;
        if (keysDiffer || anyMarked(d.ForeignKeys))
            changed << kForeignKeysSection;
        if (relationshipsDiffer)
            changed << kRelationshipsSection;
        break;
    }
    default:
        // of() has already turned away every repository without a case above.
        return {};
    }
    // For models and data sources the marks are counted on the reduced lists, after the unchanged
    // properties have gone.
    if (properties || anyMarked(d.Properties))
        changed << kPropertiesSection;
    // Sections were collected in the order they were compared, which is not the order of the
    // panes. A menu that differs everywhere gives comments, arguments, properties; walking
    // DetailSectionsOf turns that into comments, properties, arguments.
    QStringList ordered;
    for (const QString &section : DetailSectionsOf(aRepository)) {
        if (changed.contains(section))
            ordered << section;
    }
    return ordered;
}

bool CommentsTakeChangedColor(const QString &aLeft, const QString &aRight)
{
    // Two texts of blanks only, such as one space against three, fail the first test and so count
    // as alike, although they are not equal.
    return (!aLeft.trimmed().isEmpty() || !aRight.trimmed().isEmpty()) && aLeft != aRight;
}

// Relies on the marks the comparison leaves, so it belongs after CompareItemDetails. With an empty
// section name the counts are added up: a changed comment and 2 marked properties on the left give
// 3 for a help.
int CountDetailChanges(const RepositoryDetailsState &aDetails, int aRepository, ProjectSide aSide,
                       const QString &aSection)
{
    const RepositoryItemDetails *details = aDetails.of(aRepository);
    if (!details)
        return 0;
    const std::size_t side = sideIndex(aSide);
    const RepositoryItemDetails &d = *details;
    const QStringList sections = DetailSectionsOf(aRepository);
    // An empty name means all sections and must pass this test; any other name has to be one of
    // the repository's own.
    if (!aSection.isEmpty() && !sections.contains(aSection))
        return 0;
    int count = 0;
    for (const QString &section : sections) {
        if (!aSection.isEmpty() && section != aSection)
            continue;
        // Both texts are compared whatever side is asked for, so a changed comment counts on the
        // left and again on the right.
        if (section == kCommentsSection)
            count += CountCommentChanges(d.Comments[0], d.Comments[1]);
        else if (section == kPropertiesSection)
            count += CountMarkedRows(d.Properties[side]);
        else if (section == kArgumentsSection)
            count += CountChangedRows(d.Arguments[side]);
        else if (section == kColumnsSection)
            count += CountMarkedRows(d.Columns[side]);
        else if (section == kIndexesSection)
            count += CountMarkedRows(d.Indexes[side]);
        else if (section == kForeignKeysSection)
            count += CountMarkedRows(d.ForeignKeys[side]);
        else if (section == kRelationshipsSection)
            count += CountMarkedRows(d.Relationships[side]);
    }
    return count;
}

QStringList ChangedDetailSections(const RepositoryDetailsState &aDetails, int aRepository)
{
    QStringList shown;
    for (const QString &section : DetailSectionsOf(aRepository)) {
        // The sum only serves as a threshold. A changed comment gives 1 + 1 = 2 and a row marked
        // on one side gives 1, and both show the section.
        if (CountDetailChanges(aDetails, aRepository, ProjectSide::Left, section)
                + CountDetailChanges(aDetails, aRepository, ProjectSide::Right, section)
            >= 1)
            shown << section;
    }
    return shown;
}

std::vector<DetailSectionLayout> LayoutDetailSections(const RepositoryDetailsState &aDetails,
                                                      int aRepository, bool aAlignLines)
{
    const RepositoryItemDetails *details = aDetails.of(aRepository);
    if (!details)
        return {};
    const RepositoryItemDetails &d = *details;
    std::vector<DetailSectionRows> rows;
    // Each section keeps its default of being open to levelling, so the last argument below
    // decides for all of them together.
    for (const QString &section : DetailSectionsOf(aRepository))
        rows.push_back({ section,
                         { DetailSectionRowCount(d, aRepository, ProjectSide::Left, section),
                           DetailSectionRowCount(d, aRepository, ProjectSide::Right, section) } });
    // Models are always levelled.
    return LayoutSectionsByRows(rows, d.Shown, aRepository == records::rpModels || aAlignLines);
}

// Returns one entry for each section given, in the same order, hidden ones included; callers have
// to look at visible and not at the number of entries.
std::vector<DetailSectionLayout> LayoutSectionsByRows(const std::vector<DetailSectionRows> &aRows,
                                                      std::array<bool, 2> aShown, bool aLevel)
{
    std::vector<DetailSectionLayout> layout;
    const bool bothShown = aShown[0] && aShown[1];
    for (const DetailSectionRows &section : aRows) {
        // Levelling needs both sides. With rows 3 and 0 and both sides shown, a levelled section
        // is visible on both; without levelling only on the left. If the right side is not shown,
        // level is false and the right pane stays hidden.
        const bool level = bothShown && aLevel && section.levelled;
        DetailSectionLayout one;
        one.section = section.section;
        const bool rows[2] = { section.rows[0] > 0, section.rows[1] > 0 };
        for (int side = 0; side < 2; ++side)
            one.visible[side] = aShown[side] && (level ? rows[0] || rows[1] : rows[side]);
        // Set from the rule, not from the rows: a levelled section without rows on either side has
        // equal heights and is still hidden on both.
        one.equalHeights = level;
        layout.push_back(one);
    }
    return layout;
}

} // namespace compare_app::compare
