#pragma once
// Literals written inside expressions, kept per side so that a comparison can name the
// programs, variables, forms and keys that an expression refers to by a literal.

#include <QString>

namespace records {

// A program or data-source literal as written, from its opening quote through its kind word.
struct TLiteral
{
    QString Literal_Expression;
};

// A variable literal, with the expression that holds it.
struct TLiteral_VAR
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Exp_ID = 0;
    QString Literal_Expression;
};

// A form literal of a program's task.
struct TLiteral_FORM
{
    int Program_ID = 0;
    int Task_ID = 0;
    QString Literal_Expression;
};

// A key literal; Table_ID is the main data source of the task whose expression holds it.
struct TLiteral_KEY
{
    int Table_ID = 0;
    QString Literal_Expression;
};

} // namespace records
