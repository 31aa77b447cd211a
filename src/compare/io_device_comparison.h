#pragma once
// The comparison of a task's I/O devices, Left_IODevices against Right_IODevices.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

// True when the items of two I/O-device rows are equal (the item test of the section).
using IODeviceItemTest = std::function<bool(const TcodeView_PrgTaskIOFile_Array &aLeft,
                                            const TcodeView_PrgTaskIOFile_Array &aRight)>;

// Keyed by ISN when "Compare with ISNs" is checked, else by the row's text.
bool CompareTaskIODevices(bool aCheckOnly, const foundation::CompareOptions &aOptions,
                          const IODeviceItemTest &aItemsEqual);

// The same over two lists, returned compared.
ComparedRows<TcodeView_PrgTaskIOFile_Array>
CompareIODeviceRows(std::vector<TcodeView_PrgTaskIOFile_Array> aLeft,
                    std::vector<TcodeView_PrgTaskIOFile_Array> aRight,
                    const foundation::CompareOptions &aOptions,
                    const IODeviceItemTest &aItemsEqual);

// Side 1 the left list, 2 the right list: a blank row at aIndex takes aColour.
void SetIODeviceBlankLineColor(int aSide, int aIndex, RgbColor aColour);

} // namespace compare
