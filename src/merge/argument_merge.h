#pragma once
// The merge of the argument lists of call, invoke and raise-event operations, user events, menu
// entries and subform controls: for one owning line, the three sides' lists become the sArguments
// working arrays, marked with what each branch changed and where both changed one argument. The
// caller then runs the section driver on sArguments and stores the list under the owning line.

#include "records/merge_records.h"

#include <functional>

namespace merge {

using records::MrgLines;
using records::TArgumentType;
using records::TSection;

// Where a side's argument list comes from: its kind (atNA: the line has none) and its keys.
struct ArgumentListSource
{
    TArgumentType Kind = records::atNA;
    int Key1 = 0;
    int Key2 = 0;
};

// Builds one side's argument lines of one owning line from the side's project slot (the
// comparison's argument builder followed by the conversion into merge lines of that kind).
// Reading the slot directly spares a copy of the whole project per side and owner.
using ArgumentListBuilder = std::function<MrgLines(int aSlot, const ArgumentListSource &aSource,
                                                   int aProgram, int aDataIndex, int aTask)>;

// The builder that reads the side's slot itself: the comparison's argument list of the owning
// operation, user event or menu entry (FillCallArguments), converted into argument lines of
// that kind with the slot's names and expressions.
MrgLines SlotArgumentListBuilder(int aSlot, const ArgumentListSource &aSource, int aProgram,
                                 int aDataIndex, int aTask);

bool LineHasArguments(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                      const MrgLines &aBase, int aIndex);
// 0 and 0 when aIndex is beyond the array.
void GetLineProgramAndTask(const MrgLines &aLines, int aIndex, int &aProgram, int &aTask);
// The kind and keys of line aIndex's list, with the side's operations read from aSlot.
ArgumentListSource GetArgumentListSource(TSection aSection, int aSlot, int aDataIndex,
                                         const MrgLines &aLines, int aIndex);
bool IsExactlyTwoBlank(bool aA, bool aB, bool aC);
// Whether the two arguments differ in what the output keeps; the display texts, the position
// ID, the variable's name and the description are not compared.
bool ArgumentsDiffer(const records::TMrgArgument &aA, const records::TMrgArgument &aB);
// Lengthens the three arrays to one length and marks each row: "C" where one branch changed the
// argument, "CC" on all three lines where both did.
void MarkArgumentChanges(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);

// Fills and marks the sArguments Left, Right and Base working arrays for owning line aIndex of
// the owning section's Left, Right and Base arrays. The caller empties the working arrays first
// where it needs them empty.
void MergeOperationArguments(const ArgumentListBuilder &aBuilder, TSection aSection,
                             const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                             int aIndex);

} // namespace merge
