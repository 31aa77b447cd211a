// Line diff along a longest common subsequence, read from the start of both documents with
// the document-2 line first on a tie: the alignment that a walk of the full LCS table gives,
// T[i][j] being the LCS length of doc1[i..m) and doc2[j..n).
//
// The walk matches equal lines and otherwise only asks whether T[k][l + 1] == T[k][l], that is
// whether leaving out document-2 line l keeps the LCS. The table is never built whole:
// - the common prefix is walked line by line;
// - inside the common suffix of length s, and wherever the walk has reached it in one document,
//   T[i][j] = min(m - i, n - j) (both remainders end with the same lines); in front of it
//   T[i][j] = s + the LCS of the parts between prefix and suffix;
// - between prefix and suffix, a line that has no equal line on the other side is never part of
//   an LCS, so the LCS is taken over the remaining lines alone (the reduced documents) and a
//   cell is read through the count of remaining lines in front of it;
// - on the reduced documents the question is answered from the furthest-reaching edit paths of
//   every edit count (Myers), which cost about the square of the edit count, or, when that would
//   cost more, from the table as bit rows (Allison-Dix / Hyyro), where it is a single bit.
#include "foundation/diff_engine.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace foundation {

namespace {

using Word = std::uint64_t;
constexpr int WordBits = 64;

// Below this many bytes the whole bit table is kept and no block is computed twice.
constexpr std::size_t FullBitTableBytes = std::size_t(1) << 20;
// Furthest-reaching points kept for the edit paths at most (4 bytes each).
constexpr std::size_t MaxEditPathPoints = std::size_t(1) << 22;
// The line table starts this small and doubles until it is at most half full.
constexpr std::size_t MinInternerSlots = 16;

// A line's code packs its length, up to MaxCodedLength, above five samples of its characters,
// each the low SampleBits bits of a character.
constexpr int SampleBits = 5;
constexpr std::int32_t SampleMask = (1 << SampleBits) - 1;
constexpr qsizetype MaxCodedLength = 63;

// The documents as compared: the lines themselves, or their prepared copies when an option
// changes them. The lines are read where they are, not through a list of views made for the
// diff: on large documents that list was fresh memory as large as the documents' line table,
// and in a process of its own, fresh memory is paid for a page at a time.
struct PreparedDoc
{
    const QStringList *source = nullptr;
    std::vector<QString> storage; // the prepared lines, when an option changes them
    bool prepared = false;
    int size = 0;

    QStringView line(int i) const
    {
        return prepared ? QStringView(storage[std::size_t(i)]) : QStringView((*source)[i]);
    }
};

void prepare(const TDiffEngine &engine, const QStringList *doc, PreparedDoc &out)
{
    if (!doc)
        return;
    out.source = doc;
    out.size = int(doc->size());
    if (!engine.IgnoreBlanks() && !engine.IgnoreCase())
        return;
    out.prepared = true;
    out.storage.reserve(std::size_t(doc->size()));
    for (const QString &line : *doc)
        out.storage.push_back(engine.PrepareString(line));
}

// Equal prepared lines get one id. (The line code of the table walk is a function of the
// prepared text and is 0 only for the empty line, so its equality is plain text equality.)
// Open addressing; a slot keeps the high half of the hash, so that a probe reads the text of
// another line only when its hash agrees. An id keeps the place of its first line, by which
// its text is found again, rather than a view of the text (a quarter of the room).
class LineInterner
{
public:
    explicit LineInterner(std::size_t lines)
    {
        std::size_t capacity = MinInternerSlots;
        while (capacity < 2 * lines)
            capacity *= 2;
        m_mask = capacity - 1;
        m_slots.assign(capacity, Slot {});
        m_firstPlaces.reserve(lines);
    }

    // aPlace is where the line stands; textAt(place) gives the text of a line by its place.
    template<typename TextAt> int idOf(QStringView text, int aPlace, const TextAt &textAt)
    {
        const std::uint64_t hash = qHash(text, 0);
        const auto tag = std::uint32_t(hash >> 32);
        for (std::size_t slot = std::size_t(hash) & m_mask;; slot = (slot + 1) & m_mask) {
            Slot &s = m_slots[slot];
            if (s.id < 0) {
                s = Slot { tag, int(m_firstPlaces.size()) };
                m_firstPlaces.push_back(aPlace);
                return s.id;
            }
            if (s.tag == tag && textAt(m_firstPlaces[std::size_t(s.id)]) == text)
                return s.id;
        }
    }

