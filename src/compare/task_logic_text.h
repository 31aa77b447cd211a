#pragma once
// The text of a task's logic: one side's task turned into the flat lists of lines the studio
// shows, the data view (the lines of the Record Main unit, code "RM") and the logic (the lines
// of every other unit). Each line carries its column texts and the ids that let the
// comparison and the merge find its item again. Also the task list rows of one side and the
// text of an event.

#include "foundation/compare_options.h"
#include "model/sides.h"
#include "records/compare_records.h"
#include "text/logic_line_texts.h"

#include <QChar>
#include <QString>

#include <vector>

namespace compare {

using records::TCodeView_Logic;

// The two lists of one task, in the order the studio shows them.
struct TaskLogicLines
{
    std::vector<TCodeView_Logic> DataView;
    std::vector<TCodeView_Logic> Logic;
};

// The number column of a Call of a component's program. The merge program always leaves it
// empty; the compare program shows the number beside the component's name while that name can
// be shown, and empties both only when it says "in Comp".
enum class ComponentCallNumber { Hidden, ShownWhileNamed };

// The columns of a data-view Link line after its source. The merge program gives the index
// word, the index number and the direction a column each (its condition shows in the logic
// list); the compare program shows the index word with its number in one column, the direction
// in the next and the condition two further on.
enum class DataViewLinkColumns { Apart, IndexWithItsNumber };

// The name of a main source taken from a component. The merge program names it by the side's
// own table of that number and leaves the component's name to its display columns; the compare
// program names it from the component at once (the component project's data source while those
// projects are loaded, else the side's list of component items), and a changed name the task
// gives its source stands instead, also where the component cannot be named.
enum class ComponentMainSource { OwnTable, NamedByComponent };

// Builds the lists of task aTaskID of program aProgramID as stored in aSide, without storing
// them. aOptions gives the remark layout and whether supporting files are loaded (a component's
// table otherwise shows as "in Comp").
TaskLogicLines CollectTaskLogicLines(const model::SideRef &aSide, int aProgramID, int aTaskID,
                                     const foundation::CompareOptions &aOptions,
                                     ComponentCallNumber aCallNumber = ComponentCallNumber::Hidden,
                                     DataViewLinkColumns aLinkColumns = DataViewLinkColumns::Apart,
                                     ComponentMainSource aMainSource
                                     = ComponentMainSource::OwnTable);

// Every piece whose text, trimmed of blanks, is empty becomes a single blank; other pieces stay
// as they are, untrimmed.
void FillEmptyLogicColumns(text::LogicLineTexts &aPieces);

// The task list rows of one side's program rows; task numbers are read in the side.
std::vector<records::TCompareTask>
CompareTaskListRows(const std::vector<records::TProgram_Array> &aProgramRows,
                    const model::SideRef &aSide);

// The text of an event by its kind letter: "I" internal, "S" system, "U" user event; any other
// kind gives the empty text.
QString GetEventDescription(const model::SideRef &aSide, int aProgramID, int aTaskID, QChar aKind,
                            int aNumber);

} // namespace compare
