#include "output/kept_layout.h"

#include "foundation/regular_file.h"
#include "model/source_text.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace output {

namespace {

// A line that is not blank, with the blank lines before it: [From, To) of the text, To just
// after the line's end (or at the text's end for a last line without one). A unit starts where
// the one before it ends, so only its end is held (fromOf). The places are 32-bit: a text has a
// unit per line, and half a million lines of a large source would take twice the memory with
// 64-bit places.
struct Unit
{
    std::uint32_t To = 0;
    std::uint32_t KeyFrom = 0; // the line without the blanks at either end: [KeyFrom, KeyTo)
    std::uint32_t KeyTo = 0;
    // How wide the blanks that open the unit's line are, when it opens one (kWideIndent when
    // wider than this holds): every kept line's is looked at, so it is noted as the line is read.
    std::uint16_t Indent = 0;
    // A piece of a line that holds several tags, followed by the rest of its line: To is the
    // piece's end, not a line end.
    bool Continues = false;
    // Whether the unit opens its line, rather than continuing a line another unit opened.
    bool OpensLine = true;
};

constexpr std::uint16_t kWideIndent = UINT16_MAX;

// A text held whole (the writer's) or in pieces (the user's file): where each of its places is.
// Every unit lies within one piece, so a unit's bytes are all read from the piece its start is in.
class TextView
{
public:
    explicit TextView(const QByteArray &aWhole) { add(aWhole); }
    explicit TextView(const LayoutText &aText)
    {
        m_pieces.reserve(aText.pieces().size());
        for (const QByteArray &piece : aText.pieces())
            add(piece);
        if (m_pieces.empty())
            add(QByteArray());
        // Every place is looked up (several times a line): the piece that holds the start of
        // each stretch of 4 KB is noted, and a piece is found from there in a step or two.
        m_firstPieceOfStretch.reserve(std::size_t(m_size >> kStretchBits) + 1);
        std::uint32_t k = 0;
        for (qsizetype stretch = 0; stretch <= m_size; stretch += qsizetype(1) << kStretchBits) {
            while (k + 1 < m_pieces.size() && m_pieces[k + 1].Start <= stretch)
                ++k;
            m_firstPieceOfStretch.push_back(k);
        }
    }

    qsizetype size() const { return m_size; }

    // The byte at aPlace, followed by the rest of its piece; a place where a piece starts is
    // read in that piece, and the text's end is the end of its last piece.
    const char *at(qsizetype aPlace) const
    {
        if (m_pieces.size() == 1)
            return m_pieces.front().Data + aPlace;
        std::size_t k = m_firstPieceOfStretch[std::size_t(aPlace >> kStretchBits)];
        while (k + 1 < m_pieces.size() && m_pieces[k + 1].Start <= aPlace)
            ++k;
        const Piece &piece = m_pieces[k];
        return piece.Data + (aPlace - piece.Start);
    }

    // aEach(data, size, start) for every piece in turn.
    template<typename Each> void forEachPiece(Each aEach) const
    {
        for (const Piece &piece : m_pieces)
            aEach(piece.Data, piece.Size, piece.Start);
    }

private:
    struct Piece
    {
        const char *Data = nullptr;
        qsizetype Size = 0;
        qsizetype Start = 0;
    };

    void add(const QByteArray &aPiece)
    {
        if (aPiece.isEmpty() && !m_pieces.empty())
            return;
        m_pieces.push_back({ aPiece.constData(), aPiece.size(), m_size });
        m_size += aPiece.size();
    }

