/*
 * Checks a set of small shared helpers: index bounds, opposite enumeration values, object names,
 * property codes, an XML element record and the loading log. Most give a result from their
 * arguments alone. The loading log keeps its lines, its stopwatch and a refresh callback between
 * calls, so its test resets it at both ends.
 */
#include "foundation/data_unit.h"

#include <QThread>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace foundation;
using namespace records;

namespace {

struct Line
{
    std::string Text;
};

} // namespace

TEST(DataUnit, IndexChecks)
{
    const std::vector<Line> none;
    const std::vector<Line> two(2);
    EXPECT_FALSE(IsIndexInArray(none, 0));
    EXPECT_TRUE(IsIndexInArray(two, 1));
    EXPECT_FALSE(IsIndexInArray(two, 2));
    // A negative index has to be refused just like one equal to the size.
    EXPECT_FALSE(IsIndexInArray(two, -1));
}

TEST(DataUnit, EnumerationHelpers)
{
    EXPECT_EQ(OppositeChangeSide(csLeft), csRight);
    EXPECT_EQ(OppositeChangeSide(csRight), csLeft);
    // Left and right swap, while both and none give none, so applying the function twice does not
    // bring csBoth back.
    EXPECT_EQ(OppositeChangeSide(csBoth), csNone);
    EXPECT_EQ(OppositeChangeSide(csNone), csNone);
    EXPECT_EQ(OppositeTakeLine(tlLeft), tlRight);
    EXPECT_EQ(OppositeTakeLine(tlRight), tlLeft);
    EXPECT_EQ(OppositeTakeLine(tlBase), tlNone);

    // Pins the number behind the enumerator, which may shift when others are inserted before it.
    EXPECT_EQ(int(sRelationshipFields), 40);

    EXPECT_EQ(GetObjectTypeName(obMenu), "Menuss");
    EXPECT_EQ(GetObjectTypeName(obDataSource), "Data Source");
    EXPECT_EQ(GetObjectTypeName(obProjProps), "ProjProps.xml");
    EXPECT_EQ(GetObjectTypeName(obNone), "");
    EXPECT_EQ(GetObjectTypeName(obProgramHeaders), "");
}

TEST(DataUnit, DimensionPropertyCodes)
{
    const struct
    {
        const char *name;
        int code;
    } cases[] = { { "Width", 1 },
                  { "Height", 2 },
                  { "X", 3 },
                  { "Y", 4 },
                  { "GridX", 5 },
                  { "GridY", 6 },
                  { "MinimumWidth", 7 },
                  { "MinimumHeight", 8 },
                  { "width", 0 },
                  { "Z", 0 },
                  { "", 0 } };
    for (const auto &c : cases) {
        EXPECT_EQ(GetDimensionPropertyCode(c.name), c.code) << c.name;
        // 99 is no valid code, so the check below proves that a failed lookup writes 0 instead of
        // leaving the variable as it was.
        std::uint8_t code = 99;
        EXPECT_EQ(TryGetDimensionPropertyCode(c.name, code), c.code != 0) << c.name;
        EXPECT_EQ(code, c.code);
    }
}

TEST(DataUnit, XMLElementRecord)
{
    const TXMLElement e
        = TXMLElement::New("Name", "Name", { "Header", "Name" }, true, dtRangeField);
    EXPECT_EQ(e.DataType, dtRangeField);
    EXPECT_EQ(e.ElementName, "Name");
    EXPECT_TRUE(e.IsAttribute);
    EXPECT_EQ(e.XMLPath, QStringList({ "Header", "Name" }));
}

TEST(DataUnit, LoadingLogStampsLinesAndRefreshesTheSplashScreen)
{
    ResetLoadingLog();
    QList<qsizetype> refreshed;
    AddLoadingLog("before");
    // Until the stopwatch is started the stamp is 0.
    EXPECT_EQ(GetLoadingLog(), QStringList({ "0: before" }));

    StartLoadingStopwatch();
    QThread::msleep(20);
    // The callback refers to a local list, so it must be gone before the test ends; the reset
    // below removes it.
    LoadingLogState().UpdateSplashScreen
        = [&refreshed](const QStringList &log) { refreshed.append(log.size()); };
    AddLoadingLog("Merge starting...");
    AddLoadingLog("second");
    ASSERT_EQ(GetLoadingLog().size(), 3);
    const QString line = GetLoadingLog().at(1);
    ASSERT_TRUE(line.endsWith(": Merge starting...")) << line.toStdString();
    // A sleep can last longer than asked, so the stamp has a lower bound only.
    EXPECT_GE(line.section(':', 0, 0).toInt(), 20);
    // The callback runs after the line is added and gets the whole log: 2 lines, then 3. "before"
    // came too early to be counted.
    EXPECT_EQ(refreshed, QList<qsizetype>({ 2, 3 }));

    ResetLoadingLog();
    EXPECT_TRUE(GetLoadingLog().isEmpty());
    EXPECT_FALSE(LoadingLogState().UpdateSplashScreen);
}
