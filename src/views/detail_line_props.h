#pragma once
// Small services on the described properties of a merge line's sides.

#include "records/detail_line_records.h"

#include <QString>

#include <vector>

namespace views {

// False when the list has a row with that property name id whose compared text equals aValue;
// true when the rows of that id compare otherwise, or when no row has the id.
bool DetailPropDiffers(const std::vector<records::TDetailLineProp> &aProps, int aPropertyNameID,
                       const QString &aValue);

// Pads the four texts with blanks on the right to the length of the longest of them, that
// length capped at aMaxLength when it is above 0; a text already at least that long is left as
// it is.
void PadToCommonWidth(QString &aA, QString &aB, QString &aC, int aMaxLength, QString &aD);

} // namespace views
