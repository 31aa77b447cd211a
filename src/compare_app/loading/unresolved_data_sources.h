#pragma once
// A program file read alone, with no data sources read beside it, cannot have its data-source
// references turned into the project's data-source numbers: the readers leave 0 where a number
// was written. The views would then show every main source, Link and Declare line as data
// source 0 with no name, the same for every line and for both files. Those references keep the
// number the file writes instead, shown without a name, as the program's other references do
// in such a comparison.

namespace compare_app::loading {

// In the current data, when it holds no data source: the main source of every program and
// task, the data source of every Link and Declare line and of every entry of a task's list of
// data sources that names one of the project's own data sources (not a component's) and was
// left at 0 takes the number the file writes for it. Does nothing while any data source is
// read, so that a reference a project does not resolve still shows as 0 there.
void KeepUnresolvedDataSourceNumbers();

} // namespace compare_app::loading
