#pragma once
// One text for each of the small settings lists of forms and controls: custom properties,
// custom validators, arguments and context variables. The compare form joins the raw values
// without separators, so two lists are equal exactly when their texts are; the display form
// is labelled "name = value" pieces for a user, expression references shown as expression
// numbers of the program and task given.
//
// Every routine clears its output text first. Separators (" = ", ", ", "; ", ": ") are never
// translated, labels always are.

#include "model/sides.h"
#include "records/form_records.h"

#include <QString>

#include <vector>

namespace compare {

// Compare form: Name then Expression per entry. Display form: "Name = n, Expression = e"
// pieces joined by "; ", with no closing "; ".
void BuildCustomPropertiesText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TCustomProperty> &aList,
                               bool aDisplayForm, QString &aText);

// Compare form: Name, ConditionExpr, ErrorExpr, ErrorMessage per entry. Display form:
// "Name = n, Condition = c, Error = e, Error Message = m" pieces joined by "; ".
void BuildCustomValidatorsText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TCustomValidator> &aList,
                               bool aDisplayForm, QString &aText);

// Name, v10_ParentID, v10_VariableID, Expression and Skip ("Y"/"N") joined.
void GetArgumentCompareText(const records::TArgument &aArgument, QString &aText);
// The compare texts of all arguments joined.
void BuildArgumentsCompareText(const std::vector<records::TArgument> &aList, QString &aText);
// Display form only: per argument the pieces that apply ("Name = n; ", "Var = A; ",
// "Exp = 3; ", "Skip = Y"), untrimmed, arguments following each other directly.
void BuildArgumentsText(const model::SideRef &aSide, int aProgram, int aTask,
                        const std::vector<records::TArgument> &aList, QString &aText);

// Compare form: the flags, expiration expressions, cookies and argument compare text per
// entry. Display form: the arguments after "Variables: " when there are any, then domain
// restriction, expiration date and time (as stored) and secured channel; cookies not shown.
void BuildContextVariablesText(const model::SideRef &aSide, int aProgram, int aTask,
                               const std::vector<records::TContextVariable> &aList,
                               bool aDisplayForm, QString &aText);

} // namespace compare
