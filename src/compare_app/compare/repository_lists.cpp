/*
 * Builds the lines of the repository lists for one side and compares the left and right lists held
 * in RepositoryLists. The Fill functions take their lines from ::compare, and some then adjust the
 * texts that are shown or used for pairing. The Compare functions move both lists into the
 * matching ::compare function, store the returned rows in their place and report whether any line
 * is marked. Helps, rights and components also pass in a callback that decides whether two paired
 * lines stand for equal items. Order matters around the comparison: menu keys and the added data
 * source header belong before it, while menu parents are marked from its results.
 */
#include "compare_app/compare/repository_lists.h"

#include "compare/catalog_comparison.h"
#include "compare/data_source_comparison.h"
#include "compare/help_menu_comparison.h"
#include "compare/inner_data_sources.h"
#include "compare/item_equality.h"
#include "compare/menu_comparison.h"
#include "compare/model_comparison.h"
#include "compare_app/compare/component_properties.h"
#include "compare_app/compare/item_equality.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/control_type_names.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "model/comp_data.h"
#include "text/model_types.h"
#include "text/object_names.h"
#include "text/value_texts.h"

namespace compare_app::compare {

namespace {

// Both lists replaced by their compared versions; whether any line carries a mark.
template<class Row>
bool keepCompared(::compare::ComparedRows<Row> aRows, std::vector<Row> &aLeft,
                  std::vector<Row> &aRight)
{
    // The caller has moved its lists into the comparison, so until these two assignments they hold
    // nothing to rely on.
    aLeft = std::move(aRows.left);
    aRight = std::move(aRows.right);
    return aRows.marked;
}

// The sources keep folders as numbers from 13.21 on.
bool foldersByNumber()
{
    return compare_app::readers::FoldersByNumber();
}

} // namespace

// The first row with this class wins. If none matches, both texts stay as they were, so the caller
// has to clear them beforehand or the texts of an earlier model would remain.
void LookupModelClassTexts(const QString &aClass, QString &aClassText, QString &aAttributeText)
{
    // The table is filled on first use; an empty table is the sign that this has not happened yet.
    if (foundation::Vocabulary().NamesTranslation.isEmpty())
        foundation::InitNamesTranslation();
    for (const foundation::TNamesTranslation &row : foundation::Vocabulary().NamesTranslation) {
        if (row.MagicStr == aClass) {
            aClassText = row.ClassName;
            aAttributeText = row.Attribute;
            return;
        }
    }
}

// The lines come with a model index, and the class and attribute texts are worked out again from
// the model itself. IndexToData must therefore still match the side's Models when this runs.
std::vector<TCompareModel> FillModels(::model::SideRef aSide)
{
    const ::model::SideRef &side = aSide;
    std::vector<TCompareModel> lines = ::compare::FillModels(side);
    for (TCompareModel &line : lines) {
        const records::TModel &model = side.data->Models[std::size_t(line.IndexToData)];
        line.MClass = model.MClass;
        line.MClass_toShow.clear();
        // Blob models take their texts from the class name and the model type. The other models
        // are looked up in the names table.
        if (model.Attribute == QLatin1String("FIELD_BLOB")) {
            line.MClass_toShow = foundation::TranslateMagicName(model.MClass, 1);
            line.Attribute = ::text::GetModelTypeText(side, model.ID, model.Attribute);
        } else {
            // Cleared for the lookup below, which writes nothing when the class is unknown; the
            // line then shows two empty texts.
            line.Attribute.clear();
            LookupModelClassTexts(model.MClass, line.MClass_toShow, line.Attribute);
        }
        // Translated last, so both branches above can deliver untranslated texts.
        line.MClass_toShow = foundation::TranslateUIText(line.MClass_toShow);
        line.Attribute = foundation::TranslateUIText(line.Attribute);
    }
    return lines;
}

std::vector<TDataSource> FillDataSources(::model::SideRef aSide)
{
    std::vector<TDataSource> lines = ::compare::FillDataSources(aSide);
    // Compared by name, the lines are keyed by their text: a data source's line carries its
    // name, as the other repositories' lines do, so that an added data source does not shift
    // every pair after it.
    for (TDataSource &line : lines) {
        // Header lines keep the caption they came with, since that is the text they pair by.
        if (!line.HeaderLine)
            line.Display_Text = line.Desc;
    }
    return lines;
}

std::vector<TCompareHelp> FillHelps(::model::SideRef aSide)
{
    return ::compare::FillHelps(aSide);
}

std::vector<TCompareRight> FillRights(::model::SideRef aSide)
{
    const ::model::SideRef &side = aSide;
    std::vector<TCompareRight> lines = ::compare::FillRights(side);
    // Where folders are kept as numbers, the line holds the number as text. It is read and
    // overwritten by the folder's name in the same field, so this may run only once on the same
    // lines.
    if (foldersByNumber()) {
        for (TCompareRight &line : lines)
            line.Folder = ::text::GetFolderName(side, ::compare::fkRights,
                                                ::text::TextToIntOrZero(line.Folder));
    }
    return lines;
}

std::vector<TCompareMenu> FillMenus(::model::SideRef aSide, foundation::CompareOptions &aOptions)
{
    std::vector<TCompareMenu> lines = ::compare::FillMenus(aSide, aOptions);
    for (TCompareMenu &line : lines) {
        // A menu line shows its menu's name where an entry shows its type.
        if (line.Parent_Menu_Entry_ID == ::compare::MenuHeaderParentID)
            line.MType_desc = line.Display_Text;
    }
    return lines;
}

// Run once on freshly filled lines, before they are compared. The key is added to and not set:
// FlowISN 5 with menu 2 and level 1 becomes 8, and a second run would make it 11.
void PrepareMenuKeys(std::vector<TCompareMenu> &aLines)
{
    for (size_t i = 0; i < aLines.size(); ++i) {
        aLines[i].FlowISN += aLines[i].Main_Menu_ID + aLines[i].Level;
        // Remembers where the line stood in its list before a comparison can move it or put blank
        // lines in between.
        aLines[i].OriginalIndexNo = int(i);
    }
}

// Works on compared lists: it reads the marks of the left list alone and marks the line at the
// same index on the right, so both lists must already be aligned.
void MarkMenuParentsOfChangedEntries(std::vector<TCompareMenu> &aLeft,
                                     std::vector<TCompareMenu> &aRight, RgbColor aChangedColor)
{
    const auto markParent = [aChangedColor](TCompareMenu &aLine) {
        aLine.vMode = QStringLiteral("C");
        aLine.vMode_toShow = QStringLiteral("C");
        aLine.LineBgColor = aChangedColor;
        aLine.HeaderMarkedForChangedSubs = true;
    };
    // The lines below a parent are those that follow it with a higher level, up to the first line
    // that is not deeper. With levels 0, 1, 2, 1 and a mark on the third line, the first two lines
    // become parents of a change and the fourth does not. The scan looks forward only, so marks
    // set here on earlier lines never influence a later one.
    for (size_t i = 0; i < aLeft.size(); ++i) {
        bool changedBelow = false;
        for (size_t j = i + 1; j < aLeft.size() && aLeft[j].Level > aLeft[i].Level; ++j) {
            if (!aLeft[j].vMode.isEmpty()) {
                changedBelow = true;
                break;
            }
        }
        // A line with a mark of its own keeps it, so an added or deleted menu is not turned into a
        // changed one.
        if (!changedBelow || !aLeft[i].vMode.isEmpty())
            continue;
        markParent(aLeft[i]);
        // The right list may be shorter than the left; there is then no partner line to mark.
        if (i < aRight.size())
            markParent(aRight[i]);
    }
}

std::vector<TCompareCRR> FillComponents(::model::SideRef aSide)
{
    return ::compare::FillComponents(aSide);
}

std::vector<TCompareProg> FillProgs(::model::SideRef aSide)
{
    return ::compare::FillPrograms(aSide);
}

std::vector<TCompareProjectProperty> FillProjectProperties(::model::SideRef aSide)
{
    return ::compare::FillProjectProperties(aSide);
}

void AddMissingJsonDataSourcesHeader(RepositoryLists &aLists)
{
    // Both answers are taken before a line is added, as adding one would change them. When both
    // sides have such a line, or neither has, the lists stay as they are. This has to run before
    // CompareDataSources, which pairs the lines.
    const bool left = ::compare::HasInnerDataSourceLine(aLists.LeftDataSources);
    const bool right = ::compare::HasInnerDataSourceLine(aLists.RightDataSources);
    // One caption text on both sides: captions of two texts would never pair by name.
    if (left && !right)
        ::compare::AppendInnerDataSourceHeaderLine(aLists.RightDataSources);
    else if (right && !left)
        ::compare::AppendInnerDataSourceHeaderLine(aLists.LeftDataSources);
}

// Both lists are replaced by the compared rows, so the lines as filled are gone afterwards. The
// same holds for the other Compare functions here.
bool CompareModels(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                   const ::compare::ComparedSides &aSides)
{
    return keepCompared(::compare::CompareModels(std::move(aLists.LeftModels),
                                                 std::move(aLists.RightModels), aOptions, aSides),
                        aLists.LeftModels, aLists.RightModels);
}

// The lists are replaced by the result whatever aCheckOnly says, so a call made only for its
// answer must not expect to find its lists unchanged.
bool CompareDataSources(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                        const ::compare::ComparedSides &aSides, bool aCheckOnly)
{
    return keepCompared(::compare::CompareDataSources(std::move(aLists.LeftDataSources),
                                                      std::move(aLists.RightDataSources), aOptions,
                                                      aCheckOnly, aSides),
                        aLists.LeftDataSources, aLists.RightDataSources);
}

bool CompareHelps(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                  const ::compare::ComparedSides &aSides)
{
    const ::compare::ComparedSides &sides = aSides;
    // The lines carry only what the tree shows, so equality is decided on the items behind them,
    // found by their index in each side's data. The index survives pairing, while a line's
    // position does not.
    auto itemsEqual = [&aOptions, sides](const TCompareHelp &aLeft, const TCompareHelp &aRight) {
        return AreRepositoryItemsEqual(aOptions, sides, ::compare::kHelpsSection, aLeft.IndexToData,
                                       aRight.IndexToData);
    };
    return keepCompared(::compare::CompareHelps(std::move(aLists.LeftHelps),
                                                std::move(aLists.RightHelps), aOptions, itemsEqual,
                                                sides),
                        aLists.LeftHelps, aLists.RightHelps);
}

bool CompareRights(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                   const ::compare::ComparedSides &aSides)
{
    const ::compare::ComparedSides &sides = aSides;
    // The comparison of rights is not given the two sides itself; they reach the data through this
    // callback alone.
    auto itemsEqual = [&aOptions, sides](const TCompareRight &aLeft, const TCompareRight &aRight) {
        return AreRepositoryItemsEqual(aOptions, sides, ::compare::kRightsSection,
                                       aLeft.IndexToData, aRight.IndexToData);
    };
    return keepCompared(::compare::CompareRights(std::move(aLists.LeftRights),
                                                 std::move(aLists.RightRights), aOptions,
                                                 itemsEqual),
                        aLists.LeftRights, aLists.RightRights);
}

bool CompareMenus(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                  const ::compare::ComparedSides &aSides)
{
    return keepCompared(::compare::CompareMenus(std::move(aLists.LeftMenus),
                                                std::move(aLists.RightMenus), aOptions, aSides),
                        aLists.LeftMenus, aLists.RightMenus);
}

bool CompareComponents(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                       const ::compare::ComparedSides &aSides)
{
    const ::compare::ComparedSides &sides = aSides;
    auto itemsEqual = [&aOptions, sides](const TCompareCRR &aLeft, const TCompareCRR &aRight) {
        // The component's own data goes first: if that differs, none of the lists below has to be
        // built.
        if (!AreRepositoryItemsEqual(aOptions, sides, ::compare::kComponentsSection,
                                     aLeft.IndexToData, aRight.IndexToData))
            return false;
        // A component is also changed by what it makes public: any item of a kind added,
        // deleted or changed on the other side.
        for (int kind = records::ciProperty; kind <= records::ciFunction; ++kind) {
            // The loop takes in both end kinds and steps by number, so a new kind is covered only
            // if its value lies between them. The lists are local and built for this pair by
            // component id, so comparing them leaves the shown lists alone.
            PropertyRows left
                = BuildComponentItemLines(sides.left, aLeft.ID, records::TCompItem(kind));
            PropertyRows right
                = BuildComponentItemLines(sides.right, aRight.ID, records::TCompItem(kind));
            // Kinds that neither side makes public are skipped. If only one side has items, the
            // lists are still compared, so an added or removed kind is noticed. The first kind
            // that differs settles the answer.
            if ((!left.empty() || !right.empty())
                && DiffComponentPropertyLists(left, right, aOptions))
                return false;
        }
        return true;
    };
    return keepCompared(::compare::CompareComponents(std::move(aLists.LeftComponents),
                                                     std::move(aLists.RightComponents), aOptions,
                                                     itemsEqual),
                        aLists.LeftComponents, aLists.RightComponents);
}

// Takes neither the sides nor a callback, so the result rests on the program lines and the
// options; what a line lacks cannot show up as a difference.
bool CompareProgs(RepositoryLists &aLists, const foundation::CompareOptions &aOptions)
{
    return keepCompared(::compare::ComparePrograms(std::move(aLists.LeftProgs),
                                                   std::move(aLists.RightProgs), aOptions),
                        aLists.LeftProgs, aLists.RightProgs);
}

// As with programs, only the filled lines and the options go into the comparison, so both lists
// have to be complete before this is called.
bool CompareProjectProperties(RepositoryLists &aLists, const foundation::CompareOptions &aOptions)
{
    return keepCompared(
        ::compare::CompareProjectProperties(std::move(aLists.LeftProjectProperties),
                                            std::move(aLists.RightProjectProperties), aOptions),
        aLists.LeftProjectProperties, aLists.RightProjectProperties);
}

} // namespace compare_app::compare
