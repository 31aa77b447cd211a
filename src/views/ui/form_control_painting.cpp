/*
 * Turns the records of one form into a painted picture and a list of entries for its controls.
 * MakeFormContext gathers ids, scale and controls, PreparePicture creates the canvas and its font,
 * PaintControl then handles one control per call, and FramePicture closes the picture.
 * PaintControl sorts a control into a group by its model name, and that group steers the layer
 * rule, the shown text, the numbering and the choice of drawing routine. The counter, the canvas
 * and the hit grid live with the caller across the calls, so the order of calls decides the
 * numbers and which control lies on top.
 */
#include "views/ui/form_control_painting.h"

#include "foundation/control_type_names.h"
#include "foundation/interned_names.h"
#include "text/form_texts.h"
#include "text/value_texts.h"
#include "views/form_binding.h"
#include "views/ui/control_drawing.h"

#include <QGuiApplication>

namespace views::detail {

using records::TDisplay_Item;
using records::TFormItem;

namespace {

// The static type of a group box.
constexpr int kGroupStaticType = 128;
// A picture side is kept within these bounds, then given a margin.
constexpr double kMinPictureSide = 3;
constexpr double kMaxPictureSide = 3000;
constexpr double kPictureMargin = 5;
// Pixel sizes of the preview font: text-mode forms and the others.
constexpr int kTextFormFontPixels = 14;
constexpr int kFormFontPixels = 10;
// A text is rich text when "rtf" shows among its first characters.
constexpr int kRtfHeaderLength = 10;

// Compares whole strings, case included, so a model name must stand in a list in its exact
// spelling.
bool isOneOf(const QString &aText, std::initializer_list<const char *> aNames)
{
    for (const char *name : aNames) {
        if (aText == QLatin1String(name))
            return true;
    }
    return false;
}

// The item id comes from the control and the display id from the form, since the lookup takes
// both.
QString property(const FormContext &aForm, const TDisplay_Item &aItem, const char *aName)
{
    return ControlPropertyValue(aForm.side, aForm.program, aForm.task, QString::fromLatin1(aName),
                                aItem.Item_ID, aForm.displayID);
}

// The integer value of a text, 0 when it is not a number.
int intValue(const QString &aText)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " gives 12, while "12a", an empty text and a
    // number too large for int give 0. Callers cannot tell a real 0 from a missing value.
    const int value = aText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// A control's place on the picture in pixels: the rounded box for the drawing routines, and the
// unrounded top and height from which drawStaticText works out its bottom edge.
struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    double top = 0, height = 0; // converted, unrounded
};

// The height is passed apart from the item because PaintControl may replace a zero height by 1.
Rect controlRect(const FormContext &aForm, const TDisplay_Item &aItem, int aHeight)
{
    double left = aItem.Left, top = aItem.Top, width = aItem.Width, height = aHeight;
    // The call overwrites the four doubles with pixel values. Rounding waits until afterwards, so
    // top and height can also be kept in full precision.
    FormRectToPixels(aForm.model, aForm.units, aForm.horFactor, aForm.vertFactor, left, top, width,
                     height);
    return { RoundHalfEven(left),
             RoundHalfEven(top),
             RoundHalfEven(width),
             RoundHalfEven(height),
             top,
             height };
}

// Places the options of a radio control in a grid, column by column from the top.
std::vector<QPoint> spreadPointsInGrid(int aCount, int aColumns, int aWidth, int aHeight)
{
    // The vector has its full length from the start, so a caller may index it up to aCount even
    // when the early return below leaves the points at (0, 0), as it does for a column count of 0
    // or less.
    std::vector<QPoint> points(std::max(aCount, 0));
    if (aCount <= 0 || aColumns <= 0)
        return points;
    // Rounded up, so that the last column may be shorter. For 5 options in 2 columns on 120 x 80
    // this gives 3 rows; the column step is 120 / 3 = 40 and the row step 80 / 4 = 20. The first
    // column lies at x 31 with y 9, 29 and 49, and the fourth option starts the second column at
    // (71, 9).
    const int rows = (aCount + aColumns - 1) / aColumns;
    int n = 0;
    // The loop needs no limit on columns: rows times aColumns is at least aCount, so n reaches
    // aCount in time.
    for (int column = 1; n < aCount; ++column) {
        for (int row = 1; row <= rows && n < aCount; ++row, ++n)
            points[n]
                = QPoint(column * (aWidth / (aColumns + 1)) - 9, row * (aHeight / (rows + 1)) - 11);
    }
    return points;
}

// Draws a table together with its titles. Column controls paint nothing of their own in
// PaintControl, so their widths and titles are gathered here. Both lists must grow together,
// because the entries at one position describe the same column.
void drawTable(PreviewCanvas &c, const FormContext &aForm, const TDisplay_Item &aTable,
               const Rect &aRect)
{
    QList<int> widths;
    QStringList titles;
    for (const ControlRef &control : aForm.controls) {
        const QString model = foundation::GetDisplayItemModelName(control.item->ModelNameID);
        if (GroupOfModel(model) != ControlGroup::Column)
            continue;
        double w
            = FormUnitsToPixelsX(aForm.model, aForm.units, aForm.horFactor, control.item->Width);
        // One pixel is taken off the converted width before rounding, so 80.0 becomes 79; a width
        // of 0 is left alone and does not turn negative.
        if (w > 0)
            w -= 1;
        widths.append(RoundHalfEven(w));
        titles.append(property(aForm, *control.item, "ColumnTitle"));
    }
    // A missing or non-numeric TitleHeight counts as 0 through intValue before it is converted
    // like other vertical sizes.
    const int titleHeight
        = RoundHalfEven(FormUnitsToPixelsY(aForm.model, aForm.units, aForm.vertFactor,
                                           intValue(property(aForm, aTable, "TitleHeight"))));
    DrawTable(c, aRect.x, aRect.y, aRect.w, aRect.h, titleHeight, widths, titles);
}

// Paints a radio control option by option. The captions come from the first filled source:
// DisplayList, ItemsList, LABEL, and last two made-up options, so that a control without texts
// still shows something.
void drawOptionList(PreviewCanvas &c, const FormContext &aForm, const TDisplay_Item &aItem,
                    const Rect &r, int aFrameColor)
{
    QString options = property(aForm, aItem, "DisplayList");
    if (options.isEmpty())
        options = property(aForm, aItem, "ItemsList");
    QString label;
    if (options.isEmpty()) {
        label = property(aForm, aItem, "LABEL");
        if (label.isEmpty())
            options = QStringLiteral("Option 1,Option 2");
    }
    const QString text = options.isEmpty() ? label : options;
    // At least one button is drawn. A label is split at commas just like a list, so "Yes,No" gives
    // two options whichever property it came from.
    const int count = std::max(1, text::CountCommaItems(text));
    const int columns = intValue(property(aForm, aItem, "ChoiceColumns"));
    // The points are relative to the control's corner, and there are exactly count of them, which
    // keeps points[j] in range below.
    const std::vector<QPoint> points = spreadPointsInGrid(count, columns, r.w, r.h);
    const QStringList items = SplitCommaTextKeepingBlanks(text);
    if (aFrameColor != -1)
        DrawControlFrame(c, r.x, r.y, r.w, r.h, aFrameColor);
    // Counting and splitting are done by two different functions. An option beyond the end of the
    // split list gets an empty caption instead of a read past the end.
    for (int j = 0; j < count; ++j)
        DrawRadioButton(c, r.x + points[j].x(), r.y + points[j].y(),
                        j < items.size() ? items[j] : QString());
}

// Paints a static text in a fixed order: the coloured frame, the text, then the double border, so
// that the border lies over the text.
void drawStaticText(PreviewCanvas &c, const FormContext &aForm, const TDisplay_Item &aItem,
                    const Rect &r, QString aText, int aFrameColor)
{
    const int format = GetStaticTextFormat(aForm.side, aForm.program, aForm.task, aItem.Item_ID,
                                           aForm.displayID);
    const int border = GetStaticBorderCode(aForm.side, aForm.program, aForm.task, aItem.Item_ID,
                                           aForm.displayID);
    const bool singleLine = IsSingleLinePlainEdit(aForm.side, aForm.program, aForm.task,
                                                  aItem.Item_ID, aForm.displayID);
    // Without this step the control words of a rich text would be handed to the canvas as text to
    // show.
    if (aText.left(kRtfHeaderLength).contains(QLatin1String("rtf")))
        aText = RtfToPlainText(aText);
    if (aFrameColor != -1)
        DrawStaticFrame(c, r.x, r.y, r.w, r.h, aFrameColor);
    // Rounded from the exact sum, which can differ from r.y + r.h: a top of 10.4 and a height of
    // 5.4 round to 10 and 5, together 15, but the sum 15.8 gives 16.
    const int bottom = RoundHalfEven(r.top + r.height);
    // A single line keeps to the control's own box and its alignment flags. Other texts are
    // wrapped at the control's width, take no notice of format, and may run on to the bottom of
    // the picture, past the control's own height.
    if (singleLine)
        c.drawTextInRect(r.x, r.y, r.x + r.w, bottom, aText, format);
    else
        c.drawTextInRect(r.x, r.y, r.x + r.w, c.height(), aText, DT_WORDBREAK);
    // Of the codes from GetStaticBorderCode, 0 and 1 draw nothing here and 2 to 6 draw the double
    // frame.
    if (border > 1)
        DrawDoubleFrame(c, r.x, r.y, r.x + r.w, bottom, -1);
}

} // namespace

