#include "model/source_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace model {

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

SourceTextCheck refused(SourceTextFault aFault, const QString &aDetail)
{
    SourceTextCheck check;
    check.fault = aFault;
    check.detail = aDetail;
    return check;
}

// Where the XML declaration's encoding value stands in the text: its offset and length; a
// length of -1 when the text declares no encoding.
std::pair<qsizetype, qsizetype> encodingValueSpan(QByteArrayView aText)
{
    qsizetype at = aText.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
    // Some exports put blanks before the declaration; it is read all the same.
    while (at < aText.size() && isBlank(aText[at]))
        ++at;
    const QByteArrayView text = aText.sliced(at);
    if (!text.startsWith("<?xml") || text.size() < 6 || !isBlank(text[5]))
        return { 0, -1 };
    const qsizetype end = text.indexOf("?>");
    if (end < 0)
        return { 0, -1 };
    const QByteArrayView declaration = text.first(end);
    qsizetype i = declaration.indexOf("encoding");
    if (i < 0 || !isBlank(declaration[i - 1]))
        return { 0, -1 };
    i += 8;
    while (i < declaration.size() && isBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || declaration[i] != '=')
        return { 0, -1 };
    ++i;
    while (i < declaration.size() && isBlank(declaration[i]))
        ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return { 0, -1 };
    const char quote = declaration[i++];
    const qsizetype close = declaration.indexOf(quote, i);
    if (close < 0)
        return { 0, -1 };
    return { at + i, close - i };
}

bool namesUtf8(QByteArrayView aName)
{
    return aName.compare("UTF-8", Qt::CaseInsensitive) == 0
        || aName.compare("UTF8", Qt::CaseInsensitive) == 0;
}

// Encodings whose characters are not single bytes that leave ASCII as it is: a declaration that
// could be read as ASCII says the file is not written in them.
bool namesWideEncoding(QByteArrayView aName)
{
    for (const char *prefix : { "UTF-16", "UTF16", "UTF-32", "UTF32", "UCS-2", "UCS2", "UCS-4",
                                "UCS4", "UTF-7", "UTF7" }) {
        if (aName.size() >= qsizetype(std::strlen(prefix))
            && aName.first(qsizetype(std::strlen(prefix))).compare(prefix, Qt::CaseInsensitive)
                == 0)
            return true;
    }
    return false;
}

// Sources are scanned byte by byte several times before they are parsed; nearly every block of
// them is plain ASCII without control characters. A block is tested whole, without a branch
// per byte, and only one that holds a byte of interest is walked.
constexpr qsizetype kScanBlock = 64;

bool blockHasNonAscii(const unsigned char *aBlock)
{
#if defined(__SSE2__)
    const auto load = [&](qsizetype k) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(aBlock + k));
    };
    const __m128i any
        = _mm_or_si128(_mm_or_si128(load(0), load(16)), _mm_or_si128(load(32), load(48)));
    return _mm_movemask_epi8(any) != 0;
#else
    unsigned char any = 0;
    for (qsizetype k = 0; k < kScanBlock; ++k)
        any |= aBlock[k];
    return (any & 0x80) != 0;
#endif
}

// Control characters other than tab, line feed and carriage return.
bool isForbiddenControl(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The first byte of U+FFFE and U+FFFF in UTF-8 (and of the other characters from U+F000 on).
constexpr unsigned char kNonCharacterLead = 0xEF;

// A block with a control character XML forbids, or a byte that may start U+FFFE or U+FFFF.
bool blockHasForbiddenControl(const unsigned char *aBlock)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time: below 0x20 and none of tab, line feed and carriage return.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lead = _mm_set1_epi8(static_cast<char>(kNonCharacterLead));
    __m128i bad = _mm_setzero_si128();
    for (qsizetype k = 0; k < kScanBlock; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aBlock + k));
        const __m128i below
            = _mm_andnot_si128(_mm_cmpeq_epi8(_mm_max_epu8(x, space), x), _mm_set1_epi8(-1));
        const __m128i allowed
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, tab), _mm_cmpeq_epi8(x, lineFeed)),
                           _mm_cmpeq_epi8(x, carriageReturn));
        bad = _mm_or_si128(bad, _mm_andnot_si128(allowed, below));
        bad = _mm_or_si128(bad, _mm_cmpeq_epi8(x, lead));
    }
    return _mm_movemask_epi8(bad) != 0;
#else
    unsigned char any = 0;
    for (qsizetype k = 0; k < kScanBlock; ++k)
        any |= static_cast<unsigned char>(isForbiddenControl(aBlock[k])
                                          || aBlock[k] == kNonCharacterLead);
    return any != 0;
#endif
}

