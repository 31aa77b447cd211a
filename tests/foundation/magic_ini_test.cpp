/*
 * Checks the reading of Magic.ini at two levels: JoinContinuedLines on plain lists of lines, and
 * TMagicINI on files written to a temporary folder. Joined lines are sorted by section into raw
 * logical name lines or into database items split at commas, where the first field is the type and
 * the 21st the temporary data source. The reader takes its file in the constructor, so a test
 * writes the file first and then queries a const object.
 */
#include "foundation/magic_ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class MagicIni : public testing::Test
{
protected:
    // Writes the bytes unchanged, so a test decides on the line ends and on whether the last line
    // has one. The file is closed when f goes out of scope, before a reader opens the returned
    // path. The name is fixed, so a second call in one test would replace the first file.
    QString writeIni(const QByteArray &aBytes)
    {
        // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(dir.isValid());
        const QString path = dir.filePath("Magic.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }

    // Removes the folder and the files in it when the test object is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST(MagicIniContinuation, JoinsLinesEndingInPlus)
{
    // The final "+" is dropped and the next line follows with nothing between, so "A=1,+" and
    // "2,3" give "A=1,2,3". A line that is just "+" continues in turn, which is how three lines
    // become "A=x".
    const struct
    {
        QStringList lines;
        QStringList joined;
    } cases[] = {
        { { "A=1,+", "2,3", "B=4" }, { "A=1,2,3", "B=4" } },
        // A "+" followed by blanks continues too, but keeps the "+" and the blanks.
        { { "A=1,+  ", "2" }, { "A=1,+  2" } },
        { { "A=+", "+", "x" }, { "A=x" } },
        { { "", "A=1" }, { "", "A=1" } },
        { { "A=1+", "" }, { "A=1" } },
        // A last line that asks for a continuation keeps its text.
        { { "B=2", "A=1,+" }, { "B=2", "A=1," } },
        { { "A=1,+  " }, { "A=1,+  " } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMagicINI::JoinContinuedLines(c.lines), c.joined)
            << c.lines.join('|').toStdString();
}

TEST_F(MagicIni, ReadsLogicalNamesAndJsonDatabases)
{
    // MEMORY and f2 to f20 make exactly 20 fields, so whatever is joined on next starts field 21.
    QByteArray fields20 = "MEMORY";
    for (int i = 2; i <= 20; ++i)
        fields20 += ",f" + QByteArray::number(i);
    const QString path = writeIni("[MAGIC_ENV]\r\n"
                                  "Key=1\r\n"
                                  "[MAGIC_LOGICAL_NAMES]\r\n"
                                  "Data=C:\\data\\\r\n"
                                  "\r\n"
                                  ";comment\r\n"
                                  "[MAGIC_DATABASES]\r\n"
                                  "STORE = JSON,x\r\n"
                                  "Spaced=JSON ,x\r\n"
                                  "Temp="
                                  + fields20
                                  + ",+   \r\n"
                                    ",TEMPDS,more\r\n"
                                    "Short="
                                  + fields20
                                  + "\r\n"
                                    "NoEquals\r\n"
                                    "[magic_databases]\r\n"
                                    "Lower=JSON\r\n");
    const TMagicINI ini(path);
    ASSERT_TRUE(ini.Loaded());
    // The lines of the section are kept whole and unfiltered, the blank one and the comment
    // included.
    EXPECT_EQ(ini.LogicalNames(), QStringList({ "Data=C:\\data\\", "", ";comment" }));

    // STORE is found although blanks surround its equals sign in the file, but its case must
    // match.
    EXPECT_TRUE(ini.IsJSONDatabase("STORE"));
    EXPECT_FALSE(ini.IsJSONDatabase("store"));
    EXPECT_FALSE(ini.IsJSONDatabase("Spaced")) << "a blank before the comma is part of the type";
    EXPECT_FALSE(ini.IsJSONDatabase("Lower"))
        << "a section header in lower case is another section";

    const QList<TMagicDatabasesItem> &items = ini.Databases().Items;
    // STORE, Spaced, Temp, Short and the line without an equals sign. Temp's two lines in the file
    // count once.
    ASSERT_EQ(items.size(), 5);
    // The continuation keeps its "+" and blanks: "+   ,TEMPDS" makes the 21st field "+   ".
    EXPECT_EQ(items[2].Name, "Temp");
    EXPECT_EQ(items[2].DataSourceType, "MEMORY");
    EXPECT_EQ(items[2].TemporaryDataSource, "+   ");
    EXPECT_EQ(items[3].Name, "Short");
    EXPECT_EQ(items[3].TemporaryDataSource, "") << "20 fields have no 21st";
    // Without an equals sign the name is empty and the text is read as the fields.
    EXPECT_EQ(items[4].Name, "");
    EXPECT_EQ(items[4].DataSourceType, "NoEquals");
}

TEST_F(MagicIni, TwentyFirstFieldIsTheTemporaryDataSource)
{
    // JSON and 2 to 20 fill 20 fields. Here no blanks follow the "+", so it vanishes and TEMP_DS
    // becomes field 21.
    QByteArray line = "DB=JSON";
    for (int i = 2; i <= 20; ++i)
        line += "," + QByteArray::number(i);
    const QString path = writeIni("[MAGIC_DATABASES]\n" + line + ",+\nTEMP_DS,22\n");
    const TMagicINI ini(path);
    ASSERT_EQ(ini.Databases().Items.size(), 1);
    EXPECT_EQ(ini.Databases().Items[0].TemporaryDataSource, "TEMP_DS");
    EXPECT_TRUE(ini.IsJSONDatabase("DB"));
}

TEST_F(MagicIni, LastLineEndingInAContinuationIsKept)
{
    // The file ends right after the "+", with no line to join. The comma stays, and the first
    // field is still JSON.
    const QString path = writeIni("[MAGIC_DATABASES]\nA=MEMORY\nB=JSON,+");
    const TMagicINI ini(path);
    EXPECT_TRUE(ini.IsJSONDatabase("B"));
    EXPECT_EQ(ini.Content().last(), "B=JSON,");
}

TEST_F(MagicIni, MissingFileLeavesTheReaderEmpty)
{
    // A missing file is not an error for the caller: Loaded reports it, and the queries answer
    // with an empty list or false.
    const TMagicINI ini(dir.filePath("absent.ini"));
    EXPECT_FALSE(ini.Loaded());
    EXPECT_TRUE(ini.LogicalNames().isEmpty());
    EXPECT_FALSE(ini.IsJSONDatabase("DB"));
}