    static constexpr int kStretchBits = 12;

    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
    std::vector<std::uint32_t> m_firstPieceOfStretch;
};

// Texts this long or longer are written as the writer made them (their places do not fit).
constexpr qsizetype kLongestText = qsizetype(UINT32_MAX);

qsizetype fromOf(const std::vector<Unit> &aUnits, size_t aUnit)
{
    return aUnit == 0 ? 0 : qsizetype(aUnits[aUnit - 1].To);
}

// Where the blanks that open the unit's line lie, [first, second); none for a piece that
// continues a line another unit opened.
std::optional<std::pair<qsizetype, qsizetype>>
lineIndentOf(const TextView &aText, const std::vector<Unit> &aUnits, size_t aUnit)
{
    const qsizetype from = fromOf(aUnits, aUnit);
    const qsizetype text = qsizetype(aUnits[aUnit].KeyFrom);
    const Unit &unit = aUnits[aUnit];
    if (!unit.OpensLine)
        return std::nullopt;
    if (unit.Indent != kWideIndent)
        return std::make_pair(text - unit.Indent, text);
    // The unit's own bytes, read from its piece; the byte before it may end the piece before.
    const char *const bytes = aText.at(from);
    qsizetype start = text;
    while (start > from && bytes[start - 1 - from] != '\n')
        --start;
    if (start == from && from > 0 && *aText.at(from - 1) != '\n')
        return std::nullopt;
    return std::make_pair(start, text);
}

std::string_view keyOf(const TextView &aText, const Unit &aUnit)
{
    return std::string_view(aText.at(aUnit.KeyFrom), size_t(aUnit.KeyTo - aUnit.KeyFrom));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where a line of tags [aFrom, aTo) parts into one tag (or run of tags) per piece: after each
// ">" that closes a tag and is followed, past blanks only, by the next "<". A value in quotes
// is no tag; a line with text between its tags is not parted there.
std::vector<qsizetype> tagStarts(const char *aData, qsizetype aFrom, qsizetype aTo)
{
    std::vector<qsizetype> starts;
    bool inTag = false;
    char quote = 0;
    bool afterTag = false; // a tag ended and only blanks followed
    for (qsizetype p = aFrom; p < aTo; ++p) {
        const char c = aData[p];
        if (inTag) {
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                inTag = false;
                afterTag = true;
            }
            continue;
        }
        if (c == '<') {
            if (afterTag)
                starts.push_back(p);
            inTag = true;
            afterTag = false;
        } else if (!isBlank(c)) {
            afterTag = false;
        }
    }
    return starts;
}

// The units of a text and where its trailing blank lines start. With aPartTags, a line holding
// several tags (a layout of the user's file such as "</Item>  </Items>") gives one unit per tag,
// so that each can stand for a line of the writer's.
std::vector<Unit> unitsOf(const TextView &aText, qsizetype &aTail, bool aPartTags = false)
{
    std::vector<Unit> units;
    // A unit per line at most, but for lines parted into tags: sized once rather than grown by
    // doubling, which would hold up to twice the units' memory.
    size_t lines = 1;
    aText.forEachPiece([&](const char *data, qsizetype size, qsizetype) {
        for (const char *p = data;
             (p = static_cast<const char *>(memchr(p, '\n', size_t(data + size - p)))) != nullptr;
             ++p)
            ++lines;
    });
    units.reserve(lines);
    qsizetype from = 0;
    // A piece ends where a line that is not blank does: its places are the text's less its start.
    aText.forEachPiece([&](const char *data, qsizetype size, qsizetype base) {
        auto place = [base](qsizetype aAt) { return std::uint32_t(base + aAt); };
        qsizetype start = 0;
        while (start < size) {
            const char *lf
                = static_cast<const char *>(memchr(data + start, '\n', size_t(size - start)));
            const qsizetype end = lf ? qsizetype(lf - data) + 1 : size;
            qsizetype a = start;
            qsizetype b = end;
            // A line's indentation is mostly spaces: eight at a time.
            for (std::uint64_t eight = 0; b - a >= 8; a += 8) {
                std::memcpy(&eight, data + a, sizeof eight);
                if (eight != 0x2020202020202020ULL)
                    break;
            }
            while (a < b && isBlank(data[a]))
                ++a;
            while (b > a && isBlank(data[b - 1]))
                --b;
            if (a < b) {
                qsizetype keyFrom = a;
                const std::uint16_t indent
                    = a - start < kWideIndent ? std::uint16_t(a - start) : kWideIndent;
                // Only a line with a second "<" can hold more than one tag.
                if (aPartTags && data[a] == '<' && data[b - 1] == '>'
                    && memchr(data + a + 1, '<', size_t(b - a - 1)) != nullptr) {
                    for (const qsizetype next : tagStarts(data, a, b)) {
                        qsizetype keyTo = next;
                        while (keyTo > keyFrom && isBlank(data[keyTo - 1]))
                            --keyTo;
                        units.push_back({ place(keyTo), place(keyFrom), place(keyTo), indent, true,
                                          keyFrom == a });
                        keyFrom = next;
                    }
                }
                units.push_back(
                    { place(end), place(keyFrom), place(b), indent, false, keyFrom == a });
                from = base + end;
            }
            start = end;
        }
    });
    aTail = from;
    return units;
}

using Keys = std::vector<std::uint32_t>;

// Small stretches that share no line of their own are aligned by a full table.
constexpr long long kTableCells = 1 << 20;

// The cells of the table, kept for every stretch of one alignment. A text aligns many stretches
// by the table: a fresh table for each, cleared whole, was most of the time of laying a program
// out (its pages written twice, and new pages taken from the system for every large one).
class TableCells
{
public:
    // Room for aCount cells, whatever they hold.
    std::uint32_t *take(std::size_t aCount)
    {
        if (aCount > m_count) {
            m_cells.reset(new std::uint32_t[aCount]);
            m_count = aCount;
        }
        return m_cells.get();
    }

private:
    std::unique_ptr<std::uint32_t[]> m_cells;
    std::size_t m_count = 0;
};

void alignByTable(const Keys &a, int a0, int a1, const Keys &b, int b0, int b1,
                  std::vector<int> &aMatchOfB, TableCells &aCells)
{
    const int n = a1 - a0;
    const int m = b1 - b0;
    if (n <= 0 || m <= 0 || (long long)(n + 1) * (m + 1) > kTableCells)
        return;
    // Lengths of the longest common subsequences of the suffixes. Every cell but those of the
    // last row and column is written before it is read: only those start at zero.
    std::uint32_t *const len = aCells.take(size_t(n + 1) * size_t(m + 1));
    auto at = [&](int i, int j) -> std::uint32_t & {
        return len[size_t(i) * size_t(m + 1) + size_t(j)];
    };
    std::fill_n(&at(n, 0), size_t(m + 1), 0u);
    for (int i = 0; i < n; ++i)
        at(i, m) = 0;
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = a[size_t(a0 + i)] == b[size_t(b0 + j)]
                ? at(i + 1, j + 1) + 1
                : std::max(at(i + 1, j), at(i, j + 1));
    int i = 0;
    int j = 0;
    while (i < n && j < m) {
        if (a[size_t(a0 + i)] == b[size_t(b0 + j)]) {
            aMatchOfB[size_t(b0 + j)] = a0 + i;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

// How often a line's number stands in the stretches being aligned, and where in a: one entry
// per number, shared by every stretch of an alignment and emptied after each.
struct Seen
{
    int InA = 0;
    int InB = 0;
    int PlaceInA = 0;
};

// The lines that stand once in a[a0, a1) and once in b[b0, b1), in the longest run of them
// whose places rise on both sides: (place in a, place in b). aSeen is left empty.
std::vector<std::pair<int, int>> uniqueAnchors(const Keys &a, int a0, int a1, const Keys &b, int b0,
                                               int b1, std::vector<Seen> &aSeen)
{
    for (int i = a0; i < a1; ++i) {
        Seen &s = aSeen[a[size_t(i)]];
        ++s.InA;
        s.PlaceInA = i;
    }
    for (int j = b0; j < b1; ++j)
        ++aSeen[b[size_t(j)]].InB;
    // The lines found once on each side, in b's order, with their place in a.
    std::vector<std::pair<int, int>> unique; // (place in a, place in b)
    for (int j = b0; j < b1; ++j) {
        const Seen &s = aSeen[b[size_t(j)]];
        if (s.InA == 1 && s.InB == 1)
            unique.emplace_back(s.PlaceInA, j);
    }
    for (int i = a0; i < a1; ++i)
        aSeen[a[size_t(i)]] = Seen {};
    for (int j = b0; j < b1; ++j)
        aSeen[b[size_t(j)]] = Seen {};
    std::vector<std::pair<int, int>> anchors;
    if (unique.empty())
        return anchors;
    // The longest run of them whose places in a rise (patience sorting).
    std::vector<int> tails; // index into unique of the last element of each run length
    std::vector<int> before(unique.size(), -1);
    for (int k = 0; k < int(unique.size()); ++k) {
        const int place = unique[size_t(k)].first;
        auto pos = std::lower_bound(tails.begin(), tails.end(), place,
                                    [&](int t, int p) { return unique[size_t(t)].first < p; });
        if (pos != tails.begin())
            before[size_t(k)] = *(pos - 1);
        if (pos == tails.end())
            tails.push_back(k);
        else
            *pos = k;
    }
    for (int k = tails.back(); k >= 0; k = before[size_t(k)])
        anchors.push_back(unique[size_t(k)]);
    std::reverse(anchors.begin(), anchors.end());
    return anchors;
}

// Aligns a[a0, a1) with b[b0, b1): the common ends first, then the lines that stand once on
// each side, in the longest run of them that keeps their order on both, and the stretches
// between those the same way. aSeen has an empty entry for every line number.
void align(const Keys &a, int a0, int a1, const Keys &b, int b0, int b1,
           std::vector<int> &aMatchOfB, std::vector<Seen> &aSeen, TableCells &aCells,
           int aDepth = 0)
{
    while (a0 < a1 && b0 < b1 && a[size_t(a0)] == b[size_t(b0)])
        aMatchOfB[size_t(b0++)] = a0++;
    while (a0 < a1 && b0 < b1 && a[size_t(a1 - 1)] == b[size_t(b1 - 1)])
        aMatchOfB[size_t(--b1)] = --a1;
    if (a0 == a1 || b0 == b1)
        return;
    // Stretches nested this deep are aligned by the table or left to the writer: a text made to
    // nest them without end must not take the stack with it.
    constexpr int kDeepest = 200;
    if (aDepth > kDeepest) {
        alignByTable(a, a0, a1, b, b0, b1, aMatchOfB, aCells);
        return;
    }
    // Only the anchors are held while the stretches between them are aligned.
    const std::vector<std::pair<int, int>> anchors = uniqueAnchors(a, a0, a1, b, b0, b1, aSeen);
    if (anchors.empty()) {
        alignByTable(a, a0, a1, b, b0, b1, aMatchOfB, aCells);
        return;
    }
    int fromA = a0;
    int fromB = b0;
    for (const auto &[inA, inB] : anchors) {
        align(a, fromA, inA, b, fromB, inB, aMatchOfB, aSeen, aCells, aDepth + 1);
        aMatchOfB[size_t(inB)] = inA;
        fromA = inA + 1;
        fromB = inB + 1;
    }
    align(a, fromA, a1, b, fromB, b1, aMatchOfB, aSeen, aCells, aDepth + 1);
}

// A stretch of lines that only one side has, between lines both have, can stand a line lower
// when its first line is alike the line after it: "</Item>" closing the item before an added
// one, or closing the added one itself. It is put as low as it goes, so that it holds whole
// elements (a start tag first, its end tag last) as the writer wrote them.
void lowerOneSidedStretches(const Keys &aKeys, std::vector<int> &aMatch,
                            const std::vector<int> &aOtherMatch)
{
    const int n = int(aKeys.size());
    for (int from = 0; from < n;) {
        if (aMatch[size_t(from)] >= 0) {
            ++from;
            continue;
        }
        int to = from;
        while (to < n && aMatch[size_t(to)] < 0)
            ++to;
        // Only one side has lines here: the lines around it stand next to each other on the
        // other side.
        const int before = from > 0 ? aMatch[size_t(from - 1)] : -1;
        const bool oneSided = to < n && aMatch[size_t(to)] == before + 1
            && (before < 0 || aOtherMatch[size_t(before)] == from - 1);
        if (oneSided) {
            while (to < n && aMatch[size_t(to)] >= 0 && aKeys[size_t(from)] == aKeys[size_t(to)]) {
                aMatch[size_t(from)] = aMatch[size_t(to)];
                aMatch[size_t(to)] = -1;
                ++from;
                ++to;
            }
        }
        from = to;
    }
}

LineEnds lineEndsOf(const QByteArray &aText)
{
    const qsizetype lf = aText.indexOf('\n');
    return lf > 0 && aText[lf - 1] == '\r' ? LineEnds::CrLf : LineEnds::Lf;
}

QByteArray lineEndOf(const QByteArray &aText)
{
    return lineEndsOf(aText) == LineEnds::CrLf ? QByteArrayLiteral("\r\n")
                                               : QByteArrayLiteral("\n");
}

bool parse(const QByteArray &aText, pugi::xml_document &aDocument)
{
    return bool(aDocument.load_buffer(aText.constData(), size_t(aText.size()), SourceParseOptions,
                                      pugi::encoding_utf8));
}

// Whether the writer's text of aDocument is aExpected, compared a piece at a time as it is made,
// so that it is never held whole.
bool writesAs(const pugi::xml_document &aDocument, LineEnds aLineEnds, const QByteArray &aExpected)
{
    qsizetype at = 0;
    bool same = true;
    WriteSourceDocument(aDocument, aLineEnds, [&](std::string_view aPiece) {
        const qsizetype size = qsizetype(aPiece.size());
        same = size <= aExpected.size() - at
            && std::memcmp(aExpected.constData() + at, aPiece.data(), aPiece.size()) == 0;
        at += size;
        return same;
    });
    return same && at == aExpected.size();
}

// Whether the writer's texts of two documents are the same bytes, compared a piece at a time as
// both are made, so that neither is held whole: the second is written on a thread of its own,
// which hands each piece over once the first has come that far.
bool writeAlike(const pugi::xml_document &aFirst, LineEnds aFirstEnds,
                const pugi::xml_document &aSecond, LineEnds aSecondEnds)
{
    struct Handover
    {
        std::mutex Lock;
        std::condition_variable Changed;
        std::string Piece; // handed over and not yet taken when Full
        bool Full = false;
        bool Ended = false; // the second text is complete, or its writer failed
        bool Failed = false;
        bool Stopped = false; // the comparison needs no more pieces
    } handover;
    std::thread second;
    try {
        second = std::thread([&] {
            bool failed = false;
            try {
                WriteSourceDocument(aSecond, aSecondEnds, [&](std::string_view aPiece) {
                    std::unique_lock lock(handover.Lock);
                    handover.Changed.wait(lock, [&] { return !handover.Full || handover.Stopped; });
                    if (handover.Stopped)
                        return false;
                    handover.Piece.assign(aPiece);
                    handover.Full = true;
                    handover.Changed.notify_all();
                    return true;
                });
            } catch (...) {
                failed = true;
            }
            const std::lock_guard lock(handover.Lock);
            handover.Failed = failed;
            handover.Ended = true;
            handover.Changed.notify_all();
        });
    } catch (const std::system_error &) {
        // No thread to spare: the second text is held whole.
        return writesAs(aFirst, aFirstEnds, SerializeSourceDocument(aSecond, aSecondEnds));
    }
    const auto stop = [&] {
        {
            const std::lock_guard lock(handover.Lock);
            handover.Stopped = true;
        }
        handover.Changed.notify_all();
        second.join();
    };
    std::string current;
    std::size_t at = 0;
    // The second text's next piece into current; false once it has no more.
    const auto next = [&] {
        std::unique_lock lock(handover.Lock);
        handover.Changed.wait(lock, [&] { return handover.Full || handover.Ended; });
        if (!handover.Full)
            return false;
        current.swap(handover.Piece);
        at = 0;
        handover.Full = false;
        handover.Changed.notify_all();
        return true;
    };
    bool same = true;
    try {
        WriteSourceDocument(aFirst, aFirstEnds, [&](std::string_view aPiece) {
            while (same && !aPiece.empty()) {
                if (at == current.size() && !next()) {
                    same = false;
                    break;
                }
                const std::size_t length = std::min(aPiece.size(), current.size() - at);
                same = std::memcmp(aPiece.data(), current.data() + at, length) == 0;
                at += length;
                aPiece.remove_prefix(length);
            }
            return same;
        });
        // The second text must end where the first does.
        while (same && at == current.size() && next()) { }
        same = same && at == current.size();
    } catch (...) {
        stop();
        throw;
    }
    stop();
    return same && !handover.Failed;
}

// Where the markup that starts at aFrom (a "<") ends, just after its ">": a tag, whose values in
// quotes may hold a ">", a comment, a CDATA section or a processing instruction (the
// declaration). npos where it does not end, and for a kind not looked into (a document type,
// whose declarations nest).
std::size_t markupEnd(std::string_view aText, std::size_t aFrom)
{
    constexpr std::size_t kNone = std::string_view::npos;
    const char *const data = aText.data();
    const std::size_t size = aText.size();
    if (aFrom + 1 < size && (data[aFrom + 1] == '!' || data[aFrom + 1] == '?')) {
        const auto through = [&](std::size_t aOpen, std::string_view aClose) {
            const std::size_t at = aText.find(aClose, aFrom + aOpen);
            return at == kNone ? at : at + aClose.size();
        };
        const std::string_view rest = aText.substr(aFrom);
        if (rest.starts_with("<!--"))
            return through(4, "-->");
        if (rest.starts_with("<![CDATA["))
            return through(9, "]]>");
        if (rest.starts_with("<?"))
            return through(2, "?>");
        return kNone;
    }
    // A tag: the names and blanks up to a quote or the tag's end at once, a value to its
    // closing quote at once.
    static constexpr std::array<bool, 256> kStops = [] {
        std::array<bool, 256> stops {};
        for (const unsigned char c : { '"', '\'', '>', '<' })
            stops[c] = true;
        return stops;
    }();
    std::size_t p = aFrom + 1;
    for (;;) {
        while (p < size && !kStops[static_cast<unsigned char>(data[p])])
            ++p;
        if (p >= size || data[p] == '<')
            return kNone;
        if (data[p] == '>')
            return p + 1;
        const void *close = std::memchr(data + p + 1, data[p], size - p - 1);
        if (!close)
            return kNone;
        p = std::size_t(static_cast<const char *>(close) - data) + 1;
    }
}

bool allBlank(std::string_view aText)
{
    return std::all_of(aText.begin(), aText.end(), isBlank);
}

// Whether a text handed over a piece at a time holds the markup of aWritten, the writer's text,
// piece for piece and the texts between them byte for byte, but for runs of blanks alone between
// two pieces of markup, and has the same line ends. The parser drops such runs, so both read as
// the same document: what the check of a laid-out text reading it back would find, without the
// document read back, and without the laid-out text held whole (only a text or markup that a
// piece cuts in two is kept until the next piece completes it).
class SameMarkupButForBlanks
{
public:
    explicit SameMarkupButForBlanks(std::string_view aWritten)
        : m_written(aWritten)
    { }

    void feed(std::string_view aPiece)
    {
        noteLineEnd(aPiece);
        if (m_failed)
            return;
        if (m_exact) {
            // Most often the text is the writer's byte for byte, which passes at once.
            if (aPiece.size() <= m_written.size() - m_at
                && std::memcmp(aPiece.data(), m_written.data() + m_at, aPiece.size()) == 0) {
                const std::size_t pieceFrom = m_at;
                m_at += aPiece.size();
                moveExactStart(pieceFrom);
                return;
            }
            // The text parts from the writer's in this piece.
            if (!leaveExact())
                return;
        }
        if (m_carry.empty()) {
            const std::size_t used = step(aPiece, false);
            if (!m_failed)
                m_carry.assign(aPiece.substr(used));
            return;
        }
        m_carry.append(aPiece);
        const std::size_t used = step(m_carry, false);
        if (!m_failed)
            m_carry.erase(0, used);
    }

    // Whether the whole text handed over passes, once its last piece has been.
    bool finish()
    {
        // A text that was the writer's byte for byte since its start has its line ends too;
        // one that became so again after blanks of its own is asked for them.
        if (m_exact && m_at == m_written.size())
            return !m_failed && m_crLf == (lineEndsOf(m_written) == LineEnds::CrLf);
        if (m_exact && !leaveExact())
            return !m_failed;
        if (!m_failed)
            (void)step(m_carry, true);
        return !m_failed && m_ended && m_crLf == (lineEndsOf(m_written) == LineEnds::CrLf);
    }

private:
    static LineEnds lineEndsOf(std::string_view aText)
    {
        const std::size_t lf = aText.find('\n');
        return lf != std::string_view::npos && lf > 0 && aText[lf - 1] == '\r' ? LineEnds::CrLf
                                                                               : LineEnds::Lf;
    }

    // Once the text parts from the writer's, or ends before it: what came before is the
    // writer's own, and is gone through as the text up to there, from where the comparison
    // stood when the text became the writer's (m_exactFrom). False when that failed.
    bool leaveExact()
    {
        m_exact = false;
        const std::string_view same = m_written.substr(m_exactFrom, m_at - m_exactFrom);
        m_j = m_exactFrom;
        const std::size_t used = step(same, false, false);
        if (m_failed)
            return false;
        m_carry.assign(same.substr(used));
        return true;
    }

    // While the text is the writer's byte for byte, the comparison could stand at any markup
    // the writer wrote since m_exactFrom: what lies between was gone through alike on both
    // sides. It is moved to the last one of a piece, so that a text that parts from the
    // writer's goes through only its last piece again, not all that came before. That holds
    // where every "<" of the writer's text opens a tag: not in a comment, CDATA section,
    // document type or processing instruction, which may hold one (the declaration at the
    // start holds none).
    void moveExactStart(std::size_t aPieceFrom)
    {
        if (!tagsOnly())
            return;
        const std::size_t from = std::max(aPieceFrom, m_exactFrom);
        if (m_at <= from)
            return;
        if (const void *last = memrchr(m_written.data() + from, '<', m_at - from))
            m_exactFrom = std::size_t(static_cast<const char *>(last) - m_written.data());
    }

    // Whether every "<" of the writer's text opens a tag (or the declaration at its start):
    // worked out once, when first asked.
    bool tagsOnly()
    {
        if (!m_tagsOnly) {
            bool tags = true;
            for (std::size_t at = m_written.find('<'); tags && at != std::string_view::npos;
                 at = m_written.find('<', at + 1))
                tags = at + 1 >= m_written.size()
                    || (m_written[at + 1] != '!' && (m_written[at + 1] != '?' || at == 0));
            m_tagsOnly = tags;
        }
        return *m_tagsOnly;
    }

    // The text's line ends are those of its first line.
    void noteLineEnd(std::string_view aPiece)
    {
        if (aPiece.empty())
            return;
        if (!m_sawLf) {
            if (const std::size_t lf = aPiece.find('\n'); lf != std::string_view::npos) {
                m_sawLf = true;
                m_crLf = (lf > 0 ? aPiece[lf - 1] : m_last) == '\r';
            }
        }
        m_last = aPiece.back();
    }

    // Compares what aText holds (the text from where the last step stopped); how much of it is
    // done with. With aFinal, aText is the rest of the text. With aMayResume, the text may
    // become the writer's byte for byte again after blanks of its own: then the rest of aText is
    // done with at once.
    std::size_t step(std::string_view aText, bool aFinal, bool aMayResume = true)
    {
        constexpr std::size_t kNone = std::string_view::npos;
        std::size_t i = 0;
        // Whether to try to resume: at the start, and after blanks of the text's own. A text
        // laid out otherwise than the writer's throughout parts on every line: a few tries a
        // piece.
        bool parted = aMayResume && !aFinal;
        int tries = kResumeTries;
        for (;;) {
            // Where the blanks the text parts with are few (a line or two the merge changed),
            // the rest is the writer's byte for byte: compared whole, as before the first
            // parting, instead of markup by markup.
            if (parted && tries > 0) {
                parted = false;
                --tries;
                const std::size_t rest = aText.size() - i;
                if (rest > 0 && rest <= m_written.size() - m_j
                    && std::memcmp(aText.data() + i, m_written.data() + m_j, rest) == 0) {
                    m_exact = true;
                    m_exactFrom = m_j;
                    m_at = m_j + rest;
                    return aText.size();
                }
            }
            // The text up to the next markup on either side; only complete once a "<" follows.
            const std::size_t markup = aText.find('<', i);
            if (markup == kNone && !aFinal)
                return i;
            const std::size_t textEnd = std::min(markup, aText.size());
            const std::size_t writtenEnd = std::min(m_written.find('<', m_j), m_written.size());
            const std::string_view text = aText.substr(i, textEnd - i);
            const std::string_view written = m_written.substr(m_j, writtenEnd - m_j);
            if (text != written) {
                if (!(allBlank(text) && allBlank(written)))
                    return fail();
                parted = true;
            }
            i = textEnd;
            m_j = writtenEnd;
            if (i == aText.size() || m_j == m_written.size()) {
                // Only the text's own end ends it (a "<" still follows otherwise).
                m_ended = i == aText.size() && m_j == m_written.size();
                if (!m_ended)
                    return fail();
                return i;
            }
            const std::size_t markupTo = markupEnd(aText, i);
            if (markupTo == kNone) {
                if (aFinal)
                    return fail();
                // The rest of the markup is still to come.
                return i;
            }
            if (m_written.substr(m_j, markupTo - i) != aText.substr(i, markupTo - i))
                return fail();
            m_j += markupTo - i;
            i = markupTo;
        }
    }

    static constexpr int kResumeTries = 8;

    std::size_t fail()
    {
        m_failed = true;
        m_carry.clear();
        return 0;
    }

    std::string_view m_written;
    // While the text is the writer's byte for byte: how much of it was handed over, and where
    // the comparison stood when it became so (a place both sides are gone through to).
    bool m_exact = true;
    std::size_t m_at = 0;
    std::size_t m_exactFrom = 0;
    std::optional<bool> m_tagsOnly;
    std::size_t m_j = 0; // how much of the writer's text is matched
    std::string m_carry; // the text not yet done with
    bool m_failed = false;
    bool m_ended = false;
    bool m_sawLf = false;
    bool m_crLf = false;
    char m_last = 0;
};

// Whether aText reads as the same document as aDocument, whose writer's text is made a piece
// at a time so that it is not held beside the document read back: the writer's text of what
// aText reads as (with aText's line ends) is aDocument's, or what aDocument's text is written as
// once read back.
bool readsAsWritten(const QByteArray &aText, const pugi::xml_document &aDocument,
                    LineEnds aLineEnds)
{
    QByteArray check;
    {
        pugi::xml_document document;
        if (!parse(aText, document))
            return false;
        const LineEnds ends = lineEndsOf(aText);
        // Alike trees are written alike, which is most often the case and cheaper to see than
        // by writing both; trees that differ can still be written alike.
        if ((ends == aLineEnds && SameWrittenTree(document, aDocument))
            || writeAlike(document, ends, aDocument, aLineEnds))
            return true;
        // Only one document is held at a time: this one's text stands for it beside the next.
        check = SerializeSourceDocument(document, ends, aText.size());
    }
    if (check.isEmpty())
        return false;
    pugi::xml_document again;
    LineEnds ends = aLineEnds;
    {
        const QByteArray text = SerializeSourceDocument(aDocument, aLineEnds, aText.size());
        if (!parse(text, again))
            return false;
        ends = lineEndsOf(text);
    }
    return writesAs(again, ends, check);
}

// A hash of a line for the table of lines seen, eight bytes at a time: every line of both texts
// is hashed, and the library's hash of a string took a call and most of the numbering's time.
// Only where lines land in the table depends on it, never the numbers they get.
std::size_t lineHash(std::string_view aKey)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t hash = aKey.size() * kMultiplier;
    const char *p = aKey.data();
    std::size_t left = aKey.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, left);
        hash = (hash ^ word) * kMultiplier;
    }
    return std::size_t(hash ^ (hash >> 32));
}

// Gives alike lines one number, in the order they first stand in aLayout and then in aWritten;
// returns how many numbers were given.
std::uint32_t numberLines(const TextView &aLayout, const std::vector<Unit> &aLayoutUnits,
                          Keys &aLayoutKeys, const TextView &aWritten,
                          const std::vector<Unit> &aWrittenUnits, Keys &aWrittenKeys)
{
    // An open table of the lines seen, each entry the place of its first line (+ 1) among the
    // layout's and then the writer's units: a few bytes a line, where a node-based map would
    // take a node for each distinct line.
    const size_t lines = aLayoutUnits.size() + aWrittenUnits.size();
    size_t size = 16;
    while (size < lines + lines / 2)
        size *= 2;
    const size_t mask = size - 1;
    std::vector<std::uint32_t> firstLines(size, 0);
    auto keyAt = [&](std::uint32_t aLine) {
        return aLine < aLayoutUnits.size()
            ? keyOf(aLayout, aLayoutUnits[aLine])
            : keyOf(aWritten, aWrittenUnits[aLine - aLayoutUnits.size()]);
    };
    auto numberAt = [&](std::uint32_t aLine) {
        return aLine < aLayoutUnits.size() ? aLayoutKeys[aLine]
                                           : aWrittenKeys[aLine - aLayoutUnits.size()];
    };
    std::uint32_t numbers = 0;
    auto numberOf = [&](std::uint32_t aLine, std::string_view aKey) {
        const size_t hash = lineHash(aKey);
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            if (firstLines[at] == 0) {
                firstLines[at] = aLine + 1;
                return numbers++;
            }
            if (keyAt(firstLines[at] - 1) == aKey)
                return numberAt(firstLines[at] - 1);
        }
    };
    aLayoutKeys.reserve(aLayoutUnits.size());
    for (const Unit &u : aLayoutUnits)
        aLayoutKeys.push_back(numberOf(std::uint32_t(aLayoutKeys.size()), keyOf(aLayout, u)));
    aWrittenKeys.reserve(aWrittenUnits.size());
    for (const Unit &u : aWrittenUnits)
        aWrittenKeys.push_back(
            numberOf(std::uint32_t(aLayoutUnits.size() + aWrittenKeys.size()), keyOf(aWritten, u)));
    return numbers;
}

