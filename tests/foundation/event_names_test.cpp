/*
 * Checks the three tables that pair event numbers with names, all held in the shared vocabulary
 * state. The Init functions fill the tables, and the Get…Name lookups search them, building a
 * table first when it is still empty. One test counts the rows and looks for repeated numbers. The
 * lookup tests probe chosen numbers at the edges of runs and gaps, where a shift by one would
 * show. The tests that touch the tables use a fixture on which the last of them relies to find the
 * tables empty.
 */
#include "foundation/event_names.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class EventNames : public FreshStateTest
{
};

// One expected lookup result. An empty Name stands for a number without a row; it matches whether
// the lookup returns a null or an empty QString, because QString compares the two as equal.
struct NumberedName
{
    qint32 Number;
    const char *Name; // empty: no row
};

// Collects one numeric column through a pointer to member, so the same helper serves three row
// types whose number fields have different names. The set drops duplicates: rows numbered 5, 5 and
// 6 would give a size of 2, not 3.
template<typename Row, typename Field> QSet<qint32> numbersOf(const QList<Row> &aRows, Field aField)
{
    QSet<qint32> numbers;
    for (const Row &row : aRows)
        numbers.insert(row.*aField);
    return numbers;
}

TEST_F(EventNames, TablesHaveTheirRowCountsAndUniqueNumbers)
{
    InitMagicInternalEvents();
    InitMagicSystemEvents();
    InitMagicErrorEvents();
    const VocabularyState &v = Vocabulary();
    EXPECT_EQ(v.MagicInternalEvents.size(), 388);
    EXPECT_EQ(v.MagicSystemEvents.size(), 358);
    EXPECT_EQ(v.MagicErrorEvents.size(), 9);
    // A set as large as its table means that no number repeats. Names in this table may repeat, as
    // 23 and 449 both give "Open Application", so uniqueness is checked on the numbers here.
    EXPECT_EQ(numbersOf(v.MagicInternalEvents, &TMagicInternalEvent::EventAction).size(), 388);
    EXPECT_EQ(numbersOf(v.MagicSystemEvents, &TMagicSystemEvent::EventKey).size(), 358);
    EXPECT_EQ(numbersOf(v.MagicErrorEvents, &TMagicErrorEvent::ErrorTrigger).size(), 9);

    // A second call keeps the table as it is.
    InitMagicSystemEvents();
    EXPECT_EQ(v.MagicSystemEvents.size(), 358);

    // System event names are unique too: a slip in a generated run would repeat one.
    QSet<QString> names;
    for (const TMagicSystemEvent &row : v.MagicSystemEvents)
        names.insert(row.EventName);
    EXPECT_EQ(names.size(), 358);
}

TEST_F(EventNames, InternalEventLookups)
{
    // The pairs 23/449 and 24/450 share their names, while 376 and 495 differ only in the case of
    // one letter, so the spelling must be kept exactly. Numbers such as 2, 12 and 648 have no row
    // and give an empty name.
    const NumberedName cases[] = {
        { 3, "OLE2" },
        { 12, "" },
        { 0, "" },
        { 2, "" },
        { 23, "Open Application" },
        { 449, "Open Application" },
        { 24, "Close Application" },
        { 450, "Close Application" },
        { 100, "Create Subask" },
        { 313, "Mark\\Unmark" },
        { 437, "Prev. Header Line" },
        { 495, "Add to watch" },
        { 376, "Add to Watch" },
        { 647, "Context Remove" },
        { 648, "" },
    };
    // The number is streamed into the failure message because all the cases fail on the same
    // source line.
    for (const NumberedName &c : cases)
        EXPECT_EQ(GetInternalEventName(c.Number), QString::fromLatin1(c.Name)) << c.Number;
}

