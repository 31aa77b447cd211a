/*
 * Compares two lists of I/O-device rows through the keyed comparison frame, with the key chosen by
 * the ISN option and the equality of items decided by the caller's test. The lists are taken by
 * value and handed back with the marked flag.
 */
#include "compare/io_device_comparison.h"

namespace compare {

namespace {

bool compareIODevices(std::vector<TcodeView_PrgTaskIOFile_Array> &aLeft,
                      std::vector<TcodeView_PrgTaskIOFile_Array> &aRight,
                      const foundation::CompareOptions &aOptions,
                      const IODeviceItemTest &aItemsEqual)
{
    KeyedComparison<TcodeView_PrgTaskIOFile_Array> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TcodeView_PrgTaskIOFile_Array &row) {
        return byIsn ? IsnKey(row.FlowISN) : row.Display_text;
    };
    how.itemsEqual = aItemsEqual;
    return CompareKeyedLists(aLeft, aRight, how, aOptions, false);
}

} // namespace

ComparedRows<TcodeView_PrgTaskIOFile_Array>
CompareIODeviceRows(std::vector<TcodeView_PrgTaskIOFile_Array> aLeft,
                    std::vector<TcodeView_PrgTaskIOFile_Array> aRight,
                    const foundation::CompareOptions &aOptions, const IODeviceItemTest &aItemsEqual)
{
    // The lists move into the result first, because the comparison works on them in place; marked
    // is filled from its return value.
    ComparedRows<TcodeView_PrgTaskIOFile_Array> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = compareIODevices(rows.left, rows.right, aOptions, aItemsEqual);
    return rows;
}

} // namespace compare
