/*
 * Checks small conversion helpers with tables of inputs and expected results: code letters to
 * display names, yes/no texts, list and line-break handling, and number limits. Nearly all are
 * plain functions of their arguments. The user-entry property ids are the exception: they are kept
 * in TPropertyClass between calls, so that test resets them before and after its work.
 */
#include "foundation/text_helpers.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(TextHelpers, IndexRangeValidity)
{
    // Both ends belong to the range, so 5..5 is valid and holds one index. A negative start is
    // refused even when the stop is fine, as in -1..4.
    const struct
    {
        int start, stop;
        bool valid;
    } cases[] = { { 0, 0, true },   { 3, 7, true },   { -1, -1, false }, { 3, 2, false },
                  { 0, -1, false }, { -1, 4, false }, { 5, 5, true } };
    for (const auto &c : cases)
        EXPECT_EQ(IsIndexRangeValid(c.start, c.stop), c.valid) << c.start << ".." << c.stop;
}

TEST(TextHelpers, KindNames)
{
    EXPECT_EQ(GetTaskKindName("P"), "Program");
    EXPECT_EQ(GetTaskKindName("T"), "SubTask");
    // Letters are matched with their case, and anything unknown, the empty text included, is
    // "None".
    EXPECT_EQ(GetTaskKindName("p"), "None");
    EXPECT_EQ(GetTaskKindName(""), "None");

    // The code is compared as a whole: "11" gives no name although it begins with "1". Unknown
    // codes give an empty text here, not "None".
    const struct
    {
        const char *code, *name;
    } entries[] = { { "1", "Menu" },        { "2", "Program" },   { "3", "Event" },
                    { "4", "OS Command" },  { "5", "Separator" }, { "6", "" },
                    { "7", "Window List" }, { "", "" },           { "11", "" } };
    for (const auto &e : entries)
        EXPECT_EQ(GetMenuEntryTypeName(e.code), QString(e.name)) << e.code;

    // The source decides the name only for type 3, and its case matters: "U" is "User" but "u"
    // gives nothing. Two types differ from the plain names above: "1" is "SubMenu" and "5" is
    // empty.
    const struct
    {
        const char *type, *source, *name;
    } sourced[] = { { "1", "", "SubMenu" }, { "2", "U", "Program" },
                    { "3", "U", "User" },   { "3", "I", "Internal" },
                    { "3", "S", "System" }, { "3", "u", "" },
                    { "3", "", "" },        { "4", "", "OS Command" },
                    { "5", "", "" },        { "7", "", "Window List" },
                    { "9", "U", "" } };
    for (const auto &s : sourced)
        EXPECT_EQ(GetMenuEntryTypeAndSourceName(s.type, s.source), QString(s.name))
            << s.type << "/" << s.source;
}

TEST(TextHelpers, YesNoTexts)
{
    for (const char *yes : { "Y", "y", "YES", "yes", "Yes" })
        EXPECT_TRUE(IsYes(yes)) << yes;
    // The whole text must match: parts such as "YE", longer words and a leading blank are refused.
    for (const char *no : { "", "N", "YE", "YESS", " Y", "1" })
        EXPECT_FALSE(IsYes(no)) << no;
    // Stricter than IsYes: neither the small letter nor the full word is accepted.
    EXPECT_TRUE(StrIsY("Y"));
    EXPECT_FALSE(StrIsY("y"));
    EXPECT_FALSE(StrIsY("YES"));
    EXPECT_EQ(BoolToYN(true), "Y");
    EXPECT_EQ(BoolToYN(false), "N");
    EXPECT_EQ(BoolTo10(true), "1");
    EXPECT_EQ(BoolTo10(false), "0");
    EXPECT_EQ(BoolToYesNo(true), "Yes");
    EXPECT_EQ(BoolToYesNo(false), "No");
    EXPECT_EQ(IntToStrBlankZero(0), "");
    EXPECT_EQ(IntToStrBlankZero(7), "7");
    EXPECT_EQ(IntToStrBlankZero(-3), "-3");
    EXPECT_EQ(GetLiteralKeyword(0), "EVENT");
    EXPECT_EQ(GetLiteralKeyword(1), "ERR");
}

TEST(TextHelpers, IntegerLists)
{
    // Without a duplicate, i and j must keep what the caller had in them, hence the unusual start
    // values -7 and -8. In 1, 2, 3, 2, 3 the first element has no partner, so the search goes on
    // to index 1 and finds its match at 3.
    const struct
    {
        QList<int> list;
        bool found;
        int i, j;
    } cases[] = {
        { { 5, 1, 7, 1, 5 }, true, 0, 4 }, // the first i wins over a closer pair further on
        { { 1, 2, 3, 2, 3 }, true, 1, 3 }, { { 4, 4 }, true, 0, 1 },
        { { 1, 2, 3 }, false, -7, -8 },    { {}, false, -7, -8 },
    };
    for (const auto &c : cases) {
        int i = -7;
        int j = -8;
        EXPECT_EQ(FindFirstDuplicatePair(c.list, i, j), c.found);
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(j, c.j);
    }
}

