/*
 * Builds the headers with each side's caption, path and file label, and writes the same texts into
 * every living group. A group makes its controls, passes them through the translator, enters
 * itself in a shared list and fills itself with the options of the last fill; its destructor takes
 * it off the list. ShowSourceFileNameLabels() remembers the options, gathers the texts once and
 * fills all groups on the list. Arrays of sides are indexed left, right, base, result throughout,
 * even where the screen shows them in another order.
 */
#include "merge_views/ui/file_header_group.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/merge_options.h"
#include "foundation/translation.h"
#include "foundation/ui/control_widths.h"
#include "foundation/ui/window_support.h"
#include "foundation/ui/window_translation.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using views::ui::ToQColor;

namespace {

// Heights and widths the headers keep, in pixels.
constexpr int kHeaderPanelHeight = 18;
// The thin strip under the path row; it gives way to the file label row when that is shown.
constexpr int kBottomPanelHeight = 3;
// Also part of the indent of the file label row, so that the row lines up with the caption above
// it.
constexpr int kColorStripWidth = 5;
// The least width of the details column; a fill widens it for a longer caption.
constexpr int kDetailsPanelWidth = 90;
// Stands on both sides of the column, so the width calculation counts it twice.
constexpr int kDetailsColumnMargin = 2;
// The Result has no colour strip to indent its second row by, so its file label caption gets this
// margin instead.
constexpr int kResultFileLabelMargin = 5;

// The strip beside each side's caption: the colours of that side's changes on the panes.
constexpr records::RgbColor kLeftStripColor = 0xFCE8CA;
// These values are passed through ToQColor() before use, so a change has to keep to the RgbColor
// form.
constexpr records::RgbColor kRightStripColor = 0xE5F2DA;
// makeSide() also falls back to this one for a side that is neither left nor right; the Result
// never gets that far.
constexpr records::RgbColor kBaseStripColor = 0xE0E0E0;

// The groups are not owned here. Each one is added by its constructor and removed by its
// destructor, so a fill never meets a deleted group.
QList<FileHeaderGroup *> headerGroups;

// The options of the last fill, which a group made later shows as well: paths on and file
// labels off, as the settings have them by default, until the first fill.
struct FileHeaderFill
{
    bool fileNames = true;
    bool fileLabels = false;
};
// Written by ShowSourceFileNameLabels() and ResetFileHeaders(), read by the constructor of a
// group.
FileHeaderFill lastHeaderFill;

QFrame *headerPanel(const QString &aName, QWidget *aParent)
{
    auto *p = new QFrame(aParent);
    p->setObjectName(aName);
    return p;
}

// A file path too long for its header shows its end, the file's own name, behind an ellipsis
// instead of being cut in the middle of a name; the label's text stays the whole path.
class PathLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Replaces the label's own painting, which would cut off the end of the text. Since text() is
    // not shortened, the menu's copy and open actions still get the full path.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.setPen(palette().color(foregroundRole()));
        // A long path such as C:/work/app/source.xml may show as an ellipsis followed by
        // /source.xml. The text is shortened anew at each paint, so it follows the label's width.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideLeft, area.width()));
    }
};

QLabel *headerLabel(const QString &aName, QWidget *aParent)
{
    auto *l = new QLabel(aParent);
    l->setObjectName(aName);
    return l;
}

void paintHeader(QWidget *aWidget, const QColor &aColor)
{
    // Without this the widget would not paint its own Window colour, and the parent would show
    // through.
    aWidget->setAutoFillBackground(true);
    QPalette p = aWidget->palette();
    p.setColor(QPalette::Window, aColor);
    aWidget->setPalette(p);
}

// The path stays empty when paths are switched off. The file label is read in any case, and the
// fill uses it only when labels are on.
struct SideTexts
{
    QString caption;
    QString path;
    QString fileLabel;
};

// What one fill writes into every group.
struct FileHeaderTexts
{
    SideTexts sides[4];
    QString fileLabelCaption;
    bool labels = false;
};

// The side's caption as the headers show it: translated, followed by ":".
QString captionText(const QString &aCaption)
{
    return foundation::TranslatePhrase(aCaption) + QLatin1Char(':');
}

