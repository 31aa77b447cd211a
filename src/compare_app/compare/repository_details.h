#pragma once
// The details of the item pair a repository page shows under its trees: per side the item's
// comment and its compared lists (properties; a menu entry's arguments; a data source's columns,
// indexes, foreign keys and relationships). A side is filled for its item, both sides are then
// compared, and the counts, the changes-only choice and the layout of the sections are read
// from the lists as they stand. No window is touched here: the panes show what these lists
// hold.
//
// Use, for one selection of a repository page:
//   RepositoryDetailsState &s = projects.details;   // the document's details
//   s.of(rpHelps)->clear();
//   FillItemDetails(s, rpHelps, 0, {leftId}, options);
//   FillItemDetails(s, rpHelps, 1, {rightId}, options);
//   const QStringList changed = CompareItemDetails(s, rpHelps, options); // the sections that
//   differ FillDetailDisplayTexts(s, rpHelps);                                  // the texts shown
//   const auto layout = LayoutDetailSections(s, rpHelps, alignLines);   // which sections show
//   const QStringList shown = ChangedDetailSections(s, rpHelps);         // the changes-only view

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"
#include "records/record_enums.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace compare_app::compare {

// The section names of the detail panes; matched exactly, case included.
inline const QString kCommentsSection = QStringLiteral("COMMENTS");
inline const QString kPropertiesSection = QStringLiteral("PROPERTIES");
inline const QString kArgumentsSection = QStringLiteral("ARGUMENTS");
inline const QString kColumnsSection = QStringLiteral("COLUMNS");
inline const QString kIndexesSection = QStringLiteral("INDEXES");
inline const QString kForeignKeysSection = QStringLiteral("FOREIGN_KEYS");
inline const QString kRelationshipsSection = QStringLiteral("RELATIONSHIPS");

// What names the item of a side: its id; a menu entry is named by its menu (id) and its entry.
struct DetailItemKey
{
    int id = 0;
    int entry = 0;
};

// One repository's detail lists, index 0 the left side and 1 the right.
struct RepositoryItemDetails
{
    std::array<DetailItemKey, 2> Keys {};
    // Whether the side was filled for an item.
    std::array<bool, 2> Shown {};
    // The comment texts as the comment panes hold them.
    std::array<QString, 2> Comments;
    std::array<std::vector<records::TCompareProperty>, 2> Properties;
    std::array<std::vector<records::TMenu_Argument>, 2> Arguments;
    std::array<std::vector<records::TColumn>, 2> Columns;
    std::array<std::vector<records::TIndex>, 2> Indexes;
    std::array<std::vector<records::TForeignKey>, 2> ForeignKeys;
    std::array<std::vector<records::TCompareRelationship>, 2> Relationships;

    // Empties both sides before another item is shown.
    void clear() { *this = RepositoryItemDetails {}; }
};

// The detail lists of the six repositories whose items the pages show in detail.
struct RepositoryDetailsState
{
    RepositoryItemDetails Models, DataSources, Helps, Rights, Menus, Components;

    // The lists of a repository (rpModels, rpDataSources, rpHelps, rpRights, rpMenus, rpCRR);
    // null for any other.
    RepositoryItemDetails *of(int aRepository);
    const RepositoryItemDetails *of(int aRepository) const;
    void reset() { *this = RepositoryDetailsState {}; }
};

// The sections of a repository's panes, in their stacking order; empty for a repository shown
// without detail panes.
QStringList DetailSectionsOf(int aRepository);
// A section's caption ("Comments", "Properties", ...; a component's properties are its
// "Details"), untranslated.
QString DetailSectionCaption(int aRepository, const QString &aSection);

// Turns the raw values of both sides' lists into the texts the panes show: captions, folder
// names, model names of columns, what a menu entry runs, a component's settings and items.
// aModelFlowISN gives, per side, the model whose default value a model's rows format.
void FillDetailDisplayTexts(RepositoryDetailsState &aDetails, int aRepository,
                            const ::compare::ComparedSides &aSides,
                            std::array<int, 2> aModelFlowISN = {});

// The number of rows a side's list of the section holds (comments: 1 when the text is not empty
// without its outer blanks, else 0); 0 for a section the repository does not have.
int DetailSectionRowCount(const RepositoryItemDetails &aDetails, int aRepository, ProjectSide aSide,
                          const QString &aSection);

// Fills one side for its item: its comment and its lists, read from the side's project. An id of
// 0 or below leaves the side as it is.
void FillItemDetails(RepositoryDetailsState &aDetails, int aRepository, const ProjectSideRef &aSide,
                     DetailItemKey aKey, const foundation::CompareOptions &aOptions);

// Compares the two filled sides: marks and aligns the lists, and returns the sections whose
// lists (or comments) differ, whose captions are to be highlighted. The models' unchanged
// top-level properties and the data sources' unchanged property groups are dropped here.
QStringList CompareItemDetails(RepositoryDetailsState &aDetails, int aRepository,
                               const foundation::CompareOptions &aOptions,
                               const ::compare::ComparedSides &aSides);

// Whether the two comment panes take the changed colour: one text has more than blanks and the
// texts differ as they stand (a trailing blank is a difference; blanks against nothing are not).
bool CommentsTakeChangedColor(const QString &aLeft, const QString &aRight);

// The changes of a section of the shown item of each repository, or of all its sections for an
// empty name: comments count 1 when the two texts differ; "ARGUMENTS" counts marked rows and
// blank rows; every other list counts marked rows. A name that is none of the repository's
// sections gives 0.
int CountDetailChanges(const RepositoryDetailsState &aDetails, int aRepository, ProjectSide aSide,
                       const QString &aSection);

// The sections the changes-only view shows: those whose left and right counts add up to at
// least 1, in stacking order. Empty: nothing to show.
QStringList ChangedDetailSections(const RepositoryDetailsState &aDetails, int aRepository);

// Whether a section shows on each side, and whether its two panes take one height.
struct DetailSectionLayout
{
    QString section;
    std::array<bool, 2> visible {};
    bool equalHeights = false;
};

// Which sections show: on each filled side, a section with rows (a comment with text); when the
// two sides are levelled (models whenever both sides are filled, the others when "Align lines"
// is on and both are filled) a section shows on both sides when either has rows, with one
// height. A side that was not filled shows nothing.
std::vector<DetailSectionLayout> LayoutDetailSections(const RepositoryDetailsState &aDetails,
                                                      int aRepository, bool aAlignLines);

// The rows a section holds on each side (a comment: 1 for text), and whether levelling the two
// sides takes it in.
struct DetailSectionRows
{
    QString section;
    std::array<int, 2> rows {};
    bool levelled = true;
};
// The same rule for any list of sections: on each filled side a section with rows; with aLevel a
// levelled section shows on both filled sides when either has rows, with one height.
std::vector<DetailSectionLayout> LayoutSectionsByRows(const std::vector<DetailSectionRows> &aRows,
                                                      std::array<bool, 2> aShown, bool aLevel);

} // namespace compare_app::compare
