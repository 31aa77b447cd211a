#include "compare/io_device_comparison.h"

namespace compare {

bool CompareTaskIODevices(bool aCheckOnly, const foundation::MergeOptions &aOptions,
                          const IODeviceItemTest &aItemsEqual)
{
    KeyedComparison<TcodeView_PrgTaskIOFile_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TcodeView_PrgTaskIOFile_Array &row) {
        return byIsn ? IsnKey(row.FlowISN) : row.Display_text;
    };
    how.itemsEqual = aItemsEqual;
    ComparisonStore &store = comparisonStore();
    return CompareKeyedLists(store.Left_IODevices, store.Right_IODevices, how, aOptions,
                             aCheckOnly);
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
