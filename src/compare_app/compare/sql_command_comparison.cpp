#include "compare_app/compare/sql_command_comparison.h"

#include "compare/comparison_frame.h"
#include "compare/task_section_lines.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/text/side_names.h"
#include "foundation/translation.h"

#include <algorithm>

namespace compare_app::compare {

namespace {

// The levels of the direct SQL lines: the title, the captions, the values.
constexpr int kSqlCaptionLevel = 1;
constexpr int kSqlValueLevel = 2;

const QString &inputArgumentsCaption()
{
    static const QString caption = QStringLiteral("Input Arguments");
    return caption;
}

const QString &outputArgumentsCaption()
{
    static const QString caption = QStringLiteral("Output Arguments");
    return caption;
}

bool isSqlCaption(const records::TSQLCommand_array &aLine, const QString &aCaption)
{
    return aLine.Level == kSqlCaptionLevel && aLine.Display_text == aCaption;
}

int countSqlGroupValues(const SQLCommandLines &aLines, const QString &aCaption)
{
    int count = 0;
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        if (!isSqlCaption(aLines[i], aCaption))
            continue;
        for (std::size_t j = i + 1; j < aLines.size() && aLines[j].Level != kSqlCaptionLevel; ++j) {
            if (aLines[j].Level == kSqlValueLevel)
                ++count;
        }
    }
    return count;
}

// The group under aCaption of the side with fewer values gets empty ones up to the other's
// count; aCount counts a side's values of that group.
void padSqlGroup(SQLCommandLines &aLeft, SQLCommandLines &aRight, const QString &aCaption,
                 int (*aCount)(const SQLCommandLines &))
{
    const int left = aCount(aLeft);
    const int right = aCount(aRight);
    if (left < right)
        InsertSQLArgumentLines(aLeft, aCaption, right - left);
    else if (right < left)
        InsertSQLArgumentLines(aRight, aCaption, left - right);
}

// The structure of the other side's lines, for a side without the section: its value lines
// show nothing.
SQLCommandLines sqlStructureOf(const SQLCommandLines &aLines)
{
    SQLCommandLines copy = aLines;
    for (records::TSQLCommand_array &line : copy) {
        if (line.Level == kSqlValueLevel)
            line.Display_text.clear();
    }
    return copy;
}

// Two lines that name variables differ by their variables, so that a renamed variable is no
// change. An expression argument names none (variable 0): by its variable alone it would equal
// every other expression argument and a padding line, and an added or changed expression would
// go unseen, so it and any line facing a padding line differ by their texts.
bool sqlLinesDiffer(const records::TSQLCommand_array &aLeft,
                    const records::TSQLCommand_array &aRight)
{
    const bool byVariable
        = aLeft.CompareISNs && aRight.CompareISNs && (aLeft.FieldISN != 0 || aRight.FieldISN != 0);
    return byVariable ? aLeft.FieldISN != aRight.FieldISN
                      : aLeft.Display_text != aRight.Display_text;
}

bool anySqlLineMarked(const SQLCommandLines &aLines)
{
    return std::any_of(aLines.begin(), aLines.end(), [](const records::TSQLCommand_array &line) {
        return !line.vMode.isEmpty();
    });
}

// "#<n> " and the expression, or the variable's letters and name as the task sees them.
QString sqlArgumentText(const ProjectSideRef &aSide, int aProgram, int aTask, int aArgID,
                        int aExpression, const QString &aExpressionSeparator,
                        const QString &aLetters, int aOwnerProgram, int aOwnerTask)
{
    const QString head = QLatin1Char('#') + QString::number(aArgID) + QLatin1Char(' ');
    if (aExpression != 0)
        return head + foundation::TranslatePhrase(QStringLiteral("Exp:")) + aExpressionSeparator
            + compare_app::text::GetExpressionText(aSide.lookupSlot(), aProgram, aTask,
                                                   aExpression);
    return head + foundation::TranslatePhrase(QStringLiteral("Var")) + QStringLiteral(":  [")
        + aLetters + QStringLiteral("]  ")
        + compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), aOwnerProgram, aOwnerTask,
                                                      aLetters);
}

template<class Argument>
const Argument *sqlArgumentAt(const std::vector<Argument> &aRows, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aRows.size()) ? &aRows[std::size_t(aIndex)] : nullptr;
}

// The task's first direct SQL definition, as the shared fill takes it.
const records::TDirect_SQL *firstDirectSQL(const ::model::TComp_Data &aData,
                                           const ProjectSideRef &aSide, int aProgram, int aTask)
{
    const ::model::IndexRange range
        = compare_app::model::GetDirectSQLsIndexRange_Comps(aSide.lookupSlot(), aProgram, aTask);
    const int last = std::min(range.Stop, int(aData.Direct_SQLs.size()) - 1);
    for (int i = std::max(range.Start, 0); i <= last; ++i) {
        const records::TDirect_SQL &sql = aData.Direct_SQLs[std::size_t(i)];
        if (sql.Program_ID == aProgram && sql.Task_ID == aTask)
            return &sql;
    }
    return nullptr;
}

} // namespace

