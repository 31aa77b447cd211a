// Line diff: aligns two lists of lines along a longest common subsequence.
#pragma once

#include "foundation/diff_types.h"

namespace foundation {

class TDiffEngine
{
public:
    TDiffEngine() = default;

    bool IgnoreBlanks() const { return FIgnoreBlanks; }
    void SetIgnoreBlanks(bool aValue) { FIgnoreBlanks = aValue; }
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool aValue) { FIgnoreCase = aValue; }

    // The line as compared under the current options.
    QString PrepareString(const QString &s) const;
    // Sampled code of a prepared line; 0 exactly for an empty line.
    static std::int32_t GetStringCode(const QString &s);

    // Appends one new line per aligned position to aDiffs (whatever it holds stays).
    // An absent document counts as empty. Always returns 0.
    int Diff(const QStringList *aDoc1, const QStringList *aDoc2, TDiffLineList &aDiffs) const;

    // Turns a Diff result over the same two documents into simple rows; aDiffs is emptied
    // and its lines freed. Returns 0.
    static int MakeSimpleDiffList(const QStringList *aDoc1, const QStringList *aDoc2,
                                  TDiffLineList &aDiffs, TSimpleDiffList &aSimple);

    // Applies a simple diff to aDoc: forward turns document 2 into document 1, reverse turns
    // document 1 into document 2. Returns the number of rows applied; a row whose position
    // lies outside the document is not applied.
    static int Merge(QStringList &aDoc, const TSimpleDiffList &aDiffs, bool aReverse);

    // Frees every line of the list and returns how many there were.
    static int FreeDiffList(TDiffLineList &aDiffs);

private:
    bool FIgnoreBlanks = false;
    bool FIgnoreCase = false;
};

namespace diff_detail {

// How the longest-common-subsequence lengths that steer the walk are found. Every method gives
// the same lines; Automatic takes the cheaper one for the input. Tests compare them.
enum class Method {
    Automatic,
    EditPaths, // furthest-reaching edit paths, kept for every edit count (cheap for few edits)
    BitRows, // the whole table as bit rows, 64 cells per machine word
};

// Diff with a chosen method; Method::Automatic is what TDiffEngine::Diff does.
void DiffWith(const TDiffEngine &aEngine, const QStringList *aDoc1, const QStringList *aDoc2,
              TDiffLineList &aDiffs, Method aMethod);

} // namespace diff_detail

} // namespace foundation
