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

} // namespace views
