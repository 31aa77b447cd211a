// One comparison of two lists of lines: the raw lines the engine produced, the visible
// lines, one view per document and the counts of one-sided lines.
#pragma once

#include "foundation/diff_types.h"

namespace foundation {

class TDiffEngine;

class TDiffDocument
{
public:
    TDiffDocument() = default;
    ~TDiffDocument() { Clear(); }
    TDiffDocument(const TDiffDocument &) = delete;
    TDiffDocument &operator=(const TDiffDocument &) = delete;

    // The documents and the engine belong to the caller.
    const QStringList *RawDoc1() const { return FDoc1; }
    void SetRawDoc1(const QStringList *aDoc) { FDoc1 = aDoc; }
    const QStringList *RawDoc2() const { return FDoc2; }
    void SetRawDoc2(const QStringList *aDoc) { FDoc2 = aDoc; }
    TDiffEngine *DiffEngine() const { return FDiffEngine; }
    void SetDiffEngine(TDiffEngine *aEngine) { FDiffEngine = aEngine; }

    void Clear();
    // Discards every line, diffs the two documents again and rebuilds the views.
    void RebuildAll();
    // Recomputes the visible list, the views and the counts from the raw lines.
    void RebuildDiff();

    int Count() const { return int(FDiffs.size()); }
    int RawCount() const { return int(FRawDiffs.size()); }
    int DiffLineCount1() const { return int(FCurDoc1.size()); }
    int DiffLineCount2() const { return int(FCurDoc2.size()); }
    int DiffCount1() const { return FDiffCount1; }
    int DiffCount2() const { return FDiffCount2; }

    // nullptr for an index outside the list.
    TDiffLine *Line(int aIndex) const;
    TDiffLine *RawLine(int aIndex) const;
    TDiffLine *DiffLine1(int aIndex) const;
    TDiffLine *DiffLine2(int aIndex) const;
    // dmNone for an index outside the visible list.
    TDiffLineMode Mode(int aIndex) const;

private:
    const QStringList *FDoc1 = nullptr;
    const QStringList *FDoc2 = nullptr;
    TDiffLineList FRawDiffs; // owns its lines
    std::vector<TDiffLine *> FDiffs; // the three views refer to lines of FRawDiffs
    std::vector<TDiffLine *> FCurDoc1;
    std::vector<TDiffLine *> FCurDoc2;
    TDiffEngine *FDiffEngine = nullptr;
    int FDiffCount1 = 0;
    int FDiffCount2 = 0;
};

} // namespace foundation
