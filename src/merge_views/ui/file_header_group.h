// File headers above the panes of the merge screens: for each side its caption, the path of its
// input file and, when the version-control client passed them, the client's label of the file.
// Every window with panes makes one group (four side headers and, in some windows, a column of
// side captions beside the line-detail panes); ShowSourceFileNameLabels fills every group that
// exists at once.
#pragma once

#include "records/merge_vocabulary.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QBoxLayout;
class QLabel;
class QMenu;
class QAction;

namespace foundation {
struct MergeOptions;
}

namespace merge_views::ui {

// The controls of one file header group, four sides of nine each. ColorPanelResult is always
// absent; the details labels exist only in the groups that have a details column.
struct TFileNameCtrl
{
    QWidget *MainPanelLeft = nullptr;
    QWidget *ColorPanelLeft = nullptr;
    QLabel *NameLblLeft = nullptr;
    QLabel *FileNameLeft = nullptr;
    QWidget *FileNameBottomPanelLeft = nullptr;
    QWidget *MainPanelRight = nullptr;
    QWidget *ColorPanelRight = nullptr;
    QLabel *NameLblRight = nullptr;
    QLabel *FileNameRight = nullptr;
    QWidget *FileNameBottomPanelRight = nullptr;
    QWidget *MainPanelBase = nullptr;
    QWidget *ColorPanelBase = nullptr;
    QLabel *NameLblBase = nullptr;
    QLabel *FileNameBase = nullptr;
    QWidget *FileNameBottomPanelBase = nullptr;
    QWidget *MainPanelResult = nullptr;
    QWidget *ColorPanelResult = nullptr;
    QLabel *NameLblResult = nullptr;
    QLabel *FileNameResult = nullptr;
    QWidget *FileNameBottomPanelResult = nullptr;
    QWidget *FileLabelPanelLeft = nullptr;
    QLabel *FileLabelLblLeft = nullptr;
    QLabel *FileLabelLeft = nullptr;
    QWidget *FileLabelPanelRight = nullptr;
    QLabel *FileLabelLblRight = nullptr;
    QLabel *FileLabelRight = nullptr;
    QWidget *FileLabelPanelBase = nullptr;
    QLabel *FileLabelLblBase = nullptr;
    QLabel *FileLabelBase = nullptr;
    QWidget *FileLabelPanelResult = nullptr;
    QLabel *FileLabelLblResult = nullptr;
    QLabel *FileLabelResult = nullptr;
    QLabel *DetailsLabelLeft = nullptr;
    QLabel *DetailsLabelRight = nullptr;
    QLabel *DetailsLabelBase = nullptr;
    QLabel *DetailsLabelResult = nullptr;
};

// The sides of a merge screen, numbered as the panes number them.
enum TFileHeaderSide { fhLeft = 1, fhRight = 2, fhBase = 3, fhResult = 4 };

struct FileHeaderGroupOptions
{
    // Starts the controls' names: "MrgModels" gives "MrgModelsLeftFileName" and so on.
    QString Prefix;
    // The column of side captions beside the line-detail panes. The logic and form-details
    // groups name its labels without their prefix ("MrgDetailsServerLbl").
    bool DetailsLabels = false;
    QString DetailsPrefix;
    // The path labels offer copying the path and opening its folder.
    bool PathMenu = false;
};

// One group: four side headers in a row, which a window may also take out one by one and place
// above its panes, and the optional details column. The group counts among the groups that
// ShowSourceFileNameLabels fills from its creation to its end; a group made after a fill (the
// panes of a window opened later) fills itself at once as the last fill did, so that no header
// waits for the next change of the options to show its file.
class FileHeaderGroup : public QWidget
{
public:
    explicit FileHeaderGroup(const FileHeaderGroupOptions &aOptions, QWidget *aParent = nullptr);
    ~FileHeaderGroup() override;

    const TFileNameCtrl &controls() const { return m_ctrl; }
    // The panel holding the details labels; null when the group has none.
    QWidget *detailsLabelsPanel() const { return m_detailsPanel; }
    // The path labels' menu ("&Copy", "&Open file location"); null without PathMenu.
    QMenu *pathMenu() const { return ppmFileName; }
    // The path label the menu was last opened on.
    QLabel *pathMenuLabel() const { return m_menuLabel; }

    // Puts each side's header on top of the side's pane panel (a vertical layout per side, by
    // side number - 1), so that the header goes and comes with its pane; the row of the group
    // is left empty and hidden.
    void placeAbovePanes(const std::array<QBoxLayout *, 4> &aPanelLayouts);
    // Shows the headers in the row in the order of the panes on the screen: source branch,
    // ancestor, target branch, Result.
    void useScreenOrder();
    // The details panel made ready to stand beside the line-detail strips: its labels in the
    // strips' order (source branch, ancestor, target branch, Result), each aLineHeight high,
    // below a margin of aTop pixels, and shown. The caller places it; null without details
    // labels.
    QWidget *detailsLabelsBesideStrips(int aLineHeight, int aTop);

private:
    QWidget *makeSide(TFileHeaderSide aSide, const QString &aSideName, QWidget *aParent);
    void openPathMenu(QLabel *aLabel, const QPoint &aAt);
    void copyPath();
    void openFileLocation();

    TFileNameCtrl m_ctrl;
    QWidget *m_sides[4] = {};
    QWidget *m_detailsPanel = nullptr;
    QMenu *ppmFileName = nullptr;
    QLabel *m_menuLabel = nullptr;
};

// The groups that exist, in the order they were made.
QList<FileHeaderGroup *> FileHeaderGroups();

// A side's name as every header shows it: the run's caption for the side (its usual one when the
// start-up left it empty), translated, followed by ":".
QString SideCaptionText(records::TMrgSide aSide);

// The group that stands above the panes of a section, as the panes of the main window's section
// pages and of the detail windows have them; none for a section whose panes have no headers.
std::optional<FileHeaderGroupOptions> FileHeaderGroupOf(records::TSection aSection);
// The groups of the detail windows that stack several sections under one row of headers.
FileHeaderGroupOptions DataSourceDetailsHeaders();
FileHeaderGroupOptions FormDetailsHeaders();

// Forgets the last fill: groups made from now on show the default options until the next one.
void ResetFileHeaders();

// Fills every group from the two options ("Show Source filenames", "Show Source filename
// labels"), the four side captions of the run, the four file arguments and the file labels given
// as arguments 5 to 8.
void ShowSourceFileNameLabels(bool aShowFileNames, bool aShowFileLabels);
void ShowSourceFileNameLabels(const foundation::MergeOptions &aOptions);

// The common look of the main window's trees and splitters: trees in "Tahoma" of 11 pixels,
// splitter handles in the light grey of the screens.
void ApplyMainTreesLook(QWidget *aMainWindow);

} // namespace merge_views::ui