// Where the laid-out text goes: pieces of about this size, each handed on as it is full.
constexpr std::size_t kLaidOutPiece = std::size_t(64) << 10;

// Hands a text held whole on in pieces of that size.
void handInPieces(const QByteArray &aText, const std::function<void(std::string_view)> &aPiece)
{
    for (qsizetype at = 0; at < aText.size(); at += qsizetype(kLaidOutPiece))
        aPiece(std::string_view(aText.constData() + at,
                                size_t(std::min(qsizetype(kLaidOutPiece), aText.size() - at))));
}

// The indentation the user's file gives the lines that the writer indents by a given width:
// where its blanks are, [first, second). Every line the merge kept notes its own, so widths up to
// a few levels deep are looked up in a plain array, and only deeper ones in a map.
class IndentsSeen
{
public:
    using Place = std::pair<qsizetype, qsizetype>;

    bool has(qsizetype aWidth) const
    {
        return aWidth < kFlat
            ? aWidth < qsizetype(m_flat.size()) && m_flat[size_t(aWidth)].second >= 0
            : m_wide.count(aWidth) > 0;
    }

    void set(qsizetype aWidth, const Place &aPlace)
    {
        if (aWidth >= kFlat) {
            m_wide[aWidth] = aPlace;
            return;
        }
        if (aWidth >= qsizetype(m_flat.size()))
            m_flat.resize(size_t(aWidth) + 1, kNone);
        m_flat[size_t(aWidth)] = aPlace;
    }

