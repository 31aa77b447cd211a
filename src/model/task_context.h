#pragma once
// Where the program reader stands while a program file is read: the program and task being
// read, their rows, and the owner that references in the task's sections resolve to. The
// section readers (logic, data view, forms, I/O, properties) read their position from here;
// the walk of the file that moves it lives in model/program_reader.h.

#include "model/comp_data.h"
#include "model/loading/workspace.h"
#include "model/xml_read.h"

#include <QChar>
#include <QString>

#include <vector>

namespace model {

// A task reference that stands for the project's main program, program 1.
inline constexpr int kMainProgramTaskRef = 32768;

// A reading position as a value, for starting a section reader in the middle of a program
// without the walk that normally gets it there.
struct TaskContext
{
    int program = 0; // the program's row in Programs (CurrentProgramID)
    int programISN = 0; // written to that row
    int task = 0; // the task number, 0 for the program itself (CurrentTaskID)
    int taskRow = 0; // the subtask's row in Tasks (CurrentTaskRow)
    int taskISN = 0; // written to that row for a subtask; the row is left alone when 0
    // The task numbers from the program (level 0) down to the task being read.
    std::vector<int> levels = { 0 };
    QString taskType; // one character: "O" online, "B" batch ...
    int logicUnit = 0; // the logic unit's number within the task
    QString logicUnitKind; // its Level character followed by its Type character
    int line = 0; // the line's number within the unit
};

// Puts the readers at the position: the program fill counters, the program's (and for a
// subtask the task's) row identity, the nesting levels and the logic unit and line.
void EnterTaskContext(const TaskContext &aContext);

// The default owner of a reference: the ISN of the subtask being read, or of the program
// when task number 0 is read; 0 when that row has not been written.
int GetCurrentOwnerISN();

// The task that owns what a "Parent" value p names: 32768 stays 32768; a source of version
// 13 or 14 writes the owning task's ISN, kept as it is; older sources write a level count,
// 0 the current task, 1 its parent and so on, turned into that task's number (0 when p does
// not address a level of the current nesting).
int ApplyParentRule(int aParent);

// The owner a reference takes when the file writes no "Parent" for it: the task being read
// (GetCurrentOwnerISN), or none (0) where parents are stored as written.
int DefaultParentOwner();

// Whether the arguments of a line or control being read take their running number as FlowISN
// rather than their "id": sources of version 13 or 14, unless the reading rules say otherwise.
bool ArgumentsNumberedInOrder();

// Whether the program file being read numbers its variables (aVariables) or its data-view
// tables by unique ISNs.
bool ProgramFileHasUniqueISNs(bool aVariables);

// The value itself for sources of version 13 or 14; otherwise the current task's number.
int ResolveDefinitionTaskRef(int aValue);

// One-character fields take the first character of the value, a blank when it is empty; the
// program row keeps some of them as characters where the task row keeps one-character texts.
inline void setOneChar(QChar &aField, const QString &aValue)
{
    aField = aValue.isEmpty() ? QChar(u' ') : aValue.at(0);
}
inline void setOneChar(QString &aField, const QString &aValue)
{
    aField = aValue.isEmpty() ? QStringLiteral(" ") : aValue.left(1);
}
// The same from a value's bytes as the parser holds them: a one-character field takes the first
// character without a text being made of the whole value.
inline void setOneChar(QChar &aField, const char *aBytes)
{
    aField = FirstCharOrBlank(aBytes);
}
inline void setOneChar(QString &aField, const char *aBytes)
{
    setOneChar(aField, TextOfBytes(aBytes));
}
inline void setOneChar(records::PooledText &aField, const QString &aValue)
{
    aField = aValue.isEmpty() ? QStringLiteral(" ") : aValue.left(1);
}
inline void setOneChar(records::PooledText &aField, const char *aBytes)
{
    setOneChar(aField, TextOfBytes(aBytes));
}

// The row of the task being read: its Tasks row for a subtask, the Programs row for the
// program itself (task number 0); created when the array is shorter.
TTask &currentTaskRow();
TProgram &currentProgramRow();
template<typename F> void withCurrentTaskOrProgramRow(F &&aWrite)
{
    if (loadingWorkspace().counters.programs.CurrentTaskID != 0)
        aWrite(currentTaskRow());
    else
        aWrite(currentProgramRow());
}

} // namespace model
