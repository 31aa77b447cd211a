#include "compare_app/compare/item_equality.h"

#include "compare/item_equality.h"
#include "compare_app/compare/changed_operation_properties.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/compare/project_sides.h"
#include "model/comp_data.h"

#include <functional>

namespace compare_app::compare {

namespace {

using Data = ::model::TComp_Data;

template<class Row> const Row *rowAt(const Data *aSide, std::vector<Row> Data::*aList, int aIndex)
{
    if (aSide == nullptr)
        return nullptr;
    const std::vector<Row> &rows = aSide->*aList;
    if (aIndex < 0 || aIndex >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(aIndex)];
}

// Whether the fields that only the compare program weighs differ. Rows that are not found are
// left to the shared test, which knows what a missing row means.
bool ownFieldsDiffer(const ::compare::ComparedSides &aSides, const QString &aSection,
                     int aLeftIndex, int aRightIndex)
{
    if (aSection == ::compare::kHelpsSection) {
        const auto *l = rowAt(aSides.left.data, &Data::Help, aLeftIndex);
        const auto *r = rowAt(aSides.right.data, &Data::Help, aRightIndex);
        // The comment number counts as well as its text: the same text kept under another
        // number is another comment.
        return l && r && (l->FontID != r->FontID || l->Comment != r->Comment);
    }
    if (aSection == ::compare::kComponentsSection) {
        const auto *l = rowAt(aSides.left.data, &Data::Magic_Components, aLeftIndex);
        const auto *r = rowAt(aSides.right.data, &Data::Magic_Components, aRightIndex);
        return l && r && l->MciFile != r->MciFile;
    }
    return false;
}

// Menu entries, which the shared test has no fields for: their type, name, description and
// comment number, then (when they agree) the line comparison of everything else they show.
bool menuEntriesEqual(const ::compare::ComparedSides &aSides, int aLeftIndex, int aRightIndex,
                      const QString &aMark, bool aByISN, const std::function<bool()> &aLogicLines)
{
    const auto *l = rowAt(aSides.left.data, &Data::Menu_Entries, aLeftIndex);
    const auto *r = rowAt(aSides.right.data, &Data::Menu_Entries, aRightIndex);
    if (l == nullptr || r == nullptr)
        return l == r;
    const bool fieldsEqual = l->MType == r->MType && l->Name == r->Name && l->Desc == r->Desc
        && l->Comment == r->Comment;
    const bool moved = aMark == QLatin1String("M");
    if (fieldsEqual)
        return moved ? true : aLogicLines();
    if (aByISN || moved || aMark == QLatin1String("C"))
        return false;
    return aLogicLines();
}

} // namespace

bool AreSectionItemsEqual(const foundation::CompareOptions &aOptions,
                          const ::compare::ComparedSides &aSides, records::TOperationType aLeftKind,
                          records::TOperationType aRightKind, const QString &aSectionName,
                          const QString &aSectionName2,
                          const records::TLogicLineColumn &aLeftColumns,
                          const records::TLogicLineColumn &aRightColumns, int aLeftIndex,
                          int aRightIndex, int aLeftUnitIndex, int aRightUnitIndex,
                          const QString &aMark, bool aByISN)
{
    if (aLeftKind == aRightKind && aLeftKind == records::otNone
        && ownFieldsDiffer(aSides, aSectionName, aLeftIndex, aRightIndex)
        && (aByISN || aMark == QLatin1String("M") || aMark == QLatin1String("C")))
        return false;
    // The follow-up compares the lines property by property as the line-detail panes show them.
    const auto logicLines = [&] {
        LogicLineRequest request;
        request.LeftKind = aLeftKind;
        request.RightKind = aRightKind;
        request.LeftSection = aSectionName;
        request.RightSection = aSectionName2;
        request.LeftIndex = aLeftIndex;
        request.RightIndex = aRightIndex;
        request.LeftUnitIndex = aLeftUnitIndex;
        request.RightUnitIndex = aRightUnitIndex;
        request.ConditionKeyByValue = aByISN;
        return CompareLogicLines(true, request, CurrentLogicLineSwitches(aOptions), aSides);
    };
    // The line comparison names the program's two projects in its text lookups; items of
    // other sides keep the shared comparison.
    const ::compare::ComparedSides stored = CompareStoreSides();
    const bool projectSides = aSides.left.data != nullptr && aSides.right.data != nullptr
        && aSides.left.data == stored.left.data && aSides.right.data == stored.right.data;
    if (projectSides && aLeftKind == records::otNone && aRightKind == records::otNone
        && aSectionName == QLatin1String("MENUS"))
        return menuEntriesEqual(aSides, aLeftIndex, aRightIndex, aMark, aByISN, logicLines);
    // The compare program's own field lists; a form line's definition tasks are resolved in
    // the two projects.
    ::compare::ItemFieldTables tables;
    tables.lists = ::compare::ItemFieldTables::Lists::Compare;
    if (projectSides)
        tables.taskReferencesEqual
            = [aSides](int aLeftProgram, int aRightProgram, int aLeftReference, int aRightReference,
                       int aLeftTask, int aRightTask) {
                  return AreTaskReferencesEqual(aSides, aLeftProgram, aRightProgram, aLeftReference,
                                                aRightReference, aLeftTask, aRightTask);
              };
    return ::compare::AreSectionItemsEqual(
        aOptions, aSides, aLeftKind, aRightKind, aSectionName, aSectionName2, aLeftColumns,
        aRightColumns, aLeftIndex, aRightIndex, aLeftUnitIndex, aRightUnitIndex, aMark, aByISN,
        projectSides ? std::function<bool()>(logicLines) : std::function<bool()>(), tables);
}

bool AreRepositoryItemsEqual(const foundation::CompareOptions &aOptions,
                             const ::compare::ComparedSides &aSides, const QString &aSectionName,
                             int aLeftIndex, int aRightIndex)
{
    return compare_app::compare::AreSectionItemsEqual(
        aOptions, aSides, records::otNone, records::otNone, aSectionName, aSectionName,
        ::compare::kNoLogicLineColumns, ::compare::kNoLogicLineColumns, aLeftIndex, aRightIndex, 0,
        0);
}

} // namespace compare_app::compare
