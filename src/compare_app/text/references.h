#pragma once
// References inside one side's programs as the compare program shows them: task references
// resolved by the loaded sources' version, forms and I/O files numbered over the whole program,
// variables written as letters, the text of a task's initial mode, and expressions with their
// literals and variable references rewritten. Beside them, small text routines of the views.
//
// A side is a slot of the compare store; nothing found gives 0, -1 or the empty text.

#include <QString>

namespace compare_app::text {

// The task of the program whose v10_ID is the reference: 32768 stays; reference 0 is the task
// itself when the program has unique ISNs, else 0; 0 when no task has it.
int GetTaskIDFromV10ID(int aSide, int aProgram, int aTask, int aReference);

// The number under which the studio shows a form (an I/O file) of the task, counted over the
// whole program: the task's start plus its own id; task 0's forms follow the main program's;
// task 32768 is the main program's top level.
int GetGlobalFormNumber(int aSide, int aProgram, int aTask, int aFormV10ID);
int GetGlobalIOFileNumber(int aSide, int aProgram, int aTask, int aFlowISN);

// A form (I/O file) reference of a task: the form's id in the task it names, its number over
// the whole program and its name.
struct ItemNumbers
{
    int Local = 0;
    int Global = 0;
    QString Name;
};
ItemNumbers GetFormNumbers(int aSide, int aProgram, int aTask, int aReference, int aKey);
ItemNumbers GetIOFileNumbers(int aSide, int aProgram, int aTask, int aReference, int aKey);

// Letters of the variable {reference, field id} seen from the task: 32768 names the main
// program's; another reference is resolved to a task of the program first.
QString GetFieldLetters(int aSide, int aProgram, int aTask, int aFieldID, int aReference);
// The same with the key read by the source's rules: a Field_ISN for mode "%" references of
// the task's own (reference 0) in programs other than the main one without unique ISNs, else a
// v10_Field_ID.
QString GetVariableLettersByFieldRef(int aSide, int aProgram, int aTask, const QString &aMode,
                                     int aKey, int aReference);
// The Field_ISN of the task's variable with that v10_Field_ID; 0 when none.
int GetSelectFieldISNByV10ID(int aSide, int aProgram, int aTask, int aFieldID);

// The initial mode of a program (task 0) or task: its word, or for a number other than 0 the
// text of that expression (by FlowISN from 13.10 on). Translated.
QString GetTaskInitialModeText(int aSide, int aProgram, int aTask);

// The version of the source file the side's program was read from; empty when the side or the
// program is not there. Properties that only later versions know are shown by it.
QString GetProgramSourceVersion(int aSide, int aProgram);

// The expression text as the studio shows it: program, data source and form numbers, right
// names, expression numbers, and variables by name, else by letters, else "??".
QString TranslateExpressionLiterals(int aSide, const QString &aText, int aProgram, int aTask);

// The text without the parts between pairs of the quote character, quotes removed.
QString StripQuotedParts(const QString &aText, QChar aQuote);
// The content of the first balanced pair of the brackets; the text itself without an opening
// bracket.
QString GetBracketedText(const QString &aText, QChar aOpen, QChar aClose);

} // namespace compare_app::text
