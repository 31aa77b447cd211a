// Applies the Result of one merged section to the output document (the ancestor's document,
// edited in place): for every row whose take pointer takes a branch line, the branch's value or
// a clone of its element replaces, joins or leaves the ancestor's.
//
// Rows that take the ancestor, take nothing or were already applied change nothing. The arrays
// are the merge store's own (shared handles): the ancestor lines' nodes, the Result lines'
// created logic units and the pointers' Processed flags change there too.
//
// A row that cannot be applied ends that row only; the failure is kept and handed back so the
// writer can tell the user before anything is saved.
#pragma once

#include "records/merge_records.h"

#include <QList>
#include <QString>

#include <pugixml.hpp>

namespace foundation {
class MessageService;
}

namespace output {

// The lines of one section, aligned by row. The parent lines serve the property sections
// (forms of form properties, data sources of their properties and columns, menus of menu-entry
// properties, components of their items); the task list serves task properties.
struct SectionLines
{
    records::MrgLines Left;
    records::MrgLines Right;
    records::MrgLines Base;
    records::MrgLines Result;
    records::MrgPointers Pointers;
    records::MrgLines ParentLeft;
    records::MrgLines ParentRight;
    records::MrgLines ParentBase;
    records::MrgLines TaskList;
};

// One row whose take could not be written.
struct TRowFailure
{
    records::TSection Section = records::sNA;
    int Row = 0; // task or object row of the store
    int Line = 0; // row of the section's arrays
    QString Reason;
};

records::TSection GetParentSection(records::TSection aSection);
bool IsPropertySection(records::TSection aSection);

// Applies the lines of one section. aFormColumn is the form's column (1 for the first form)
// for form properties, form items and form tags; -1 for other sections.
QList<TRowFailure> ApplySectionLines(const SectionLines &aLines, records::TSection aSection,
                                     int aRow, pugi::xml_node aOutput, pugi::xml_node aSource,
                                     pugi::xml_node aTarget, int aFormColumn = -1);

// The same with the lines of the section's row fetched from the merge store.
QList<TRowFailure> ApplyMergedSectionLines(int aRow, records::TSection aSection,
                                           pugi::xml_node aOutput, pugi::xml_node aSource,
                                           pugi::xml_node aTarget, int aFormColumn = -1);

// Tells the user which takes could not be written and asks whether to save the output anyway.
// True (save) when there is no failure or the user answers Yes; any other answer, including
// none (no one to ask), stops the save.
bool ConfirmSaveDespiteRowFailures(const QList<TRowFailure> &aFailures,
                                   foundation::MessageService &aMessages);

} // namespace output
