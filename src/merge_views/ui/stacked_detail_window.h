// What the windows that merge the details of one object share: the object's sections, each in
// four panes (source branch, ancestor, target branch, Result) with take buttons, stacked one under
// the other in one box that a wheel notch scrolls by a fixed step; a strip describing the selected
// line on every side; the count of the object's conflicts; "Save" and "Cancel".
//
// Every take goes into the merge store at once. The window keeps the object's stored sections as
// they were at the opening, and "Cancel" (Escape, the window's frame) puts them back, so that a
// choice the user cancelled is never written. However the window closes, the main window's sets
// of sections with conflicts and with changes are those of before the opening again.
#pragma once

#include "merge_views/ui/detail_section_panes.h"
#include "records/merge_store_records.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace merge_views::ui {

class DetailStrips;

class StackedDetailWindow : public QDialog
{
public:
    ~StackedDetailWindow() override;

    // With an answer hook set for the window's kind, exec() hands the shown window to it and
    // returns what it answers (tests and runs without a screen).
    int exec() override;

    DetailSectionPanes *panes(TSection aSection) const;
    // Whether the section's group is shown (it is when any of its sides has lines).
    bool groupShown(TSection aSection) const;
    QLabel *conflictsLabel() const { return m_conflicts; }
    DetailStrips *detailStrips() const { return m_strips; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The row of file headers above the stacked panes.
    FileHeaderGroup *fileHeaders() const { return m_fileHeaders; }
    void setResolutionScreens(merge::ResolutionScreens *aScreens);

    // Fills the strip for a row of a section.
    virtual void showLineDetails(TSection aSection, int aRow) = 0;
    // Recounts the object's conflicts: "Conflicts: 3", or "Conflicts: 1 (3)" while some are open.
    void updateConflictsLabel();

    // Vertical scroll step of a wheel notch.
    static constexpr int WheelStep = 70;

    // Cancel, Escape and the window's frame: the store is put back as it was at the opening.
    void reject() override;
    // Every way the window closes: the sets of sections with conflicts and with changes are
    // those of before the opening again.
    void done(int aResult) override;

protected:
    // aSections are stacked in this order; the conflicts are counted by aCountedSection; "Save"
    // closes the window with aSavedResult.
    StackedDetailWindow(std::vector<TSection> aSections, TSection aCountedSection, int aSavedResult,
                        QWidget *aParent);

    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    // The panes measure their rows once they are shown.
    void showEvent(QShowEvent *aEvent) override;

    // The hook's answer for this window, or an empty call when no hook is set.
    virtual std::function<int()> answerHookCall() = 0;
    // The object's stored section; null where the store has none.
    virtual records::TSectionData *storedSection(TSection aSection) const = 0;
    // The record of the user's takes of the object, kept at the opening and put back by Cancel.
    virtual void saveTakeRecords() = 0;
    virtual void restoreTakeRecords() = 0;
    // After a take and after Cancel put the store back.
    virtual void storeChanged() { }

    // The box of the stacked groups, one per section, each under its caption; aGroupSpacing
    // separates a caption from its panes.
    QScrollArea *buildStack(const QStringList &aCaptions, int aGroupSpacing);
    // The panes of every section, in their groups: a selected row fills the strips, a take
    // recounts the conflicts.
    void buildPanes();
    // "Save" and "Cancel" at the right.
    QHBoxLayout *buttonRow();
    // The stack under one row of file headers, in the order of the panes; the strips built
    // after it name their sides with the group's details labels.
    QWidget *underFileHeaders(QWidget *aStack, const FileHeaderGroupOptions &aOptions);
    // The strips describing the selected line, under their captions.
    QWidget *buildStrips();

    // The object's row and column in the store; its stored sections are copied into the working
    // sets, which are emptied first.
    void openObject(int aRow, int aColumn);
    // Takes the object's sets of sections with conflicts and changes (of aSection); the previous
    // sets are put back at the closing.
    void keepSectionSets(TSection aSection);
    // What Cancel puts back: the store as it is now, display texts included.
    void saveStoreEntries();
    // A section without lines on any side takes no room.
    void stack();
    void scrollToTop();
    // Empties the working sets of aSections.
    static void clearWorkingSets(const std::vector<TSection> &aSections);

    int storeRow() const { return m_row; }
    const std::vector<DetailSectionPanes *> &allPanes() const { return m_panes; }

private:
    struct SavedSection
    {
        bool present = false;
        records::TSectionData data;
    };
    int sectionIndex(TSection aSection) const;
    void loadWorkingSet(TSection aSection) const;
    void restoreStoreEntries();
    void cancelWindow();

    std::vector<TSection> m_sections;
    TSection m_countedSection;
    int m_savedResult;
    int m_row = -1;
    int m_column = 0;
    std::vector<QWidget *> m_groups;
    std::vector<QVBoxLayout *> m_groupLayouts;
    std::vector<DetailSectionPanes *> m_panes;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_conflicts = nullptr;
    DetailStrips *m_strips = nullptr;
    FileHeaderGroup *m_fileHeaders = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    // What Cancel puts back.
    std::vector<SavedSection> m_saved;
    bool m_savedChangedByUser = false;
    // The user's takes recorded before the opening: Cancel forgets those made in the window.
    std::size_t m_savedUserTakes = 0;
    bool m_sectionSetsKept = false;
};

} // namespace merge_views::ui
