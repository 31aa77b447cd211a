/*
 * Paints a whole form and holds the helpers around that: text escaping, alignment and border
 * codes, the extent of the controls and the search for the control under a point. DrawFormBitmap
 * finds the form record, sizes a canvas and runs the controls one after another through
 * PaintControl, collecting entries, hit boxes and the picture. List and picture are separate
 * results: when drawing is suppressed or fails, the entries are still delivered and the picture is
 * left out. The overloads that take a slot turn it into a side and pass the call on.
 */
#include "views/ui/form_painter.h"

#include "foundation/default_property_names.h"
#include "model/project_store.h"
#include "views/ui/form_control_painting.h"

namespace views {

using namespace detail;

namespace {

QString property(const model::SideRef &aSide, int aProgram, int aTask, const char *aName,
                 int aItemID, int aDisplayID)
{
    return ControlPropertyValue(aSide, aProgram, aTask, QString::fromLatin1(aName), aItemID,
                                aDisplayID);
}

// The painted-items list starts with an empty placeholder.
constexpr std::size_t kInitialItems = 1000;

} // namespace

// With several entries for one control the first counts. The value -1 for a control not in the
// list is what the painters read as no frame colour.
int GetFormItemBorderColor(const std::vector<TFormItem_Selected> &aSelection, int aDisplayItemIndex)
{
    for (const TFormItem_Selected &entry : aSelection) {
        if (entry.IndexToData == aDisplayItemIndex)
            return entry.BorderColor;
    }
    return -1;
}

// Appends at the end, so the grid keeps the painting order on which FindFormControlAt relies.
void AddFormControlGridEntry(std::vector<TFormControlGrid> &aGrid, int aLeft, int aTop, int aWidth,
                             int aHeight, int aDisplayItemIndex, const QString &aData)
{
    TFormControlGrid entry;
    entry.Left = aLeft;
    entry.Top = aTop;
    entry.Width = aWidth;
    entry.Height = aHeight;
    entry.DisplayItemIndex = aDisplayItemIndex;
    entry.Data = aData;
    aGrid.push_back(std::move(entry));
}

const TFormControlGrid *FindFormControlAt(const std::vector<TFormControlGrid> &aGrid, int aX,
                                          int aY)
{
    // Searched from the back, because later controls are painted over earlier ones and the topmost
    // should be found. The edges count as inside: a box at 10 with a width of 20 takes x from 10
    // to 30. The returned pointer leads into aGrid and does not outlast a change to it.
    for (auto it = aGrid.rbegin(); it != aGrid.rend(); ++it) {
        if (aX >= it->Left && aX <= it->Left + it->Width && aY >= it->Top
            && aY <= it->Top + it->Height)
            return &*it;
    }
    return nullptr;
}

SizePair GetFormItemsExtent(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    return GetFormItemsExtent(model::SideInSlot(aSlot), aProgram, aTask, aDisplayID);
}

// Finds the farthest right and bottom edges, measured from the form's origin in form units.
// Controls that their layer hides count too. Right edges at 150 and 220 give a width of 220.
SizePair GetFormItemsExtent(const model::SideRef &aSide, int aProgram, int aTask, int aDisplayID)
{
    SizePair extent;
    for (const ControlRef &control : FormControls(aSide, aProgram, aTask, aDisplayID)) {
        extent.width = std::max(extent.width, control.item->Left + control.item->Width);
        extent.height = std::max(extent.height, control.item->Top + control.item->Height);
    }
    return extent;
}

bool IsSingleLinePlainEdit(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    return IsSingleLinePlainEdit(model::SideInSlot(aSlot), aProgram, aTask, aItemID, aDisplayID);
}

bool IsSingleLinePlainEdit(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                           int aDisplayID)
{
    // A "Y" in one of the three is enough for false; other values, an empty one included, leave
    // the control single-line.
    for (const char *name : { "MultiLine", "EnableRTF", "MultiLineEdit" }) {
        if (property(aSide, aProgram, aTask, name, aItemID, aDisplayID) == QLatin1String("Y"))
            return false;
    }
    return true;
}

int GetStaticTextFormat(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    return GetStaticTextFormat(model::SideInSlot(aSlot), aProgram, aTask, aItemID, aDisplayID);
}

int GetStaticTextFormat(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                        int aDisplayID)
{
    const QString horizontal
        = property(aSide, aProgram, aTask, "HorizontalAlignment", aItemID, aDisplayID);
    const QString vertical
        = property(aSide, aProgram, aTask, "VerticalAlignment", aItemID, aDisplayID);
    // Values other than "2" and "3", an empty one included, mean left.
    int format = horizontal == QLatin1String("2") ? DT_CENTER
        : horizontal == QLatin1String("3")        ? DT_RIGHT
                                                  : DT_LEFT;
    // Vertical centring and bottom alignment work only together with the single-line flag, so they
    // are set as a pair. An empty value counts as centred; other values add nothing, which leaves
    // the text at the top.
    if (vertical.isEmpty() || vertical == QLatin1String("2"))
        format |= DT_SINGLELINE | DT_VCENTER;
    else if (vertical == QLatin1String("3"))
        format |= DT_SINGLELINE | DT_BOTTOM;
    return format;
}

int GetStaticBorderCode(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    return GetStaticBorderCode(model::SideInSlot(aSlot), aProgram, aTask, aItemID, aDisplayID);
}

int GetStaticBorderCode(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                        int aDisplayID)
{
    // Rich text controls keep their border in a property of its own; the others have it in the
    // style text. Both kinds of code go through the same table.
    const QString code
        = property(aSide, aProgram, aTask, "EnableRTF", aItemID, aDisplayID) == QLatin1String("Y")
        ? property(aSide, aProgram, aTask, "Border", aItemID, aDisplayID)
        : ControlStyleText(aSide, aProgram, aTask, aItemID, aDisplayID);
    static const std::pair<const char *, int> kCodes[]
        = { { "1", 3 }, { "2", 2 }, { "3", 4 }, { "6", 5 }, { "7", 1 }, { "5", 6 }, { "Y", 2 } };
    // A code not in the table gives 0. Since drawStaticText draws its double frame above 1, "Y"
    // with 2 gets one and "7" with 1 does not.
    for (const auto &[text, value] : kCodes) {
        if (code == QLatin1String(text))
            return value;
    }
    return 0;
}

QString EscapeHTMLText(const QString &aText, bool aUnescape)
{
    QString text = aText;
    // Turns back ampersands alone; the other escapes stay, so this is not a full reverse of the
    // escaping below.
    if (aUnescape)
        return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (text.contains(u'&')) {
        // An "&amp;" already there is kept as it is, not doubled.
        static const QString kMarker = QStringLiteral("9xXyYzZ9;");
        // The marker holds no ampersand, so the next replacement passes over it: "a &amp; b & c"
        // becomes "a &amp; b &amp; c".
        text.replace(QLatin1String("&amp;"), kMarker);
        text.replace(QLatin1String("&"), QLatin1String("&amp;"));
        text.replace(kMarker, QLatin1String("&amp;"));
    }
    // These must follow the ampersand step, which would otherwise escape the ampersands they bring
    // in.
    text.replace(QLatin1String("<"), QLatin1String("&lt;"));
    text.replace(QLatin1String(">"), QLatin1String("&gt;"));
    text.replace(QLatin1String("\""), QLatin1String("&quot;"));
    return text;
}

std::optional<QImage> DrawFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                     const FormPaintOptions &aOptions,
                                     records::TFormItems &aPaintedItems)
{
    return DrawFormBitmap(model::SideInSlot(aSlot), aProgram, aTask, aDisplayID, aOptions,
                          aPaintedItems);
}

