#include "compare/io_device_comparison.h"

namespace compare {

namespace {

bool compareIODevices(std::vector<TcodeView_PrgTaskIOFile_Array> &aLeft,
                      std::vector<TcodeView_PrgTaskIOFile_Array> &aRight, bool aCheckOnly,
                      const foundation::CompareOptions &aOptions,
                      const IODeviceItemTest &aItemsEqual)
{
    KeyedComparison<TcodeView_PrgTaskIOFile_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TcodeView_PrgTaskIOFile_Array &row) {
        return byIsn ? IsnKey(row.FlowISN) : row.Display_text;
    };
    how.itemsEqual = aItemsEqual;
    return CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
}

} // namespace

bool CompareTaskIODevices(bool aCheckOnly, const foundation::CompareOptions &aOptions,
                          const IODeviceItemTest &aItemsEqual)
{
    ComparisonStore &store = comparisonStore();
    return compareIODevices(store.Left_IODevices, store.Right_IODevices, aCheckOnly, aOptions,
                            aItemsEqual);
}

ComparedRows<TcodeView_PrgTaskIOFile_Array>
CompareIODeviceRows(std::vector<TcodeView_PrgTaskIOFile_Array> aLeft,
                    std::vector<TcodeView_PrgTaskIOFile_Array> aRight,
                    const foundation::CompareOptions &aOptions, const IODeviceItemTest &aItemsEqual)
{
    ComparedRows<TcodeView_PrgTaskIOFile_Array> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareIODevices(rows.left, rows.right, false, aOptions, aItemsEqual);
    return rows;
}

void SetIODeviceBlankLineColor(int aSide, int aIndex, RgbColor aColour)
{
    ComparisonStore &store = comparisonStore();
    if (aSide == 1)
        SetBlankLineColor(store.Left_IODevices, aIndex, aColour);
    else if (aSide == 2)
        SetBlankLineColor(store.Right_IODevices, aIndex, aColour);
}

} // namespace compare