void equalHeaderWidths(QLabel *aA, QLabel *aB)
{
    if (aA == nullptr || aB == nullptr)
        return;
    // The minimum widths of an earlier fill are cleared first, then the wider hint becomes the
    // minimum of both: hints of 60 and 85 give 85 twice. The path and the file label then start at
    // the same distance from the left.
    aA->setMinimumWidth(0);
    aB->setMinimumWidth(0);
    const int width = std::max(aA->sizeHint().width(), aB->sizeHint().width());
    aA->setMinimumWidth(width);
    aB->setMinimumWidth(width);
}

} // namespace

namespace {

FileHeaderTexts fileHeaderTexts(bool aShowFileNames, bool aShowFileLabels)
{
    // Modes: 0 paths only, 1 neither, 2 file labels only, 3 both.
    const int mode = aShowFileNames ? (aShowFileLabels ? 3 : 0) : (aShowFileLabels ? 2 : 1);
    // Paths on and labels off give mode 0, which fills the paths; both on give mode 3, which fills
    // the paths and sets the labels flag as well.
    const bool paths = mode == 0 || mode == 3;
    FileHeaderTexts texts;
    texts.labels = mode == 2 || mode == 3;

    // A caption the start-up left empty falls back to the side's usual one.
    const foundation::TFileCaptions given = foundation::AppCtrl().FileCaptions;
    const foundation::TFileCaptions usual = foundation::DefaultFileCaptions();
    // The choice is made for each side alone, so one given caption can stand beside three usual
    // ones.
    auto caption = [](const QString &aGiven, const QString &aUsual) {
        return captionText(aGiven.isEmpty() ? aUsual : aGiven);
    };
    texts.sides[0].caption = caption(given.LeftFileCaption, usual.LeftFileCaption);
    texts.sides[1].caption = caption(given.RightFileCaption, usual.RightFileCaption);
    texts.sides[2].caption = caption(given.BaseFileCaption, usual.BaseFileCaption);
    texts.sides[3].caption = caption(given.MergedFileCaption, usual.MergedFileCaption);
    // Parameters 1 to 4 are the paths and 5 to 8 the file labels, in the order of the sides: for i
    // = 2, the base, they are numbers 3 and 7. Changing the side order here would mix up the
    // files.
    for (int i = 0; i < 4; ++i) {
        if (paths)
            texts.sides[i].path = foundation::GetCommandLineFileParameter(i + 1);
        texts.sides[i].fileLabel = foundation::GetCommandLineFileParameter(i + 5);
    }
    texts.fileLabelCaption = foundation::TranslatePhrase(QStringLiteral("File label:"));
    return texts;
}

void fillFileHeaderGroup(FileHeaderGroup &aGroup, const FileHeaderTexts &aTexts)
{
    const TFileNameCtrl &c = aGroup.controls();
    // Gathers the separately named controls of one side, so that a single loop can pair them with
    // the texts by index.
    struct Side
    {
        QWidget *main;
        QLabel *name;
        QLabel *path;
        QWidget *labelPanel;
        QLabel *labelCaption;
        QLabel *label;
        QWidget *bottom;
        QLabel *details;
    };
    // Must keep the order of FileHeaderTexts::sides, or a side would show the caption and path of
    // another.
    const Side sides[4] = {
        { c.MainPanelLeft, c.NameLblLeft, c.FileNameLeft, c.FileLabelPanelLeft, c.FileLabelLblLeft,
          c.FileLabelLeft, c.FileNameBottomPanelLeft, c.DetailsLabelLeft },
        { c.MainPanelRight, c.NameLblRight, c.FileNameRight, c.FileLabelPanelRight,
          c.FileLabelLblRight, c.FileLabelRight, c.FileNameBottomPanelRight, c.DetailsLabelRight },
        { c.MainPanelBase, c.NameLblBase, c.FileNameBase, c.FileLabelPanelBase, c.FileLabelLblBase,
          c.FileLabelBase, c.FileNameBottomPanelBase, c.DetailsLabelBase },
        { c.MainPanelResult, c.NameLblResult, c.FileNameResult, c.FileLabelPanelResult,
          c.FileLabelLblResult, c.FileLabelResult, c.FileNameBottomPanelResult,
          c.DetailsLabelResult },
    };
    const bool labels = aTexts.labels;
    for (int i = 0; i < 4; ++i) {
        const Side &s = sides[i];
        const SideTexts &t = aTexts.sides[i];
        s.main->setFixedHeight(kHeaderPanelHeight);
        s.name->setText(t.caption);
        s.path->setText(t.path);
        // The label may show just the end of the path; the tooltip gives all of it.
        s.path->setToolTip(t.path);
        s.labelPanel->setVisible(labels);
        // With labels off, the hidden row keeps its old texts; the next fill with labels on writes
        // them anew before they matter.
        if (labels) {
            s.labelCaption->setText(aTexts.fileLabelCaption);
            s.label->setText(t.fileLabel);
        }
        // Either this strip or the label row is shown, never both: a side is 18 + 3 = 21 pixels
        // high without file labels and 18 + 18 = 36 with them.
        s.bottom->setVisible(!labels);
    }
    if (labels) {
        // Set before the widths are made equal, because the margin counts in the label's size
        // hint.
        c.FileLabelLblResult->setContentsMargins(kResultFileLabelMargin, 0, 0, 0);
        for (const Side &s : sides)
            equalHeaderWidths(s.name, s.labelCaption);
    } else {
        // Without the second row the captions take their own widths again.
        for (const Side &s : sides)
            s.name->setMinimumWidth(0);
    }
    // The constructor makes the four details labels together or not at all, so testing one is
    // enough.
    if (c.DetailsLabelLeft != nullptr) {
        // The column is as wide as its longest caption ("Original version:" or a caption the
        // client gave), so that no caption loses its end.
        int width = kDetailsPanelWidth;
        for (int i = 0; i < 4; ++i) {
            sides[i].details->setText(aTexts.sides[i].caption);
            const QMargins m = sides[i].details->contentsMargins();
            const QFont font = sides[i].details->font();
            // A caption of 110 pixels with no label margins needs 110 + 4 = 114, more than the 90
            // to start with; one of 70 needs 74, and the column stays at 90.
            width = std::max(width,
                             foundation::ui::GetCanvasTextWidth(&font, aTexts.sides[i].caption)
                                 + m.left() + m.right() + 2 * kDetailsColumnMargin);
        }
        // The labels are children of the details panel, so this reaches the panel even after a
        // window has placed it elsewhere.
        c.DetailsLabelLeft->parentWidget()->setFixedWidth(width);
    }
}

} // namespace

