// Value types shared by the line diff engine and the diff document.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace foundation {

// Stored in one byte; the order is part of the contract (callers compare modes by value).
enum TDiffLineMode : std::uint8_t {
    dmNone = 0, // no line; hidden
    dmOnlyDoc1 = 1, // line of document 1 only
    dmOnlyDoc2 = 2, // line of document 2 only
    dmBothDocuments = 3, // equal line in both documents
    dmCopiedFromDoc1 = 4, // document-1 line shown on both sides
    dmCopiedFromDoc2 = 5, // document-2 line shown on both sides
    dmDeletedFromDoc1 = 6, // removed line; hidden
    dmDeletedFromDoc2 = 7, // removed line; hidden
};

class TDiffDocument;

// One aligned position of a diff.
class TDiffLine
{
public:
    TDiffLine(TDiffLineMode aMode, int aLineNo1, int aLineNo2, int aRawLineNo)
        : FMode(aMode)
        , FLineNo1(aLineNo1)
        , FLineNo2(aLineNo2)
        , FRawLineNo(aRawLineNo)
    { }

    TDiffLineMode Mode() const { return FMode; }
    void SetMode(TDiffLineMode aMode) { FMode = aMode; }
    int LineNo1() const { return FLineNo1; }
    int LineNo2() const { return FLineNo2; }
    int RawLineNo() const { return FRawLineNo; }
    TDiffDocument *Owner() const { return FOwner; }
    void SetOwner(TDiffDocument *aOwner) { FOwner = aOwner; }

    // Texts shown on each side, taken from the owner's documents (empty without an owner).
    QString Line1() const;
    QString Line2() const;

    void *Data = nullptr; // free for the caller

private:
    TDiffLineMode FMode;
    int FLineNo1;
    int FLineNo2;
    TDiffDocument *FOwner = nullptr;
    int FRawLineNo;
};

// One row of a simple diff: a line to insert or delete at a position.
class TSimpleDiffLine
{
public:
    TSimpleDiffLine(TDiffLineMode aMode, int aLineNo, const QString &aLine)
        : FMode(aMode)
        , FLine(aLine)
        , FLineNo(aLineNo)
    { }

    TDiffLineMode Mode() const { return FMode; }
    void SetMode(TDiffLineMode aMode) { FMode = aMode; }
    const QString &Line() const { return FLine; }
    int LineNo() const { return FLineNo; }

    void *Data = nullptr; // free for the caller

private:
    TDiffLineMode FMode;
    QString FLine;
    int FLineNo;
};

// A diff list owns its lines; whoever holds the list frees them with it.
using TDiffLineList = std::vector<std::unique_ptr<TDiffLine>>;
using TSimpleDiffList = std::vector<TSimpleDiffLine>;

} // namespace foundation