// Maps a model name to the group that decides how PaintControl treats the control. No name stands
// in two lists, so the order of the tests has no effect. A name found in none gives Other, which
// is drawn as a plain edit box.
ControlGroup GroupOfModel(const QString &m)
{
    if (isOneOf(m,
                { "CTRL_GUI0_STATIC", "CTRL_GUI1_STATIC", "CTRL_TEXT_STATIC",
                  "CTRL_RICH_CLIENT_LABEL", "CTRL_WEB_CLIENT_LABEL" }))
        return ControlGroup::Static;
    if (isOneOf(m,
                { "CTRL_GUI0_TABLE", "CTRL_GUI1_TABLE", "CTRL_RICH_CLIENT_TABLE",
                  "CTRL_WEB_CLIENT_TABLE" }))
        return ControlGroup::Table;
    if (isOneOf(m,
                { "CTRL_GUI0_COLUMN", "CTRL_GUI1_COLUMN", "CTRL_RICH_CLIENT_COLUMN",
                  "CTRL_WEB_CLIENT_COLUMN" }))
        return ControlGroup::Column;
    if (isOneOf(m, { "GROUP", "CTRL_RICH_CLIENT_GROUP", "CTRL_WEB_CLIENT_GROUP" }))
        return ControlGroup::GroupBox;
    if (isOneOf(m, { "CTRL_GUI0_TAB", "CTRL_RICH_CLIENT_TAB", "CTRL_WEB_CLIENT_TAB" }))
        return ControlGroup::TabControl;
    if (isOneOf(m,
                { "CTRL_GUI0_CHECKBOX", "CTRL_RICH_CLIENT_CHECKBOX", "CTRL_WEB_CLIENT_CHECKBOX" }))
        return ControlGroup::CheckBox;
    if (isOneOf(m, { "CTRL_GUI0_RADIO", "CTRL_RICH_CLIENT_RADIO", "CTRL_WEB_CLIENT_RADIO" }))
        return ControlGroup::Radio;
    if (isOneOf(m,
                { "CTRL_GUI0_COMBOBOX", "CTRL_RICH_CLIENT_COMBOBOX", "CTRL_WEB_CLIENT_COMBOBOX" }))
        return ControlGroup::ComboBox;
    if (isOneOf(
            m,
            { "CTRL_GUI0_PUSH_BUTTON", "CTRL_RICH_CLIENT_PUSH_BUTTON", "CTRL_WEB_CLIENT_BUTTON" }))
        return ControlGroup::PushButton;
    if (isOneOf(m,
                { "CTRL_GUI0_EDIT", "CTRL_GUI1_EDIT", "CTRL_RICH_CLIENT_EDIT",
                  "CTRL_WEB_CLIENT_EDIT" }))
        return ControlGroup::Edit;
    if (isOneOf(m, { "CTRL_GUI0_LINE", "CTRL_GUI1_LINE" }))
        return ControlGroup::Line;
    if (isOneOf(m, { "CTRL_FRAMESET_FRAME", "CTRL_RC_FRAME" }))
        return ControlGroup::SubFormFrame;
    if (isOneOf(m, { "CTRL_GUI0_SUBFORM", "CTRL_RICH_CLIENT_SUBFORM", "CTRL_WEB_CLIENT_SUBFORM" }))
        return ControlGroup::SubForm;
    return ControlGroup::Other;
}

