/*
 * Compares two line lists by index alone, without realigning after an inserted line, so lines that
 * merely shifted can be marked too. The marks stay in the lines, and the count is taken from them,
 * so the comparison has to run first.
 */
#include "model/supporting_files.h"

#include <algorithm>

namespace model {

namespace {

void markChanged(TXMLTextLine &aLine, records::RgbColor aChangedColor)
{
    aLine.vMode = QStringLiteral("C");
    aLine.LineBgColor = aChangedColor;
}

int markedCount(const std::vector<TXMLTextLine> &aLines)
{
    return int(std::count_if(aLines.begin(), aLines.end(),
                             [](const TXMLTextLine &line) { return !line.vMode.isEmpty(); }));
}

} // namespace

bool CompareSupportingFileLines(std::vector<TXMLTextLine> &aLeft, std::vector<TXMLTextLine> &aRight,
                                records::RgbColor aChangedColor)
{
    if (aLeft.empty() || aRight.empty())
        return false;
    bool marked = false;
    const std::size_t common = std::min(aLeft.size(), aRight.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (aLeft[i].Text != aRight[i].Text) {
            markChanged(aLeft[i], aChangedColor);
            markChanged(aRight[i], aChangedColor);
            marked = true;
        }
    }
    // With 3 lines left and 5 right, common is 3 and right indexes 3 and 4 are marked.
    std::vector<TXMLTextLine> &longer = aLeft.size() > common ? aLeft : aRight;
    for (std::size_t i = common; i < longer.size(); ++i) {
        markChanged(longer[i], aChangedColor);
        marked = true;
    }
    return marked;
}

int GetSupportingFileChangeCount(const std::vector<TXMLTextLine> &aLeft,
                                 const std::vector<TXMLTextLine> &aRight)
{
    // A differing pair is marked on both sides, so a sum would count it twice.
    return std::max(markedCount(aLeft), markedCount(aRight));
}

} // namespace model
