// Letter names of the variables of a program's data view: variable n is n - 1 written in base
// 26 with the digits A to Z, so 1 to 26 are A to Z, then BA (27) to ZZ (676), then BAA (677)
// to ZZZ (17576). Names AA to AZ and AAA to AZZ never occur.
#pragma once

#include <QString>

namespace foundation {

// The letter name of variable aNumber; empty for 0 and for numbers outside 1 to 17576.
QString GetVariableLetters(qint32 aNumber);

// The number of a letter name of one to three characters; 0 for any other length. The
// characters are taken as they are, with no check or case folding, so "AB" gives 2 like "B".
qint32 VariableLettersToNumber(const QString &aLetters);

} // namespace foundation
