#include "compare_app/compare/sql_command_comparison.h"

#include "compare/comparison_frame.h"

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

void padSqlGroup(SQLCommandLines &aLeft, SQLCommandLines &aRight, const QString &aCaption)
{
    const int left = countSqlGroupValues(aLeft, aCaption);
    const int right = countSqlGroupValues(aRight, aCaption);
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
    const bool byVariable = aLeft.CompareISNs && aRight.CompareISNs
        && (aLeft.FieldISN != 0 || aRight.FieldISN != 0);
    return byVariable ? aLeft.FieldISN != aRight.FieldISN
                      : aLeft.Display_text != aRight.Display_text;
}

bool anySqlLineMarked(const SQLCommandLines &aLines)
{
    return std::any_of(aLines.begin(), aLines.end(),
                       [](const records::TSQLCommand_array &line) { return !line.vMode.isEmpty(); });
}

} // namespace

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
    const auto caption = std::find_if(aLines.begin(), aLines.end(),
                                      [&](const records::TSQLCommand_array &line) {
                                          return isSqlCaption(line, aCaption);
                                      });
    if (caption == aLines.end())
        return;
    const auto next = std::find_if(caption + 1, aLines.end(),
                                   [](const records::TSQLCommand_array &line) {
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
    padSqlGroup(aLeft, aRight, inputArgumentsCaption());
    padSqlGroup(aLeft, aRight, outputArgumentsCaption());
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
