// Value texts of properties of columns, variables, forms and controls: coded values as option
// words, references as the referenced object's number and name, the platform's day and second
// numbers of default and null values as dates and times, and form dimensions in the form's own
// units (dialog units, centimetres, inches or pixels) rather than the platform's internal ones.
//
// Dates, times and numbers are written with the formats of DateFormatSettings().
#pragma once

#include "model/sides.h"
#include "records/merge_records.h"
#include "records/record_enums.h"
#include "text/property_captions.h"

#include <QString>

#include <vector>

namespace text {

// What a property's value holds, as the column's attribute says.
enum TValueKind : quint8 {
    vkOther = 0,
    vkDate = 1, // "FIELD_DATE"
    vkTime = 2, // "FIELD_TIME"
};

// The value text of a property: an option word, or for a reference the referenced object's
// text (aReferenceText read as its id; an id of 0 or less keeps the value).
QString FormatPropertyValue(model::SideRef aSide, const QString &aName, const QString &aValue,
                            const QString &aReferenceText, const TReferenceContext &aContext);

struct TPropertyLineTexts
{
    QString Caption;
    QString Value;
    QString ExpressionNumber; // empty without an expression
};

// Caption, value text and expression number of one property line. Only the component parts of
// aTableContext (TableComponent, TableID, ObjectComponent) are used. A "DefaultValue" of a date
// or time is shown as a date or time (with the picture); a "NullValue" too, without picture.
TPropertyLineTexts FormatPropertyLine(model::SideRef aSide, const QString &aName,
                                      const QString &aValue, const QString &aPicture,
                                      TValueKind aKind, const TReferenceContext &aTableContext,
                                      int aExpressionFlowISN, int aProgram, int aTask);

// Whether a model of the side with that platform id is a date model.
bool IsDateModel(model::SideRef aSide, int aModelV10ID);

// A platform day number (0001-01-01 is day 1) in the short date format. A day number that
// names no date (0 or less, or beyond 9999-12-31) is shown as the number.
QString MagicDateToText(qint64 aDayNumber);
// A time picture in the format notation: the first HH, MM and SS become hh, nn and ss, and the
// first of PM, pm, Pm, AM, am, Am becomes the 12-hour marker.
QString ConvertTimePicture(const QString &aPicture);
// Seconds since midnight with the picture, "hh:nn:ss" without one. Whole days are dropped.
QString MagicTimeToText(qint64 aSeconds, const QString &aPicture);
// A date for vkDate, a time for vkTime, the value itself otherwise.
QString FormatDateOrTimeValue(TValueKind aKind, const QString &aValue, const QString &aPicture);
// The number of the expression with that FlowISN; empty for 0 or less.
QString GetExpressionNumberTextByFlowISN(model::SideRef aSide, int aProgram, int aTask,
                                         int aFlowISN);

// Form units are a TFormUnit; other numbers keep the factors as given.
// Dimension codes: 1 Width, 3 X, 5 GridX, 7 MinimumWidth are horizontal; 2 Height, 4 Y, 6 GridY,
// 8 MinimumHeight vertical; anything else converts to 0.
// A value in internal units divided by the unit size of its direction: for form units 1 to 4
// a factor of 0 takes the unit's default (dialog units 4 across and 8 down, centimetres and
// inches 100, pixels 1). A unit size that is still 0 leaves the value unconverted.
double FormUnitsToValue(int aFormUnits, int aDimensionCode, int aValue, int aVerticalFactor,
                        int aHorizontalFactor);

// The measurement settings of a form's model.
struct TMeasurementForRecalc
{
    qint32 FormTypeID = 0; // interned id of the model's class name
    records::TFormUnit FormUnits = records::fuUndefined;
    qint32 HorzFactor = 0; // 0 when not set
    qint32 VertFactor = 0;
    QString PropName;
    qint32 PropValue = 0;
    qint32 RecalcPropValue = 0;
};

// The model's "FormUnits" property as a number; dialog units when it is empty or blank.
records::TFormUnit GetModelFormUnits(model::SideRef aSide, int aModel);
TMeasurementForRecalc GetModelMeasurement(model::SideRef aSide, int aModel);
// Rewrites a dimension value (dimension code as for FormUnitsToValue) of a form of that model
// into the model's units; a code of 0 or form units of 0 keep it.
void RecalcFormDimensionValue(model::SideRef aSide, int aDimensionCode, int aModel,
                              QString &aValue);

// Rewrites PropValue_toShow of the form's dimension lines (Width, Height, X, Y, GridX, GridY,
// MinimumWidth, MinimumHeight) into the form's units, read from the lines "Form units",
// "Vertical factor" and "Horizontal factor" (the last line of each name counts). Lines of a
// form without form units keep their texts.
void RecalcFormDimensionLines(std::vector<records::TMrgCommon> &aLines);

} // namespace text