// The offset of the first byte that does not start or continue a UTF-8 character (overlong
// forms, surrogates and values past U+10FFFF included); -1 when the text is valid UTF-8.
qsizetype firstInvalidUtf8(QByteArrayView aText)
{
    const auto *p = reinterpret_cast<const unsigned char *>(aText.data());
    const qsizetype n = aText.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            while (i + kScanBlock <= n && !blockHasNonAscii(p + i))
                i += kScanBlock;
            continue;
        }
        int length;
        char32_t value;
        char32_t least;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            value = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            value = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            value = c & 0x07;
            least = 0x10000;
        } else {
            return i;
        }
        if (i + length > n)
            return i;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

QString byteText(QByteArrayView aText, qsizetype aAt)
{
    return QStringLiteral("0x")
        + QString::number(unsigned(static_cast<unsigned char>(aText[aAt])), 16)
              .rightJustified(2, QLatin1Char('0'))
              .toUpper();
}

// The characters XML 1.0 allows.
bool isXmlChar(char32_t aValue)
{
    return aValue == 0x9 || aValue == 0xA || aValue == 0xD || (aValue >= 0x20 && aValue <= 0xD7FF)
        || (aValue >= 0xE000 && aValue <= 0xFFFD) || (aValue >= 0x10000 && aValue <= 0x10FFFF);
}

// The characters that may start an XML name, and those that may follow in one.
bool isNameStartChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF)
        || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF)
        || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c)
{
    return isNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || c == 0x203F || c == 0x2040;
}

// The offset in aName of the first character an XML name may not hold there, and the
// character; -1 when the name is one. The text is valid UTF-8 by now.
std::pair<qsizetype, char32_t> badNameCharacter(QByteArrayView aName)
{
    const auto *p = reinterpret_cast<const unsigned char *>(aName.data());
    const qsizetype n = aName.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype at = i;
        char32_t c = p[i++];
        if (c >= 0x80) {
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= more == 3 ? 0x07 : more == 2 ? 0x0F : 0x1F;
            for (int k = 0; k < more && i < n; ++k)
                c = (c << 6) | (p[i++] & 0x3F);
        }
        if (at == 0 ? !isNameStartChar(c) : !isNameChar(c))
            return { at, c };
    }
    return { -1, 0 };
}

QString codePoint(char32_t aValue)
{
    return QStringLiteral("U+")
        + QString::number(unsigned(aValue), 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

// Looked up for every byte of every name and every blank run of the file: whether it ends a
// name, whether it is one of the plain ASCII name characters (letters, digits, "_"), which need
// no decoding, and whether it is a blank.
enum NameByte : unsigned char {
    kNameEnd = 1,
    kPlainNameStart = 2, // a letter or "_"
    kPlainName = 4, // a letter, a digit or "_"
    kBlankByte = 8,
};

struct NameByteTable
{
    unsigned char classes[256] = {};
    constexpr NameByteTable()
    {
        for (const unsigned char c : { ' ', '\t', '\r', '\n', '>', '/', '<', '=' })
            classes[c] = kNameEnd;
        for (const unsigned char c : { ' ', '\t', '\r', '\n' })
            classes[c] |= kBlankByte;
        for (int c = 'a'; c <= 'z'; ++c)
            classes[c] = kPlainNameStart | kPlainName;
        for (int c = 'A'; c <= 'Z'; ++c)
            classes[c] = kPlainNameStart | kPlainName;
        classes[static_cast<unsigned char>('_')] = kPlainNameStart | kPlainName;
        for (int c = '0'; c <= '9'; ++c)
            classes[c] = kPlainName;
    }
};
constexpr NameByteTable kNameBytes;

unsigned char nameByteClass(char c)
{
    return kNameBytes.classes[static_cast<unsigned char>(c)];
}

// The offset of the last byte in aText whose class has (aHas) or lacks (!aHas) aClass; -1 when
// there is none. A walk that starts at or before it and stops at such a byte cannot run past
// the text's end, so it needs no test of the end at every byte.
qsizetype lastByteWhere(QByteArrayView aText, unsigned char aClass, bool aHas)
{
    qsizetype i = aText.size() - 1;
    while (i >= 0 && ((nameByteClass(aText[i]) & aClass) != 0) != aHas)
        --i;
    return i;
}

// The first offset from aFrom on, before aEnd, that is not a plain name byte (an ASCII letter,
// digit or "_"), when it is within sixteen bytes; otherwise an offset before it from which the
// walk goes on a byte at a time. Names are most of the bytes of the tags.
qsizetype plainRunEnd(const char *aText, qsizetype aFrom, qsizetype aEnd)
{
#if defined(__SSE2__)
    if (aFrom + 16 <= aEnd) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aText + aFrom));
        // Signed comparisons: bytes past ASCII are negative and fall in no range.
        const __m128i lower = _mm_or_si128(x, _mm_set1_epi8(0x20));
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                             _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8('0' - 1)),
                                            _mm_cmplt_epi8(x, _mm_set1_epi8('9' + 1)));
        const __m128i plain
            = _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
        const unsigned notPlain = ~static_cast<unsigned>(_mm_movemask_epi8(plain));
        // Bit 16 on, so that a run of sixteen plain bytes gives 16.
        return aFrom + __builtin_ctz(notPlain | 0x10000u);
    }
