/*
 * Paints the preview of a merged form and lists the controls it painted. The merge's working
 * arrays are first copied into plain lines. Each pointer then picks a line of one side, that line
 * picks the slot, and the controls read there go to the canvas and to the item list. Pointers and
 * Result lines are paired by position, and a pointer's index into the sides relies on every array
 * keeping its order. The picture and the list have separate fates: a drawing failure loses the
 * first and keeps the second.
 */
#include "merge_views/merged_form_painter.h"

#include "foundation/default_property_names.h"
#include "model/project_store.h"
#include "records/project_slots.h"
#include "views/ui/form_control_painting.h"

namespace merge_views {

using namespace views;
using namespace views::detail;
using records::TMrgTakeLine;

namespace {

constexpr int kSourceSlot = records::kSourceBranchSlot;
constexpr int kTargetSlot = records::kTargetBranchSlot;
constexpr int kAncestorSlot = records::kAncestorSlot;

bool within(const std::vector<MergedFormLine> &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size());
}

// An index past the ancestor's lines counts as not deleted, so a row that only a branch has can
// still draw.
bool deletedInAncestor(const MergedFormLines &aLines, int aIndex)
{
    return within(aLines.base, aIndex) && aLines.base[aIndex].vMode == QLatin1String("D");
}

// The line a row takes and its side's slot; null when the row draws nothing.
const MergedFormLine *takenLine(const MergedFormLines &aLines, const MergedFormPointer &aPointer,
                                int &aSlot)
{
    // One index serves both the taken side and the ancestor, so the arrays must stay aligned line
    // by line.
    const int n = aPointer.IndexToArray;
    switch (aPointer.TakeLine) {
    case records::tlLeft:
    case records::tlRight: {
        const bool left = aPointer.TakeLine == records::tlLeft;
        const std::vector<MergedFormLine> &side = left ? aLines.left : aLines.right;
        // The range test has to come first, since the other tests subscript the side with the same
        // index.
        if (!within(side, n) || side[n].Level != 0 || deletedInAncestor(aLines, n)
            || side[n].BlankLine)
            return nullptr;
        aSlot = left ? kSourceSlot : kTargetSlot;
        return &side[n];
    }
    // Every value other than tlLeft and tlRight, tlNone included, takes the ancestor's line.
    default:
        if (!within(aLines.base, n) || aLines.base[n].Level != 0 || deletedInAncestor(aLines, n))
            return nullptr;
        aSlot = kAncestorSlot;
        return &aLines.base[n];
    }
}

int frameColorOf(const MergedFormLines &aLines, const MergedFormPointer &aPointer)
{
    const int n = aPointer.IndexToArray;
    // The conflict test precedes the side tests, so a conflicting row taken from the source gets
    // 0x8A8AFF and not 0xFCCE88.
    if (within(aLines.base, n) && within(aLines.result, n)
        && aLines.result[n].vMode == QLatin1String("CC"))
        return kConflictColor;
    if (aPointer.TakeLine == records::tlLeft)
        return kTakenFromSourceColor;
    if (aPointer.TakeLine == records::tlRight)
        return kTakenFromTargetColor;
    return -1;
}

// The controls of a row: the first with the control id, or, with a table taken as one
// control, every control with that id and every column of the form's table.
std::vector<ControlRef> rowControls(const FormContext &aForm, int aControlID,
                                    bool aTableIsSingleControl)
{
    std::vector<ControlRef> collected;
    // Without a table control no parent id names it: parentless controls are not columns.
    const int tableV10 = aTableIsSingleControl
        ? FormTableControlV10ID(aForm.slot, aForm.program, aForm.task, aForm.displayID)
        : 0;
    for (const ControlRef &control : aForm.controls) {
        const bool own = control.item->v10_ID == aControlID;
        const bool column = tableV10 > 0 && control.item->ISN_Father == tableV10;
        if (own || (aTableIsSingleControl && column)) {
            // Controls are collected in the form's own order. Without the table option the search
            // ends at the first match, so a repeated id yields one control.
            collected.push_back(control);
            if (!aTableIsSingleControl)
                break;
        }
    }
    return collected;
}

} // namespace

