// Line diff along a longest common subsequence, read from the start of both documents with
// the document-2 line first on a tie (the alignment a full LCS table walk gives).
//
// The common prefix is matched directly. For the rest, the LCS table is kept one bit per cell
// with the bit-parallel row recurrence of Allison-Dix / Hyyro (64 cells per machine word): row q
// of the reversed documents holds, for each column, whether the LCS length grows there, so any
// cell is a popcount. Only every K-th row is stored; the walk recomputes one block of K rows at
// a time, in the order it needs them, so memory grows with sqrt(rows) x columns / 8 bytes.
#include "foundation/diff_engine.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace foundation {

namespace {

using Word = std::uint64_t;
constexpr int WordBits = 64;

// Below this many bytes the whole bit table is kept and no block is computed twice.
constexpr std::size_t FullBitTableBytes = std::size_t(1) << 20;

// Equal lines share an id: two lines are equal exactly when their prepared texts are (the
// line code is a function of the prepared text and is 0 only for the empty one).
struct LineIds
{
    std::vector<int> doc1;
    std::vector<int> doc2;
    int count = 0;
};

LineIds lineIds(const TDiffEngine &engine, const QStringList *aDoc1, const QStringList *aDoc2)
{
    LineIds ids;
    QHash<QString, int> known;
    auto fill = [&](const QStringList *doc, std::vector<int> &out) {
        if (!doc)
            return;
        out.reserve(doc->size());
        for (const QString &line : *doc) {
            const auto it = known.constFind(engine.PrepareString(line));
            if (it != known.constEnd()) {
                out.push_back(*it);
            } else {
                known.insert(engine.PrepareString(line), ids.count);
                out.push_back(ids.count++);
            }
        }
    };
    fill(aDoc2, ids.doc2);
    fill(aDoc1, ids.doc1);
    return ids;
}

// The LCS table of a[0..M) and b[0..N), T[i][j] = LCS(a[i..M), b[j..N)), as bit rows over
// the reversed documents: T[i][j] = zero bits of row (M - i) among its lowest (N - j) bits.
class BitTable
{
public:
    BitTable(const int *a, int m, const int *b, int n, int idCount)
        : FA(a)
        , FM(m)
        , FN(n)
        , FWords((n + WordBits - 1) / WordBits)
    {
        // Positions of each id in the reversed document 2, ascending.
        FPosStart.assign(std::size_t(idCount) + 1, 0);
        for (int t = 0; t < n; ++t)
            ++FPosStart[std::size_t(b[n - 1 - t]) + 1];
        for (int id = 0; id < idCount; ++id)
            FPosStart[std::size_t(id) + 1] += FPosStart[std::size_t(id)];
        FPositions.resize(std::size_t(n));
        std::vector<int> next(FPosStart.begin(), FPosStart.end() - 1);
        for (int t = 0; t < n; ++t)
            FPositions[std::size_t(next[std::size_t(b[n - 1 - t])]++)] = t;

        const std::size_t rowBytes = std::size_t(FWords) * sizeof(Word);
        if (std::size_t(m + 1) * rowBytes <= FullBitTableBytes)
            FBlock = m;
        else
            FBlock = std::max(1, int(std::lround(std::sqrt(double(m)))));

        // Checkpoint rows 0, K, 2K, ...; row 0 is all ones (no column grows the LCS).
        const int checkpoints = m / FBlock + 1;
        FCheckpoints.assign(std::size_t(checkpoints) * std::size_t(FWords), ~Word(0));
        std::vector<Word> row(std::size_t(FWords), ~Word(0));
        std::vector<Word> nextRow(static_cast<std::size_t>(FWords));
        for (int q = 1; q <= m; ++q) {
            step(row.data(), nextRow.data(), q);
            row.swap(nextRow);
            if (q % FBlock == 0)
                std::memcpy(checkpointRow(q / FBlock), row.data(), rowBytes);
        }
        FRows.resize(std::size_t(FBlock + 1) * std::size_t(FWords));
    }