#else
    (void)aText;
    (void)aEnd;
#endif
    return aFrom;
}

// The first offset from aFrom on, before aEnd, whose byte is one of the three given; aEnd when
// there is none. Text and values between tags are most of a source's bytes.
qsizetype findFirstOf3(const char *aText, qsizetype aFrom, qsizetype aEnd, char a, char b, char c)
{
    qsizetype i = aFrom;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    for (; i + 16 <= aEnd; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(aText + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)), _mm_cmpeq_epi8(x, vc)));
        if (found != 0)
            return i + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    while (i < aEnd && aText[i] != a && aText[i] != b && aText[i] != c)
        ++i;
    return i;
}

// What follows "<?xml" in a declaration, up to "?>": version, then encoding and standalone
// when given, in this order, each with a value of its form and blanks before it. Read by hand:
// a regular expression for it was compiled in every process, which cost a comparison of two
// small files more than the rest of their check.
bool isDeclarationBody(QByteArrayView aBody)
{
    qsizetype i = 0;
    const qsizetype n = aBody.size();
    const auto blanks = [&] {
        const qsizetype from = i;
        while (i < n && isBlank(aBody[i]))
            ++i;
        return i - from;
    };
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // name S* = S* and a quoted value whose text aValue accepts.
    const auto pseudoAttribute = [&](QByteArrayView aName, auto &&aValue) {
        if (!aBody.sliced(i).startsWith(aName))
            return false;
        i += aName.size();
        blanks();
        if (i >= n || aBody[i] != '=')
            return false;
        ++i;
        blanks();
        if (i >= n || (aBody[i] != '"' && aBody[i] != '\''))
            return false;
        const char quote = aBody[i++];
        const qsizetype close = aBody.indexOf(quote, i);
        if (close < 0 || !aValue(aBody.sliced(i, close - i)))
            return false;
        i = close + 1;
        return true;
    };
    const auto version = [&](QByteArrayView aValue) {
        return aValue.size() > 2 && aValue.startsWith("1.")
            && std::all_of(aValue.begin() + 2, aValue.end(), isDigit);
    };
    const auto encoding = [&](QByteArrayView aValue) {
        return !aValue.isEmpty() && isLetter(aValue.front())
            && std::all_of(aValue.begin() + 1, aValue.end(), [&](char c) {
                   return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-';
               });
    };
    const auto standalone = [](QByteArrayView aValue) { return aValue == "yes" || aValue == "no"; };

    if (blanks() == 0 || !pseudoAttribute("version", version))
        return false;
    qsizetype beforeBlanks = i;
    if (blanks() > 0 && aBody.sliced(i).startsWith("encoding")) {
        if (!pseudoAttribute("encoding", encoding))
            return false;
        beforeBlanks = i;
    } else {
        i = beforeBlanks;
    }
    if (blanks() > 0 && aBody.sliced(i).startsWith("standalone")) {
        if (!pseudoAttribute("standalone", standalone))
            return false;
    } else {
        i = beforeBlanks;
    }
    blanks();
    return i == n;
}

// The walk of CheckWellFormedText; each fault ends it through fail().
class WellFormedness
{
public:
    explicit WellFormedness(QByteArrayView aText)
        : m_text(aText)
        , m_p(aText.data())
        , m_n(aText.size())
        , m_nameStop(lastByteWhere(aText, kNameEnd, true))
        , m_blankStop(lastByteWhere(aText, kBlankByte, false))
    { }