    std::optional<Place> exact(qsizetype aWidth) const
    {
        if (aWidth >= kFlat) {
            const auto at = m_wide.find(aWidth);
            return at == m_wide.end() ? std::nullopt : std::optional<Place>(at->second);
        }
        if (!has(aWidth))
            return std::nullopt;
        return m_flat[size_t(aWidth)];
    }

    // The widest width below aWidth that has a place, with it.
    std::optional<std::pair<qsizetype, Place>> below(qsizetype aWidth) const
    {
        if (const auto at = m_wide.lower_bound(aWidth); at != m_wide.begin())
            return *std::prev(at);
        for (qsizetype width = std::min(aWidth, qsizetype(m_flat.size())) - 1; width >= 0; --width)
            if (m_flat[size_t(width)].second >= 0)
                return std::make_pair(width, m_flat[size_t(width)]);
        return std::nullopt;
    }

private:
    static constexpr qsizetype kFlat = 256;
    static constexpr Place kNone { -1, -1 };
    std::vector<Place> m_flat;
    std::map<qsizetype, Place> m_wide;
};

// aWritten with the lines of aLayout that say alike, before any check that it reads the same;
// aWritten itself when either has no line. The lines are matched once; the text is made from
// the match a piece at a time, as often as it is asked for (once to be checked, once to be
// written), so that it is never held whole beside the two texts it is made of.
class LaidOut
{
public:
    using Piece = std::function<void(std::string_view aPiece)>;