    int count() const { return int(m_firstPlaces.size()); }

private:
    struct Slot
    {
        std::uint32_t tag = 0;
        int id = -1;
    };
    std::size_t m_mask = 0;
    std::vector<Slot> m_slots;
    std::vector<int> m_firstPlaces;
};

// Furthest-reaching edit paths of the reduced documents A[0..M) and B[0..N), run from their
// ends: for an edit count d and a diagonal c, the furthest point from the end reachable with at
// most d insertions and deletions (level d). Dist(x, y), the edit count between A[x..M) and
// B[y..N), grows along a diagonal away from the end, so Dist(x, y) <= d exactly when (x, y) lies
// within the furthest point of level d on its diagonal.
//
// The walk reads the levels from the highest down. Levels 0 to K are kept whole from the first
// run; above them only every K-th level is kept, and a
// block of K levels is run again from it, over the diagonals about the walk, when the walk
// comes to it, so that memory grows with D x D / K + K x K, not D x D, and the second run
// costs about 4 K D steps.
class EditPaths
{
public:
    // aBlock is K. False when the run would take more than aBudget steps or keep too many
    // points; nothing can be asked then.
    bool run(const int *a, int m, const int *b, int n, int aBlock, std::size_t aBudget)
    {
        m_a = a;
        m_b = b;
        m_m = m;
        m_n = n;
        m_block = std::max(2, aBlock);
        m_far.assign(std::size_t(m + n + 3), -1);
        std::size_t work = 0, kept = 0;
        for (int d = 0;; ++d) {
            if (work > aBudget || kept > MaxEditPathPoints)
                return false;
            const bool done = advance(d, work, -n, m);
            if (d <= m_block) {
                storeLevel(m_low, d);
                kept += std::size_t(d) + 1;
            }
            if (d % m_block == m_block - 1) {
                // Both parities of the furthest points: levels d and d - 1.
                const int lo = std::max(-d, -n), hi = std::min(d, m);
                m_checkpoints.emplace_back(&at(lo), &at(hi) + 1);
                kept += m_checkpoints.back().size();
            }
            if (done) {
                m_d = d;
                m_dist = d;
                return true;
            }
        }
    }

    // T(x, y) == T(x, y + 1), for the cells (x, y) of one optimal path from the start of the
    // reduced documents, asked in path order (x < M, y < N).
    bool dropsB(int x, int y)
    {
        // Dist falls along the path by one per edit; it is found from the last one.
        int d = m_dist;
        while (d > 0 && within(x, y, d - 1, d))
            --d;
        m_dist = d;
        // Leaving out B[y] keeps the LCS exactly when it lowers the edit count by one.
        return d > 0 && within(x, y + 1, d - 1, d);
    }

private:
    int &at(int c) { return m_far[std::size_t(c + m_n + 1)]; }

    // Level d from level d - 1 (held in m_far with level d - 2); true once the end is reached.
    // Only the diagonals wLo .. wHi are worked on; a neighbour outside them counts as not
    // reached.
    bool advance(int d, std::size_t &work, int wLo, int wHi)
    {
        int lo = std::max(-d, wLo);
        if ((lo + d) & 1)
            ++lo;
        const int hi = std::min(d, wHi);
        for (int c = lo; c <= hi; c += 2) {
            // One more edit reaches this diagonal from the furthest point of a neighbouring one;
            // at the border of the grid the step that stays inside is taken. A point of d - 2
            // edits on this diagonal counts too.
            int i = d == 0 ? 0 : at(c);
            if (c + 1 <= wHi && at(c + 1) >= 0) {
                const int from = at(c + 1);
                i = std::max(i, from - c <= m_n ? from : from - 1);
            }
            if (c - 1 >= wLo && at(c - 1) >= 0) {
                const int from = at(c - 1);
                i = std::max(i, from + 1 <= m_m ? from + 1 : from);
            }
            if (i < 0)
                continue;
            int j = i - c;
            const int snakeStart = i;
            while (i < m_m && j < m_n && m_a[m_m - 1 - i] == m_b[m_n - 1 - j]) {
                ++i;
                ++j;
            }
            work += std::size_t(i - snakeStart) + 1;
            at(c) = i;
        }
        return m_m - m_n >= lo && m_m - m_n <= hi && ((m_m - m_n - lo) & 1) == 0
            && at(m_m - m_n) == m_m;
    }