// Lets the other overload fill the context and then stores the slot, which that overload leaves at
// 0.
FormContext MakeFormContext(int aSlot, const records::TDisplay &aForm)
{
    FormContext form = MakeFormContext(model::SideInSlot(aSlot), aForm);
    form.slot = aSlot;
    return form;
}

// Copies the ids and the scale from the form record and collects the controls. The list can be
// empty; DrawFormBitmap tests for that before it paints.
FormContext MakeFormContext(const model::SideRef &aSide, const records::TDisplay &aForm)
{
    FormContext form;
    form.side = aSide;
    form.program = aForm.Program_ID;
    form.task = aForm.Task_ID;
    form.displayID = aForm.Display_ID;
    form.model = aForm.Model;
    form.units = aForm.Form_Units;
    form.horFactor = aForm.Hor_Factor;
    form.vertFactor = aForm.Vert_Factor;
    form.controls = FormControls(aSide, aForm.Program_ID, aForm.Task_ID, aForm.Display_ID);
    return form;
}

void PreparePicture(PreviewCanvas &aCanvas, const QString &aFormModel, double aWidth,
                    double aHeight)
{
    // The limits come first and the margin after them: 1 gives 3 + 5 = 8, 400 gives 405, and 5000
    // gives 3000 + 5 = 3005. The upper limit keeps a form with extreme measures from asking for a
    // huge image.
    const auto clamp = [](double v) {
        return (v < kMinPictureSide       ? kMinPictureSide
                    : v > kMaxPictureSide ? kMaxPictureSide
                                          : v)
            + kPictureMargin;
    };
    aCanvas.create(RoundHalfEven(clamp(aWidth)), RoundHalfEven(clamp(aHeight)));
    // Text forms get a fixed-width font, so that characters line up in columns. The sizes are set
    // in pixels, not points, so they do not change with the screen resolution.
    if (aFormModel == QLatin1String("FORM_TEXT")) {
        aCanvas.canvasFont = QFont(QStringLiteral("Courier New"));
        aCanvas.canvasFont.setPixelSize(kTextFormFontPixels);
    } else {
        aCanvas.canvasFont = FontsAvailable() ? QGuiApplication::font() : QFont();
        aCanvas.canvasFont.setPixelSize(kFormFontPixels);
    }
}