SQLCommandLines FillTaskSQLCommands(const ProjectSideRef &aSide, int aProgram, int aTask)
{
    const ::model::SideRef side = aSide.Rows;
    SQLCommandLines lines = ::compare::TaskSQLCommandLines(side, aProgram, aTask, aProgram);
    const ::model::TComp_Data *data = side.data;
    if (data == nullptr)
        return lines;
    // The shared lines find an argument's letters by its variable's ids, as the merge program
    // resolves them while reading; the compare program's load has already written them into
    // the argument (and the return code into its definition), whatever the source's version.
    const records::TDirect_SQL *sql = firstDirectSQL(*data, aSide, aProgram, aTask);
    for (records::TSQLCommand_array &line : lines) {
        if (line.ArgumentType == records::sqInputArg) {
            if (const auto *a = sqlArgumentAt(data->SQL_Input_Arguments, line.IndexToData))
                line.Display_text
                    = sqlArgumentText(aSide, aProgram, aTask, a->Arg_ID, a->Expression,
                                      QStringLiteral(" "), a->Arg_Var, a->Program_ID, a->Task_ID);
        } else if (line.ArgumentType == records::sqOutputArg) {
            if (const auto *a = sqlArgumentAt(data->SQL_Output_Arguments, line.IndexToData))
                line.Display_text
                    = sqlArgumentText(aSide, aProgram, aTask, a->Arg_ID, a->Expression,
                                      QStringLiteral("  "), a->Arg_Var, a->Program_ID, a->Task_ID);
        } else if (line.ArgumentType == records::sqRetCode) {
            const QString code = sql ? sql->Return_Code : QString();
            line.Display_text = QLatin1Char('[') + code + QStringLiteral("]  ")
                + compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), aProgram, aTask,
                                                              code);
        }
    }
    return lines;
}

int CountSQLInputArguments(const SQLCommandLines &aLines)
{
    return countSqlGroupValues(aLines, inputArgumentsCaption());
}

int CountSQLOutputArguments(const SQLCommandLines &aLines)
{
    return countSqlGroupValues(aLines, outputArgumentsCaption());
}

void InsertSQLArgumentLines(SQLCommandLines &aLines, const QString &aCaption, int aCount)
{
    if (aCount <= 0)
        return;
    const auto caption
        = std::find_if(aLines.begin(), aLines.end(), [&](const records::TSQLCommand_array &line) {
              return isSqlCaption(line, aCaption);
          });
    if (caption == aLines.end())
        return;
    const auto next
        = std::find_if(caption + 1, aLines.end(), [](const records::TSQLCommand_array &line) {
              return line.Level == kSqlCaptionLevel;
          });
    // A group that runs to the end of the list has no place to grow: the lines after it would
    // be taken for its values.
    if (next == aLines.end())
        return;
    records::TSQLCommand_array empty;
    empty.Level = kSqlValueLevel;
    aLines.insert(next, std::size_t(aCount), empty);
}

void PadSQLArgumentGroups(SQLCommandLines &aLeft, SQLCommandLines &aRight)
{
    padSqlGroup(aLeft, aRight, inputArgumentsCaption(), &CountSQLInputArguments);
    padSqlGroup(aLeft, aRight, outputArgumentsCaption(), &CountSQLOutputArguments);
}

bool CompareTaskSQLCommands(SQLCommandLines &aLeft, SQLCommandLines &aRight,
                            const foundation::CompareOptions &aOptions)
{
    PadSQLArgumentGroups(aLeft, aRight);
    if (aLeft.empty() && !aRight.empty())
        aLeft = sqlStructureOf(aRight);
    else if (aRight.empty() && !aLeft.empty())
        aRight = sqlStructureOf(aLeft);

    const std::size_t common = std::min(aLeft.size(), aRight.size());
    for (std::size_t i = 0; i < common; ++i) {
        records::TSQLCommand_array &left = aLeft[i];
        records::TSQLCommand_array &right = aRight[i];
        if (left.Level <= kSqlCaptionLevel || !sqlLinesDiffer(left, right))
            continue;
        // Marked whatever the show options say; they decide only what is shown below.
        left.vMode = QStringLiteral("C");
        if (right.Level > kSqlCaptionLevel)
            right.vMode = QStringLiteral("C");
    }

    for (SQLCommandLines *lines : { &aLeft, &aRight }) {
        for (records::TSQLCommand_array &line : *lines) {
            if (::compare::IsMarkShown(line.vMode, aOptions))
                line.vMode_toShow = line.vMode;
        }
    }
    // A blank line shows the colour of the line it stands opposite.
    const auto colour = [&](SQLCommandLines &aLines, SQLCommandLines &aOpposite) {
        for (int i = 0; i < int(aLines.size()); ++i) {
            ::compare::GetMarkColor(aLines[std::size_t(i)].vMode_toShow,
                                    aLines[std::size_t(i)].LineBGColor, aOptions);
            ::compare::SetBlankLineColor(aOpposite, i, aLines[std::size_t(i)].LineBGColor);
        }
    };
    colour(aLeft, aRight);
    colour(aRight, aLeft);
    return anySqlLineMarked(aLeft) || anySqlLineMarked(aRight);
}

} // namespace compare_app::compare
