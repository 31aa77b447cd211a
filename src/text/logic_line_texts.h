#pragma once
// The one-line texts of a task's data view and logic: one renderer per operation kind and one
// for the header of a logic unit. These texts are what logic lines are compared and merged by,
// so every word, blank and their order matter.
//
// Each renderer takes the side and the row of the operation in the side's array of its kind,
// empties its texts and fills them; a row outside the array leaves them empty. Lookups that
// find nothing give their empty values ("Unknown" for a missing data source), never an error.

#include "model/sides.h"
#include "records/record_enums.h"

#include <QString>

#include <array>

namespace foundation {
struct CompareOptions;
}

namespace text {

// The texts T1 to T11 of an operation line, in the order the task-logic builder keeps them.
struct LogicLineTexts
{
    std::array<QString, 11> texts;

    // Text n, counted from 1.
    QString &t(int n) { return texts[std::size_t(n - 1)]; }
    const QString &t(int n) const { return texts[std::size_t(n - 1)]; }
    void clear() { texts.fill(QString()); }
};

// The texts of a logic unit's header, by role. The builder joins Kind, Detail, Subject, Scope,
// Prop and Enabled with single blanks and shows ErrorStrategy in a column of its own.
struct HandlerLineTexts
{
    QString Kind;
    QString Detail;
    QString Subject;
    QString Scope;
    QString Prop;
    QString Enabled;
    QString ErrorStrategy;
};

// Data view and flow operations. The Select renderer leaves kind as it comes for a Select of
// another kind than a column, a parameter or a virtual.
void FormatSelectLine(model::SideRef aSide, int index, LogicLineTexts &out,
                      records::TVariableType &kind);
void FormatReferenceLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatRemarkLine(model::SideRef aSide, int index, LogicLineTexts &out,
                      const foundation::CompareOptions &options);
void FormatUpdateLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatBlockLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatVerifyLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatEvaluateLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatLinkLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatDeclareLine(model::SideRef aSide, int index, LogicLineTexts &out);

// Calls, invokes, events and form I/O. The Invoke renderer leaves kind as it comes for an
// unknown invoke type.
void FormatCallLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatInvokeLine(model::SideRef aSide, int index, LogicLineTexts &out,
                      records::TOpInvokeType &kind);
void FormatOutputFormLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatInputFormLine(model::SideRef aSide, int index, LogicLineTexts &out);
void FormatRaiseEventLine(model::SideRef aSide, int index, LogicLineTexts &out);
// The header of the logic unit at that row of Break_Levels.
void FormatHandlerLine(model::SideRef aSide, int index, HandlerLineTexts &out);

// A variable line with its range and locate expressions, as the comparison and merge screens
// show it beside the data view.
struct RangeLocateLine
{
    QString kindWord;
    QString fieldNumber;
    QString name;
    QString numberText;
    QString typeText;
    QString picture;
    QString locateFrom;
    QString locateTo;
    QString rangeFrom;
    QString rangeTo;
    QString initExpressionNumber;
    QString initText;
    int modelReference = 0;
    int Locate_Min = 0;
    int Locate_Max = 0;
    int Range_Min = 0;
    int Range_Max = 0;
    int ASS = 0;
};
RangeLocateLine FormatRangeLocateLine(model::SideRef aSide, int index, bool longLabels);

} // namespace text
