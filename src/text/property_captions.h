// Captions of properties and of their coded values, the platform's wording of its constants,
// and the number and name shown for a property whose value refers to another object.
//
// Property names and values compare exactly, case included. With the translate flag set a
// result passes through the phrase translation.
#pragma once

#include "model/sides.h"

#include <QString>

namespace text {

// The long wording of a platform constant ("CTRL_GUI0_EDIT" gives "GUI Display"), its short
// wording when it has no long one; any other text unchanged.
QString TranslateMagicConstant(const QString &aText);

// The caption of a property; the name itself when the value-option table has none.
QString GetPropertyDisplayName(const QString &aName, bool aTranslate);

// The caption of a coded value of a property: its option text, else the platform's wording
// of the value when it is a constant, else the value.
QString GetPropertyValueDisplayText(const QString &aName, const QString &aValue, bool aTranslate);
// The same kind of caption, taken from the first row of the property in the value-option table
// only; used for the values of properties that refer to no object.
QString GetPropertyOptionText(const QString &aName, const QString &aValue, bool aTranslate);

// Every property read is listed.
bool IsPropertyVisible(const QString &aName);

// Whether the property is one whose value is the id of another object (data source, program,
// right, help, model, column, key, variable, event, menu) and the value reads as an integer
// other than -1 (a text that is not an integer counts as -1).
bool IsReferencePropertyWithID(const QString &aName, const QString &aValue);

// What the caller knows about where a reference property sits.
struct TReferenceContext
{
    int TaskV10ID = 0; // the platform id of the task of a variable reference; 0 when unknown
    int OwnerProgram = 0; // the program and task that own a variable reference
    int OwnerTask = 0;
    int ValueType = 0; // 6: a tooltip given as text
    QString EventKind; // "I", "S" or "U" for a raised event
    int TableComponent = 0; // columns and keys: the component of their table (0 or less: own)
    int TableID = 0; // columns and keys: the platform id of their table
    int ObjectComponent = 0; // the component of the referenced object (0 or less: own)
};

// The number and name (or other text) shown for the value of a reference property in the side.
// aResult is cleared first; a property that is not a reference leaves it empty.
void GetReferencedObjectName(model::SideRef aSide, const QString &aName, const QString &aValue,
                             QString &aResult, const TReferenceContext &aContext, bool aTranslate);

} // namespace text
