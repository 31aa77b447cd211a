#include "output/kept_layout.h"

#include "model/source_text.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace output {

namespace {

// A line that is not blank, with the blank lines before it: [From, To) of the text, To just
// after the line's end (or at the text's end for a last line without one).
struct Unit
{
    qsizetype From = 0;
    qsizetype To = 0;
    qsizetype KeyFrom = 0; // the line without the blanks at either end: [KeyFrom, KeyTo)
    qsizetype KeyTo = 0;
    std::string_view Key;
    // A piece of a line that holds several tags, followed by the rest of its line: To is the
    // piece's end, not a line end.
    bool Continues = false;
};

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
std::vector<Unit> unitsOf(const QByteArray &aText, qsizetype &aTail, bool aPartTags = false)
{
    std::vector<Unit> units;
    const char *data = aText.constData();
    const qsizetype size = aText.size();
    qsizetype from = 0;
    qsizetype start = 0;
    while (start < size) {
        const char *lf
            = static_cast<const char *>(memchr(data + start, '\n', size_t(size - start)));
        const qsizetype end = lf ? qsizetype(lf - data) + 1 : size;
        qsizetype a = start;
        qsizetype b = end;
        while (a < b && isBlank(data[a]))
            ++a;
        while (b > a && isBlank(data[b - 1]))
            --b;
        if (a < b) {
            qsizetype pieceFrom = from;
            qsizetype keyFrom = a;
            if (aPartTags && data[a] == '<' && data[b - 1] == '>') {
                for (const qsizetype next : tagStarts(data, a, b)) {
                    qsizetype keyTo = next;
                    while (keyTo > keyFrom && isBlank(data[keyTo - 1]))
                        --keyTo;
                    units.push_back({ pieceFrom, keyTo, keyFrom, keyTo,
                                      std::string_view(data + keyFrom, size_t(keyTo - keyFrom)),
                                      true });
                    pieceFrom = keyTo;
                    keyFrom = next;
                }
            }
            units.push_back({ pieceFrom, end, keyFrom, b,
                              std::string_view(data + keyFrom, size_t(b - keyFrom)) });
            from = end;
        }
        start = end;
    }
    aTail = from;
    return units;
}

using Keys = std::vector<std::uint32_t>;

// Small stretches that share no line of their own are aligned by a full table.
constexpr long long kTableCells = 1 << 20;

void alignByTable(const Keys &a, int a0, int a1, const Keys &b, int b0, int b1,
                  std::vector<int> &aMatchOfB)
{
    const int n = a1 - a0;
    const int m = b1 - b0;
    if (n <= 0 || m <= 0 || (long long)(n + 1) * (m + 1) > kTableCells)
        return;
    // Lengths of the longest common subsequences of the suffixes.
    std::vector<std::uint32_t> len(size_t(n + 1) * size_t(m + 1), 0);
    auto at = [&](int i, int j) -> std::uint32_t & {
        return len[size_t(i) * size_t(m + 1) + size_t(j)];
    };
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

// Aligns a[a0, a1) with b[b0, b1): the common ends first, then the lines that stand once on
// each side, in the longest run of them that keeps their order on both, and the stretches
// between those the same way.
void align(const Keys &a, int a0, int a1, const Keys &b, int b0, int b1,
           std::vector<int> &aMatchOfB, int aDepth = 0)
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
        alignByTable(a, a0, a1, b, b0, b1, aMatchOfB);
        return;
    }

    struct Seen
    {
        int InA = 0;
        int InB = 0;
        int PlaceInA = 0;
    };
    std::unordered_map<std::uint32_t, Seen> seen;
    seen.reserve(size_t(a1 - a0) + size_t(b1 - b0));
    for (int i = a0; i < a1; ++i) {
        Seen &s = seen[a[size_t(i)]];
        ++s.InA;
        s.PlaceInA = i;
    }
    for (int j = b0; j < b1; ++j) {
        auto found = seen.find(b[size_t(j)]);
        if (found != seen.end())
            ++found->second.InB;
    }
    // The lines found once on each side, in b's order, with their place in a.
    std::vector<std::pair<int, int>> unique; // (place in a, place in b)
    for (int j = b0; j < b1; ++j) {
        auto found = seen.find(b[size_t(j)]);
        if (found != seen.end() && found->second.InA == 1 && found->second.InB == 1)
            unique.emplace_back(found->second.PlaceInA, j);
    }
    if (unique.empty()) {
        alignByTable(a, a0, a1, b, b0, b1, aMatchOfB);
        return;
    }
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
    std::vector<std::pair<int, int>> anchors;
    for (int k = tails.back(); k >= 0; k = before[size_t(k)])
        anchors.push_back(unique[size_t(k)]);
    std::reverse(anchors.begin(), anchors.end());