    // Appends level d (diagonals -d, -d + 2, ..., d) from m_far to a store of whole levels.
    void storeLevel(std::vector<int> &store, int d)
    {
        for (int c = -d; c <= d; c += 2)
            store.push_back(c >= -m_n && c <= m_m ? at(c) : -1);
    }

    // Dist(x, y) <= d, for near - 1 <= d <= near.
    bool within(int x, int y, int d, int near)
    {
        const int i = m_m - x;
        const int c = i - (m_n - y);
        if ((c - d) & 1) // edit counts on a diagonal all have its parity
            --d;
        if (d < 0 || c > d || c < -d)
            return false;
        const int far = furthest(d, c, near);
        return far >= 0 && i <= far;
    }

    // The furthest point of level d (near - 2 <= d <= near) on diagonal c, from the levels kept
    // whole or from the block of near.
    int furthest(int d, int c, int near)
    {
        if (near <= m_block)
            return m_low[std::size_t(d) * std::size_t(d + 1) / 2 + std::size_t((c + d) / 2)];
        // Block k holds levels kK - 2 to (k + 1)K, run again from the checkpoint at kK - 1
        // (which holds kK - 2 too), so that it serves every level near - 2 .. near asked with
        // near from kK to (k + 1)K. Until the walk leaves the block its edit count falls by at
        // most K + 2, and so does its diagonal move, so the block is run only over the
        // diagonals within H = 2K + 6 of the first one asked: a point wrongly missing at the
        // edge of that window spoils one more diagonal inwards per level, never the K + 3 about
        // the walk.
        const int k = near / m_block;
        const int first = k * m_block - 2;
        if (m_loadedBlock != k) {
            const int reach = 2 * m_block + 6;
            m_windowLo = std::max(c - reach, -m_n);
            m_windowHi = std::min(c + reach, m_m);
            std::fill(&at(m_windowLo), &at(m_windowHi) + 1, -1);
            const int savedLo = std::max(-(first + 1), -m_n);
            const std::vector<int> &saved = m_checkpoints[std::size_t(k - 1)];
            const int from = std::max(m_windowLo, savedLo);
            const int to = std::min(m_windowHi, savedLo + int(saved.size()) - 1);
            if (from <= to)
                std::copy(saved.begin() + (from - savedLo), saved.begin() + (to - savedLo) + 1,
                          &at(from));
            const std::size_t width = std::size_t(m_windowHi - m_windowLo + 1);
            const int top = std::min(m_d, (k + 1) * m_block);
            m_high.assign(std::size_t(top - first + 1) * width, -1);
            std::size_t work = 0;
            for (int e = first; e <= top; ++e) {
                if (e >= first + 2)
                    advance(e, work, m_windowLo, m_windowHi);
                int *level = m_high.data() + std::size_t(e - first) * width;
                for (int w = m_windowLo + ((m_windowLo + e) & 1); w <= m_windowHi; w += 2)
                    if (w >= -e && w <= e)
                        level[w - m_windowLo] = at(w);
            }
            m_loadedBlock = k;
        }
        if (c < m_windowLo || c > m_windowHi)
            return -1;
        const std::size_t width = std::size_t(m_windowHi - m_windowLo + 1);
        return m_high[std::size_t(d - first) * width + std::size_t(c - m_windowLo)];
    }