    LaidOut(const LayoutText &aLayout, const QByteArray &aWritten)
        : m_layoutText(aLayout)
        , m_writtenBytes(aWritten)
        , m_writtenText(aWritten)
        , m_layout(unitsOf(m_layoutText, m_layoutTail, true))
        , m_written(unitsOf(m_writtenText, m_writtenTail))
        , m_lineEnd(lineEndOf(aWritten))
    {
        if (m_layout.empty() || m_written.empty())
            return;
        match();
    }

    // Whether the text is the writer's as it stands.
    bool asWritten() const { return m_layout.empty() || m_written.empty(); }

    // Hands the text to aPiece in pieces.
    void write(const Piece &aPiece) const;

private:
    void match();

    // The user's file may indent otherwise than the writer (another width per level, a first
    // level at the margin): a line the merge adds takes the indentation that the user's file
    // gives the lines the writer indents alike, its siblings' first (the matched line last
    // passed at that depth), else any such line of the file.
    // Each by the writer's width (IndentsSeen).
    void noteIndent(IndentsSeen &aSeen, bool aFirstOnly, size_t aWrittenUnit,
                    int aLayoutUnit) const;

    const TextView m_layoutText;
    const QByteArray &m_writtenBytes;
    const TextView m_writtenText;
    qsizetype m_layoutTail = 0;
    qsizetype m_writtenTail = 0;
    const std::vector<Unit> m_layout;
    const std::vector<Unit> m_written;
    const QByteArray m_lineEnd;
    std::vector<int> m_matchOfWritten;
    IndentsSeen m_indentSeenFirst;
};

