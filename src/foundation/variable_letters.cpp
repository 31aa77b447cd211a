/*
 * Converts between variable numbers and letter names, answering zero itself and leaving other
 * numbers to TPropertyClass.
 */
#include "foundation/variable_letters.h"

#include "foundation/text_helpers.h"

namespace foundation {

namespace {

constexpr qint32 kLetterCount = 26;

} // namespace

QString GetVariableLetters(qint32 aNumber)
{
    if (aNumber == 0)
        return QString();
    return TPropertyClass::NumberToVariableLetters(aNumber);
}

qint32 VariableLettersToNumber(const QString &aLetters)
{
    // A letter's place in the alphabet, from 0 for "A".
    const auto place = [&aLetters](int i) { return qint32(aLetters.at(i).unicode()) - 'A'; };
    switch (aLetters.size()) {
    case 1:
        return place(0) + 1;
    case 2:
        // The digits start at 0 but variable numbers at 1, hence the final 1: "BA" gives 1 * 26 +
        // 0 + 1 = 27.
        return place(0) * kLetterCount + place(1) + 1;
    case 3:
        return place(0) * kLetterCount * kLetterCount + place(1) * kLetterCount + place(2) + 1;
    default:
        return 0;
    }
}

} // namespace foundation