    const int *m_a = nullptr;
    const int *m_b = nullptr;
    int m_m = 0;
    int m_n = 0;
    int m_d = 0;
    int m_dist = 0;
    int m_block = 2;
    int m_loadedBlock = -1;
    int m_windowLo = 0; // the diagonals of the loaded block
    int m_windowHi = 0;
    std::vector<int> m_far; // furthest i of each diagonal, levels d and d - 1 by parity
    std::vector<int> m_low; // levels 0 .. K whole
    std::vector<std::vector<int>> m_checkpoints; // m_far at levels 2K - 1, 3K - 1, ...
    std::vector<int> m_high; // the levels of the loaded block, over its diagonals
};

// The LCS table of A[0..M) and B[0..N), T[x][y] = LCS(A[x..M), B[y..N)), as bit rows over
// the reversed documents: row q holds for each column t whether the LCS of the last q lines of
// A and the last t + 1 lines of B grows at t (bit 0) or not (bit 1), so that T[x][y] is the
// number of zero bits of row (M - x) among its lowest (N - y) bits.
class BitRows
{
public:
    BitRows(const int *a, int m, const int *b, int n, int idCount)
        : m_a(a)
        , m_m(m)
        , m_n(n)
        , m_words((n + WordBits - 1) / WordBits)
    {
        // Positions of each id in the reversed document B, ascending.
        m_posStart.assign(std::size_t(idCount) + 1, 0);
        for (int t = 0; t < n; ++t)
            ++m_posStart[std::size_t(b[n - 1 - t]) + 1];
        for (int id = 0; id < idCount; ++id)
            m_posStart[std::size_t(id) + 1] += m_posStart[std::size_t(id)];
        m_positions.resize(std::size_t(n));
        std::vector<int> next(m_posStart.begin(), m_posStart.end() - 1);
        for (int t = 0; t < n; ++t)
            m_positions[std::size_t(next[std::size_t(b[n - 1 - t])]++)] = t;

        const std::size_t rowBytes = std::size_t(m_words) * sizeof(Word);
        if (std::size_t(m + 1) * rowBytes <= FullBitTableBytes)
            m_block = std::max(1, m);
        else
            m_block = std::max(1, int(std::lround(std::sqrt(double(m)))));

        // Checkpoint rows 0, K, 2K, ...; row 0 is all ones (no column grows the LCS).
        const int checkpoints = m / m_block + 1;
        m_checkpoints.assign(std::size_t(checkpoints) * std::size_t(m_words), ~Word(0));
        std::vector<Word> row(std::size_t(m_words), ~Word(0));
        for (int q = 1; q <= m; ++q) {
            step(row.data(), q);
            if (q % m_block == 0)
                std::memcpy(checkpointRow(q / m_block), row.data(), rowBytes);
        }
        m_rows.resize(std::size_t(m_block + 1) * std::size_t(m_words));
    }

    // T(x, y) == T(x, y + 1) for 0 <= x <= M, 0 <= y < N.
    bool dropsB(int x, int y)
    {
        const int t = m_n - y - 1;
        return (row(m_m - x)[t / WordBits] >> (t % WordBits)) & 1;
    }

private:
    Word *checkpointRow(int c)
    {
        return m_checkpoints.data() + std::size_t(c) * std::size_t(m_words);
    }

    // Row q from the block held in m_rows. Block c holds rows cK .. (c + 1)K. The walk asks for
    // rows in falling order, so each block is computed once.
    const Word *row(int q)
    {
        const bool loaded = m_loadedBlock >= 0 && q >= m_loadedBlock * m_block
            && q <= std::min(m_m, (m_loadedBlock + 1) * m_block);
        if (!loaded) {
            const int c = q == 0 ? 0 : (q - 1) / m_block;
            const std::size_t rowBytes = std::size_t(m_words) * sizeof(Word);
            std::memcpy(m_rows.data(), checkpointRow(c), rowBytes);
            const int last = std::min(m_m, (c + 1) * m_block);
            for (int r = c * m_block + 1; r <= last; ++r) {
                Word *out = rowAt(r - c * m_block);
                std::memcpy(out, out - m_words, rowBytes);
                step(out, r);
            }
            m_loadedBlock = c;
        }
        return rowAt(q - m_loadedBlock * m_block);
    }

    Word *rowAt(int offset) { return m_rows.data() + std::size_t(offset) * std::size_t(m_words); }

    // Row q from row q - 1, in place: U = V & Match(x); V' = (V + U) | (V & ~U), x = A[M - q].
    // A word with no match and no carry coming in stays as it is, so only the words from the
    // first occurrence of x to the last one, and as far as the carry runs beyond, change.
    void step(Word *v, int q)
    {
        const int id = m_a[m_m - q];
        const int *pos = m_positions.data() + m_posStart[std::size_t(id)];
        const int *posEnd = m_positions.data() + m_posStart[std::size_t(id) + 1];
        if (pos == posEnd)
            return;
        Word carry = 0;
        int w = *pos / WordBits;
        while (w < m_words && (pos != posEnd || carry)) {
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
            v[w] = s2 | (x & ~u);
            ++w;
        }
    }