// Within a run the number is the first code plus an offset: Alt+A is 34, so Alt+W is 34 + 22 = 56.
// The exceptions break that sum. Alt+Y (57) comes before Alt+X (58), and Shift+Y and Shift+X are
// swapped likewise at 261 and 262. The Alt+Ctrl letters skip Q, so R takes 306 and Z ends at 290 +
// 24 = 314. Alt+Shift+F1 is 365, but the run stops at F11 (375), leaving 376 empty.
TEST_F(EventNames, SystemEventRunsAndTheirExceptions)
{
    // The first and last code of every run, the exceptions inside runs and the gaps between them.
    const NumberedName cases[] = {
        { 7, "" },
        { 8, "Ctrl+A" },
        { 33, "Ctrl+Z" },
        { 34, "Alt+A" },
        { 56, "Alt+W" },
        { 57, "Alt+Y" },
        { 58, "Alt+X" },
        { 59, "Alt+Z" },
        { 60, "Ctrl+0" },
        { 69, "Ctrl+9" },
        { 70, "Alt+0" },
        { 79, "Alt+9" },
        { 80, "F1" },
        { 89, "F10" },
        { 90, "Shift+F1" },
        { 109, "Ctrl+F10" },
        { 119, "Alt+F10" },
        { 120, "Home" },
        { 125, "Rght" },
        { 129, "Esc" },
        { 130, "Shift+Home" },
        { 145, "Ctrl+Rght" },
        { 159, "Alt+Esc" },
        { 160, "Del" },
        { 165, "Ctrl+Space" },
        { 167, "Help" },
        { 168, "" },
        { 179, "" },
        { 180, "Shift+Ins" },
        { 186, "Ctrl+Shift+Tab" },
        { 187, "" },
        { 188, "F11" },
        { 197, "Ctrl+Minus" },
        { 198, "Shift+0" },
        { 217, "Ctrl+Shift+9" },
        { 218, "Alt+Ctrl+0" },
        { 237, "Alt+Shift+9" },
        { 238, "Shift+A" },
        { 260, "Shift+W" },
        { 261, "Shift+Y" },
        { 262, "Shift+X" },
        { 263, "Shift+Z" },
        { 264, "Ctrl+Shift+A" },
        { 287, "Ctrl+Shift+X" },
        { 289, "Ctrl+Shift+Z" },
        { 290, "Alt+Ctrl+A" },
        { 305, "Alt+Ctrl+P" },
        { 306, "Alt+Ctrl+R" },
        { 314, "Alt+Ctrl+Z" },
        { 315, "Alt+Shift+A" },
        { 340, "Alt+Shift+Z" },
        { 341, "Ctrl+Shift+F1" },
        { 352, "Ctrl+Shift+F12" },
        { 353, "Alt+Ctrl+F1" },
        { 364, "Alt+Ctrl+F12" },
        { 365, "Alt+Shift+F1" },
        { 375, "Alt+Shift+F11" },
        { 376, "" },
        { 377, "" },
        { 378, "Alt+Enter" },
        { 380, "Ctrl+Shift+Space" },
        { 381, "" },
    };
    for (const NumberedName &c : cases)
        EXPECT_EQ(GetSystemEventName(c.Number), QString::fromLatin1(c.Name)) << c.Number;

    // No Alt+Ctrl+Q anywhere.
    InitMagicSystemEvents();
    // The table is built just before this loop, since looping over an empty one would pass without
    // checking a single name.
    for (const TMagicSystemEvent &row : Vocabulary().MagicSystemEvents)
        EXPECT_NE(row.EventName, QStringLiteral("Alt+Ctrl+Q"));
}

TEST_F(EventNames, ErrorEventLookups)
{
    // The nine rows are numbered 0 to 8, so 9 and -1 are the nearest numbers outside them, and
    // both must give an empty name. Zero is a real row here, unlike in the internal events.
    const NumberedName cases[] = {
        { 0, "Any Error" },
        { 2, "Duplicate index" },
        { 7, "Insert/Update/Delete failure" },
        { 8, "Unmapped errors" },
        { 9, "" },
        { -1, "" },
    };
    for (const NumberedName &c : cases)
        EXPECT_EQ(GetErrorEventName(c.Number), QString::fromLatin1(c.Name)) << c.Number;
}

TEST_F(EventNames, LookupBeforeBuildingBuildsTheTable)
{
    // The table must be empty before the lookup, or the size check after it would not prove that
    // the lookup did the building. ASSERT stops the test in that case.
    ASSERT_TRUE(Vocabulary().MagicInternalEvents.isEmpty());
    EXPECT_EQ(GetInternalEventName(647), QStringLiteral("Context Remove"));
    EXPECT_EQ(Vocabulary().MagicInternalEvents.size(), 388);

    ASSERT_TRUE(Vocabulary().MagicSystemEvents.isEmpty());
    // A number without a row must build the table too: the result is empty, yet all 358 rows are
    // there afterwards.
    EXPECT_EQ(GetSystemEventName(376), QString());
    EXPECT_EQ(Vocabulary().MagicSystemEvents.size(), 358);

    ASSERT_TRUE(Vocabulary().MagicErrorEvents.isEmpty());
    EXPECT_EQ(GetErrorEventName(1), QStringLiteral("Locked Row"));
    EXPECT_EQ(Vocabulary().MagicErrorEvents.size(), 9);
}

// The internal event takes its number first, while the system and error events take the name
// first. Rows written by copying from one table to another need their arguments swapped.
TEST(EventRecords, ConstructorsTakeTheirArgumentsInTheirOwnOrder)
{
    const TMagicInternalEvent i = TMagicInternalEvent::New(5, QStringLiteral("Mark Next Char"));
    EXPECT_EQ(i.EventAction, 5);
    EXPECT_EQ(i.EventName, QStringLiteral("Mark Next Char"));
    const TMagicSystemEvent s = TMagicSystemEvent::New(QStringLiteral("F1"), 80);
    EXPECT_EQ(s.EventKey, 80);
    EXPECT_EQ(s.EventName, QStringLiteral("F1"));
    const TMagicErrorEvent e = TMagicErrorEvent::New(QStringLiteral("Locked Row"), 1);
    EXPECT_EQ(e.ErrorTrigger, 1);
    EXPECT_EQ(e.ErrorName, QStringLiteral("Locked Row"));
}

} // namespace
