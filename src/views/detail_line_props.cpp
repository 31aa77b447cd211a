#include "views/detail_line_props.h"

#include <algorithm>
#include <initializer_list>

namespace views {

bool DetailPropDiffers(const std::vector<records::TDetailLineProp> &aProps, int aPropertyNameID,
                       const QString &aValue)
{
    return std::none_of(aProps.begin(), aProps.end(), [&](const records::TDetailLineProp &p) {
        return p.PropertyNameID == aPropertyNameID && p.ToCompare == aValue;
    });
}

void PadToCommonWidth(QString &aA, QString &aB, QString &aC, int aMaxLength, QString &aD)
{
    qsizetype width = std::max({ aA.size(), aB.size(), aC.size(), aD.size() });
    if (aMaxLength > 0)
        width = std::min<qsizetype>(width, aMaxLength);
    for (QString *text : { &aA, &aB, &aC, &aD }) {
        if (text->size() < width)
            *text = text->leftJustified(width, QLatin1Char(' '));
    }
}

} // namespace views
