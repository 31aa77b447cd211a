// What the menu-entry properties window and the component items window share: the lines of one
// object's detail section (the properties of a menu entry, the items of a component) loaded
// from the merge store into the section's working set, shown in four panes (source branch,
// ancestor, target branch, Result) with take buttons, the count of the conflicts, "Save" and
// "Cancel".
//
// Every take goes into the merge store at once. "Cancel" puts the object's entry of the store
// back as it was when the window opened, so that a choice the user cancelled is never written;
// "Save" keeps it and the opener then marks the object's row.
#pragma once

#include "merge_views/ui/detail_store_snapshot.h"
#include "merge_views/ui/detail_window_screens.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace merge_views::ui {

class SectionPanes;

// What an opener did with the row of an object.
enum class DetailWindowOutcome {
    NoObject, // no side has the object in the row: nothing opens
    Cancelled, // closed without "Save": the row is as it was
    Resolved, // saved with every conflict taken: the row is marked taken from the source branch
    Open, // saved with a conflict left without a take: the row is as it was
};

class SectionDetailsWindow : public QDialog
{
public:
    ~SectionDetailsWindow() override;

    // Loads the object of the row from the store and shows it.
    void load(int aRow);
    int row() const { return m_row; }
    TSection section() const { return m_section; }
    // The code exec gives when the window was saved.
    int savedResult() const { return m_savedResult; }
    int exec() override;
    // Cancel, Escape and the window's frame: the store is put back as it was at the opening.
    void reject() override;
    void done(int aResult) override;

    SectionPanes *panes() const { return m_panes; }
    QLabel *conflictsLabel() const { return m_conflicts; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The screens the takes report to besides the window (the opener's).
    void setResolutionScreens(merge::ResolutionScreens *aScreens);
    merge::ResolutionScreens &resolutionScreens() { return m_screens; }

    // The Result lines of the working set marked as conflicts ("CC").
    int conflictLines() const;

protected:
    SectionDetailsWindow(TSection aSection, int aSavedResult, const QString &aTitle,
                         const QString &aLabelName, QWidget *aParent);

    // The names shown on every side, computed after the lines are loaded and after every take.
    virtual void prepareDisplayTexts() = 0;
    // After the panes are filled.
    virtual void shown() { }
    // The object's entry of the store; none where the store has none.
    virtual StoredArrays storedArrays(int aRow) const = 0;
    // The test hook of the window's kind: whether there is one, and its answer.
    virtual bool hasAnswerHook() const = 0;
    virtual int answerByHook() = 0;

    void loadWorkingSet();

    TSection m_section;
    int m_savedResult;
    int m_row = -1;
    SectionPanes *m_panes = nullptr;
    QLabel *m_conflicts = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    DetailWindowScreens m_screens;
    DetailStoreSnapshot m_snapshot;
};

// Opens the window on row aRow of the working set of aListSection (the list whose row holds the
// object: menus, components) and applies the answer: nothing opens where no side's line of the
// row holds an object (aObjectId gives a line's object id, 0
// for none); "Save" with every conflict taken (aConflictsTaken) marks the row taken from the
// source branch and puts the section back into the store.
DetailWindowOutcome OpenSectionDetails(TSection aListSection, int aRow,
                                       SectionDetailsWindow &aWindow,
                                       merge::ResolutionScreens &aScreens,
                                       int (*aObjectId)(const records::TMrgCommon &),
                                       bool (*aConflictsTaken)());

} // namespace merge_views::ui