    int fromA = a0;
    int fromB = b0;
    for (const auto &[inA, inB] : anchors) {
        align(a, fromA, inA, b, fromB, inB, aMatchOfB, aDepth + 1);
        aMatchOfB[size_t(inB)] = inA;
        fromA = inA + 1;
        fromB = inB + 1;
    }
    align(a, fromA, a1, b, fromB, b1, aMatchOfB, aDepth + 1);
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

QByteArray lineEndOf(const QByteArray &aText)
{
    const qsizetype lf = aText.indexOf('\n');
    return lf > 0 && aText[lf - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

// The writer's text of what aText reads as, with aText's line ends; empty when it does not read.
QByteArray rewritten(const QByteArray &aText)
{
    pugi::xml_document document;
    if (!document.load_buffer(aText.constData(), size_t(aText.size()), SourceParseOptions,
                              pugi::encoding_utf8))
        return {};
    return SerializeSourceDocument(document,
                                   lineEndOf(aText) == "\n" ? LineEnds::Lf : LineEnds::CrLf);
}

} // namespace

QByteArray KeepLayout(const QByteArray &aLayout, const QByteArray &aWritten)
{
    if (aLayout.isEmpty() || aWritten.isEmpty())
        return aWritten;
    qsizetype layoutTail = 0;
    qsizetype writtenTail = 0;
    const std::vector<Unit> layout = unitsOf(aLayout, layoutTail, true);
    const std::vector<Unit> written = unitsOf(aWritten, writtenTail);
    if (layout.empty() || written.empty())
        return aWritten;

    // Alike lines get one number.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    numbers.reserve(layout.size() + written.size());
    auto keysOf = [&](const std::vector<Unit> &aUnits) {
        Keys keys;
        keys.reserve(aUnits.size());
        for (const Unit &u : aUnits)
            keys.push_back(numbers.try_emplace(u.Key, std::uint32_t(numbers.size())).first->second);
        return keys;
    };
    const Keys layoutKeys = keysOf(layout);
    const Keys writtenKeys = keysOf(written);
    std::vector<int> matchOfWritten(written.size(), -1);
    align(layoutKeys, 0, int(layout.size()), writtenKeys, 0, int(written.size()), matchOfWritten);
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
    matchOfWritten = inverse(matchOfLayout, written.size());

    const QByteArray lineEnd = lineEndOf(aWritten);
    QByteArray out;
    out.reserve(std::max(aLayout.size(), aWritten.size()) + aWritten.size() / 8);
    // The piece of the user's file written last, when the rest of its line may follow it.
    int continued = -1;
    // A line is ended before the next one starts, unless the next is the rest of the same line
    // of the user's file (a last line without a line end that is no longer last gets one).
    auto startLine = [&](int aLayoutUnit) {
        if (!out.isEmpty() && !out.endsWith('\n')
            && !(continued >= 0 && aLayoutUnit == continued + 1))
            out += lineEnd;
        continued = aLayoutUnit >= 0 && layout[size_t(aLayoutUnit)].Continues ? aLayoutUnit : -1;
    };
    auto appendLayout = [&](int i) {
        startLine(i);
        out.append(aLayout.constData() + layout[size_t(i)].From,
                   layout[size_t(i)].To - layout[size_t(i)].From);
    };
    auto appendWritten = [&](qsizetype aBegin, qsizetype aEnd) {
        startLine(-1);
        out.append(aWritten.constData() + aBegin, aEnd - aBegin);
    };
    // A line of the user's file that the merge changed is replaced in place: the new line
    // keeps the blank lines, the indentation and the line end of the one it replaces. Lines
    // beyond those replaced are the writer's, blank lines and all.
    auto appendInPlaceOf = [&](int aOld, const Unit &aNew) {
        const Unit &old = layout[size_t(aOld)];
        startLine(aOld);
        out.append(aLayout.constData() + old.From, old.KeyFrom - old.From);
        out.append(aWritten.constData() + aNew.KeyFrom, aNew.KeyTo - aNew.KeyFrom);
        out.append(aLayout.constData() + old.KeyTo, old.To - old.KeyTo);
    };
    int lastLayoutLine = -1;
    for (size_t j = 0; j < written.size();) {
        if (const int i = matchOfWritten[j]; i >= 0) {
            appendLayout(i);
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
                appendWritten(written[k].From, written[k].To);
                lastLayoutLine = -2;
            }
        }
        j = changedTo;
    }
    if (lastLayoutLine == int(layout.size()) - 1) {
        if (layoutTail < aLayout.size())
            out.append(aLayout.constData() + layoutTail, aLayout.size() - layoutTail);
    } else if (writtenTail < aWritten.size()) {
        appendWritten(writtenTail, aWritten.size());
    }

    if (out == aWritten)
        return out;
    // Blanks at a line's ends are not always between elements (text beside elements on a line
    // of its own): the result must read as the writer's document.
    const QByteArray check = rewritten(out);
    if (check.isEmpty() || (check != aWritten && check != rewritten(aWritten)))
        return aWritten;
    return out;
}

QByteArray ReadLayoutFile(const QString &aLayoutFile)
{
    if (aLayoutFile.isEmpty())
        return {};
    QFile file(aLayoutFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    std::optional<QByteArray> converted;
    if (!model::DecodeSourceText(bytes, converted).ok() || converted)
        return {};
    return bytes;
}

void WriteSourceDocumentInLayout(const pugi::xml_document &aDocument, LineEnds aLineEnds,
                                 const QByteArray &aLayout, const ContentSink &aSink)
{
    if (aLayout.isEmpty()) {
        WriteSourceDocument(aDocument, aLineEnds, aSink);
        return;
    }
    const QByteArray text = KeepLayout(aLayout, SerializeSourceDocument(aDocument, aLineEnds));
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    for (qsizetype at = 0; at < text.size(); at += kPiece)
        if (!aSink(std::string_view(text.constData() + at,
                                    size_t(std::min(kPiece, text.size() - at)))))
            return;
}

} // namespace output
