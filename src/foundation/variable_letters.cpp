#include "foundation/variable_letters.h"

#include "foundation/text_helpers.h"

namespace foundation {

QString GetVariableLetters(qint32 aNumber)
{
    if (aNumber == 0)
        return QString();
    return TPropertyClass::NumberToVariableLetters(aNumber);
}

qint32 VariableLettersToNumber(const QString &aLetters)
{
    const auto code = [&aLetters](int i) { return qint32(aLetters.at(i).unicode()); };
    switch (aLetters.size()) {
    case 1:
        return code(0) - 64;
    case 2:
        return (code(0) - 65) * 26 + (code(1) - 64);
    case 3:
        return (code(0) - 65) * 676 + (code(1) - 65) * 26 + (code(2) - 64);
    default:
        return 0;
    }
}

} // namespace foundation
