#pragma once
// The comparison of two versions of a task's I/O devices.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

#include <functional>

namespace compare {

// True when the items of two I/O-device rows are equal (the item test of the section).
using IODeviceItemTest = std::function<bool(const TcodeView_PrgTaskIOFile_Array &aLeft,
                                            const TcodeView_PrgTaskIOFile_Array &aRight)>;

// Keyed by ISN when "Compare with ISNs" is checked, else by the row's text; the two lists
// returned compared.
ComparedRows<TcodeView_PrgTaskIOFile_Array>
CompareIODeviceRows(std::vector<TcodeView_PrgTaskIOFile_Array> aLeft,
                    std::vector<TcodeView_PrgTaskIOFile_Array> aRight,
                    const foundation::CompareOptions &aOptions,
                    const IODeviceItemTest &aItemsEqual);

} // namespace compare
