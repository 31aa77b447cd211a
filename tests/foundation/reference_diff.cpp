// Longest-common-subsequence line diff with a full dynamic-programming table, walked from
// the start of both documents. On a tie the document-2 line is emitted first.
#include "reference_diff.h"

#include <algorithm>
#include <limits>

namespace reference {

using namespace foundation;

namespace {

struct PreparedDoc
{
    std::vector<QString> lines;
    std::vector<std::int32_t> codes;
};

PreparedDoc prepare(const TDiffEngine &engine, const QStringList *doc)
{
    PreparedDoc out;
    if (!doc)
        return out;
    out.lines.reserve(doc->size());
    out.codes.reserve(doc->size());
    for (const QString &line : *doc) {
        out.lines.push_back(engine.PrepareString(line));
        out.codes.push_back(TDiffEngine::GetStringCode(out.lines.back()));
    }
    return out;
}

// Codes decide most pairs; texts are compared only when the codes agree.
inline bool equalLines(const PreparedDoc &d1, std::size_t i, const PreparedDoc &d2, std::size_t j)
{
    const std::int32_t code = d1.codes[i];
    if (code != d2.codes[j])
        return false;
    return code == 0 || d1.lines[i] == d2.lines[j];
}

// Cell T[i][j] is the LCS length of d1[i..m) and d2[j..n). The cell type only needs to hold
// min(m, n), so 16-bit cells serve every input up to that size and wider ones beyond it.
template<typename Cell>
void diffWithTable(const PreparedDoc &d1, const PreparedDoc &d2, TDiffLineList &out)
{
    const std::size_t m = d1.lines.size();
    const std::size_t n = d2.lines.size();
    const std::size_t width = n + 1;
    std::vector<Cell> table((m + 1) * width, 0);
    auto at = [&](std::size_t i, std::size_t j) -> Cell & { return table[i * width + j]; };

    for (std::size_t i = m; i-- > 0;) {
        for (std::size_t j = n; j-- > 0;) {
            if (equalLines(d1, i, d2, j))
                at(i, j) = static_cast<Cell>(at(i + 1, j + 1) + 1);
            else
                at(i, j) = std::max(at(i + 1, j), at(i, j + 1));
        }
    }

    int raw = 0;
    std::size_t k = 0, l = 0;
    auto push = [&](TDiffLineMode mode, int no1, int no2) {
        out.push_back(std::make_unique<TDiffLine>(mode, no1, no2, raw++));
    };
    while (k < m && l < n) {
        if (equalLines(d1, k, d2, l)) {
            push(dmBothDocuments, int(k), int(l));
            ++k;
            ++l;
        } else if (at(k + 1, l) > at(k, l + 1)) {
            push(dmOnlyDoc1, int(k), -1);
            ++k;
        } else {
            push(dmOnlyDoc2, -1, int(l));
            ++l;
        }
    }
    for (; k < m; ++k)
        push(dmOnlyDoc1, int(k), -1);
    for (; l < n; ++l)
        push(dmOnlyDoc2, -1, int(l));
}

} // namespace

int FullTableDiff(const TDiffEngine &aOptions, const QStringList *aDoc1, const QStringList *aDoc2,
                  TDiffLineList &aDiffs)
{
    const qsizetype m = aDoc1 ? aDoc1->size() : 0;
    const qsizetype n = aDoc2 ? aDoc2->size() : 0;
    if (m == 0 && n == 0)
        return 0;
    const PreparedDoc d1 = prepare(aOptions, aDoc1);
    const PreparedDoc d2 = prepare(aOptions, aDoc2);
    aDiffs.reserve(aDiffs.size() + std::size_t(m + n));
    if (std::min(m, n) <= std::numeric_limits<std::int16_t>::max())
        diffWithTable<std::int16_t>(d1, d2, aDiffs);
    else
        diffWithTable<std::int32_t>(d1, d2, aDiffs);
    return 0;
}

} // namespace reference