// The order of the steps matters: the controls are made first, translated while empty, and only
// then is the group registered and filled, since a fill uses the controls without testing most of
// them.
FileHeaderGroup::FileHeaderGroup(const FileHeaderGroupOptions &aOptions, QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(aOptions.Prefix + QStringLiteral("FileHeaders"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The index of a side here is its index in m_sides, in the texts and in the layouts given to
    // placeAbovePanes().
    const TFileHeaderSide sides[] = { fhLeft, fhRight, fhBase, fhResult };
    // These become part of the object names: with the prefix MrgModels, the left path label is
    // MrgModelsLeftFileName.
    const char *names[] = { "Left", "Right", "Base", "Result" };
    for (int i = 0; i < 4; ++i) {
        QString sideName = QLatin1String(names[i]);
        // One page's design writes this side's name in lower case.
        if (aOptions.Prefix == QLatin1String("MrgProjProps") && sides[i] == fhResult)
            sideName = QStringLiteral("result");
        m_sides[i] = makeSide(sides[i], aOptions.Prefix + sideName, this);
        // An equal stretch gives the four sides equal shares of the row.
        row->addWidget(m_sides[i], 1);
    }
    if (aOptions.DetailsLabels) {
        // The column can be named apart from the headers: the logic section has MrgLogic for its
        // headers and Mrg for its column, which gives MrgDetailsLabelsPnl.
        const QString prefix
            = aOptions.DetailsPrefix.isEmpty() ? aOptions.Prefix : aOptions.DetailsPrefix;
        m_detailsPanel = headerPanel(prefix + QStringLiteral("DetailsLabelsPnl"), this);
        m_detailsPanel->setFixedWidth(kDetailsPanelWidth);
        auto *column = new QVBoxLayout(m_detailsPanel);
        column->setContentsMargins(kDetailsColumnMargin, 0, kDetailsColumnMargin, 0);
        m_ctrl.DetailsLabelLeft
            = headerLabel(prefix + QStringLiteral("DetailsServerLbl"), m_detailsPanel);
        // The data-source details window's design writes this one name in lower case.
        const QString localPrefix
            = prefix == QLatin1String("MrgDataSources") ? QStringLiteral("MrgDatasources") : prefix;
        m_ctrl.DetailsLabelRight
            = headerLabel(localPrefix + QStringLiteral("DetailsLocalLbl"), m_detailsPanel);
        m_ctrl.DetailsLabelBase
            = headerLabel(prefix + QStringLiteral("DetailsBaseLbl"), m_detailsPanel);
        m_ctrl.DetailsLabelResult
            = headerLabel(prefix + QStringLiteral("DetailsMergedLbl"), m_detailsPanel);
        // The labels start in index order; detailsLabelsBesideStrips() puts them in the order of
        // the panes.
        for (QLabel *l : { m_ctrl.DetailsLabelLeft, m_ctrl.DetailsLabelRight,
                           m_ctrl.DetailsLabelBase, m_ctrl.DetailsLabelResult })
            column->addWidget(l);
        // The column stands beside the detail panes; its window places it there.
        m_detailsPanel->hide();
    }
    if (aOptions.PathMenu) {
        ppmFileName = new QMenu(this);
        ppmFileName->setObjectName(QStringLiteral("ppmFileName"));
        // The actions carry no label of their own. They work on the one that openPathMenu() noted
        // when the menu was opened.
        connect(ppmFileName->addAction(QStringLiteral("&Copy")), &QAction::triggered, this,
                [this] { copyPath(); });
        connect(ppmFileName->addAction(QStringLiteral("&Open file location")), &QAction::triggered,
                this, [this] { openFileLocation(); });
        for (QLabel *path : { m_ctrl.FileNameLeft, m_ctrl.FileNameRight, m_ctrl.FileNameBase,
                              m_ctrl.FileNameResult }) {
            // With this policy Qt emits the signal connected below instead of handling the request
            // in the widget.
            path->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(path, &QWidget::customContextMenuRequested, this,
                    [this, path](const QPoint &at) { openPathMenu(path, at); });
        }
    }
    // The controls pass the translator now, while they are empty: the texts that the fills set
    // are translated there, and a later translation of the window leaves them alone.
    foundation::ui::TranslateFrameComponents(this);
    // From here on every fill reaches this group. The fill that follows brings it up to the state
    // of the groups made before it.
    headerGroups.append(this);
    fillFileHeaderGroup(*this,
                        fileHeaderTexts(lastHeaderFill.fileNames, lastHeaderFill.fileLabels));
}

FileHeaderGroup::~FileHeaderGroup()
{
    headerGroups.removeAll(this);
}

// Makes one side as a stack of path row, file label row and bottom strip, with no gaps, and notes
// its controls in m_ctrl. The fills find the controls there, so a control added here also needs
// its place in the switch at the end.
QWidget *FileHeaderGroup::makeSide(TFileHeaderSide aSide, const QString &aSideName,
                                   QWidget *aParent)
{
    auto *side = new QWidget(aParent);
    auto *stack = new QVBoxLayout(side);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    QFrame *main = headerPanel(aSideName + QStringLiteral("FileNamePnl"), side);
    main->setFixedHeight(kHeaderPanelHeight);
    auto *mainRow = new QHBoxLayout(main);
    mainRow->setContentsMargins(0, 0, 2, 0);
    mainRow->setSpacing(4);
    // Stays null for the Result, and the label row's indent below depends on that.
    QFrame *color = nullptr;
    if (aSide != fhResult) {
        color = headerPanel(aSideName + QStringLiteral("FileNameColorPnl"), main);
        color->setFixedWidth(kColorStripWidth);
        const records::RgbColor strip = aSide == fhLeft ? kLeftStripColor
            : aSide == fhRight                          ? kRightStripColor
                                                        : kBaseStripColor;
        paintHeader(color, ToQColor(strip));
        mainRow->addWidget(color);
    }
    QLabel *name = headerLabel(aSideName + QStringLiteral("FileNameLbl"), main);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    QLabel *path = new PathLabel(main);
    path->setObjectName(aSideName + QStringLiteral("FileName"));
    // The size hint is that of the whole path. Ignoring it lets the label take what the row has
    // left, so a long path does not force the header or the panes wider.
    path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mainRow->addWidget(name);
    mainRow->addWidget(path, 1);
    stack->addWidget(main);

    QFrame *labelPanel = headerPanel(aSideName + QStringLiteral("FileLabelPnl"), side);
    labelPanel->setFixedHeight(kHeaderPanelHeight);
    auto *labelRow = new QHBoxLayout(labelPanel);
    // The strip's 5 pixels plus the path row's spacing of 4 make 9, which puts this row's caption
    // exactly under the side's caption. Without a strip both start at 0.
    labelRow->setContentsMargins(color != nullptr ? kColorStripWidth + 4 : 0, 0, 2, 0);
    labelRow->setSpacing(4);
    QLabel *labelCaption = headerLabel(aSideName + QStringLiteral("FileLabelLbl"), labelPanel);
    labelCaption->setFont(bold);
    QLabel *fileLabel = headerLabel(aSideName + QStringLiteral("FileLabel"), labelPanel);
    // Lets the user select the text with the mouse and copy it.
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    labelRow->addWidget(labelCaption);
    labelRow->addWidget(fileLabel, 1);
    // Starts hidden; a fill with file labels on shows it.
    labelPanel->hide();
    stack->addWidget(labelPanel);

    QFrame *bottom = headerPanel(aSideName + QStringLiteral("FileNameBottomPnl"), side);
    bottom->setFixedHeight(kBottomPanelHeight);
    stack->addWidget(bottom);

    // Stores the controls under the names of their side. The Result's case sets no colour panel,
    // as none was made.
    switch (aSide) {
    case fhLeft:
        m_ctrl.MainPanelLeft = main;
        m_ctrl.ColorPanelLeft = color;
        m_ctrl.NameLblLeft = name;
        m_ctrl.FileNameLeft = path;
        m_ctrl.FileNameBottomPanelLeft = bottom;
        m_ctrl.FileLabelPanelLeft = labelPanel;
        m_ctrl.FileLabelLblLeft = labelCaption;
        m_ctrl.FileLabelLeft = fileLabel;
        break;
    case fhRight:
        m_ctrl.MainPanelRight = main;
        m_ctrl.ColorPanelRight = color;
        m_ctrl.NameLblRight = name;
        m_ctrl.FileNameRight = path;
        m_ctrl.FileNameBottomPanelRight = bottom;
        m_ctrl.FileLabelPanelRight = labelPanel;
        m_ctrl.FileLabelLblRight = labelCaption;
        m_ctrl.FileLabelRight = fileLabel;
        break;
    case fhBase:
        m_ctrl.MainPanelBase = main;
        m_ctrl.ColorPanelBase = color;
        m_ctrl.NameLblBase = name;
        m_ctrl.FileNameBase = path;
        m_ctrl.FileNameBottomPanelBase = bottom;
        m_ctrl.FileLabelPanelBase = labelPanel;
        m_ctrl.FileLabelLblBase = labelCaption;
        m_ctrl.FileLabelBase = fileLabel;
        break;
    case fhResult:
        m_ctrl.MainPanelResult = main;
        m_ctrl.NameLblResult = name;
        m_ctrl.FileNameResult = path;
        m_ctrl.FileNameBottomPanelResult = bottom;
        m_ctrl.FileLabelPanelResult = labelPanel;
        m_ctrl.FileLabelLblResult = labelCaption;
        m_ctrl.FileLabelResult = fileLabel;
        break;
    }
    return side;
}

void FileHeaderGroup::openPathMenu(QLabel *aLabel, const QPoint &aAt)
{
    // popup() returns at once, before the user has chosen, so the label has to be remembered for
    // the action that runs later.
    m_menuLabel = aLabel;
    // The point comes in the label's own coordinates, while the menu wants a place on the screen.
    ppmFileName->popup(aLabel->mapToGlobal(aAt));
}

void FileHeaderGroup::copyPath()
{
    // No menu has been opened on a path yet.
    if (m_menuLabel == nullptr)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_menuLabel->text());
}

void FileHeaderGroup::openFileLocation()
{
    // A path that cannot be opened is passed over without a word, as the menu promises nothing.
    if (m_menuLabel != nullptr)
        (void)foundation::ui::OpenFolderAndSelectFile(m_menuLabel->text());
}

// Moves each side to the top of its pane's panel; the layouts come in the order left, right, base,
// result. Inserting a side gives it the panel as its parent, yet the group still fills it through
// m_ctrl.
void FileHeaderGroup::placeAbovePanes(const std::array<QBoxLayout *, 4> &aPanelLayouts)
{
    for (int i = 0; i < 4; ++i) {
        if (aPanelLayouts[std::size_t(i)] != nullptr)
            aPanelLayouts[std::size_t(i)]->insertWidget(0, m_sides[i]);
    }
    // The group itself is now an empty row, and a side whose layout was null stays in it unseen.
    hide();
}

// Changes just the order on the screen, to left, base, right, result; m_sides keeps its own order,
// which the fills and placeAbovePanes() count on.
void FileHeaderGroup::useScreenOrder()
{
    auto *row = static_cast<QBoxLayout *>(layout());
    for (int i : { 0, 2, 1, 3 }) {
        // Taking a side out and adding it again moves it to the end, so after four rounds the row
        // has the new order. The stretch is given again because it goes with the removed item.
        row->removeWidget(m_sides[i]);
        row->addWidget(m_sides[i], 1);
    }
}

// Lines the captions up with the detail panes: label n starts at aTop + n * aLineHeight, so a top
// of 4 and lines of 16 give 4, 20, 36 and 52. The caller places the returned panel; null means
// that the group was made without details labels.
QWidget *FileHeaderGroup::detailsLabelsBesideStrips(int aLineHeight, int aTop)
{
    if (m_detailsPanel == nullptr)
        return nullptr;
    auto *column = static_cast<QBoxLayout *>(m_detailsPanel->layout());
    column->setContentsMargins(kDetailsColumnMargin, aTop, kDetailsColumnMargin, 0);
    // Any gap would add up from label to label and push the lower captions off their lines.
    column->setSpacing(0);
    // Left, base, right, result, the order in which DetailStrips stacks its panes.
    for (QLabel *l : { m_ctrl.DetailsLabelLeft, m_ctrl.DetailsLabelBase, m_ctrl.DetailsLabelRight,
                       m_ctrl.DetailsLabelResult }) {
        column->removeWidget(l);
        l->setFixedHeight(aLineHeight);
        column->addWidget(l);
    }
    // Takes up the height left over below, so that the labels stay together at the top.
    column->addStretch(1);
    m_detailsPanel->show();
    return m_detailsPanel;
}

QList<FileHeaderGroup *> FileHeaderGroups()
{
    // The caller gets its own list, which does not follow groups made or destroyed later; the
    // groups in it are not the caller's to delete.
    return headerGroups;
}

QString SideCaptionText(records::TMrgSide aSide)
{
    // The captions do not depend on the two options, so both are off. The text comes translated
    // and with its colon; a value that is none of the four sides gives an empty one.
    const FileHeaderTexts texts = fileHeaderTexts(false, false);
    switch (aSide) {
    case records::msLeft:
        return texts.sides[0].caption;
    case records::msRight:
        return texts.sides[1].caption;
    case records::msBase:
        return texts.sides[2].caption;
    case records::msResult:
        return texts.sides[3].caption;
    default:
        return {};
    }
}

std::optional<FileHeaderGroupOptions> FileHeaderGroupOf(records::TSection aSection)
{
    using namespace records;
    struct Row
    {
        TSection section;
        const char *prefix;
        bool details;
        // Empty means that the column uses the same prefix as the headers.
        const char *detailsPrefix;
    };
    // The section pages of the main window, the relationships frame (whose panes also show a
    // table control's child controls) and the windows of one section's panes. The aliases page
    // has no headers.
    static constexpr Row rows[] = {
        { sModels, "MrgModels", true, "" },
        { sDataSources, "MrgDataSources", false, "" },
        { sRelationships, "MrgData", true, "" },
        { sFormItems, "MrgData", true, "" },
        { sHelps, "MrgHelps", true, "" },
        { sRights, "MrgRights", false, "" },
        { sMenus, "MrgMenus", false, "" },
        { sMenuProperties, "MrgMenuProperties", false, "" },
        { sCRR, "MrgCRR", true, "" },
        { sCompItems, "MrgCompItems", false, "" },
        { sLogic, "MrgLogic", true, "Mrg" },
        { sDataView, "MrgDataView", false, "" },
        { sDBTables, "MrgDBTables", false, "" },
        { sForms, "MrgForms", false, "" },
        { sIODevices, "MrgIODevices", false, "" },
        { sEvents, "MrgEvents", false, "" },
        { sExpressions, "MrgExpressions", false, "" },
        { sSort, "MrgSort", false, "" },
        { sSQL, "MrgSQL", false, "" },
        { sRange, "MrgRange", false, "" },
        { sTaskProps, "MrgTaskProps", false, "" },
        { sTasks, "MrgTasks", false, "" },
        { sProgs, "MrgProgs", false, "" },
        { sProjProps, "MrgProjProps", false, "" },
        { sFolders, "MrgFolders", true, "" },
        { sArguments, "MrgArguments", false, "" },
    };
    // No section stands in the table twice, so the first match is the answer. Two sections may
    // share a prefix, as the relationships and the form items do.
    for (const Row &r : rows) {
        if (r.section != aSection)
            continue;
        FileHeaderGroupOptions o;
        o.Prefix = QString::fromLatin1(r.prefix);
        o.DetailsLabels = r.details;
        o.DetailsPrefix = QString::fromLatin1(r.detailsPrefix);
        // Only the models page offers copying a path and opening its folder.
        o.PathMenu = aSection == sModels;
        return o;
    }
    // A section without a row has no headers, and the caller must check for that before making a
    // group.
    return std::nullopt;
}

// The same prefix as the data sources page but with the details column, which that page's row in
// the table leaves out.
FileHeaderGroupOptions DataSourceDetailsHeaders()
{
    return { QStringLiteral("MrgDataSources"), true, QString(), false };
}

// The headers are named with MrgForm, not the MrgForms of the section page, and the column with
// plain Mrg.
FileHeaderGroupOptions FormDetailsHeaders()
{
    return { QStringLiteral("MrgForm"), true, QStringLiteral("Mrg"), false };
}

void ResetFileHeaders()
{
    // Changes what the next new group starts with; groups that already exist keep their texts
    // until the next fill.
    lastHeaderFill = {};
}

void ShowSourceFileNameLabels(bool aShowFileNames, bool aShowFileLabels)
{
    // Remembered before the groups are filled, so that a group made later starts with the same
    // options.
    lastHeaderFill = { aShowFileNames, aShowFileLabels };
    const FileHeaderTexts texts = fileHeaderTexts(aShowFileNames, aShowFileLabels);
    // std::as_const keeps the loop from detaching the shared list and copying it.
    for (FileHeaderGroup *group : std::as_const(headerGroups))
        fillFileHeaderGroup(*group, texts);
}

void ShowSourceFileNameLabels(const foundation::MergeOptions &aOptions)
{
    ShowSourceFileNameLabels(aOptions.chkShowSourceFileNames, aOptions.chkShowSourceFileNameLabels);
}

void ApplyMainTreesLook(QWidget *aMainWindow)
{
    if (aMainWindow == nullptr)
        return;
    // The search goes through all levels below the window, but finds just the trees and splitters
    // that exist at the time of the call; those made later keep their own look.
    for (auto *tree : aMainWindow->findChildren<platform::VirtualTree *>()) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        tree->setFont(font);
    }
    for (auto *splitter : aMainWindow->findChildren<QSplitter *>()) {
        for (int i = 0; i < splitter->count(); ++i) {
            // Handle i lies before widget i, so the first one is always hidden and painting it
            // does not show.
            if (QSplitterHandle *handle = splitter->handle(i))
                paintHeader(handle, ToQColor(0xF0F0F0));
        }
    }
}

} // namespace merge_views::ui
