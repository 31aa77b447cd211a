// The work both form painters share: the control groups, the picture of a form, and the
// drawing and listing of one control. Internal to the painters.
#pragma once

#include "views/form_rows.h"
#include "views/ui/form_painter.h"
#include "views/ui/preview_canvas.h"

#include <QString>
#include <vector>

namespace views::detail {

enum class ControlGroup {
    Static,
    Table,
    Column,
    GroupBox,
    TabControl,
    CheckBox,
    Radio,
    ComboBox,
    PushButton,
    Edit,
    Line,
    SubFormFrame,
    SubForm,
    Other
};

ControlGroup GroupOfModel(const QString &aModelName);

// The form being painted: its side and ids, its scale and its controls in form order.
struct FormContext
{
    int slot = 0;
    // The side the controls and their properties are read in (the slot's side when made from a
    // slot).
    model::SideRef side;
    int program = 0;
    int task = 0;
    int displayID = 0;
    QString model;
    int units = 0;
    int horFactor = 0;
    int vertFactor = 0;
    std::vector<ControlRef> controls;
};

FormContext MakeFormContext(int aSlot, const records::TDisplay &aForm);
FormContext MakeFormContext(const model::SideRef &aSide, const records::TDisplay &aForm);

// Creates the picture (opaque white) and sets its fonts for the form's model.
void PreparePicture(PreviewCanvas &aCanvas, const QString &aFormModel, double aWidth,
                    double aHeight);
// The 1-pixel black frame around the whole picture.
void FramePicture(PreviewCanvas &aCanvas);

struct ControlSettings
{
    FormPaintOptions options;
    // -1: no frame colour.
    int frameColor = -1;
    // The merged painter's variant: variables seen from the task with the main program's,
    // frame colour on every framed primitive, the trigger event as the entry's name.
    bool merged = false;
    // When set, every drawn control but a plain static text adds its box here.
    std::vector<TFormControlGrid> *hitGrid = nullptr;
};

// Handles one control of the form: draws it (when aCanvas has a picture and the layer rule
// lets it) and returns its entry; aCounter numbers the counted controls. Returns false in
// aListed for group boxes, which are not listed. aDrawn tells whether the control was drawn.
records::TFormItem PaintControl(PreviewCanvas *aCanvas, const FormContext &aForm,
                                const ControlRef &aControl, const ControlSettings &aSettings,
                                int &aCounter, bool &aListed, bool &aDrawn);

} // namespace views::detail
