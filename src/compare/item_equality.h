#pragma once
// The equality test of two paired rows of a compared section: two logic lines of one operation
// kind, or two items of a task section or repository named by their section. The loaded records
// behind the rows are compared field by field with a fixed list per kind and per section, and
// for most of them the logic-line comparison then has the final word.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/record_enums.h"

#include <QString>

#include <functional>

namespace compare {

// The section names of the items that are compared by name (the data repository's own are in
// data_source_items.h).
inline const QString kIODeviceSection = QStringLiteral("IODEVICE");
inline const QString kDBTableSection = QStringLiteral("DBTABLE");
inline const QString kEventSection = QStringLiteral("EVENT");
inline const QString kSortSection = QStringLiteral("SORT");
inline const QString kRangeVariablesSection = QStringLiteral("RANGEVARS");
inline const QString kModelsSection = QStringLiteral("MODELS");
inline const QString kHelpsSection = QStringLiteral("HELPS");
inline const QString kRightsSection = QStringLiteral("RIGHTS");
inline const QString kComponentsSection = QStringLiteral("CRR");
inline const QString kMenuArgumentsSection = QStringLiteral("MENU_ARGUMENTS");
inline const QString kFormSection = QStringLiteral("FORM");
inline const QString kTagsSection = QStringLiteral("TAGS");

// The column texts a repository line passes to the item test: repository lines have none.
inline const records::TLogicLineColumn kNoLogicLineColumns {};

// The field lists the test weighs. The two programs weigh different fields of some kinds: the
// merge must carry every setting a branch changed (a Select's toolkit index, a Raise Event's
// user event), while the compare program marks only what its lines can show, and weighs a few
// things the merge leaves to its own passes (a Call's lock only when it passes arguments, its
// condition by the expression it names, the definition tasks of a form line).
struct ItemFieldTables
{
    enum class Lists { Merge, Compare };
    Lists lists = Lists::Merge;
    // With the compare program's lists: whether the definition-task references of a left and
    // a right form line (their programs, references and tasks) name one task, in programs that
    // do not keep unique ISNs. Without it the references are compared by value.
    std::function<bool(int aLeftProgram, int aRightProgram, int aLeftReference, int aRightReference,
                       int aLeftTask, int aRightTask)>
        taskReferencesEqual;
};

// True when the two items are to be taken as equal, under the comparison options aOptions.
//
// LeftKind/RightKind: the operation kinds of two logic lines; otNone for a section item (named by
// LeftSection, RightSection passed on alike) or, with an empty section, a logic-unit header line
// (LeftHeaderIndex/RightHeaderIndex into Break_Levels). LeftIndex/RightIndex: the rows in the
// kind's or section's array, read in the left and the right side of aSides. The column texts are
// read for remark lines only.
//
// Lines of different kinds differ. Otherwise the kind's or section's fields are compared; then
// the mark rule decides: equal fields go on to the logic-line comparison (or, for a Select line,
// to its variable and recompile-reference checks) unless Mark is "M"; differing fields give
// false when DecideByFields is set or Mark is "M" or "C" (what every caller passes), and go on
// otherwise. Kinds and sections without a field list are equal. A row index outside its array is
// "not found": a pair with one row missing differs, two missing rows are equal.
//
// aLogicLines, when given, answers in place of the logic-line comparison of this layer: a
// program that compares the lines property by property in its own way passes its own.
// aTables chooses the field lists (the merge program's unless told otherwise).
bool AreSectionItemsEqual(const foundation::CompareOptions &aOptions, const ComparedSides &aSides,
                          records::TOperationType LeftKind, records::TOperationType RightKind,
                          const QString &LeftSection, const QString &RightSection,
                          const records::TLogicLineColumn &LeftColumns,
                          const records::TLogicLineColumn &RightColumns, int LeftIndex,
                          int RightIndex, int LeftHeaderIndex, int RightHeaderIndex,
                          const QString &Mark = QStringLiteral("C"), bool DecideByFields = false,
                          const std::function<bool()> &aLogicLines = {},
                          const ItemFieldTables &aTables = {});

} // namespace compare
