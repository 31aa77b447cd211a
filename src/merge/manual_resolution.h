#pragma once
// The user's takes: a click on a take button copies the source branch's (Left), the target
// branch's (Right) or the ancestor's (Base) line into the Result, records the choice in the take
// pointers and the Base line, resolves connected conflicts (in the logic section with the rest
// of the logic unit), applies the same choice to the conflicts of a data source's, menu entry's
// or component's details, renumbers the Result, stores the section and recounts.

#include "merge/merge_counts.h"
#include "records/merge_records.h"

namespace merge {

using records::TMrgTakeLine;

// One row of a take-button tree: the clicked line's section and object keys. The row's position
// in the tree is the line's index in the section's arrays.
struct TMrgTakeBtnTV
{
    TSection Section = records::sNA;
    int ObjectID = 0;
    int SubObjectID = 0;
};

// What a take asks of the screens besides the counters.
class ResolutionScreens : public ProgressScreens
{
public:
    // The argument list shown in the arguments window: its owning section and line.
    virtual TSection argumentSection() const = 0;
    virtual int argumentOperIdx() const = 0;
    // The relationships frame takes the working arrays of its section again.
    virtual void resetRelationshipsFrame() = 0;
    virtual void repaintSectionTrees(TSection aSection) = 0;
    // Fires the click handler of the section's Result tree, when it has one.
    virtual void clickResultTree(TSection aSection) = 0;
    virtual void refreshTaskStructureTree() = 0;
    virtual void showMessage(const QString &aText) = 0;
};

class HeadlessResolutionScreens : public ResolutionScreens
{
public:
    // Progress part, as HeadlessProgressScreens.
    bool hasLabel(const QString &aName) const override { return progress.hasLabel(aName); }
    void setLabel(const QString &aName, bool aShown, const QString &aCaption) override
    {
        progress.setLabel(aName, aShown, aCaption);
    }
    void setConflictCounter(int aConflicts) override { progress.setConflictCounter(aConflicts); }
    TSection activeSection() const override { return progress.activeSection(); }
    int selectedTaskRow() const override { return progress.selectedTaskRow(); }
    bool hasResultTree(TSection aSection) const override
    {
        return progress.hasResultTree(aSection);
    }
    int selectedResultLine(TSection aSection) const override
    {
        return progress.selectedResultLine(aSection);
    }
    void selectResultLine(TSection aSection, int aLine) override
    {
        progress.selectResultLine(aSection, aLine);
    }

    TSection argumentSection() const override { return argSection; }
    int argumentOperIdx() const override { return argIdx; }
    void resetRelationshipsFrame() override { calls << QStringLiteral("resetRelationshipsFrame"); }
    void repaintSectionTrees(TSection aSection) override
    {
        calls << QStringLiteral("repaintSectionTrees %1").arg(int(aSection));
    }
    void clickResultTree(TSection aSection) override
    {
        calls << QStringLiteral("clickResultTree %1").arg(int(aSection));
    }
    void refreshTaskStructureTree() override
    {
        calls << QStringLiteral("refreshTaskStructureTree");
    }
    void showMessage(const QString &aText) override { messages << aText; }

    HeadlessProgressScreens progress;
    TSection argSection = records::sNA;
    int argIdx = 0;
    QStringList calls;
    QStringList messages;
};

// The state of a Result line that a take keeps.
struct MrgLineState
{
    int Seq = 0;
    records::TreeNodeRef NodePointer = nullptr;
    records::TChangeSide ChangeSide = records::csNone;
    bool ConnectedLine = false;
    bool SubConflictsResolved = false;
    bool ResolvedConflict = false;
    bool ConnectedConflict = false;
    records::TConnectedConflict ConnectedConflictDtls;
    bool SubConnectedConflict = false;
};
void SaveMrgLineState(const records::TMrgCommon &aLine, MrgLineState &aState);
void RestoreMrgLineState(records::TMrgCommon &aLine, const MrgLineState &aState);

void SetMergeChangedByUser(bool aChanged);
bool IsMergeChangedByUser();

void ResolveDetailsConflicts(const std::vector<TMrgTakeBtnTV> &aRows, int aClickedRow,
                             TMrgTakeLine aTake, ResolutionScreens &aScreens);
// aObjectKey is the task row (for repository details the object's row), aSubObjectKey the form
// column.
void TakeMrgLine(int aObjectKey, int aSubObjectKey, TSection aSection, TMrgTakeLine aTake,
                 int aLine, ResolutionScreens &aScreens);
void MarkConnectedConflictTaken(TMrgTakeLine aTake, int aLine, MrgLines &aLeft, MrgLines &aRight,
                                MrgLines &aBase, MrgLines &aResult);

} // namespace merge
