#pragma once
// What a side's programs give once they are all read and before the side is stored, which the
// readers themselves cannot know while they read one file: the data source of each range field
// of a source table, the number of the main program's events, which programs are empty, and how
// far each task's sub-tree reaches.

namespace compare_app::readers {

// After the programs of a load are read: the range fields take their data sources, and the
// main program's event count is set (0 when program 1 is not the main program).
void AfterPrograms();

// Each range field of a source-table range whose sequence number lies in that range's window
// takes the range's Table_ID; the windows follow each other, each range's Field_Range_Position
// past the last. A later range whose window holds the field replaces an earlier one's table.
void UpdateSourceTableRangeFieldsWithAppropriateTableID();

// Marks the programs (the main program excepted) that hold nothing: no SQL, return value or
// main table, and no expressions, data-view tables, I/O devices, events, variables, subtasks or
// lines of the kinds that do something at program level, and a form at most. Needs the current
// index ranges.
void MarkEmptyPrograms();

// The sub-tree bound of every current task (SubTasks).
void FillAllSubTasks();

} // namespace compare_app::readers