void LaidOut::match()
{
    const std::vector<Unit> &layout = m_layout;
    const std::vector<Unit> &written = m_written;
    // Alike lines get one number; the numbers serve the match only.
    Keys layoutKeys;
    Keys writtenKeys;
    const std::uint32_t numbers
        = numberLines(m_layoutText, layout, layoutKeys, m_writtenText, written, writtenKeys);
    std::vector<int> matchOfWritten(written.size(), -1);
    {
        std::vector<Seen> seen(numbers);
        TableCells cells;
        align(layoutKeys, 0, int(layout.size()), writtenKeys, 0, int(written.size()),
              matchOfWritten, seen, cells);
    }
    // The lines added, and then the lines removed, put where they hold whole elements.
    auto inverse = [](const std::vector<int> &aMatch, size_t aSize) {
        std::vector<int> other(aSize, -1);
        for (size_t k = 0; k < aMatch.size(); ++k)
            if (aMatch[k] >= 0)
                other[size_t(aMatch[k])] = int(k);
        return other;
    };
    lowerOneSidedStretches(writtenKeys, matchOfWritten, inverse(matchOfWritten, layout.size()));
    std::vector<int> matchOfLayout = inverse(matchOfWritten, layout.size());
    lowerOneSidedStretches(layoutKeys, matchOfLayout, matchOfWritten);
    matchOfWritten = std::vector<int>();
    m_matchOfWritten = inverse(matchOfLayout, written.size());
    for (size_t k = 0; k < written.size(); ++k)
        if (m_matchOfWritten[k] >= 0)
            noteIndent(m_indentSeenFirst, true, k, m_matchOfWritten[k]);
}

