#include "records/line_mark.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace line_mark_test {

using records::LineMark;

// Every mark the merge writes, and one it does not, read back and compare as their text.
TEST(LineMark, ReadsAndComparesAsTheTextItHolds)
{
    const QString marks[] = { QString(),
                              QStringLiteral("A"),
                              QStringLiteral("C"),
                              QStringLiteral("D"),
                              QStringLiteral("CC"),
                              QStringLiteral("M"),
                              QStringLiteral("1234567") };
    for (const QString &text : marks) {
        SCOPED_TRACE(text.toStdString());
        const LineMark mark(text);
        EXPECT_EQ(mark.toString(), text);
        EXPECT_EQ(QString(mark), text);
        EXPECT_EQ(mark.isEmpty(), text.isEmpty());
        EXPECT_TRUE(mark == text);
        EXPECT_TRUE(text == mark);
        EXPECT_TRUE(mark == QLatin1String(text.toLatin1()));
        EXPECT_TRUE(mark == text.toLatin1().constData());
        for (const QString &other : marks) {
            if (other == text)
                continue;
            // "C" against "CC", the empty mark against "A": no prefix passes for the whole.
            EXPECT_FALSE(mark == other) << other.toStdString();
            EXPECT_FALSE(mark == LineMark(other)) << other.toStdString();
            EXPECT_TRUE(mark != other) << other.toStdString();
        }
    }
    LineMark cleared(QStringLiteral("CC"));
    cleared.clear();
    EXPECT_TRUE(cleared.isEmpty());
    EXPECT_EQ(cleared, QString());
}

// A mark that cannot be held whole is refused, never cut: the line keeps the mark it had.
TEST(LineMark, RefusesWhatItCannotHoldWhole)
{
    LineMark mark(QStringLiteral("C"));
    EXPECT_THROW(mark = QStringLiteral("12345678"), std::length_error);
    EXPECT_THROW(mark = QLatin1String("12345678"), std::length_error);
    EXPECT_THROW(mark = QString(QChar(0x00e9)), std::invalid_argument);
    EXPECT_EQ(mark, QStringLiteral("C"));
}

// A mark is the number of its text: texts the merge does not write, met first on several threads
// at once, must still get one number each, or two marks of one text would differ.
TEST(LineMark, TextsMetOnSeveralThreadsAtOnceAreNumberedOnce)
{
    constexpr int kThreads = 8;
    constexpr int kTexts = 12;
    const auto textOf = [](int aIndex) { return QStringLiteral("T%1x").arg(aIndex); };
    std::vector<std::vector<LineMark>> marks(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread meets the texts in another order.
            for (int i = 0; i < kTexts; ++i)
                marks[std::size_t(t)].emplace_back(textOf((i * (t + 1) + t) % kTexts));
        });
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kTexts; ++i) {
            const LineMark &mark = marks[std::size_t(t)][std::size_t(i)];
            const QString text = textOf((i * (t + 1) + t) % kTexts);
            EXPECT_EQ(mark.toString(), text);
            EXPECT_TRUE(mark == LineMark(text)) << text.toStdString();
            EXPECT_FALSE(mark == LineMark(textOf((i * (t + 1) + t + 1) % kTexts)));
        }
    }
}

// The marks are numbered in a byte: texts fit until 256 are numbered, the next is refused and a
// mark assigned it keeps what it had. Run in a child process, as it fills the process's numbers for
// good.
TEST(LineMarkDeathTest, MoreTextsThanCanBeNumberedAreRefused)
{
    EXPECT_EXIT(
        {
            const std::size_t before = records::line_mark_detail::table.count.load();
            std::size_t numbered = 0;
            bool refused = false;
            LineMark mark(QStringLiteral("CC"));
            for (int i = 0; i < 300 && !refused; ++i) {
                try {
                    mark = QStringLiteral("N%1").arg(i);
                    ++numbered;
                } catch (const std::length_error &) {
                    refused = true;
                }
            }
            const bool kept = mark == QStringLiteral("N%1").arg(numbered - 1);
            // The texts numbered before still read back whole.
            const bool firstIntact = LineMark(QStringLiteral("N0")).toString() == "N0";
            std::exit(refused && numbered == records::line_mark_detail::kMaxMarks - before && kept
                              && firstIntact
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace line_mark_test