TEST(TextHelpers, SplitKeepsBlanksAndEmptyParts)
{
    // A text with n delimiters gives n + 1 parts, so "A," ends in an empty part and "," gives two.
    // The empty text is the exception, with no parts instead of one empty one.
    const struct
    {
        const char *text;
        QStringList parts;
    } cases[] = {
        { "A,B,C", { "A", "B", "C" } },
        { " A , B ", { " A ", " B " } },
        { "A,,C", { "A", "", "C" } },
        { "A,", { "A", "" } },
        { ",", { "", "" } },
        { "one part", { "one part" } },
        { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitDelimitedText(c.text, ','), c.parts) << c.text;
}

TEST(TextHelpers, FlattenLineBreaks)
{
    // One kind of break is replaced per text: CR LF pairs if there are any, otherwise line feeds.
    // A lone carriage return is never touched.
    const struct
    {
        const char *text, *flat;
    } cases[] = {
        { "a\r\nb", "a b" },
        { "a\r\nb\nc", "a b\nc" }, // lone line feeds stay when CR LF pairs
                                   // are present
        { "a\nb\nc", "a b c" },
        { "a\rb", "a\rb" },
        { "plain", "plain" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FlattenLineBreaks(c.text), QString(c.flat));
}

TEST(TextHelpers, SmallValues)
{
    // An empty text counts as a blank, character code 32.
    EXPECT_EQ(TPropertyClass::FirstCharOrBlank(""), 32);
    EXPECT_EQ(TPropertyClass::FirstCharOrBlank("Yes"), 'Y');
    // The full 16-bit character value comes back, not just its low byte.
    EXPECT_EQ(TPropertyClass::FirstCharOrBlank("\u3042"), 0x3042);
    EXPECT_EQ(TPropertyClass::NonNegative(-5), 0);
    EXPECT_EQ(TPropertyClass::NonNegative(0), 0);
    EXPECT_EQ(TPropertyClass::NonNegative(9), 9);
    // Values outside 0 to 255 become 0; they are neither cut to the nearest limit nor wrapped. The
    // -1 row shows this best, since wrapping would give 255.
    EXPECT_EQ(TPropertyClass::ByteValueOrZero(256), 0);
    EXPECT_EQ(TPropertyClass::ByteValueOrZero(255), 255);
    EXPECT_EQ(TPropertyClass::ByteValueOrZero(0), 0);
    EXPECT_EQ(TPropertyClass::ByteValueOrZero(-1), 0);
}

namespace {

// Stands in for the default property names' record: only the ids matter here.
struct FakeDefaults
{
    // The ids are all different and in no order, so the sorted result checked below cannot come
    // from the order of the fields.
    qint32 FormatID = 40, RangeID = 12, PictureID = 7, DefaultValueID = 3, DatabaseDefaultID = 90,
           DatabaseInformationID = 15, DBColumnNameID = 22, DBTypeID = 61, UserTypeID = 5,
           DisplayNameID = 33, DisplayListID = 34, TextID = 1, WallpaperID = 77;
    qint32 ColorID = 50; // not a user entry
};

} // namespace

TEST(TextHelpers, UserEntryPropertyIds)
{
    // The ids belong to the class and not to an object, so an earlier test could have left some
    // behind.
    TPropertyClass::Reset();
    EXPECT_FALSE(TPropertyClass::IsPropertyAUserEntry(40));

    TPropertyClass::Initialize(FakeDefaults());
    const QList<qint32> ids = TPropertyClass::UserEntryPropertyIDs();
    // Thirteen fields plus the two repeated ones make 15.
    EXPECT_EQ(ids.size(), 15); // default value and database default are listed twice
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (qint32 id : { 40, 12, 7, 3, 90, 15, 22, 61, 5, 33, 34, 1, 77 })
        EXPECT_TRUE(TPropertyClass::IsPropertyAUserEntry(id)) << id;
    // Id 50 is in the record but must not be taken over. The others probe the gaps: 2 lies between
    // the listed 1 and 3, 91 just above the largest, 0 and -1 below the smallest.
    for (qint32 id : { 50, 0, 2, 91, -1 })
        EXPECT_FALSE(TPropertyClass::IsPropertyAUserEntry(id)) << id;
    TPropertyClass::Reset();
}