    const int *m_a;
    int m_m;
    int m_n;
    int m_words;
    int m_block = 1;
    int m_loadedBlock = -1;
    int m_windowLo = 0; // the diagonals of the loaded block
    int m_windowHi = 0;
    std::vector<int> m_posStart;
    std::vector<int> m_positions;
    std::vector<Word> m_checkpoints;
    std::vector<Word> m_rows;
};

// The lines between the common prefix and the common suffix, as ids, and the reduced documents
// of the lines that have an equal line on the other side.
struct Middle
{
    std::vector<int> ids1, ids2;
    std::vector<int> kept1, kept2; // the reduced documents
    std::vector<int> rank1, rank2; // lines kept in front of each middle position (one more entry)
    int idCount = 0;
};

void buildMiddle(const PreparedDoc &d1, int from1, int to1, const PreparedDoc &d2, int from2,
                 int to2, Middle &mid)
{
    LineInterner interner(std::size_t(to1 - from1 + to2 - from2));
    mid.ids1.reserve(std::size_t(to1 - from1));
    mid.ids2.reserve(std::size_t(to2 - from2));
    // A line of document 2 has its place after every line of document 1.
    const auto textAt
        = [&](int place) { return place < d1.size ? d1.line(place) : d2.line(place - d1.size); };
    for (int i = from1; i < to1; ++i)
        mid.ids1.push_back(interner.idOf(d1.line(i), i, textAt));
    for (int j = from2; j < to2; ++j)
        mid.ids2.push_back(interner.idOf(d2.line(j), d1.size + j, textAt));
    mid.idCount = interner.count();

    std::vector<std::uint8_t> seen(std::size_t(mid.idCount), 0); // bit 1: in doc 1, bit 2: in doc 2
    for (int id : mid.ids1)
        seen[std::size_t(id)] |= 1;
    for (int id : mid.ids2)
        seen[std::size_t(id)] |= 2;
    auto reduce = [&](const std::vector<int> &ids, std::vector<int> &kept, std::vector<int> &rank) {
        rank.reserve(ids.size() + 1);
        for (int id : ids) {
            rank.push_back(int(kept.size()));
            if (seen[std::size_t(id)] == 3)
                kept.push_back(id);
        }
        rank.push_back(int(kept.size()));
    };
    reduce(mid.ids1, mid.kept1, mid.rank1);
    reduce(mid.ids2, mid.kept2, mid.rank2);
}

// The table walk over the whole documents; dropsB(x, y) answers T(x, y) == T(x, y + 1) on the
// reduced documents.
template<typename DropsB>
void walk(const PreparedDoc &d1, const PreparedDoc &d2, int prefix, int suffix, const Middle &mid,
          DropsB &&dropsB, TDiffLineList &out)
{
    const int m = d1.size;
    const int n = d2.size;
    const int end1 = m - suffix;
    const int end2 = n - suffix;
    const int reduced1 = int(mid.kept1.size());
    int raw = 0;
    auto push = [&](TDiffLineMode mode, int no1, int no2) {
        out.push_back(std::make_unique<TDiffLine>(mode, no1, no2, raw++));
    };
    int k = 0, l = 0;
    while (k < m && l < n) {
        const bool inMiddle = k >= prefix && k < end1 && l >= prefix && l < end2;
        const bool equal = inMiddle
            ? mid.ids1[std::size_t(k - prefix)] == mid.ids2[std::size_t(l - prefix)]
            : d1.line(k) == d2.line(l);
        if (equal) {
            push(dmBothDocuments, k, l);
            ++k;
            ++l;
            continue;
        }
        bool dropB;
        if (k < end1 && l < end2) {
            // Both cells (k, l) and (k, l + 1) lie in front of the common suffix.
            const int y = mid.rank2[std::size_t(l - prefix)];
            const int x = mid.rank1[std::size_t(k - prefix)];
            dropB = mid.rank2[std::size_t(l + 1 - prefix)] == y || x == reduced1 || dropsB(x, y);
        } else {
            // T = min(m - i, n - j) here: leaving out line l costs nothing when document 1 has
            // no more lines left than document 2 after it.
            dropB = m - k <= n - l - 1;
        }
        if (dropB) {
            push(dmOnlyDoc2, -1, l);
            ++l;
        } else {
            push(dmOnlyDoc1, k, -1);
            ++k;
        }
    }
    for (; k < m; ++k)
        push(dmOnlyDoc1, k, -1);
    for (; l < n; ++l)
        push(dmOnlyDoc2, -1, l);
}

} // namespace

