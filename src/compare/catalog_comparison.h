#pragma once
// Comparison of the repositories that are plain catalogues: programs, folders, project
// properties, aliases and components. Side 0 is the left side read from project slot 0, side 1
// the right side read from slot 1; the merge engine puts the ancestor in slot 0 and one branch
// in slot 1 before each run. Each Fill replaces one side's list whole; each Compare marks and
// realigns both lists and returns whether any line carries a mark.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

// Folder kinds: 1 models, 2 data sources, 3 programs' tasks, 4 helps, 5 rights, 7 components,
// 8 the programs repository; any other kind has no folders.
enum TFolderKind {
    fkModels = 1,
    fkTables = 2,
    fkPrograms = 3,
    fkHelps = 4,
    fkRights = 5,
    fkCRRs = 7,
    fkProgs = 8
};

void FillPrograms(int aSide);
bool ComparePrograms(const foundation::CompareOptions &aOptions);

void FillFolders(int aKind, int aSide, std::vector<TCompareFolder> &aList);
bool CompareFolders(const foundation::CompareOptions &aOptions);

void FillProjectProperties(int aSide);
bool CompareProjectProperties(const foundation::CompareOptions &aOptions);

void FillAliases(int aSlot, std::vector<TCompareAliases> &aList);
// Changes are searched for, and every mark shown, whatever the check boxes say.
bool CompareAliases(const foundation::CompareOptions &aOptions);

// The merge engine passes Left_CRR for side 0 and Right_CRR for side 1.
void FillComponents(int aSide, std::vector<TCompareCRR> &aList);
// True when the items of two component lines are equal (the item test of the section).
using ComponentItemTest = std::function<bool(const TCompareCRR &aLeft, const TCompareCRR &aRight)>;
bool CompareComponents(const foundation::CompareOptions &aOptions,
                       const ComponentItemTest &aItemsEqual);

// The arguments of one menu entry of a slot into list 0 (left) or 1 (right).
void FillMenuEntryArguments(int aList, int aSlot, int aMenuID, int aEntryID);
bool CompareMenuArguments(const foundation::CompareOptions &aOptions);

// Blank-line routines: list 1 the left, 2 the right list. The marking form gives the blank line
// the mark as well as the colour.
void MarkProgramBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark);
void MarkFolderBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark);
void MarkProjectPropertyBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark);
void MarkAliasBlankLine(int aList, int aIndex, RgbColor aColour, const QString &aMark);
void SetComponentBlankLineColor(int aList, int aIndex, RgbColor aColour);
void SetMenuArgumentBlankLineColor(int aList, int aIndex, RgbColor aColour);

} // namespace compare