void LaidOut::noteIndent(IndentsSeen &aSeen, bool aFirstOnly, size_t aWrittenUnit,
                         int aLayoutUnit) const
{
    const auto writtenIndent = lineIndentOf(m_writtenText, m_written, aWrittenUnit);
    if (!writtenIndent)
        return;
    const qsizetype width = writtenIndent->second - writtenIndent->first;
    if (aFirstOnly && aSeen.has(width))
        return;
    if (const auto layoutIndent = lineIndentOf(m_layoutText, m_layout, size_t(aLayoutUnit)))
        aSeen.set(width, *layoutIndent);
}

void LaidOut::write(const Piece &aPiece) const
{
    const TextView &aLayout = m_layoutText;
    const QByteArray &aWritten = m_writtenBytes;
    if (asWritten()) {
        handInPieces(aWritten, aPiece);
        return;
    }
    const std::vector<Unit> &layout = m_layout;
    const std::vector<Unit> &written = m_written;
    const std::vector<int> &matchOfWritten = m_matchOfWritten;
    IndentsSeen indentSeenLast;
    auto blanksAt = [&](const std::pair<qsizetype, qsizetype> &aPlace) {
        return QByteArray(aLayout.at(aPlace.first), aPlace.second - aPlace.first);
    };

    // The piece being made, and what the text made so far ends with.
    std::string out;
    out.reserve(kLaidOutPiece + kLaidOutPiece / 4);
    bool empty = true;
    char last = 0;
    auto append = [&](const char *aData, qsizetype aSize) {
        if (aSize <= 0)
            return;
        out.append(aData, size_t(aSize));
        empty = false;
        last = aData[aSize - 1];
        if (out.size() >= kLaidOutPiece) {
            aPiece(out);
            out.clear();
        }
    };
    // The piece of the user's file written last, when the rest of its line may follow it.
    int continued = -1;
    // A line is ended before the next one starts, unless the next is the rest of the same line
    // of the user's file (a last line without a line end that is no longer last gets one).
    auto startLine = [&](int aLayoutUnit) {
        if (!empty && last != '\n' && !(continued >= 0 && aLayoutUnit == continued + 1))
            append(m_lineEnd.constData(), m_lineEnd.size());
        continued = aLayoutUnit >= 0 && layout[size_t(aLayoutUnit)].Continues ? aLayoutUnit : -1;
    };
    auto appendLayout = [&](int i) {
        startLine(i);
        const qsizetype from = fromOf(layout, size_t(i));
        append(aLayout.at(from), qsizetype(layout[size_t(i)].To) - from);
    };
    auto appendWritten = [&](qsizetype aBegin, qsizetype aEnd) {
        startLine(-1);
        append(aWritten.constData() + aBegin, aEnd - aBegin);
    };
    // A line the merge adds, indented as the user's file indents its siblings.
    auto appendAdded = [&](size_t aUnit) {
        const qsizetype from = fromOf(written, aUnit);
        const auto indent = lineIndentOf(m_writtenText, written, aUnit);
        const IndentsSeen *seen[] = { &indentSeenLast, &m_indentSeenFirst };
        if (!indent) {
            appendWritten(from, written[aUnit].To);
            return;
        }
        const qsizetype width = indent->second - indent->first;
        // A depth the file shows nowhere: the writer's step in from the nearest shallower one.
        QByteArray blanks = aWritten.mid(indent->first, width);
        for (bool exact : { true, false }) {
            const auto found = [&] {
                for (const IndentsSeen *table : seen) {
                    if (exact) {
                        if (const auto place = table->exact(width))
                            return std::optional<QByteArray>(blanksAt(*place));
                    } else if (const auto below = table->below(width)) {
                        return std::optional<QByteArray>(blanksAt(below->second)
                                                         + QByteArray(width - below->first, ' '));
                    }
                }
                return std::optional<QByteArray>();
            }();
            if (found) {
                blanks = *found;
                break;
            }
        }
        startLine(-1);
        append(aWritten.constData() + from, indent->first - from);
        append(blanks.constData(), blanks.size());
        append(aWritten.constData() + indent->second,
               qsizetype(written[aUnit].To) - indent->second);
    };
    // A line of the user's file that the merge changed is replaced in place: the new line
    // keeps the blank lines, the indentation and the line end of the one it replaces. Lines
    // beyond those replaced are the writer's, blank lines and all.
    auto appendInPlaceOf = [&](int aOld, const Unit &aNew) {
        const Unit &old = layout[size_t(aOld)];
        const qsizetype from = fromOf(layout, size_t(aOld));
        startLine(aOld);
        append(aLayout.at(from), qsizetype(old.KeyFrom) - from);
        append(aWritten.constData() + aNew.KeyFrom, qsizetype(aNew.KeyTo - aNew.KeyFrom));
        append(aLayout.at(old.KeyTo), qsizetype(old.To - old.KeyTo));
    };
    int lastLayoutLine = -1;
    for (size_t j = 0; j < written.size();) {
        if (const int i = matchOfWritten[j]; i >= 0) {
            appendLayout(i);
            noteIndent(indentSeenLast, false, j, i);
            lastLayoutLine = i;
            ++j;
            continue;
        }
        size_t changedTo = j;
        while (changedTo < written.size() && matchOfWritten[changedTo] < 0)
            ++changedTo;
        const int nextKept
            = changedTo < written.size() ? matchOfWritten[changedTo] : int(layout.size());
        const int firstReplaced = lastLayoutLine + 1;
        for (size_t k = j; k < changedTo; ++k) {
            const int replaced = firstReplaced + int(k - j);
            if (replaced < nextKept) {
                appendInPlaceOf(replaced, written[k]);
                lastLayoutLine = replaced;
            } else {
                appendAdded(k);
                lastLayoutLine = -2;
            }
        }
        j = changedTo;
    }
    if (lastLayoutLine == int(layout.size()) - 1) {
        if (m_layoutTail < aLayout.size())
            append(aLayout.at(m_layoutTail), aLayout.size() - m_layoutTail);
    } else if (m_writtenTail < aWritten.size()) {
        appendWritten(m_writtenTail, aWritten.size());
    }
    if (!out.empty())
        aPiece(out);
}

} // namespace