    SourceTextCheck run()
    {
        if (!checkCharacters())
            return m_result;
        qsizetype i = m_text.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0;
        while (i < m_n && isBlank(m_p[i]))
            ++i;
        if (isXmlDeclaration(i)) {
            i = xmlDeclaration(i);
            if (!m_result.ok())
                return m_result;
        }
        while (i < m_n && m_result.ok()) {
            const char c = m_p[i];
            if (c == '<') {
                i = markup(i);
            } else if (c == '&') {
                if (m_open.empty())
                    return fail(i, outsideRoot(QStringLiteral("A reference")));
                i = reference(i);
            } else if (m_open.empty() && !isBlank(c)) {
                return fail(i, outsideRoot(QStringLiteral("Text")));
            } else if (c == ']' && startsWith(i, "]]>")) {
                return fail(i, QStringLiteral("\"]]>\" in text"));
            } else {
                ++i;
                // Text inside the root element: only markup, references and "]]>" matter.
                if (!m_open.empty())
                    i = findFirstOf3(m_p, i, m_n, '<', '&', ']');
            }
        }
        if (!m_result.ok())
            return m_result;
        if (!m_open.empty()) {
            return refused(SourceTextFault::Malformed,
                           QStringLiteral("The file ends at %1, before element \"%2\" is closed.")
                               .arg(TextPosition(m_text, m_n), QString::fromUtf8(m_open.back())));
        }
        if (!m_rootSeen)
            return refused(SourceTextFault::Malformed,
                           QStringLiteral("The file holds no element."));
        m_result.deepestElement = m_deepest;
        return m_result;
    }

private:
    SourceTextCheck fail(qsizetype aAt, const QString &aWhat)
    {
        m_result = refused(SourceTextFault::Malformed,
                           aWhat + QStringLiteral(" at ") + TextPosition(m_text, aAt)
                               + QLatin1Char('.'));
        return m_result;
    }

    QString outsideRoot(const QString &aWhat) const
    {
        return aWhat
            + (m_rootSeen ? QStringLiteral(" after the root element")
                          : QStringLiteral(" before the root element"));
    }

    // Asked at every "<" of the file: compared in place, the length known where it is inlined.
    bool startsWith(qsizetype aAt, const char *aText) const
    {
        const std::size_t length = std::strlen(aText);
        return qsizetype(length) <= m_n - aAt && std::memcmp(m_p + aAt, aText, length) == 0;
    }

