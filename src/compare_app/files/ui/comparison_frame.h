// The panel in which the user compares two files of one kind (INI, colour or font): two
// file-name boxes with a browse picture each, an information line per file, the two summary
// grids, the two file grids and the detail strip under them. The window that hosts it hands it
// its ten actions and forwards their execution; the frame keeps their enabled and checked
// states in step with the current comparison.
#pragma once

#include "compare_app/files/file_comparers.h"

#include <QFrame>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QToolButton;

namespace platform {
class VirtualTree;
}

namespace compare_app::files::ui {

class TFileComparisonGrids;

class TframeCustomFileComparison : public QFrame
{
public:
    enum TAction : std::uint8_t {
        actPrevSection,
        actNextSection,
        actPrevDiff,
        actNextDiff,
        actShowAll,
        actShowDifferences,
        actShowSame,
        actBoldKeys,
        actHideComments,
        actSortByKeys,
    };
    static constexpr int kActionCount = 10;

    explicit TframeCustomFileComparison(QWidget *aParent = nullptr);
    ~TframeCustomFileComparison() override;

    // Records the kind, chooses the boxes' prompt and empties the view.
    void Initialize(TFileComparerType aFileComparerType);
    // Brings the actions in line with the current comparison.
    void Activate() { UpdateParentActions(); }
    void AssignAction(QAction *aParentAction, TAction aAction);
    // Runs the action on the current comparison; nothing before the first one.
    void ExecuteActionX(TAction aAction);

    // Events of the frame's own controls.
    void picSelectFile11Click(int aSide);
    void edtFilename1Enter();
    // True when the key was Enter, which is swallowed and starts the comparison.
    bool edtFilename1KeyPress(QChar aKey);
    void pnlMainResize();

    // Compares when both boxes name existing files; nothing otherwise.
    void CompareIfFilesExist();
    // The information line of a file: its modification time and size.
    static QString GetFileInfoText(const QString &aFileName);

    // The current comparison; null before the first one.
    TBaseFileComparer *Comparer() const { return fComparer.get(); }
    // The browse dialog's filter, as the file dialog takes it ("text (*.x);;text (*.*)").
    QString BrowseFilter() const;

    // The answer hook of the browse picture: given the filter and the folder to start in, the
    // file chosen (empty: cancelled). By default the system's file-open dialog.
    std::function<QString(const QString &aFilter, const QString &aStartFolder)> BrowseForFile;

    QWidget *pnlMain = nullptr;
    QWidget *pnlLeft = nullptr;
    QWidget *pnlRight = nullptr;
    QSplitter *Splitter1 = nullptr;
    QWidget *pnlLineDetails = nullptr;
    QLineEdit *edtFilename1 = nullptr;
    QLineEdit *edtFilename2 = nullptr;
    QToolButton *picSelectFile1 = nullptr;
    QToolButton *picSelectFile2 = nullptr;
    QLabel *lblFileInfo1 = nullptr;
    QLabel *lblFileInfo2 = nullptr;
    platform::VirtualTree *vstSummary1 = nullptr;
    platform::VirtualTree *vstSummary2 = nullptr;
    platform::VirtualTree *vstFile1 = nullptr;
    platform::VirtualTree *vstFile2 = nullptr;
    QScrollArea *scboxLineDetails = nullptr;
    QLabel *reLine1 = nullptr;
    QLabel *reLine2 = nullptr;
    QFrame *pnlVisualDetailsLineDivider = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QWidget *buildSide(int aSide);
    void ResetView();
    void ShowComparisonControls(bool aShow);
    void UpdateEditPrompt();
    void UpdateFileInfo();
    bool RunComparison();
    void UpdateParentActions();
    std::unique_ptr<TBaseFileComparer> NewComparer() const;

    TFileComparerType fComparerType = fcINIFile;
    // The comparison of the frame's kind; replaced by every new comparison.
    std::unique_ptr<TBaseFileComparer> fComparer;
    QString fDefaultEditText;
    std::array<QAction *, kActionCount> fParentActions {};
    TFileComparisonGrids *fGrids = nullptr;
    QMetaObject::Connection fFocusConnection;
};

} // namespace compare_app::files::ui
