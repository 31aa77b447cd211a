#pragma once

#include <QLatin1String>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

namespace records {

namespace line_mark_detail {

// The text of one mark: at most seven ASCII characters.
struct MarkText
{
    char text[7] {};
    std::uint8_t length = 0;

    std::string_view view() const { return { text, length }; }
};

// Every mark text met by the process, each once, by its number. The merge writes five ("", "A",
// "C", "D", "CC"), numbered 0 to 4 from the start; any other is numbered at its first use. An
// entry is written once, before the count that makes it visible, and never changed.
inline constexpr std::size_t kMaxMarks = 256;
inline constexpr std::uint8_t kEmpty = 0;
inline constexpr std::uint8_t kA = 1;
inline constexpr std::uint8_t kC = 2;
inline constexpr std::uint8_t kD = 3;
inline constexpr std::uint8_t kCC = 4;
inline constexpr std::uint8_t kUsualMarks = 5;

struct MarkTable
{
    std::array<MarkText, kMaxMarks> texts { { MarkText {}, MarkText { { 'A' }, 1 },
                                              MarkText { { 'C' }, 1 }, MarkText { { 'D' }, 1 },
                                              MarkText { { 'C', 'C' }, 2 } } };
    std::atomic<std::size_t> count { kUsualMarks };
    std::mutex adding;
};

inline constinit MarkTable table {};

// The number of a mark text of at most seven ASCII characters, numbered now if it is new.
inline std::uint8_t numberOf(std::string_view aText)
{
    switch (aText.size()) {
    case 0:
        return kEmpty;
    case 1:
        if (aText[0] == 'A')
            return kA;
        if (aText[0] == 'C')
            return kC;
        if (aText[0] == 'D')
            return kD;
        break;
    case 2:
        if (aText[0] == 'C' && aText[1] == 'C')
            return kCC;
        break;
    default:
        break;
    }
    const auto find = [&](std::size_t aFrom, std::size_t aTo) -> std::size_t {
        for (std::size_t i = aFrom; i < aTo; ++i)
            if (table.texts[i].view() == aText)
                return i;
        return aTo;
    };
    const std::size_t known = table.count.load(std::memory_order_acquire);
    std::size_t at = find(kUsualMarks, known);
    if (at < known)
        return static_cast<std::uint8_t>(at);
    std::lock_guard guard(table.adding);
    const std::size_t now = table.count.load(std::memory_order_relaxed);
    at = find(known, now);
    if (at < now)
        return static_cast<std::uint8_t>(at);
    if (now == kMaxMarks)
        throw std::length_error("more distinct merge line marks than can be numbered");
    MarkText &entry = table.texts[now];
    std::memcpy(entry.text, aText.data(), aText.size());
    entry.length = static_cast<std::uint8_t>(aText.size());
    table.count.store(now + 1, std::memory_order_release);
    return static_cast<std::uint8_t>(now);
}

} // namespace line_mark_detail

// The mark a merge line carries: "A", "C", "D", "CC" or none. Held in one byte, the number of
// its text among the marks the process has met, instead of a QString's twenty-four: a large merge
// holds eight marks on each of millions of lines, and the merge uses only a handful of texts. It
// reads and compares as the text it holds (one text, one number); a mark longer than seven
// characters or outside ASCII is refused, never cut.
class LineMark
{
public:
    LineMark() = default;
    LineMark(const QString &aText) { assign(aText); }
    LineMark(QLatin1String aText) { assign(aText); }
    LineMark(const char *aText) { assign(std::string_view(aText ? aText : "")); }

    LineMark &operator=(const QString &aText)
    {
        assign(aText);
        return *this;
    }
    LineMark &operator=(QLatin1String aText)
    {
        assign(aText);
        return *this;
    }
    LineMark &operator=(const char *aText)
    {
        assign(std::string_view(aText ? aText : ""));
        return *this;
    }

    bool isEmpty() const { return m_number == line_mark_detail::kEmpty; }
    void clear() { m_number = line_mark_detail::kEmpty; }
    std::string_view view() const { return line_mark_detail::table.texts[m_number].view(); }
    std::string toStdString() const { return std::string(view()); }
    QString toString() const
    {
        // The marks the merge uses are made once; reading one makes no new string.
        static const QString kNone;
        static const QString kA = QStringLiteral("A");
        static const QString kC = QStringLiteral("C");
        static const QString kD = QStringLiteral("D");
        static const QString kCC = QStringLiteral("CC");
        switch (m_number) {
        case line_mark_detail::kEmpty:
            return kNone;
        case line_mark_detail::kA:
            return kA;
        case line_mark_detail::kC:
            return kC;
        case line_mark_detail::kD:
            return kD;
        case line_mark_detail::kCC:
            return kCC;
        default:
            break;
        }
        const std::string_view text = view();
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    operator QString() const { return toString(); }

    friend bool operator==(const LineMark &aOne, const LineMark &aOther)
    {
        return aOne.m_number == aOther.m_number;
    }
    friend bool operator==(const LineMark &aMark, const QString &aText)
    {
        const std::string_view text = aMark.view();
        if (qsizetype(text.size()) != aText.size())
            return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (aText.at(qsizetype(i)) != QLatin1Char(text[i]))
                return false;
        return true;
    }
    friend bool operator==(const LineMark &aMark, QLatin1String aText)
    {
        return aMark.view() == std::string_view(aText.data(), std::size_t(aText.size()));
    }
    friend bool operator==(const LineMark &aMark, const char *aText)
    {
        return aMark.view() == std::string_view(aText ? aText : "");
    }

private:
    static constexpr std::size_t kCapacity = 7;

    void assign(std::string_view aText)
    {
        if (aText.size() > kCapacity)
            throw std::length_error("a merge line mark longer than seven characters");
        m_number = line_mark_detail::numberOf(aText);
    }
    void assign(QLatin1String aText)
    {
        assign(std::string_view(aText.data(), std::size_t(aText.size())));
    }
    void assign(const QString &aText)
    {
        if (std::size_t(aText.size()) > kCapacity)
            throw std::length_error("a merge line mark longer than seven characters");
        char text[kCapacity];
        for (qsizetype i = 0; i < aText.size(); ++i) {
            const QChar c = aText.at(i);
            if (c.unicode() > 0x7f)
                throw std::invalid_argument("a merge line mark outside ASCII");
            text[i] = char(c.unicode());
        }
        assign(std::string_view(text, std::size_t(aText.size())));
    }

    std::uint8_t m_number = line_mark_detail::kEmpty;
};

static_assert(sizeof(LineMark) == 1);

} // namespace records
