#pragma once
// The decimal text of a whole number, as QString::number writes it.
//
// The comparisons write numbers into the texts they compare and show (line numbers, ids,
// positions, sizes) tens of thousands of times for one program, and the general conversion,
// which serves every base and locale, costs about twice what writing the digits does.

#include <QString>

#include <iterator>

namespace compare {

inline QString DecimalText(int aValue)
{
    char16_t digits[12]; // the sign and the ten digits of the smallest int
    char16_t *const end = std::end(digits);
    char16_t *at = end;
    // The magnitude as unsigned, which the smallest int has too.
    unsigned magnitude = aValue < 0 ? 0u - static_cast<unsigned>(aValue) : unsigned(aValue);
    do {
        *--at = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (aValue < 0)
        *--at = u'-';
    return QString(reinterpret_cast<const QChar *>(at), qsizetype(end - at));
}

} // namespace compare
