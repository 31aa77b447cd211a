// Texts kept by number in the process's list of distinct texts: what a row's name and value read
// back, which texts compare equal, and numbers handed out from several threads at once.
#include "print_qt.h"
#include "records/pooled_text.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using records::PooledText;

namespace {

// A text no other test of the process holds.
QString pooledTextOfThisTest(int aNumber, const char *aWho)
{
    return QStringLiteral("pooled text test %1 %2").arg(QLatin1String(aWho)).arg(aNumber);
}

} // namespace

TEST(PooledTextTest, ReadsBackWhatWasSetAndComparesByText)
{
    const struct
    {
        const char *name;
        QString text;
    } cases[] = {
        { "empty", QString() },
        { "empty but not null", QStringLiteral("") },
        { "one character", QStringLiteral("Y") },
        { "spaces kept", QStringLiteral(" 5 ") },
        { "Hebrew", QStringLiteral("מספר תיק") },
        { "a rectangle", QStringLiteral("{1,2,3,4}") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PooledText set;
        set = c.text;
        const PooledText made(c.text);
        EXPECT_EQ(set.text(), c.text);
        EXPECT_EQ(set.isEmpty(), c.text.isEmpty());
        EXPECT_TRUE(set == made);
        EXPECT_TRUE(set == c.text);
        const QString read = set;
        EXPECT_EQ(read, c.text);
    }
    EXPECT_TRUE(PooledText() == PooledText(QString()));
    EXPECT_FALSE(PooledText(QStringLiteral("N")) == PooledText(QStringLiteral("n")));
    EXPECT_FALSE(PooledText(QStringLiteral("5")) == PooledText(QStringLiteral(" 5")));
    EXPECT_TRUE(PooledText(QStringLiteral("Picture")) == QLatin1String("Picture"));
    EXPECT_TRUE(PooledText(QStringLiteral("Picture")) != QLatin1String("Pictures"));
    EXPECT_TRUE(PooledText(QStringLiteral("Picture")) == QStringView(u"Picture"));
}

// The same QString set again after it changed, or characters that a QString only points at
// changed where they lie: the text set is the one they hold now, not one remembered by where
// its characters lay.
TEST(PooledTextTest, ATextChangedSinceItWasSetIsSetAsItIsNow)
{
    QString edited = pooledTextOfThisTest(1, "edited");
    const PooledText before(edited);
    edited[0] = QLatin1Char('P');
    const PooledText after(edited);
    EXPECT_EQ(before.text(), pooledTextOfThisTest(1, "edited"));
    EXPECT_EQ(after.text(), edited);
    EXPECT_FALSE(before == after);

    QChar characters[] = { QLatin1Char('q'), QLatin1Char('7') };
    const QString raw = QString::fromRawData(characters, 2);
    const PooledText first(raw);
    characters[0] = QLatin1Char('r');
    const PooledText second(raw);
    EXPECT_EQ(first.text(), QStringLiteral("q7"));
    EXPECT_EQ(second.text(), QStringLiteral("r7"));
}

// More distinct texts than one block of the list holds: each still reads back as it was set,
// however many came after it.
TEST(PooledTextTest, ManyDistinctTextsEachReadBackTheirOwn)
{
    constexpr int kTexts = 10000;
    std::vector<PooledText> kept;
    kept.reserve(kTexts);
    for (int i = 0; i < kTexts; ++i)
        kept.emplace_back(pooledTextOfThisTest(i, "many"));
    for (int i = 0; i < kTexts; ++i) {
        ASSERT_EQ(kept[std::size_t(i)].text(), pooledTextOfThisTest(i, "many")) << i;
        ASSERT_TRUE(kept[std::size_t(i)] == PooledText(pooledTextOfThisTest(i, "many"))) << i;
    }
}

// Threads that set the same texts at once agree on them, and each reads back its own.
TEST(PooledTextTest, TextsSetFromSeveralThreadsAgree)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 3000;
    std::vector<std::vector<PooledText>> byThread(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &byThread] {
            std::vector<PooledText> &mine = byThread[std::size_t(t)];
            mine.reserve(kTexts);
            // Every thread walks the same texts, from a different start.
            for (int i = 0; i < kTexts; ++i)
                mine.emplace_back(pooledTextOfThisTest((i + t * 700) % kTexts, "threads"));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kTexts; ++i) {
            const int number = (i + t * 700) % kTexts;
            const PooledText &text = byThread[std::size_t(t)][std::size_t(i)];
            ASSERT_EQ(text.text(), pooledTextOfThisTest(number, "threads"));
            ASSERT_TRUE(text == byThread[0][std::size_t(number)]);
        }
    }
}
