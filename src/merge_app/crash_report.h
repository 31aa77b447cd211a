// What the merge program leaves behind when an error escapes everything: a report in the
// temporary folder naming the error, and, when the user allows it, the input files zipped
// beside it, since they are what the maker needs to reproduce the fault.
#pragma once

#include <QString>

#include <functional>

namespace merge_app {

// Whether the inputs may go with a report: the main window's option "Add source xml files to
// error report". Without a main window (no answer installed) they do not.
void SetCrashReportSourcesAllowed(std::function<bool()> aAllowed);

// Writes the report of an error and gives its path (empty when it could not be written). The
// report names the archive of the inputs when one was made.
QString WriteCrashReport(const QString &aError);

// Makes an error that nothing catches end in WriteCrashReport before the process aborts.
void InstallCrashReporter();

} // namespace merge_app
