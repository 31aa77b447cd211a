// The logic-line column texts both programs' trees read by column number.
#include "views/code_columns.h"

#include <gtest/gtest.h>

namespace {

TEST(CodeColumnsTest, LogicColumnTextReadsTheThirteenColumnsAndNothingBeyond)
{
    records::TLogicLineColumn line;
    line.Column1 = QStringLiteral("12");
    line.Column2 = QStringLiteral("Update");
    line.Column12 = QStringLiteral("twelve");
    line.Column13 = QStringLiteral("last");
    // Column numbers start at 0 while the fields start at 1, so column 11 reads Column12. Column3
    // is never set, so 2 gives an empty text; -1 and 13 lie just outside the range.
    const struct
    {
        int column;
        const char *text;
    } cases[] = {
        { -1, "" },       { 0, "12" },    { 1, "Update" }, { 2, "" },
        { 11, "twelve" }, { 12, "last" }, { 13, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(views::LogicColumnText(line, c.column), QString::fromLatin1(c.text)) << c.column;
}

} // namespace