// Returns the picture, or nothing when there is none to show. aPaintedItems is replaced once a
// matching form with controls is found and otherwise left as it was, while the hit grid is emptied
// in either case.
std::optional<QImage> DrawFormBitmap(const model::SideRef &aSide, int aProgram, int aTask,
                                     int aDisplayID, const FormPaintOptions &aOptions,
                                     records::TFormItems &aPaintedItems,
                                     std::vector<TFormControlGrid> *aHitGrid)
{
    std::optional<QImage> result;
    if (aHitGrid)
        aHitGrid->clear();
    const model::TComp_Data *side = aSide.data;
    if (!side)
        return result;
    foundation::InitDefaultPropertyNames();
    const model::IndexRange range = model::GetDisplaysIndexRange_Comps(aSide, aProgram, aTask);
    // Stop is inclusive, and both ends are held within the list. Should several records match, the
    // last one with controls decides the list and the picture.
    for (int f = std::max(range.Start, 0); f <= range.Stop && f < int(side->Displays.size()); ++f) {
        const records::TDisplay &form = side->Displays[f];
        if (form.Program_ID != aProgram || form.Task_ID != aTask || form.Display_ID != aDisplayID)
            continue;
        const FormContext context = MakeFormContext(aSide, form);
        if (context.controls.empty())
            continue;

        PreviewCanvas canvas;
        canvas.suppressed = aOptions.SuppressFormPreviews;
        bool drawingFailed = false;
        if (!canvas.suppressed) {
            // A missing width brings in the default height as well as the default width. The
            // largest of stored size, default and extent wins, so that controls beyond the form's
            // edge still fit. The comparison is made in form units, before the conversion.
            const bool noWidth = form.Width < 1;
            const SizePair defaults = GetDefaultFormSize(form.Model);
            const SizePair extent = GetFormItemsExtent(aSide, aProgram, aTask, aDisplayID);
            double width = std::max({ form.Width, noWidth ? defaults.width : 0, extent.width });
            double height = std::max({ form.Height, noWidth ? defaults.height : 0, extent.height });
            FormPointToPixels(form.Model, form.Form_Units, form.Hor_Factor, form.Vert_Factor, width,
                              height);
            try {
                PreparePicture(canvas, form.Model, width, height);
            } catch (...) {
                drawingFailed = true;
                // Drops whatever was created, and the loop below then runs without a canvas, just
                // for the entries.
                canvas.image = QImage();
            }
        }

        records::TFormItems items;
        items.reserve(kInitialItems);
        // The placeholder takes index 0, so the first listed control is at index 1.
        items.emplace_back();
        ControlSettings settings;
        settings.options = aOptions;
        settings.hitGrid = aHitGrid;
        int counter = 0;
        bool anyDrawn = false;
        for (const ControlRef &control : context.controls) {
            bool listed = false;
            bool drawn = false;
            records::TFormItem entry;
            // Set again for each control, with -1 for those not listed, so no colour carries over.
            // Without outline lists it stays at its default of -1.
            if (aOptions.Outlines)
                settings.frameColor = GetFormItemBorderColor(*aOptions.Outlines, control.index);
            try {
                entry = PaintControl(drawingFailed ? nullptr : &canvas, context, control, settings,
                                     counter, listed, drawn);
            } catch (...) {
                // A control that cannot be drawn costs the picture; it is listed all the same.
                drawingFailed = true;
                // The null canvas skips the drawing that failed. The hit box is not doubled,
                // because PaintControl adds it after drawing and the failed call did not get that
                // far.
                entry = PaintControl(nullptr, context, control, settings, counter, listed, drawn);
            }
            anyDrawn = anyDrawn || drawn;
            if (listed)
                items.push_back(std::move(entry));
        }
        items.shrink_to_fit();
        aPaintedItems = std::move(items);

        // A form on which no control was drawn gives no picture, though its list has been handed
        // over.
        if (!canvas.suppressed && !drawingFailed && anyDrawn) {
            FramePicture(canvas);
            result = canvas.image;
        } else {
            // Clears a picture left by an earlier matching record, so that picture and list belong
            // to the same form.
            result.reset();
        }
    }
    return result;
}

} // namespace views