    // T[i][j] for 0 <= i <= M, 0 <= j <= N.
    int cell(int i, int j)
    {
        const int q = FM - i;
        const int bits = FN - j;
        const Word *v = row(q);
        int ones = 0;
        const int full = bits / WordBits;
        for (int w = 0; w < full; ++w)
            ones += std::popcount(v[w]);
        if (const int rest = bits % WordBits)
            ones += std::popcount(v[full] & ((Word(1) << rest) - 1));
        return bits - ones;
    }

private:
    Word *checkpointRow(int c)
    {
        return FCheckpoints.data() + std::size_t(c) * std::size_t(FWords);
    }

    // Row q from the block held in FRows. Block c holds rows cK .. (c + 1)K, so it also holds
    // the first row of the next block and a cell pair (q, q + 1) always fits one block. The
    // walk asks for rows in falling order, so each block is computed about once.
    const Word *row(int q)
    {
        const bool loaded = FLoadedBlock >= 0 && q >= FLoadedBlock * FBlock
            && q <= std::min(FM, (FLoadedBlock + 1) * FBlock);
        if (!loaded) {
            const int c = q == 0 ? 0 : (q - 1) / FBlock;
            const std::size_t rowBytes = std::size_t(FWords) * sizeof(Word);
            std::memcpy(FRows.data(), checkpointRow(c), rowBytes);
            const int last = std::min(FM, (c + 1) * FBlock);
            for (int r = c * FBlock + 1; r <= last; ++r)
                step(rowAt(r - 1 - c * FBlock), rowAt(r - c * FBlock), r);
            FLoadedBlock = c;
        }
        return rowAt(q - FLoadedBlock * FBlock);
    }

    Word *rowAt(int offset) { return FRows.data() + std::size_t(offset) * std::size_t(FWords); }

    // Row q from row q - 1: U = V & Match(x); V' = (V + U) | (V & ~U), x = a[M - q].
    void step(const Word *v, Word *out, int q)
    {
        const int id = FA[FM - q];
        const int *pos = FPositions.data() + FPosStart[std::size_t(id)];
        const int *posEnd = FPositions.data() + FPosStart[std::size_t(id) + 1];
        Word carry = 0;
        int w = 0;
        while (w < FWords && (pos != posEnd || carry)) {
            Word match = 0;
            while (pos != posEnd && *pos / WordBits == w) {
                match |= Word(1) << (*pos % WordBits);
                ++pos;
            }
            const Word x = v[w];
            const Word u = x & match;
            const Word s1 = x + u;
            const Word s2 = s1 + carry;
            carry = Word(s1 < x) | Word(s2 < s1);
            out[w] = s2 | (x & ~u);
            ++w;
        }
        if (w < FWords)
            std::memcpy(out + w, v + w, std::size_t(FWords - w) * sizeof(Word));
    }

    const int *FA;
    int FM;
    int FN;
    int FWords;
    int FBlock = 1;
    int FLoadedBlock = -1;
    std::vector<int> FPosStart;
    std::vector<int> FPositions;
    std::vector<Word> FCheckpoints;
    std::vector<Word> FRows;
};

} // namespace

QString TDiffEngine::PrepareString(const QString &s) const
{
    QString result = s;
    if (FIgnoreBlanks) {
        qsizetype first = 0;
        qsizetype last = result.size();
        while (first < last && result.at(first).unicode() <= 32)
            ++first;
        while (last > first && result.at(last - 1).unicode() <= 32)
            --last;
        result = result.mid(first, last - first);
    }
    if (FIgnoreCase)
        result = result.toLower();
    return result;
}

std::int32_t TDiffEngine::GetStringCode(const QString &s)
{
    const qsizetype len = s.size();
    const qsizetype c = std::min<qsizetype>(len, 63);
    // Positions are counted from 1, as the sampling rule is stated.
    auto sample = [&](qsizetype pos) -> std::int32_t { return s.at(pos - 1).unicode() & 31; };
    std::int32_t code = std::int32_t(c) << 25;
    if (len >= 1)
        code |= sample(1) << 20;
    if (len >= 2)
        code |= sample(2) << 15;
    if (len >= 3)
        code |= sample(c / 2) << 10;
    if (len >= 4)
        code |= sample(c / 3) << 5;
    if (len >= 5)
        code |= sample(c);
    return code;
}