namespace diff_detail {

void DiffWith(const TDiffEngine &aEngine, const QStringList *aDoc1, const QStringList *aDoc2,
              TDiffLineList &aDiffs, Method aMethod)
{
    const int m = aDoc1 ? int(aDoc1->size()) : 0;
    const int n = aDoc2 ? int(aDoc2->size()) : 0;
    if (m == 0 && n == 0)
        return;
    PreparedDoc d1, d2;
    prepare(aEngine, aDoc1, d1);
    prepare(aEngine, aDoc2, d2);
    aDiffs.reserve(aDiffs.size() + std::size_t(m + n));

    int prefix = 0;
    while (prefix < m && prefix < n && d1.line(prefix) == d2.line(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < m - prefix && suffix < n - prefix
           && d1.line(m - 1 - suffix) == d2.line(n - 1 - suffix))
        ++suffix;

    Middle mid;
    if (prefix < m - suffix && prefix < n - suffix)
        buildMiddle(d1, prefix, m - suffix, d2, prefix, n - suffix, mid);
    const int *a = mid.kept1.data();
    const int *b = mid.kept2.data();
    const int ra = int(mid.kept1.size());
    const int rb = int(mid.kept2.size());
    auto never = [](int, int) { return false; };
    if (ra == 0 || rb == 0) {
        walk(d1, d2, prefix, suffix, mid, never, aDiffs);
        return;
    }
    if (aMethod != Method::BitRows) {
        // The edit paths are worth it while they cost less than the bit rows would.
        const std::size_t bitRowsCost
            = std::size_t(ra) * std::size_t((rb + WordBits - 1) / WordBits);
        const std::size_t budget = aMethod == Method::EditPaths
            ? std::numeric_limits<std::size_t>::max()
            : 2 * bitRowsCost + std::size_t(ra + rb);
        // Blocks of about sqrt(2D) levels balance the checkpoints against one block; D is at
        // most what the budget allows. Forced, the blocks are short, for the tests to run them.
        const bool forced = aMethod == Method::EditPaths;
        const double most = std::min(double(ra + rb), std::sqrt(2.0 * double(budget)) + 2);
        const int block = forced ? 3 : int(std::sqrt(2 * most)) + 1;
        EditPaths paths;
        if (paths.run(a, ra, b, rb, block, budget)) {
            walk(
                d1, d2, prefix, suffix, mid, [&](int x, int y) { return paths.dropsB(x, y); },
                aDiffs);
            return;
        }
    }
    BitRows rows(a, ra, b, rb, mid.idCount);
    walk(
        d1, d2, prefix, suffix, mid, [&](int x, int y) { return rows.dropsB(x, y); }, aDiffs);
}

} // namespace diff_detail

QString TDiffEngine::PrepareString(const QString &s) const
{
    QString result = s;
    if (FIgnoreBlanks) {
        qsizetype first = 0;
        qsizetype last = result.size();
        while (first < last && result.at(first).unicode() <= u' ')
            ++first;
        while (last > first && result.at(last - 1).unicode() <= u' ')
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
    const qsizetype c = std::min<qsizetype>(len, MaxCodedLength);
    // Positions are counted from 1, as the sampling rule is stated.
    auto sample
        = [&](qsizetype pos) -> std::int32_t { return s.at(pos - 1).unicode() & SampleMask; };
    std::int32_t code = std::int32_t(c) << (5 * SampleBits);
    if (len >= 1)
        code |= sample(1) << (4 * SampleBits);
    if (len >= 2)
        code |= sample(2) << (3 * SampleBits);
    if (len >= 3)
        code |= sample(c / 2) << (2 * SampleBits);
    if (len >= 4)
        code |= sample(c / 3) << SampleBits;
    if (len >= 5)
        code |= sample(c);
    return code;
}

int TDiffEngine::Diff(const QStringList *aDoc1, const QStringList *aDoc2,
                      TDiffLineList &aDiffs) const
{
    diff_detail::DiffWith(*this, aDoc1, aDoc2, aDiffs, diff_detail::Method::Automatic);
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