    // Control characters other than tab, line feed and carriage return, and U+FFFE and U+FFFF,
    // are not XML at all, wherever they stand.
    bool checkCharacters()
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_p);
        qsizetype i = 0;
        while (i < m_n) {
            if (i + kScanBlock <= m_n && !blockHasForbiddenControl(p + i)) {
                i += kScanBlock;
                continue;
            }
            // A block of interest, a byte at a time; a character may run past its end.
            for (const qsizetype end = std::min(m_n, i + kScanBlock); i < end; ++i) {
                const auto c = p[i];
                if (isForbiddenControl(c)) {
                    fail(i,
                         QStringLiteral("Control character %1, which XML does not allow,")
                             .arg(codePoint(c)));
                    return false;
                }
                if (c == kNonCharacterLead && i + 2 < m_n && p[i + 1] == 0xBF
                    && (p[i + 2] == 0xBE || p[i + 2] == 0xBF)) {
                    fail(i,
                         QStringLiteral("Character %1, which XML does not allow,")
                             .arg(codePoint(p[i + 2] == 0xBE ? 0xFFFE : 0xFFFF)));
                    return false;
                }
            }
        }
        return true;
    }

    // Fails at the first character aName may not hold as an XML name. aPlain: the name is
    // known to be plain ASCII letters, digits and "_", starting with no digit.
    bool checkName(qsizetype aAt, QByteArrayView aName, bool aPlain, const char *aWhat)
    {
        return aPlain || checkNameCharacters(aAt, aName, aWhat);
    }

    // Out of line: a name that is not plain ASCII is rare, and the message is made here.
    [[gnu::noinline]] bool checkNameCharacters(qsizetype aAt, QByteArrayView aName,
                                               const char *aWhat)
    {
        const auto [at, character] = badNameCharacter(aName);
        if (at < 0)
            return true;
        fail(aAt + at,
             QStringLiteral("%1 \"%2\" holds %3, which XML does not allow %4 a name,")
                 .arg(QString::fromLatin1(aWhat), QString::fromUtf8(aName), codePoint(character),
                      at == 0 ? QStringLiteral("to start") : QStringLiteral("in")));
        return false;
    }

    // The end of a construct that runs to aClose; fails when the file ends first.
    qsizetype skipTo(qsizetype aFrom, qsizetype aStart, const char *aClose, const QString &aWhat)
    {
        const qsizetype end = m_text.indexOf(QByteArrayView(aClose), aFrom);
        if (end < 0) {
            fail(aStart, aWhat + QStringLiteral(" that is never closed"));
            return m_n;
        }
        return end + qsizetype(std::strlen(aClose));
    }

    QByteArrayView nameAt(qsizetype aFrom) const
    {
        bool plain = false;
        return nameAt(aFrom, plain);
    }

    // The name from aFrom on; aPlain tells whether it is plain ASCII (see checkName), found in
    // the same walk, so that nearly every name of a file is read once.
    QByteArrayView nameAt(qsizetype aFrom, bool &aPlain) const
    {
        qsizetype e = aFrom;
        if (aFrom <= m_nameStop) {
            // A byte that ends a name follows: no test of the end is needed.
            e = plainRunEnd(m_p, e, m_n);
            while (nameByteClass(m_p[e]) & kPlainName)
                ++e;
            if (nameByteClass(m_p[e]) & kNameEnd) {
                aPlain = e > aFrom && (nameByteClass(m_p[aFrom]) & kPlainNameStart) != 0;
                return m_text.sliced(aFrom, e - aFrom);
            }
            while (!(nameByteClass(m_p[e]) & kNameEnd))
                ++e;
            aPlain = false;
            return m_text.sliced(aFrom, e - aFrom);
        }
        unsigned char all = kPlainName;
        while (e < m_n) {
            const unsigned char byteClass = nameByteClass(m_p[e]);
            if (byteClass & kNameEnd)
                break;
            all &= byteClass;
            ++e;
        }
        aPlain = e > aFrom && (all & kPlainName) != 0
            && (nameByteClass(m_p[aFrom]) & kPlainNameStart) != 0;
        return m_text.sliced(aFrom, e - aFrom);
    }

    // The first offset from aFrom on that is not a blank; m_n when the text ends first.
    qsizetype skipBlanks(qsizetype aFrom) const
    {
        qsizetype j = aFrom;
        if (j <= m_blankStop) {
            while (nameByteClass(m_p[j]) & kBlankByte)
                ++j;
            return j;
        }
        while (j < m_n && isBlank(m_p[j]))
            ++j;
        return j;
    }

    qsizetype markup(qsizetype i)
    {
        // Nearly every "<" opens or closes an element: the other kinds all start "<!" or "<?".
        const char next = i + 1 < m_n ? m_p[i + 1] : '\0';
        if (next != '!' && next != '?')
            return next == '/' ? endTag(i) : startTag(i);
        if (startsWith(i, "<!--"))
            return skipTo(i + 4, i, "-->", QStringLiteral("A comment"));
        if (startsWith(i, "<![CDATA[")) {
            if (m_open.empty()) {
                fail(i, outsideRoot(QStringLiteral("A CDATA section")));
                return m_n;
            }
            return skipTo(i + 9, i, "]]>", QStringLiteral("A CDATA section"));
        }
        if (isXmlDeclaration(i)) {
            fail(i, QStringLiteral("An XML declaration that does not start the file"));
            return m_n;
        }
        if (startsWith(i, "<?"))
            return skipTo(i + 2, i, "?>", QStringLiteral("A processing instruction"));
        if (startsWith(i, "<!"))
            return declaration(i);
        if (startsWith(i, "</"))
            return endTag(i);
        return startTag(i);
    }

    // "<?xml" as a whole target, whatever its case: the declaration, or a target XML reserves.
    bool isXmlDeclaration(qsizetype i) const
    {
        return i + 5 < m_n && m_p[i] == '<' && m_p[i + 1] == '?'
            && m_text.sliced(i + 2, 3).compare("xml", Qt::CaseInsensitive) == 0
            && (isBlank(m_p[i + 5]) || m_p[i + 5] == '?');
    }

    // The declaration: version, then encoding and standalone when given, in this order, each
    // with a value of its form. The parser reads any attributes there and a writer repeats them.
    qsizetype xmlDeclaration(qsizetype i)
    {
        const qsizetype end = m_text.indexOf("?>", i + 5);
        if (end < 0) {
            fail(i, QStringLiteral("An XML declaration that is never closed"));
            return m_n;
        }
        const QByteArrayView body = m_text.sliced(i + 5, end - i - 5);
        if (!m_text.sliced(i).startsWith("<?xml") || !isDeclarationBody(body)) {
            fail(i, QStringLiteral("A malformed XML declaration"));
            return m_n;
        }
        return end + 2;
    }

    // A document type declaration, with its internal subset, runs to the ">" outside quotes
    // and brackets.
    qsizetype declaration(qsizetype i)
    {
        if (m_rootSeen) {
            fail(i, QStringLiteral("A \"<!\" declaration inside or after the root element"));
            return m_n;
        }
        char quote = 0;
        int brackets = 0;
        for (qsizetype j = i + 2; j < m_n; ++j) {
            const char c = m_p[j];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                return j + 1;
            }
        }
        fail(i, QStringLiteral("A \"<!\" declaration that is never closed"));
        return m_n;
    }

    qsizetype endTag(qsizetype i)
    {
        const QByteArrayView name = nameAt(i + 2);
        // The byte after the name is nearly always the ">" that closes the tag; a name holds
        // no ">", so that one is the first.
        const qsizetype afterName = i + 2 + name.size();
        const qsizetype close
            = afterName < m_n && m_p[afterName] == '>' ? afterName : m_text.indexOf('>', i + 2);
        if (close < 0) {
            fail(i, QStringLiteral("An end tag that is never closed"));
            return m_n;
        }
        if (m_open.empty()) {
            fail(i,
                 QStringLiteral("End tag \"</%1>\" without its start tag")
                     .arg(QString::fromUtf8(name)));
            return m_n;
        }
        const QByteArrayView due = m_open.back();
        if (name.size() != due.size()
            || std::memcmp(name.data(), due.data(), std::size_t(name.size())) != 0) {
            fail(i,
                 QStringLiteral("End tag \"</%1>\" where \"</%2>\" is due")
                     .arg(QString::fromUtf8(name), QString::fromUtf8(m_open.back())));
            return m_n;
        }
        m_open.pop_back();
        return close + 1;
    }

    // Whether no attribute of the tag read so far has the name aAttribute; notes the fault
    // when one has. Out of line: names that differ rarely come here.
    [[gnu::noinline]] bool attributeNew(QByteArrayView aAttribute, qsizetype aAt,
                                        QByteArrayView aTag)
    {
        const auto sameName = [&](QByteArrayView aOther) {
            return aOther.size() == aAttribute.size()
                && std::memcmp(aOther.data(), aAttribute.data(), std::size_t(aAttribute.size()))
                == 0;
        };
        if (std::none_of(m_attributes.begin(), m_attributes.end(), sameName))
            return true;
        fail(aAt,
             QStringLiteral("Attribute \"%1\" written twice in tag \"%2\"")
                 .arg(QString::fromUtf8(aAttribute), QString::fromUtf8(aTag)));
        return false;
    }

    qsizetype startTag(qsizetype i)
    {
        bool plainName = false;
        const QByteArrayView name = nameAt(i + 1, plainName);
        if (name.isEmpty()) {
            fail(i, QStringLiteral("A \"<\" that starts no tag"));
            return m_n;
        }
        if (m_rootSeen && m_open.empty()) {
            fail(i,
                 QStringLiteral("Element \"%1\" after the root element")
                     .arg(QString::fromUtf8(name)));
            return m_n;
        }
        if (!checkName(i + 1, name, plainName, "Tag"))
            return m_n;
        // The names as text only for a message: read for every tag of the file otherwise.
        const auto tagText = [&] { return QString::fromUtf8(name); };
        const auto endsInside = [&] {
            fail(i, QStringLiteral("The file ends inside tag \"%1\", which starts").arg(tagText()));
            return m_n;
        };
        m_attributes.clear();
        std::uint64_t namesSeen = 0;
        // Records the name of an attribute read whole; false, the fault noted, when the tag has
        // one of that name already. The parser keeps both, the readers see the first and a
        // writer repeats both: not XML either way.
        const auto noteAttribute
            = [&](QByteArrayView aAttribute, qsizetype aAt) __attribute__((always_inline))
        {
            // A bit for each name's length and end bytes: the names of the tag are compared
            // only when one before has the same bit, which names that differ rarely share.
            const std::uint64_t nameBit = std::uint64_t(1)
                << ((std::size_t(aAttribute.size()) * 7u
                     + static_cast<unsigned char>(aAttribute.front()) * 3u
                     + static_cast<unsigned char>(aAttribute.back()))
                    & 63u);
            const bool maySeenBefore = (namesSeen & nameBit) != 0;
            namesSeen |= nameBit;
            if (maySeenBefore && !attributeNew(aAttribute, aAt, name))
                return false;
            m_attributes.push_back(aAttribute);
            return true;
        };
        bool selfClosing = false;
        qsizetype j = i + 1 + name.size();
        for (;;) {
            // Nearly every attribute is written one way: a blank, a name of plain letters, digits
            // and "_", "=" and a quoted value without references. Such a one is read here at
            // once; anything else, and the tag's end, is read step by step below, from the same
            // place.
            if (j < m_nameStop && m_p[j] == ' '
                && (nameByteClass(m_p[j + 1]) & kPlainNameStart) != 0) {
                // A byte that ends a name lies at or after the name's start: the runs below stop
                // before the text's end.
                const qsizetype from = j + 1;
                qsizetype e = plainRunEnd(m_p, from, m_n);
                while (nameByteClass(m_p[e]) & kPlainName)
                    ++e;
                if (m_p[e] == '=' && e + 1 < m_n && (m_p[e + 1] == '"' || m_p[e + 1] == '\'')) {
                    const char quote = m_p[e + 1];
                    const qsizetype close = findFirstOf3(m_p, e + 2, m_n, quote, '&', '<');
                    if (close < m_n && m_p[close] == quote) {
                        if (!noteAttribute(m_text.sliced(from, e - from), from))
                            return m_n;
                        j = close + 1;
                        continue;
                    }
                }
            }
            const qsizetype afterValue = j;
            j = skipBlanks(j);
            if (j >= m_n)
                return endsInside();
            if (m_p[j] == '>')
                break;
            if (m_p[j] == '/') {
                if (j + 1 < m_n && m_p[j + 1] == '>') {
                    selfClosing = true;
                    ++j;
                    break;
                }
                if (j + 1 >= m_n)
                    return endsInside();
            }
            bool plainAttribute = false;
            const QByteArrayView attribute = nameAt(j, plainAttribute);
            if (attribute.isEmpty()) {
                fail(j,
                     QStringLiteral("\"%1\" in tag \"%2\" where an attribute is due")
                         .arg(QString::fromUtf8(m_text.sliced(j, 1)), tagText()));
                return m_n;
            }
            if (j == afterValue) {
                fail(j,
                     QStringLiteral("Attribute \"%1\" of tag \"%2\" not separated from what "
                                    "precedes it")
                         .arg(QString::fromUtf8(attribute), tagText()));
                return m_n;
            }
            const qsizetype attributeAt = j;
            if (!checkName(j, attribute, plainAttribute, "Attribute name"))
                return m_n;
            const auto attributeName = [&] { return QString::fromUtf8(attribute); };
            j += attribute.size();
            if (j + 1 < m_n && m_p[j] == '=' && (m_p[j + 1] == '"' || m_p[j + 1] == '\'')) {
                // Written as nearly every attribute is: no blanks about the "=".
                ++j;
            } else {
                j = skipBlanks(j);
                if (j < m_n && m_p[j] == '=') {
                    j = skipBlanks(j + 1);
                } else if (j < m_n) {
                    fail(attributeAt,
                         QStringLiteral("Attribute \"%1\" of tag \"%2\" without a value")
                             .arg(attributeName(), tagText()));
                    return m_n;
                }
            }
            if (j >= m_n)
                return endsInside();
            const char quote = m_p[j];
            if (quote != '"' && quote != '\'') {
                fail(j,
                     QStringLiteral("The value of attribute \"%1\" of tag \"%2\" is not in quotes")
                         .arg(attributeName(), tagText()));
                return m_n;
            }
            for (++j; j < m_n && m_p[j] != quote;) {
                // The plain run of the value at once.
                j = findFirstOf3(m_p, j, m_n, quote, '&', '<');
                if (j >= m_n || m_p[j] == quote)
                    break;
                if (m_p[j] == '&') {
                    j = reference(j);
                    if (!m_result.ok())
                        return m_n;
                } else if (m_p[j] == '<') {
                    fail(j, QStringLiteral("A \"<\" inside an attribute value"));
                    return m_n;
                } else {
                    ++j;
                }
            }
            if (j >= m_n)
                return endsInside();
            ++j;
            if (!noteAttribute(attribute, attributeAt))
                return m_n;
        }
        m_rootSeen = true;
        m_deepest = std::max(m_deepest, qsizetype(m_open.size()) + 1);
        if (!selfClosing)
            m_open.push_back(name);
        return j + 1;
    }

    // Checks the reference at i; returns the offset after it.
    qsizetype reference(qsizetype i)
    {
        // Longer than any reference that names a character XML allows, with leading zeros.
        constexpr qsizetype kLongest = 40;
        qsizetype e = i + 1;
        while (e < m_n && e - i <= kLongest && m_p[e] != ';' && !isBlank(m_p[e])
               && !std::strchr("&<>\"'", m_p[e]))
            ++e;
        if (e >= m_n || m_p[e] != ';' || e == i + 1) {
            fail(i, QStringLiteral("An \"&\" that starts no entity or character reference"));
            return m_n;
        }
        const QByteArrayView body = m_text.sliced(i + 1, e - i - 1);
        const auto written = [&] { return QString::fromUtf8(m_text.sliced(i, e - i + 1)); };
        for (const char *entity : { "amp", "lt", "gt", "quot", "apos" }) {
            if (body == QByteArrayView(entity))
                return e + 1;
        }
        if (body.front() != '#') {
            fail(i, QStringLiteral("Undefined entity \"%1\"").arg(written()));
            return m_n;
        }
        const bool hex = body.size() > 1 && body[1] == 'x';
        const QByteArrayView digits = body.sliced(hex ? 2 : 1);
        char32_t value = 0;
        bool valid = !digits.isEmpty();
        for (const char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else {
                valid = false;
                break;
            }
            value = value * (hex ? 16 : 10) + char32_t(d);
            if (value > 0x10FFFF)
                value = 0x110000; // past every character; stays so however many digits follow
        }
        if (!valid) {
            fail(i, QStringLiteral("Malformed character reference \"%1\"").arg(written()));
            return m_n;
        }
        if (!isXmlChar(value)) {
            fail(i,
                 QStringLiteral("Character reference \"%1\" to a character XML does not allow")
                     .arg(written()));
            return m_n;
        }
        return e + 1;
    }

    QByteArrayView m_text;
    const char *m_p;
    qsizetype m_n;
    qsizetype m_nameStop; // the last byte that ends a name
    qsizetype m_blankStop; // the last byte that is not a blank
    std::vector<QByteArrayView> m_open;
    std::vector<QByteArrayView> m_attributes; // of the tag being read
    bool m_rootSeen = false;
    qsizetype m_deepest = 0; // the deepest element so far, the root element at 1
    SourceTextCheck m_result;
};

} // namespace