std::optional<QImage> DrawMergedFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                           const FormPaintOptions &aOptions,
                                           const MergedFormLines &aLines, SizePair aMaxPreviewSize,
                                           records::TFormItems &aPaintedItems)
{
    std::optional<QImage> result;
    const model::TComp_Data *side = model::sideData(aSlot);
    // With no data in the slot, the caller's item list is left as it was.
    if (!side)
        return result;
    foundation::InitDefaultPropertyNames();
    const model::IndexRange range = model::GetDisplaysIndexRange_Comps(aSlot, aProgram, aTask);
    // Stop is inclusive and both ends are clipped to the array: 3 to 5 with five displays visits 3
    // and 4, while -1 to -1 becomes 0 to -1 and visits none.
    for (int f = std::max(range.Start, 0); f <= range.Stop && f < int(side->Displays.size()); ++f) {
        const records::TDisplay &form = side->Displays[f];
        if (form.Program_ID != aProgram || form.Task_ID != aTask || form.Display_ID != aDisplayID)
            continue;

        PreviewCanvas canvas;
        canvas.suppressed = aOptions.SuppressFormPreviews;
        bool drawingFailed = false;
        if (!canvas.suppressed) {
            try {
                PreparePicture(canvas, form.Model, aMaxPreviewSize.width, aMaxPreviewSize.height);
            } catch (...) {
                // The rows are still walked after this, with a null canvas, to fill the item list.
                drawingFailed = true;
                canvas.image = QImage();
            }
        }

        records::TFormItems items;
        items.reserve(1000);
        // An empty entry takes index 0, so the painted controls are numbered from 1.
        items.emplace_back();
        int counter = 0;
        for (const MergedFormPointer &pointer : aLines.pointers) {
            // The position comes from the element's address, so the loop variable must remain a
            // reference into the vector, not a copy.
            const int i = int(&pointer - aLines.pointers.data());
            if (!within(aLines.result, i) || aLines.result[i].BlankLine)
                continue;
            int rowSlot = kAncestorSlot;
            const MergedFormLine *line = takenLine(aLines, pointer, rowSlot);
            if (!line)
                continue;

            // The row's controls come from its side; the scale is the given form's.
            FormContext context;
            context.slot = rowSlot;
            context.side = model::SideInSlot(rowSlot);
            // Program and task come from the taken line, because the controls are looked up in
            // that line's slot.
            context.program = line->Program_ID;
            context.task = line->Task_ID;
            context.displayID = form.Display_ID;
            context.model = form.Model;
            context.units = form.Form_Units;
            context.horFactor = form.Hor_Factor;
            context.vertFactor = form.Vert_Factor;
            context.controls
                = FormControls(rowSlot, context.program, context.task, context.displayID);

            ControlSettings settings;
            settings.options = aOptions;
            // Only the row's copy of the options loses its selection; the caller's options keep
            // theirs.
            settings.options.SelectedItemID = 0;
            settings.merged = true;
            settings.frameColor = frameColorOf(aLines, pointer);
            for (const ControlRef &control :
                 rowControls(context, line->FlowISN, aOptions.TableIsSingleControl)) {
                bool listed = false;
                bool drawn = false;
                records::TFormItem entry;
                try {
                    // Once drawing has failed, the remaining controls get no canvas but can still
                    // be listed.
                    entry = PaintControl(drawingFailed ? nullptr : &canvas, context, control,
                                         settings, counter, listed, drawn);
                } catch (...) {
                    // A control that cannot be drawn costs the picture, not its entry.
                    drawingFailed = true;
                    entry
                        = PaintControl(nullptr, context, control, settings, counter, listed, drawn);
                }
                if (listed)
                    items.push_back(std::move(entry));
            }
        }
        items.shrink_to_fit();
        aPaintedItems = std::move(items);

        // The loop does not stop at a match, so a later display with the same ids replaces the
        // list, and an earlier picture must not outlive it.
        result.reset();
        // One failed control is enough to withhold the picture, so a half-drawn form is never
        // returned.
        if (!canvas.suppressed && !drawingFailed) {
            FramePicture(canvas);
            result = canvas.image;
        }
    }
    return result;
}

namespace {

std::vector<MergedFormLine> toLines(const records::MrgLines &aLines)
{
    std::vector<MergedFormLine> lines;
    lines.reserve(aLines.size());
    // The values follow the field order of MergedFormLine. The last three are all integers, so
    // swapping them would compile unnoticed.
    for (const records::TMrgCommon &line : aLines)
        lines.push_back({ line.Level, line.BlankLine, line.vMode, line.Program_ID, line.Task_ID,
                          line.FlowISN });
    return lines;
}

} // namespace

// Copies every line, blank ones included, because dropping one would shift the positions that the
// pointers refer to.
MergedFormLines ToMergedFormLines(const merge::SectionArrays &aArrays)
{
    MergedFormLines lines;
    lines.pointers.reserve(aArrays.Pointers.size());
    for (const records::TMrgPointer &pointer : aArrays.Pointers)
        lines.pointers.push_back({ pointer.TakeLine, pointer.IndexToArray });
    lines.result = toLines(aArrays.Result);
    lines.left = toLines(aArrays.Left);
    lines.right = toLines(aArrays.Right);
    lines.base = toLines(aArrays.Base);
    return lines;
}

std::optional<QImage> DrawMergedFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                           const FormPaintOptions &aOptions,
                                           SizePair aMaxPreviewSize,
                                           records::TFormItems &aPaintedItems)
{
    const merge::SectionArrays *arrays = merge::WorkingSet(records::sFormItems);
    // Without a working set the lines are empty: a matching form still gets its framed picture,
    // and the list holds just the empty first entry.
    const MergedFormLines lines = arrays ? ToMergedFormLines(*arrays) : MergedFormLines {};
    return DrawMergedFormBitmap(aSlot, aProgram, aTask, aDisplayID, aOptions, lines,
                                aMaxPreviewSize, aPaintedItems);
}

// Sets two flags and leaves the other options alone. It has to run before painting, which reads
// TableIsSingleControl to choose each row's controls.
void ApplyMergeConfig(FormPaintOptions &aOptions, const records::TMergeConfig &aConfig)
{
    aOptions.ShowChangedNames = aConfig.ShowChangedNames;
    aOptions.TableIsSingleControl = aConfig.TableIsSingleControl;
}

} // namespace merge_views
