// The preview of one form of one loaded side, painted control by control in the look of a
// classic Windows dialog, and the list of the form's controls with their data binding that
// every painting produces (the forms merge reads it).
#pragma once

#include "model/sides.h"
#include "records/form_item_records.h"
#include "views/form_units.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace views {

using records::TFormItem_Selected;

// The BorderColor of the first entry for that control; -1 when none.
int GetFormItemBorderColor(const std::vector<TFormItem_Selected> &aSelection,
                           int aDisplayItemIndex);

using records::TFormControlGrid;

void AddFormControlGridEntry(std::vector<TFormControlGrid> &aGrid, int aLeft, int aTop, int aWidth,
                             int aHeight, int aDisplayItemIndex, const QString &aData);

// The entry of the control drawn last whose box holds the point (the box's right and bottom
// edges included, as its frame is drawn there); null when none.
const TFormControlGrid *FindFormControlAt(const std::vector<TFormControlGrid> &aGrid, int aX,
                                          int aY);

struct FormPaintOptions
{
    // The shown texts: the controls' numbers, variables, names, pictures, or types and
    // pictures (the first that is set applies).
    bool NumberControls = false;
    bool ShowVariable = false;
    bool ShowName = false;
    bool ShowPicture = false;
    bool ShowTypeAndPicture = false;
    // The control framed as selected (0: none).
    int SelectedItemID = 0;
    // Set by the merge engine while it merges in batch: nothing is drawn and no picture is
    // made, but the painted items are still listed.
    bool SuppressFormPreviews = false;
    // Merge configuration: data sources and columns by their changed names; a table and its
    // columns are one control.
    bool ShowChangedNames = false;
    bool TableIsSingleControl = false;
    // The compare program's pictures: each control listed here is outlined in its entry's
    // colour (every kind of control, group boxes, lines and tabs too), and edit boxes show
    // their zoom button. Null: no control is outlined but the selected one.
    const std::vector<TFormItem_Selected> *Outlines = nullptr;
    bool EditZoomButtons = false;
    // The compare program lists group boxes among the painted items too: its control lists
    // follow the painted controls, and a group box is a control a user can change.
    bool ListGroupBoxes = false;
    // The text of a subform control, given its index in the side's controls and the text it
    // would show as any control: the compare program writes only the word "SubForm" there
    // when the control has a destination. Empty: the destination itself, as the merge program
    // shows it.
    std::function<QString(int aItemIndex, const QString &aText)> SubFormText;
};

// Paints the form (Display_ID) of the program and task in the side's slot. The painted items
// (entry 0 an empty placeholder, then one entry per control, group boxes only when the options
// list them) replace aPaintedItems when the side has the form and it has controls; otherwise
// aPaintedItems keeps what it held. The picture is returned when at least one control was drawn and
// painting is not suppressed; a failure while drawing costs the picture, never the listed items.
std::optional<QImage> DrawFormBitmap(int aSlot, int aProgram, int aTask, int aDisplayID,
                                     const FormPaintOptions &aOptions,
                                     records::TFormItems &aPaintedItems);
// The same over a side; aHitGrid, when given, is emptied and gets the box of every drawn
// control but the plain static texts, so that it holds the form painted last.
std::optional<QImage> DrawFormBitmap(const model::SideRef &aSide, int aProgram, int aTask,
                                     int aDisplayID, const FormPaintOptions &aOptions,
                                     records::TFormItems &aPaintedItems,
                                     std::vector<TFormControlGrid> *aHitGrid = nullptr);

// The greatest Left + Width and Top + Height over the form's controls (form units; 0, 0 for
// a form without controls).
SizePair GetFormItemsExtent(int aSlot, int aProgram, int aTask, int aDisplayID);
SizePair GetFormItemsExtent(const model::SideRef &aSide, int aProgram, int aTask, int aDisplayID);

// False when the control's "MultiLine", "EnableRTF" or "MultiLineEdit" is "Y".
bool IsSingleLinePlainEdit(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID);
bool IsSingleLinePlainEdit(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                           int aDisplayID);
// DrawText flags from "HorizontalAlignment" and "VerticalAlignment".
int GetStaticTextFormat(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                        int aDisplayID);
int GetStaticTextFormat(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID);
// The border of a static text (a border shows when above 1), from its "Border" property when
// "EnableRTF" is "Y", else from its style number.
int GetStaticBorderCode(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID);
int GetStaticBorderCode(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                        int aDisplayID);

// "&" becomes "&amp;" (an existing "&amp;" is kept), "<" "&lt;", ">" "&gt;", '"' "&quot;".
// With aUnescape, "&amp;" becomes "&" and nothing else changes.
QString EscapeHTMLText(const QString &aText, bool aUnescape);

} // namespace views