QByteArray DeclaredEncoding(QByteArrayView aText)
{
    const auto [at, length] = encodingValueSpan(aText);
    return length < 0 ? QByteArray() : aText.sliced(at, length).toByteArray();
}

QString TextPosition(QByteArrayView aText, qsizetype aOffset)
{
    aOffset = std::clamp<qsizetype>(aOffset, 0, aText.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < aOffset; ++i) {
        if (aText[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    qsizetype column = 1;
    for (qsizetype i = lineStart; i < aOffset; ++i) {
        if ((static_cast<unsigned char>(aText[i]) & 0xC0) != 0x80)
            ++column;
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

SourceTextCheck DecodeSourceText(QByteArrayView aBytes, std::optional<QByteArray> &aConverted)
{
    aConverted.reset();
    const auto byteAt = [&](qsizetype i) {
        return i < aBytes.size() ? static_cast<unsigned char>(aBytes[i]) : 0x100u;
    };
    const QString wide = QStringLiteral(
        "; sources are read as UTF-8 or in the 8-bit encoding their declaration names.");
    if (aBytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4))
        || aBytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file is UTF-32 encoded (it starts with a UTF-32 "
                                      "byte-order mark)")
                           + wide);
    if (aBytes.startsWith(QByteArrayView("\xFE\xFF", 2))
        || aBytes.startsWith(QByteArrayView("\xFF\xFE", 2)))
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file is UTF-16 encoded (it starts with a UTF-16 "
                                      "byte-order mark)")
                           + wide);
    if (byteAt(0) == 0 && byteAt(1) == '<')
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file is UTF-16 encoded (big-endian, without a "
                                      "byte-order mark)")
                           + wide);
    if (byteAt(0) == '<' && byteAt(1) == 0)
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file is UTF-16 encoded (little-endian, without a "
                                      "byte-order mark)")
                           + wide);
    if (byteAt(0) == 0)
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file starts with a NUL byte: it is not text in an "
                                      "encoding that sources are written in."));

    const auto [at, length] = encodingValueSpan(aBytes);
    const QByteArrayView declared = length < 0 ? QByteArrayView() : aBytes.sliced(at, length);
    if (length < 0 || namesUtf8(declared)) {
        const qsizetype bad = firstInvalidUtf8(aBytes);
        if (bad < 0)
            return {};
        const QString where = QStringLiteral("byte %1 at %2 is not part of a UTF-8 character.")
                                  .arg(byteText(aBytes, bad), TextPosition(aBytes, bad));
        return refused(
            SourceTextFault::Undecodable,
            length < 0 ? QStringLiteral("The file declares no encoding and is not UTF-8: ") + where
                       : QStringLiteral("The file declares UTF-8 but is not UTF-8: ") + where);
    }
    const QString name = QString::fromLatin1(declared);
    if (aBytes.startsWith(kUtf8Bom))
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file starts with a UTF-8 byte-order mark but declares "
                                      "encoding \"%1\".")
                           .arg(name));
    if (namesWideEncoding(declared))
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file declares encoding \"%1\" but is written in "
                                      "8-bit characters.")
                           .arg(name));
    const QByteArray nameBytes = declared.toByteArray();
    QStringDecoder decoder(nameBytes.constData());
    if (!decoder.isValid())
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file declares encoding \"%1\", which cannot be "
                                      "decoded.")
                           .arg(name));
    QString text = decoder.decode(aBytes);
    if (decoder.hasError())
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file holds bytes that are not characters of its "
                                      "declared encoding \"%1\".")
                           .arg(name));
    // The declaration is ASCII in every encoding that gets here, so it stands at the same
    // place in the decoded text; an encoding where it does not cannot be taken as declared.
    if (text.mid(at, length) != name)
        return refused(SourceTextFault::Undecodable,
                       QStringLiteral("The file's declaration does not read the same in its "
                                      "declared encoding \"%1\".")
                           .arg(name));
    text.replace(at, length, QStringLiteral("UTF-8"));
    aConverted = text.toUtf8();
    return {};
}

SourceTextCheck CheckWellFormedText(QByteArrayView aText)
{
    return WellFormedness(aText).run();
}

} // namespace model
