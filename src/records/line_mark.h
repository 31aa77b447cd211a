#pragma once

#include <QLatin1String>
#include <QString>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace records {

// The mark a merge line carries: "A", "C", "D", "CC" or none. Held in eight bytes instead of a
// QString's twenty-four: a large merge holds eight marks on each of millions of lines. It reads
// and compares as the text it holds; a mark too long to hold is refused, never cut.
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

    bool isEmpty() const { return m_length == 0; }
    void clear() { m_length = 0; }
    std::string_view view() const { return { m_text, m_length }; }
    std::string toStdString() const { return std::string(view()); }
    QString toString() const
    {
        // The marks the merge uses are made once; reading one makes no new string.
        static const QString kNone;
        static const QString kA = QStringLiteral("A");
        static const QString kC = QStringLiteral("C");
        static const QString kD = QStringLiteral("D");
        static const QString kCC = QStringLiteral("CC");
        const std::string_view text = view();
        if (text.empty())
            return kNone;
        if (text == "A")
            return kA;
        if (text == "C")
            return kC;
        if (text == "D")
            return kD;
        if (text == "CC")
            return kCC;
        return QString::fromLatin1(m_text, m_length);
    }
    operator QString() const { return toString(); }

    friend bool operator==(const LineMark &aOne, const LineMark &aOther)
    {
        return aOne.view() == aOther.view();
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
        std::memcpy(m_text, aText.data(), aText.size());
        m_length = static_cast<std::uint8_t>(aText.size());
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

    char m_text[kCapacity] {};
    std::uint8_t m_length = 0;
};

} // namespace records