int TDiffEngine::Diff(const QStringList *aDoc1, const QStringList *aDoc2,
                      TDiffLineList &aDiffs) const
{
    const int m = aDoc1 ? int(aDoc1->size()) : 0;
    const int n = aDoc2 ? int(aDoc2->size()) : 0;
    if (m == 0 && n == 0)
        return 0;
    const LineIds ids = lineIds(*this, aDoc1, aDoc2);
    aDiffs.reserve(aDiffs.size() + std::size_t(m + n));

    int raw = 0;
    auto push = [&](TDiffLineMode mode, int no1, int no2) {
        aDiffs.push_back(std::make_unique<TDiffLine>(mode, no1, no2, raw++));
    };

    // Equal leading lines are matched before the table is ever consulted.
    int k = 0, l = 0;
    while (k < m && l < n && ids.doc1[std::size_t(k)] == ids.doc2[std::size_t(l)]) {
        push(dmBothDocuments, k, l);
        ++k;
        ++l;
    }
    if (k < m && l < n) {
        const int base = k; // equal to l
        BitTable table(ids.doc1.data() + base, m - base, ids.doc2.data() + base, n - base,
                       ids.count);
        while (k < m && l < n) {
            if (ids.doc1[std::size_t(k)] == ids.doc2[std::size_t(l)]) {
                push(dmBothDocuments, k, l);
                ++k;
                ++l;
            } else if (table.cell(k + 1 - base, l - base) > table.cell(k - base, l + 1 - base)) {
                push(dmOnlyDoc1, k, -1);
                ++k;
            } else {
                push(dmOnlyDoc2, -1, l);
                ++l;
            }
        }
    }
    for (; k < m; ++k)
        push(dmOnlyDoc1, k, -1);
    for (; l < n; ++l)
        push(dmOnlyDoc2, -1, l);
    return 0;
}

int TDiffEngine::MakeSimpleDiffList(const QStringList *aDoc1, const QStringList *aDoc2,
                                    TDiffLineList &aDiffs, TSimpleDiffList &aSimple)
{
    aSimple.clear();
    int p = 0;
    for (const auto &line : aDiffs) {
        const TDiffLineMode mode = line->Mode();
        if (mode == dmOnlyDoc1 && aDoc1)
            aSimple.emplace_back(dmOnlyDoc1, line->LineNo1(), aDoc1->at(line->LineNo1()));
        else if (mode == dmOnlyDoc2 && aDoc2)
            aSimple.emplace_back(dmOnlyDoc2, p, aDoc2->at(line->LineNo2()));
        if (mode == dmOnlyDoc1 || mode == dmBothDocuments)
            ++p;
    }
    FreeDiffList(aDiffs);
    return 0;
}

int TDiffEngine::Merge(QStringList &aDoc, const TSimpleDiffList &aDiffs, bool aReverse)
{
    const TDiffLineMode insertMode = aReverse ? dmOnlyDoc2 : dmOnlyDoc1;
    int applied = 0;
    auto apply = [&](const TSimpleDiffLine &row) {
        const int pos = row.LineNo();
        if (row.Mode() == insertMode) {
            if (pos < 0 || pos > aDoc.size())
                return;
            aDoc.insert(pos, row.Line());
        } else {
            if (pos < 0 || pos >= aDoc.size())
                return;
            aDoc.removeAt(pos);
        }
        ++applied;
    };
    if (aReverse) {
        for (auto it = aDiffs.rbegin(); it != aDiffs.rend(); ++it)
            apply(*it);
    } else {
        for (const auto &row : aDiffs)
            apply(row);
    }
    return applied;
}

int TDiffEngine::FreeDiffList(TDiffLineList &aDiffs)
{
    const int count = int(aDiffs.size());
    while (!aDiffs.empty())
        aDiffs.pop_back();
    return count;
}

} // namespace foundation
