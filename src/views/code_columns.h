// The columns of the task sections that both programs show in side-by-side trees: the merge
// program's panes and the compare program's code view give them the same captions and widths,
// so that a task reads alike in either program.
#pragma once

#include "records/compare_records.h"

#include <QString>

#include <array>

namespace views {

struct CodeColumn
{
    // Untranslated; empty for a column without a caption.
    const char *caption;
    int width;
};

// The thirteen columns of a logic line and of a data-view line: column 0 the line's number, the
// others the line's own column texts. Their headers are not shown, so only the widths count.
inline constexpr int kLogicLineColumnCount = 13;
inline constexpr std::array<int, kLogicLineColumnCount> kLogicColumnWidths
    = { 40, 30, 120, 70, 200, 90, 150, 180, 80, 80, 80, 80, 80 };
inline constexpr std::array<int, kLogicLineColumnCount> kDataViewColumnWidths
    = { 40, 60, 80, 50, 120, 88, 80, 180, 80, 80, 80, 80, 80 };

// A task's sort list, its number column first.
inline constexpr std::array<CodeColumn, 5> kSortColumns = {
    { { "#", 40 }, { "Var", 50 }, { "Variable Name", 150 }, { "Size", 50 }, { "Direction", 80 } }
};

// A task's data sources, its number column first. Column kDataSourceXmlVarColumn names the
// variable an XML (from version 14 also a JSON) data source is bound to.
inline constexpr int kDataSourceXmlVarColumn = 7;
inline constexpr std::array<CodeColumn, 10> kDataSourceColumns
    = { { { "#", 40 },
          { "Data Source", 80 },
          { "Description", 150 },
          { "Access", 70 },
          { "Share", 70 },
          { "Open", 70 },
          { "Name", 100 },
          { "XML/JSON Var", 90 },
          { "Cache", 90 },
          { "Identify modified row", 100 } } };

// The text of column aColumn (0 to 12) of a logic or data-view line; empty outside that range.
QString LogicColumnText(const records::TLogicLineColumn &aColumns, int aColumn);

} // namespace views
