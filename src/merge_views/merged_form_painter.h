// The preview of a form as the merge will write it: every Result row of the form's controls
// draws the control of the side it takes, framed in the colour of that side (or of a
// conflict), with the sizes and scale of the given form.
#pragma once

#include "merge/merge_store.h"
#include "records/merge_vocabulary.h"
#include "views/ui/form_painter.h"

#include <QString>
#include <vector>

namespace merge_views {

using views::FormPaintOptions;
using views::SizePair;

// Frame colours (Windows colour values) of rows taken from the source branch, from the
// target branch, and of rows in conflict whatever they take.
constexpr int kTakenFromSourceColor = 0xFCCE88;
constexpr int kTakenFromTargetColor = 0xB7F283;
constexpr int kConflictColor = 0x8A8AFF;

// What the painter reads of a form-item merge line; FlowISN holds the control's v10_ID.
struct MergedFormLine
{
    int Level = 0;
    bool BlankLine = false;
    QString vMode;
    int Program_ID = 0;
    int Task_ID = 0;
    int FlowISN = 0;
};

// What the painter reads of a Result pointer.
struct MergedFormPointer
{
    records::TMrgTakeLine TakeLine = records::tlNone;
    int IndexToArray = 0;
};

// The working lines of the form-items section of the form being merged.
struct MergedFormLines
{
    std::vector<MergedFormPointer> pointers;
    std::vector<MergedFormLine> result;
    std::vector<MergedFormLine> left; // source branch, slot 300
    std::vector<MergedFormLine> right; // target branch, slot 301
    std::vector<MergedFormLine> base; // ancestor, slot 302
};

// Paints the merged form. aSlot, aProgram, aTask and aDisplayID name the form whose model,
// units and factors scale every control (the callers pass the ancestor's). The picture is as
// large as aMaxPreviewSize (the largest of the three side pictures) plus 5, and is returned
// unless painting is suppressed, also when no row draws. aPaintedItems gets the rows'
// controls when the side has the form; rows deleted in the merge add nothing.
std::optional<QImage> DrawMergedFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                           const FormPaintOptions &aOptions,
                                           const MergedFormLines &aLines, SizePair aMaxPreviewSize,
                                           records::TFormItems &aPaintedItems);

// The painter's view of a section's lines: the form-items working set as the merge shows it.
MergedFormLines ToMergedFormLines(const merge::SectionArrays &aArrays);

// As above, from the form-items working set of the merge store.
std::optional<QImage> DrawMergedFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                           const FormPaintOptions &aOptions,
                                           SizePair aMaxPreviewSize,
                                           records::TFormItems &aPaintedItems);

// The merge configuration's flags that the painters read.
void ApplyMergeConfig(FormPaintOptions &aOptions, const records::TMergeConfig &aConfig);

} // namespace merge_views
