/*
 * Keeps the result of one diff and answers queries on it by index. RebuildAll has the engine fill
 * the raw list, makes this document the owner of each line, then has RebuildDiff sort the lines
 * into views by mode. The lines carry only line numbers, so their text is looked up through the
 * owner in the caller's string lists, which must stay alive and unchanged while text is read.
 */
#include "foundation/diff_document.h"

#include "foundation/diff_engine.h"

namespace foundation {

namespace {

QString lineOf(const QStringList *doc, int index)
{
    if (!doc || index < 0 || index >= doc->size())
        return QString();
    return doc->at(index);
}

template<typename List> auto itemAt(const List &list, int index) -> typename List::value_type
{
    if (index < 0 || std::size_t(index) >= list.size())
        return nullptr;
    return list[std::size_t(index)];
}

} // namespace

QString TDiffLine::Line1() const
{
    if (!FOwner)
        return QString();
    switch (FMode) {
    case dmOnlyDoc1:
    case dmBothDocuments:
    case dmCopiedFromDoc1:
        return lineOf(FOwner->RawDoc1(), FLineNo1);
    // A line copied from the other document has its text there, so the other list and the other
    // line number are used.
    case dmCopiedFromDoc2:
        return lineOf(FOwner->RawDoc2(), FLineNo2);
    default:
        return QString();
    }
}

QString TDiffLine::Line2() const
{
    if (!FOwner)
        return QString();
    switch (FMode) {
    case dmOnlyDoc2:
    case dmBothDocuments:
    case dmCopiedFromDoc2:
        return lineOf(FOwner->RawDoc2(), FLineNo2);
    case dmCopiedFromDoc1:
        return lineOf(FOwner->RawDoc1(), FLineNo1);
    default:
        return QString();
    }
}

void TDiffDocument::Clear()
{
    // The views hold plain pointers into FRawDiffs, so they are emptied before the lines are
    // destroyed.
    FDiffs.clear();
    FCurDoc1.clear();
    FCurDoc2.clear();
    TDiffEngine::FreeDiffList(FRawDiffs);
    FDiffCount1 = 0;
    FDiffCount2 = 0;
}

void TDiffDocument::RebuildAll()
{
    Clear();
    if (!FDiffEngine)
        return;
    // The engine appends to the list, so without the Clear above old lines would remain.
    FDiffEngine->Diff(FDoc1, FDoc2, FRawDiffs);
    for (const auto &line : FRawDiffs)
        line->SetOwner(this);
    RebuildDiff();
}

void TDiffDocument::RebuildDiff()
{
    FDiffs.clear();
    FCurDoc1.clear();
    FCurDoc2.clear();
    FDiffCount1 = 0;
    FDiffCount2 = 0;
    for (const auto &owned : FRawDiffs) {
        TDiffLine *line = owned.get();
        const TDiffLineMode mode = line->Mode();
        if (mode == dmNone || mode == dmDeletedFromDoc1 || mode == dmDeletedFromDoc2)
            continue;
        FDiffs.push_back(line);
        // Copied lines count as present on both sides: one dmBothDocuments, one dmOnlyDoc1 and one
        // dmCopiedFromDoc1 line give views of 3 and 2 lines, with FDiffCount1 at 1.
        const bool both
            = mode == dmBothDocuments || mode == dmCopiedFromDoc1 || mode == dmCopiedFromDoc2;
        if (both || mode == dmOnlyDoc1)
            FCurDoc1.push_back(line);
        if (both || mode == dmOnlyDoc2)
            FCurDoc2.push_back(line);
        if (mode == dmOnlyDoc1)
            ++FDiffCount1;
        else if (mode == dmOnlyDoc2)
            ++FDiffCount2;
    }
}

TDiffLine *TDiffDocument::Line(int aIndex) const
{
    return itemAt(FDiffs, aIndex);
}
TDiffLine *TDiffDocument::DiffLine1(int aIndex) const
{
    return itemAt(FCurDoc1, aIndex);
}
TDiffLine *TDiffDocument::DiffLine2(int aIndex) const
{
    return itemAt(FCurDoc2, aIndex);
}

TDiffLine *TDiffDocument::RawLine(int aIndex) const
{
    // itemAt does not fit here, as it returns elements by value and these are owning pointers.
    if (aIndex < 0 || std::size_t(aIndex) >= FRawDiffs.size())
        return nullptr;
    return FRawDiffs[std::size_t(aIndex)].get();
}

TDiffLineMode TDiffDocument::Mode(int aIndex) const
{
    const TDiffLine *line = Line(aIndex);
    return line ? line->Mode() : dmNone;
}

} // namespace foundation
