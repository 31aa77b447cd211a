#include "records/line_mark.h"

#include <gtest/gtest.h>

#include <stdexcept>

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

} // namespace line_mark_test