namespace {

// How much of the user's file is read into one piece (a piece ends at the last line in it that
// holds more than blanks): small enough for the free pieces of heap a merge leaves.
constexpr qsizetype kLayoutPiece = qsizetype(64) << 10;

// Whether the line that ends at aData[aLf] (a line end) holds more than blanks.
bool endsLineWithText(const char *aData, qsizetype aLf)
{
    qsizetype k = aLf;
    while (k > 0 && aData[k - 1] != '\n' && isBlank(aData[k - 1]))
        --k;
    return k > 0 && aData[k - 1] != '\n';
}

// Just after the last line end in aData[0, aSize) that ends a line holding more than blanks;
// 0 for none.
qsizetype lastLineCut(const char *aData, qsizetype aSize)
{
    for (qsizetype end = aSize; end > 0;) {
        const void *lf = memrchr(aData, '\n', size_t(end));
        if (!lf)
            return 0;
        end = static_cast<const char *>(lf) - aData;
        if (endsLineWithText(aData, end))
            return end + 1;
    }
    return 0;
}

// Whether the XML declaration that aText starts with (after a byte-order mark and blanks, as
// the encoding is read) ends in it; true when it starts with none.
bool declarationEnds(QByteArrayView aText)
{
    if (aText.startsWith("\xEF\xBB\xBF"))
        aText = aText.sliced(3);
    qsizetype at = 0;
    while (at < aText.size() && isBlank(aText[at]))
        ++at;
    aText = aText.sliced(at);
    return !aText.startsWith("<?xml") || aText.indexOf("?>") >= 0;
}

// Reads up to aSize bytes into aInto; how many (fewer only at the file's end), or -1 on a
// failed read.
qint64 readUpTo(QFile &aFile, char *aInto, qint64 aSize)
{
    qint64 done = 0;
    while (done < aSize) {
        const qint64 got = aFile.read(aInto + done, aSize - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

LayoutText::LayoutText(QByteArray aWhole)
{
    append(std::move(aWhole));
}

LayoutText LayoutText::InPieces(QByteArrayView aBytes, qsizetype aPieceSize)
{
    // Cut as ReadLayoutFile cuts what it reads: after the last line holding more than blanks,
    // a piece that holds no such line taking in as much again until it does.
    LayoutText text;
    for (qsizetype at = 0; at < aBytes.size();) {
        const qsizetype rest = aBytes.size() - at;
        qsizetype held = std::min(std::max<qsizetype>(aPieceSize, 1), rest);
        qsizetype cut = 0;
        while ((cut = held == rest ? held : lastLineCut(aBytes.data() + at, held)) == 0)
            held = std::min(2 * held, rest);
        text.append(aBytes.sliced(at, cut).toByteArray());
        at += cut;
    }
    return text;
}

void LayoutText::clear()
{
    m_pieces = std::vector<QByteArray>();
    m_size = 0;
}

void LayoutText::append(QByteArray aPiece)
{
    if (aPiece.isEmpty())
        return;
    m_size += aPiece.size();
    m_pieces.push_back(std::move(aPiece));
}

LayoutText ReadLayoutFile(const QString &aLayoutFile)
{
    if (aLayoutFile.isEmpty())
        return {};
    QFile file(aLayoutFile);
    if (!foundation::OpenRegularFile(file))
        return {};
    LayoutText text;
    // The start of a line that the pieces read so far did not end.
    QByteArray carry;
    for (bool atEnd = false; !atEnd;) {
        // Read straight into the piece; a line longer than a piece is read on in steps as long
        // as what is held of it.
        const qsizetype want = std::max(kLayoutPiece, carry.size());
        QByteArray piece(carry.size() + want, Qt::Uninitialized);
        std::memcpy(piece.data(), carry.constData(), size_t(carry.size()));
        const qint64 got = readUpTo(file, piece.data() + carry.size(), want);
        if (got < 0)
            return {};
        atEnd = got < want;
        const qsizetype held = carry.size() + qsizetype(got);
        const qsizetype cut = atEnd ? held : lastLineCut(piece.constData(), held);
        if (cut == 0) {
            piece.resize(held);
            carry = std::move(piece);
            continue;
        }
        carry = QByteArray(piece.constData() + cut, held - cut);
        piece.resize(cut);
        piece.squeeze();
        if (piece.isEmpty())
            continue;
        // Each piece starts a line, so a character is never cut in two: the pieces are checked
        // one by one as the whole file would be. The declaration, which names the file's
        // encoding, must stand whole in the first.
        if (text.isEmpty() && !declarationEnds(piece))
            return {};
        std::optional<QByteArray> converted;
        if (!model::DecodeSourceText(piece, converted).ok() || converted)
            return {};
        text.append(std::move(piece));
    }
    return text;
}

void WriteSourceDocumentInLayout(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                                 LayoutText aLayout, const ContentSink &aSink,
                                 const StartOver &aStartOver)
{
    // Without a layout the writer's text is all there is: made and handed on a piece at a time.
    if (aLayout.isEmpty() || aLayout.size() >= kLongestText) {
        aLayout.clear();
        WriteSourceDocument(aDocument, aLineEnds, aSink);
        return;
    }
    // Once the sink fails, nothing more is handed to it.
    bool sinkFailed = false;
    const auto toSink = [&](std::string_view aPiece) { sinkFailed = sinkFailed || !aSink(aPiece); };
    // The texts are large (a few times the file): each is let go as soon as it has served, and
    // no two are held beside the document read back for the check.
    QByteArray text;
    {
        // The merged text is about as long as the user's file it replaces.
        const QByteArray written
            = SerializeSourceDocument(aDocument, aLineEnds, aLayout.size() + aLayout.size() / 4);
        if (written.isEmpty() || written.size() >= kLongestText) {
            aLayout.clear();
            handInPieces(written, toSink);
            return;
        }
        const LaidOut laidOut(aLayout, written);
        if (laidOut.asWritten()) {
            aLayout.clear();
            laidOut.write(toSink);
            return;
        }
        // The writer's markup with other blanks between (and the same line ends, which the
        // check reads the texts with) needs no reading back: the text is checked a piece at a
        // time as it is made, never held whole.
        SameMarkupButForBlanks sameMarkup(
            std::string_view(written.constData(), size_t(written.size())));
        if (aStartOver) {
            // Made once, checked as it is handed on; a text that fails is taken back.
            laidOut.write([&](std::string_view aPiece) {
                sameMarkup.feed(aPiece);
                toSink(aPiece);
            });
            if (sameMarkup.finish() || !aStartOver())
                return;
            sinkFailed = false;
        } else {
            // Made once for the check and once more for the sink.
            laidOut.write([&](std::string_view aPiece) { sameMarkup.feed(aPiece); });
            if (sameMarkup.finish()) {
                laidOut.write(toSink);
                return;
            }
        }
        laidOut.write(
            [&](std::string_view aPiece) { text.append(aPiece.data(), qsizetype(aPiece.size())); });
        // The writer's own text needs no check.
        if (text == written) {
            aLayout.clear();
            handInPieces(written, toSink);
            return;
        }
    }
    aLayout.clear();
    text.squeeze();
    // The text read back is compared with the document.
    if (!readsAsWritten(text, aDocument, aLineEnds)) {
        text = QByteArray();
        WriteSourceDocument(aDocument, aLineEnds, aSink);
        return;
    }
    handInPieces(text, toSink);
}

} // namespace output
