/*
 * Picks one of a line record's column texts by a zero-based index.
 */
#include "views/code_columns.h"

namespace views {

QString LogicColumnText(const records::TLogicLineColumn &aColumns, int aColumn)
{
    const QString *columns[kLogicLineColumnCount]
        = { &aColumns.Column1, &aColumns.Column2,  &aColumns.Column3,  &aColumns.Column4,
            &aColumns.Column5, &aColumns.Column6,  &aColumns.Column7,  &aColumns.Column8,
            &aColumns.Column9, &aColumns.Column10, &aColumns.Column11, &aColumns.Column12,
            &aColumns.Column13 };
    // Index 0 gives Column1 and 12 gives Column13; -1 or 13 fails the test before the array is
    // read.
    return aColumn >= 0 && aColumn < kLogicLineColumnCount ? *columns[aColumn] : QString();
}

} // namespace views