// Has to run after the controls are painted, or a control that reaches the edge would cover the
// line.
void FramePicture(PreviewCanvas &aCanvas)
{
    aCanvas.frameRect(0, 0, aCanvas.width(), aCanvas.height(), 0xFF000000u);
}

// Decides whether the control shows, works out its text and draws it, then fills the entry.
// Showing and listing are independent: a control hidden by its layer is still listed, while a
// group box can be drawn without being listed. With a null canvas or a null image everything but
// the drawing is done, which lets the caller get the entry after drawing has failed.
TFormItem PaintControl(PreviewCanvas *aCanvas, const FormContext &aForm, const ControlRef &aControl,
                       const ControlSettings &aSettings, int &aCounter, bool &aListed, bool &aDrawn)
{
    const TDisplay_Item &item = *aControl.item;
    const FormPaintOptions &opt = aSettings.options;
    const QString modelName = foundation::GetDisplayItemModelName(item.ModelNameID);
    const ControlGroup group = GroupOfModel(modelName);
    // A line of this model with no height would have an empty box, so it is given one form unit.
    // Other models keep a height of 0.
    const int height
        = (item.Height == 0 && modelName == QLatin1String("CTRL_GUI0_LINE")) ? 1 : item.Height;

    // The parent's kind decides whether a control of a higher layer shows.
    const bool hasParentType = item.ISN_Father > 0;
    // Stays Other when there is no parent; hasParentType then lets the control show.
    ControlGroup parentGroup = ControlGroup::Other;
    if (hasParentType)
        parentGroup = GroupOfModel(ControlTypeByV10ID(aForm.side, aForm.program, aForm.task,
                                                      item.ISN_Father, aForm.displayID));
    // Layer 0, no parent, or being a column is enough to show. On other layers a table or group
    // box as parent also suffices, but a tab control does so up to layer 1: a control on layer 2
    // of a tab stays hidden, yet still gets its entry below.
    const bool shows = item.Layer == 0 || parentGroup == ControlGroup::Table
        || parentGroup == ControlGroup::GroupBox
        || (parentGroup == ControlGroup::TabControl && item.Layer <= 1) || !hasParentType
        || group == ControlGroup::Column;

    // Resolved outside the test for showing, because the entry needs the binding for hidden
    // controls too.
    const VariableBinding binding
        = ResolveVariableBinding(aForm.side, item, opt.ShowChangedNames, aSettings.merged);

    aDrawn = false;
    if (shows) {
        const Rect r = controlRect(aForm, item, height);
        // The shown text.
        QString t;
        // Marks the controls that may be numbered: those whose text the chain below does not
        // settle, columns excepted. A static of type 1 with an empty text falls through to the
        // last branch and so is marked as well.
        bool otherControl = false;
        if (group == ControlGroup::Static && item.Static_Type == 0)
            t = item.Text;
        else if (group == ControlGroup::Static && item.Static_Type == 1 && !item.Text.isEmpty())
            t = item.Text;
        else if (group == ControlGroup::Column
                 && (!aSettings.merged || modelName != QLatin1String("CTRL_WEB_CLIENT_COLUMN")))
            t = property(aForm, item, "ColumnTitle");
        else
            otherControl = group != ControlGroup::Column;
        const QString upper = modelName.toUpper();
        const auto containsAny = [&](std::initializer_list<const char *> words) {
            for (const char *word : words) {
                if (upper.contains(QLatin1String(word)))
                    return true;
            }
            return false;
        };
        // The two painters number different controls. Both leave out tables, columns and names
        // containing GROUP, LABEL or SUBFORM. The plain painter also leaves out lines, tab
        // controls and CTRL_TEXT_STATIC, which the merged one can count.
        const bool counted = aSettings.merged ? otherControl && group != ControlGroup::Table
                && !containsAny({ "GROUP", "LABEL", "SUBFORM" })
                                              : otherControl && group != ControlGroup::Table
                && group != ControlGroup::Line && modelName != QLatin1String("CTRL_TEXT_STATIC")
                && !containsAny({ "GROUP", "LABEL", "TAB", "SUBFORM" });
        // The counter moves even when the numbers are not shown. Hidden controls do not get here,
        // so they use up no number.
        if (counted) {
            ++aCounter;
            if (opt.NumberControls)
                t = QString::number(aCounter);
        }
        // Skipped while numbering, as it would overwrite the number just set.
        if (!opt.NumberControls) {
            if (group == ControlGroup::CheckBox)
                t = item.Text;
            else if (group == ControlGroup::PushButton)
                t = item.Format;
        }

        // The format text and the display options.
        QString f = group == ControlGroup::CheckBox ? item.Text : item.Format;
        // The control's own text goes first; a blank one gives way to the picture of the bound
        // variable.
        if (f.trimmed().isEmpty())
            f = binding.picture;
        // The first option set wins, and the later ones are not looked at even if it has no text
        // to offer. What is chosen here replaces a number set above.
        if (opt.ShowVariable) {
            // Data that reads as a non-zero number is shown as it stands. Other data goes in
            // brackets before the escaped variable name: data A with the name Total gives "[A]
            // Total".
            if (!item.Data.isEmpty())
                t = intValue(item.Data) != 0 ? item.Data.text()
                                             : QStringLiteral("[") + item.Data
                        + QStringLiteral("] ") + EscapeHTMLText(binding.name, false);
        } else if (opt.ShowName) {
            // Cleared first, so that a button or edit without a name stays blank; other unnamed
            // controls keep their text.
            if (group == ControlGroup::PushButton || group == ControlGroup::Edit)
                t.clear();
            if (!item.Name.isEmpty())
                t = item.Name;
        } else if (opt.ShowPicture) {
            if (!f.isEmpty())
                t = f;
        } else if (opt.ShowTypeAndPicture) {
            // The type and the format are joined by a blank, so "Alpha" and "20" give "Alpha 20".
            // The old text stays only when both are empty.
            if (!(binding.typeText + f).isEmpty())
                t = binding.typeText + QStringLiteral(" ") + f;
        }

        const int c = aSettings.frameColor;
        // Primitives that take a frame colour in the merged painter take the row's colour;
        // the plain painter keeps their own.
        // With outline lists (the compare program's pictures) they take it too.
        const bool outlined = opt.Outlines != nullptr;
        const int ownColor = aSettings.merged || outlined ? c : -1;
        // Set before the canvas is looked at, so a shown control counts as drawn even without a
        // picture, and On_Form does not depend on whether previews are suppressed. A column does
        // not count, since its table paints it.
        aDrawn = group != ControlGroup::Column;
        if (aCanvas && !aCanvas->image.isNull()) {
            PreviewCanvas &canvas = *aCanvas;
            // The canvas is shared by the controls, so the flag must be set anew here or it would
            // carry over from the control before. A SelectedItemID of 0 means no selection.
            canvas.focus = aSettings.merged
                ? c != -1
                : (opt.SelectedItemID != 0 && item.Item_ID == opt.SelectedItemID) || c >= 0;
            const bool staticOfGroupKind = isOneOf(
                modelName, { "CTRL_GUI0_STATIC", "CTRL_GUI1_STATIC", "CTRL_TEXT_STATIC" });
            if (group == ControlGroup::Table)
                drawTable(canvas, aForm, item, r);
            // The static tests go from special to general: type 0 is a text, kGroupStaticType a
            // group box, and the third branch takes what remains. Moved up, that branch would turn
            // texts and group boxes into edit boxes.
            if (group == ControlGroup::Static && item.Static_Type == 0)
                drawStaticText(canvas, aForm, item, r, t, c);
            else if (staticOfGroupKind && item.Static_Type == kGroupStaticType)
                DrawGroupBox(canvas, r.x, r.y, r.w, r.h, item.Text, ownColor);
            else if (group == ControlGroup::Static
                     && modelName != QLatin1String("CTRL_TEXT_STATIC"))
                DrawEditBox(canvas, r.x, r.y, r.w, r.h, t, false, false);
            else if (group == ControlGroup::CheckBox)
                DrawCheckBox(canvas, r.x, r.y, r.w, r.h, t, c);
            else if (group == ControlGroup::Radio)
                drawOptionList(canvas, aForm, item, r, c);
            else if (group == ControlGroup::ComboBox)
                DrawComboBox(canvas, r.x, r.y, r.w, r.h, t, c);
            else if (group == ControlGroup::PushButton)
                DrawPushButton(canvas, r.x, r.y, r.w, r.h, t, c);
            else if (group == ControlGroup::Edit && opt.EditZoomButtons)
                DrawEditBox(canvas, r.x, r.y, r.w, r.h, t, false, item.ShowZoomButton);
            else if (group == ControlGroup::Edit)
                DrawEditBox(canvas, r.x, r.y, r.w, r.h, t, item.ShowZoomButton, false);
            else if (group == ControlGroup::Table || group == ControlGroup::Column)
                ; // a table is drawn above, a column with its table
            else if (group == ControlGroup::Line)
                DrawLine(canvas, r.x, r.y, r.w, r.h, ownColor);
            else if (group == ControlGroup::TabControl) {
                QString captions = property(aForm, item, "DisplayList");
                // LABEL stands in for an empty list as with radio controls, but without the
                // ItemsList step or made-up captions.
                if (captions.isEmpty())
                    captions = property(aForm, item, "LABEL");
                DrawTabControl(canvas, r.x, r.y, r.w, r.h, captions, ownColor);
            } else if (group == ControlGroup::GroupBox)
                DrawGroupBox(canvas, r.x, r.y, r.w, r.h, item.Text, ownColor);
            else if (group == ControlGroup::SubFormFrame)
                DrawEditBox(canvas, r.x, r.y, r.w, r.h,
                            text::GetLegacySubFormText(aForm.side, aControl.index), true, false);
            else if (group == ControlGroup::SubForm)
                DrawEditBox(canvas, r.x, r.y, r.w, r.h,
                            opt.SubFormText ? opt.SubFormText(aControl.index, t)
                                            : text::GetSubFormText(aForm.side, aControl.index),
                            true, false);
            else
                DrawEditBox(canvas, r.x, r.y, r.w, r.h, t, false, false);
            // The edit-box and table looks have no outline colour of their own: a listed
            // control drawn with them gets its outline here.
            const bool noOwnOutline = group == ControlGroup::Table || group == ControlGroup::Edit
                || group == ControlGroup::SubForm || group == ControlGroup::SubFormFrame
                || group == ControlGroup::Other
                || (group == ControlGroup::Static && item.Static_Type != 0
                    && item.Static_Type != kGroupStaticType
                    && modelName != QLatin1String("CTRL_TEXT_STATIC"));
            // Comes after the control's look is drawn, so that the outline lies on top of it.
            if (outlined && c != -1 && noOwnOutline
                && IsControlInsideBitmap(r.x, r.y, r.w, r.h, canvas.width(), canvas.height()))
                DrawControlFrame(canvas, r.x, r.y, r.w, r.h, c);
        }
        // A plain static text cannot be picked on the picture; every other shown control can.
        if (aSettings.hitGrid && !(group == ControlGroup::Static && item.Static_Type == 0))
            AddFormControlGridEntry(*aSettings.hitGrid, r.x, r.y, r.w, r.h, aControl.index,
                                    item.Data);
    }

    // A static of the group box type belongs to the group Static, so it is listed whatever this
    // option says.
    aListed = group != ControlGroup::GroupBox || opt.ListGroupBoxes;
    TFormItem entry;
    // The caller gets an empty entry and must not store it; the counter, the picture and the hit
    // grid are already up to date.
    if (!aListed)
        return entry;
    entry.Control_Type = foundation::GetMagicNameShortTranslation(modelName);
    entry.Control_Name = item.Name;
    entry.Name = aSettings.merged ? binding.triggerEventName : EscapeHTMLText(binding.name, false);
    entry.Typ = foundation::TranslateMagicName(binding.typeText, 0);
    entry.Picture = binding.picture;
    entry.Display_Text = item.Text;
    // Columns of other models get no title here and keep their empty text.
    if (entry.Display_Text.isEmpty() && modelName == QLatin1String("CTRL_GUI0_COLUMN"))
        entry.Display_Text = property(aForm, item, "ColumnTitle");
    // The compare program's pictures (those with outline lists) say which controls they show.
    entry.On_Form = (aSettings.merged || opt.Outlines != nullptr) && aDrawn;
    entry.Table_ID = binding.tableID;
    entry.Table_Name = binding.tableName;
    entry.Column_ID = binding.columnID;
    entry.Column_Name = aSettings.merged ? binding.changedName : binding.columnName;
    entry.Virtual_Type = binding.virtualType;
    entry.Variable_AA = binding.letters;
    entry.Variable_ISN = item.Data_v10_ID;
    entry.Variable_Parent_ISN = item.Data_Parent_ID;
    // In merged entries these two fields keep their defaults. The expression is looked up under
    // the item's own program and task, not under those of the form context.
    if (!aSettings.merged) {
        entry.DataExprISN = item.Data_Expr_ISN;
        entry.DataExprID
            = ExpressionIDByFlowISN(aForm.side, item.Program_ID, item.Task_ID, item.Data_Expr_ISN);
    }
    entry.DotNetObject_ISN = item.DotNetObject_v10_ID;
    entry.DotNetObject_ParentISN = item.DotNetObject_v10_Parent_ID;
    // The outline lists and the hit grid use this same number, so it ties an entry to its outline
    // and its box.
    entry.IndexToData = aControl.index;
    entry.Program_ID = item.Program_ID;
    entry.Task_ID = item.Task_ID;
    entry.DisplayID = item.Display_ID;
    entry.ItemID = item.Item_ID;
    entry.v10_ID = item.v10_ID;
    entry.XMLNode = item.XMLNode;
    entry.ModelNameID = item.ModelNameID;
    entry.ParentISN = item.ISN_Father;
    entry.ParentIsTable = hasParentType && parentGroup == ControlGroup::Table;
    return entry;
}

} // namespace views::detail
