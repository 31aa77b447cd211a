/*
 * Shows two forms side by side, each with its picture above its property, control and tag lists,
 * and outlines compared controls on the pictures. OpenFormComparison paints both forms first,
 * because the lists are built from the painted controls; prepareShow then chooses the outlines,
 * repaints, hands the lists to the trees and sizes them. After that, a click on a check box, a
 * control row or a picture replaces a side's selection and repaints it through repaintSide. While
 * one routine moves both scroll boxes, m_scrollBusy keeps them from answering each other.
 */
#include "compare_app/views/ui/form_comparison_window.h"

#include "compare_app/views/ui/detail_panes.h"

#include "compare_app/compare/detail_window_rows.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/side_names.h"
#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "views/ui/form_painter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace compare_app::views::ui {

using records::TCompareFormItem;
using records::TCompareProperty;
using records::TCompareTag;

namespace {

// The labels above the trees start with this indent.
const QString kFormCaptionIndent = QString(20, QLatin1Char(' '));
// A form without a picture of the classic kind keeps an empty area of this side.
constexpr int kEmptyPictureSide = 300;
// The picture lies this far inside its frame.
constexpr int kPictureInset = 2;

// The captions "#" and the empty one go in untranslated, and a column without a width in aWidths
// gets 100. Both scroll bars are off because sizeTrees makes each tree tall and wide enough for
// its content and the surrounding box does the scrolling.
platform::VirtualTree *makeFormTree(QWidget *aParent, const QStringList &aCaptions,
                                    const QList<int> &aWidths)
{
    auto *tree = new platform::VirtualTree(aParent);
    std::vector<platform::TreeColumn> columns;
    for (int c = 0; c < aCaptions.size(); ++c) {
        platform::TreeColumn column;
        column.caption = aCaptions[c] == QLatin1String("#") || aCaptions[c].isEmpty()
            ? aCaptions[c]
            : foundation::TranslatePhrase(aCaptions[c]);
        column.width = aWidths.value(c, 100);
        columns.push_back(column);
    }
    tree->setColumns(std::move(columns));
    tree->setHeaderShown(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Calibri"));
    font.setPixelSize(13);
    tree->setFont(font);
    return tree;
}

QLabel *colourSample(QWidget *aParent)
{
    auto *sample = new QLabel(aParent);
    sample->setFixedSize(30, 13);
    sample->setAutoFillBackground(true);
    return sample;
}

// The colour goes into the Window role, which shows only because colourSample turned on the
// automatic background fill.
void paintSample(QLabel *aSample, int aColour)
{
    QPalette palette = aSample->palette();
    palette.setColor(QPalette::Window, ColorOfStored(records::RgbColor(aColour)));
    aSample->setPalette(palette);
}

} // namespace

TFormViews_form::TFormViews_form(const TreeViewState &aLook, QWidget *aParent)
    : QDialog(aParent)
    , m_look(aLook)
{
    setWindowTitle(foundation::TranslatePhrase(QStringLiteral("Compare Forms")));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(5);
    layout->addWidget(splitter);
    // The handlers set in buildSide look up the other side's widgets when they run, not when they
    // are connected, so the left column can be built while the right one does not exist yet.
    for (const ProjectSide side : kBothSides) {
        auto *column = new QWidget(splitter);
        buildSide(side, column);
        splitter->addWidget(column);
    }
    resize(1050, 800);
    splitter->setSizes({ 525, 525 });
}

TFormViews_form::~TFormViews_form() = default;

void TFormViews_form::buildSide(ProjectSide aSide, QWidget *aColumn)
{
    SideWidgets &w = m_side[sideIndex(aSide)];
    auto *column = new QVBoxLayout(aColumn);
    column->setContentsMargins(5, 0, 5, 0);
    w.name = new QLabel(QStringLiteral("Form name"), aColumn);
    QFont nameFont(QStringLiteral("Calibri"));
    nameFont.setPixelSize(15);
    w.name->setFont(nameFont);
    w.name->setFixedHeight(20);
    column->addWidget(w.name);
    w.box = new QScrollArea(aColumn);
    w.box->setFrameShape(QFrame::Box);
    // The box leaves the content at its own size, and the layout's SetFixedSize constraint below
    // keeps that size equal to what the stacked widgets need. Showing, hiding or resizing a tree
    // therefore adjusts the scroll range without further code.
    w.box->setWidgetResizable(false);
    w.box->verticalScrollBar()->setSingleStep(38);
    w.box->viewport()->installEventFilter(this);
    column->addWidget(w.box, 1);

    // Created without a parent; setWidget, once the content is filled, hands it to the scroll
    // area, which owns it from then on.
    w.content = new QWidget;
    w.content->setAutoFillBackground(true);
    w.content->setPalette(palette());
    auto *stack = new QVBoxLayout(w.content);
    stack->setContentsMargins(0, 5, 0, 5);
    stack->setSpacing(10);
    stack->setSizeConstraint(QLayout::SetFixedSize);

    w.controlPanel = new QWidget(w.content);
    w.controlPanel->setFixedSize(340, 22);
    auto *checks = new QHBoxLayout(w.controlPanel);
    checks->setContentsMargins(10, 0, 0, 0);
    w.changedSample = colourSample(w.controlPanel);
    w.showChanged = new QCheckBox(foundation::TranslatePhrase(QStringLiteral("Show Changed")),
                                  w.controlPanel);
    w.oneSideSample = colourSample(w.controlPanel);
    w.showOneSide = new QCheckBox(foundation::TranslatePhrase(aSide == ProjectSide::Left
                                                                  ? QStringLiteral("Show Deleted")
                                                                  : QStringLiteral("Show Added")),
                                  w.controlPanel);
    for (QWidget *widget : std::initializer_list<QWidget *> { w.changedSample, w.showChanged,
                                                              w.oneSideSample, w.showOneSide })
        checks->addWidget(widget);
    checks->addStretch();
    for (QCheckBox *box : { w.showChanged, w.showOneSide }) {
        box->setChecked(true);
        // The signal is clicked and not toggled, so that only the user's clicks rebuild the
        // outlines. prepareShow and controlRowClicked call setChecked and then set the selection
        // themselves; with toggled, each of those calls would overwrite it and repaint.
        connect(box, &QCheckBox::clicked, this, [this, aSide] { showCheckBoxClicked(aSide); });
    }
    stack->addWidget(w.controlPanel);

    w.image = new QLabel(w.content);
    w.image->setFrameShape(QFrame::Box);
    // The frame is as thick as the inset, so the top-left aligned picture starts at (2, 2) in the
    // label. DrawFormImage adds this inset to the label's size and eventFilter takes it off a
    // click's position; the three must agree.
    w.image->setLineWidth(kPictureInset);
    w.image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.image->installEventFilter(this);
    stack->addWidget(w.image);

    const auto caption = [&](const char *aText) {
        auto *label = new QLabel(kFormCaptionIndent
                                     + foundation::TranslatePhrase(QString::fromLatin1(aText)),
                                 w.content);
        StyleSectionCaption(label);
        return label;
    };
    w.propertiesLabel = caption("Form Properties");
    stack->addWidget(w.propertiesLabel);
    w.properties = makeFormTree(
        w.content,
        { QStringLiteral("Property"), QStringLiteral("Value"), QStringLiteral("Expression") },
        { 200, 120, 100 });
    stack->addWidget(w.properties);
    w.itemsLabel = caption("Controls");
    stack->addWidget(w.itemsLabel);
    w.items = makeFormTree(w.content,
                           { QString(), QStringLiteral("Control"),
                             QStringLiteral("Text/Var (Property)"),
                             QStringLiteral("Control name (Value)"), QStringLiteral("Expression") },
                           { 35, 100, 200, 200, 100 });
    w.items->setParentRule(platform::NearestSmallerLevelRule());
    w.items->setFoldable(true);
    w.items->setColumnBackground(0, ColorOfStored(NumberColumnColor));
    stack->addWidget(w.items);
    w.tagsLabel = caption("Tags Table");
    stack->addWidget(w.tagsLabel);
    w.tags
        = makeFormTree(w.content,
                       { QStringLiteral("#"), QStringLiteral("Tag Name"),
                         QStringLiteral("Name Exp"), QStringLiteral("Var"), QStringLiteral("Exp"),
                         QStringLiteral("Name"), QStringLiteral("Picture"), QStringLiteral("Exp") },
                       { 35, 120, 70, 50, 50, 150, 80, 50 });
    stack->addWidget(w.tags);
    w.box->setWidget(w.content);

    w.items->setClickHandler([this, aSide](int aRow, int) { controlRowClicked(aSide, aRow); });
    // A row chosen in a property tree chooses the facing row of the other side's tree; in a
    // tags tree only while moves are synchronised between the projects.
    for (platform::VirtualTree *tree : { w.properties, w.tags }) {
        // The checks before selectRow cover a tree whose choice was cleared (a negative row), a
        // tree that has no source yet and a facing list that is shorter than this one; in these
        // cases the other tree keeps its selection.
        tree->setCurrentRowHandler([this, aSide, tree](int aRow) {
            const bool tags = tree == m_side[sideIndex(aSide)].tags;
            if (tags && !m_look.cbSynchronizeMoves)
                return;
            platform::VirtualTree *other = tags ? m_side[sideIndex(otherSide(aSide))].tags
                                                : m_side[sideIndex(otherSide(aSide))].properties;
            if (aRow >= 0 && other->source() && aRow < other->source()->rowCount())
                selectRow(other, aRow);
        });
    }
    // Dragging a scroll bar moves the other side while moves are synchronised.
    for (QScrollBar *bar : { w.box->verticalScrollBar(), w.box->horizontalScrollBar() }) {
        connect(bar, &QScrollBar::valueChanged, this, [this, aSide] {
            // Setting the other box's bars fires their valueChanged in turn, and the flag stops
            // that echo. Without it a shorter side would pull the longer one back: with the left
            // at 900 and a right maximum of 600, the right stops at 600 and its handler would then
            // set the left to 600.
            if (m_scrollBusy || !m_look.cbSynchronizeMoves)
                return;
            m_scrollBusy = true;
            QScrollArea *from = m_side[sideIndex(aSide)].box;
            QScrollArea *to = m_side[sideIndex(otherSide(aSide))].box;
            to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
            to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
            m_scrollBusy = false;
        });
    }
}

// Paints one side's form with the outlines now in selection(aSide), so a caller sets the selection
// first. It records which form the side shows, refills the side's painted controls and hit grid,
// and sizes the picture label. True means there is a picture; on false the label is empty and
// m_picture holds a null image.
bool TFormViews_form::DrawFormImage(ProjectSide aSide, int aProgram, int aTask, int aDisplayID,
                                    int aDisplayItemID)
{
    const ProjectSide side = aSide;
    compare_app::compare::TDrawnForm &drawn
        = side == ProjectSide::Left ? LeftDrawnForm : RightDrawnForm;
    drawn.Program_ID = aProgram;
    drawn.Task_ID = aTask;
    drawn.Display_ID = aDisplayID;
    // Emptied before painting, so that a failed attempt does not leave the former form's picture,
    // which prepareShow would count as one.
    m_picture[sideIndex(side)] = QImage();
    ::views::FormPaintOptions options;
    options.SelectedItemID = aDisplayItemID;
    options.Outlines = &selection(side);
    options.EditZoomButtons = true;
    options.ListGroupBoxes = true;
    // The slot is copied into the callback, which therefore needs nothing of this window while the
    // painter calls it.
    const int slot = m_look.side(side).lookupSlot();
    options.SubFormText = [slot](int aItemIndex, const QString &aText) {
        QString label = aText;
        compare_app::text::GetSubFormLabel(slot, aItemIndex, label);
        return label;
    };
    records::TFormItems &painted = m_painted[sideIndex(side)];
    painted.clear();
    const ::model::SideRef sideRef = m_look.side(side);
    std::optional<QImage> image;
    // Anything thrown while painting counts as having no picture, so the comparison can still open
    // with its lists.
    try {
        image = ::views::DrawFormBitmap(sideRef, aProgram, aTask, aDisplayID, options, painted,
                                        &m_hitGrid[sideIndex(side)]);
    } catch (...) {
        image.reset();
    }
    QLabel *label = m_side[sideIndex(side)].image;
    if (image) {
        m_picture[sideIndex(side)] = *image;
        // The palette's colours carry no alpha: the picture is shown opaque.
        label->setPixmap(QPixmap::fromImage(image->convertToFormat(QImage::Format_RGB32)));
        // A picture of 300 by 200 gives a label of 304 by 204: the inset is needed on both edges
        // of each direction.
        label->setFixedSize(image->width() + 2 * kPictureInset,
                            image->height() + 2 * kPictureInset);
        return true;
    }
    label->clear();
    // The size also tells prepareShow what to do without a picture: the 300 by 300 area stays
    // visible as an empty frame, while a label of 0 by 0 is hidden unless the other side has a
    // picture.
    const bool classic
        = compare_app::text::GetFormPropertyValue(m_look.side(side).lookupSlot(), aProgram, aTask,
                                                  aDisplayID, QStringLiteral("MODEL"))
        == QLatin1String("FORM_GUI0");
    label->setFixedSize(classic ? QSize(kEmptyPictureSide, kEmptyPictureSide) : QSize(0, 0));
    return false;
}

// Paints the form the side already shows once more, for a changed selection. The painted controls
// are collected again, but the lists built from the first painting stay as they are.
void TFormViews_form::repaintSide(ProjectSide aSide)
{
    const compare_app::compare::TDrawnForm &drawn
        = aSide == ProjectSide::Left ? LeftDrawnForm : RightDrawnForm;
    DrawFormImage(aSide, drawn.Program_ID, drawn.Task_ID, drawn.Display_ID);
}

// Closes the window if it is open, takes the current colours into Options, builds the lists and
// runs the window. The colours come first because both the list filling and the outlines read
// Options.
int TFormViews_form::OpenFormComparison(const compare_app::compare::TDrawnForm &aLeft,
                                        const compare_app::compare::TDrawnForm &aRight)
{
    if (isVisible())
        close();
    LeftDrawnForm = aLeft;
    RightDrawnForm = aRight;
    m_look.colors.storeIn(Options);
    // The control lists follow the pictures: both forms are painted first, with nothing
    // outlined, and their painted controls listed.
    LeftSelectedFormItems.clear();
    RightSelectedFormItems.clear();
    DrawFormImage(ProjectSide::Left, aLeft.Program_ID, aLeft.Task_ID, aLeft.Display_ID);
    DrawFormImage(ProjectSide::Right, aRight.Program_ID, aRight.Task_ID, aRight.Display_ID);
    const ::compare::ComparedSides sides = m_look.sides();
    Lists = compare_app::compare::FillFormPairLists(aLeft, aRight, Options, m_painted[0],
                                                    m_painted[1], sides);
    const ::model::SideRef &left = sides.left;
    // A negative index means the left form was not found; the form type is then left empty instead
    // of being read from the displays.
    const int leftForm = compare_app::compare::FindFormIndex(left, aLeft.Program_ID, aLeft.Task_ID,
                                                             aLeft.Display_ID);
    fParentFormType
        = leftForm >= 0 && left ? left.data->Displays[std::size_t(leftForm)].Model : QString();
    prepareShow();
    foundation::ui::CenterFormOnScreen(this);
    return ShowModalOrAnswer(*this, AnswerModal);
}

// Puts the window into its starting state for the filled Lists. The first loop paints both sides
// before the second one decides on visibility, since a picture on either side shows the check
// boxes on both.
void TFormViews_form::prepareShow()
{
    for (const ProjectSide side : kBothSides) {
        SideWidgets &w = m_side[sideIndex(side)];
        w.showChanged->setChecked(true);
        w.showOneSide->setChecked(true);
        paintSample(w.changedSample, Options.ChangedColor);
        paintSample(w.oneSideSample,
                    side == ProjectSide::Left ? Options.DeletedColor : Options.AddedColor);
        // The two true arguments match the boxes ticked just above, and the selection must be in
        // place before repaintSide, which draws its outlines from it.
        selection(side)
            = compare_app::compare::BuildSelectedFormItems(side, items(side), true, true, Options);
        repaintSide(side);
        w.box->verticalScrollBar()->setValue(0);
        w.box->horizontalScrollBar()->setValue(0);
    }
    const bool anyPicture = !m_picture[0].isNull() || !m_picture[1].isNull();
    m_side[0].name->setText(LeftDrawnForm.DisplayName);
    m_side[1].name->setText(RightDrawnForm.DisplayName);

    const bool properties = compare_app::compare::HasFormProperties(Lists);
    // The property section is shown or hidden on both sides together, whereas controls and tags go
    // by each side's own rows. The tag sources are linked only after this loop: during the left
    // pass, the right side has no new source yet.
    for (const ProjectSide side : kBothSides) {
        SideWidgets &w = m_side[sideIndex(side)];
        w.controlPanel->setVisible(anyPicture);
        w.image->setVisible(anyPicture || !w.image->size().isEmpty());
        const auto &propertyRows
            = side == ProjectSide::Left ? Lists.LeftFormProperties : Lists.RightFormProperties;
        const auto &controlRows = items(side);
        const auto &tagRows = side == ProjectSide::Left ? Lists.LeftFormTags : Lists.RightFormTags;
        // The trees hold plain pointers to the sources, and assigning to w.sources destroys those
        // of an earlier opening. Detaching the trees first keeps them from pointing at destroyed
        // objects.
        w.properties->setSource(nullptr);
        w.items->setSource(nullptr);
        w.tags->setSource(nullptr);
        // The sources keep the addresses of the vectors inside Lists instead of copies, so those
        // vectors must stay in place as long as the sources are in use.
        w.sources[0] = MakeDetailRows<TCompareProperty>(
            &propertyRows, [](const TCompareProperty &aRow, int, int aColumn) {
                return compare_app::compare::FormPropertyRowTexts(aRow).value(aColumn);
            });
        w.sources[1] = MakeDetailRows<TCompareFormItem>(
            &controlRows, [](const TCompareFormItem &aRow, int, int aColumn) {
                return compare_app::compare::ControlRowTexts(aRow).value(aColumn);
            });
        w.sources[2]
            = MakeDetailRows<TCompareTag>(&tagRows, [](const TCompareTag &aRow, int, int aColumn) {
                  return compare_app::compare::TagRowTexts(aRow).value(aColumn);
              });
        for (const std::unique_ptr<DetailRowsSource> &source : w.sources)
            source->setLook(&m_look);
        w.properties->setSource(w.sources[0].get());
        w.items->setSource(w.sources[1].get());
        w.tags->setSource(w.sources[2].get());
        w.propertiesLabel->setVisible(properties);
        w.properties->setVisible(properties);
        w.itemsLabel->setVisible(!controlRows.empty());
        w.items->setVisible(!controlRows.empty());
        w.tagsLabel->setVisible(!tagRows.empty());
        w.tags->setVisible(!tagRows.empty());
    }
    // A blank tag row takes the mark of the tag facing it; the other trees' blank rows keep
    // their own colour.
    m_side[0].sources[2]->setPartner(m_side[1].sources[2].get());
    m_side[1].sources[2]->setPartner(m_side[0].sources[2].get());
    sizeTrees();
}

// Gives every tree and caption of both sides one width and each facing pair of trees one height.
// The width is the largest column sum or picture label: with buildSide's widths the control list
// needs 635, so a label of 804 widens everything to 804.
void TFormViews_form::sizeTrees()
{
    int width = 0;
    for (const ProjectSide side : kBothSides) {
        for (platform::VirtualTree *tree :
             { m_side[sideIndex(side)].properties, m_side[sideIndex(side)].items,
               m_side[sideIndex(side)].tags }) {
            const int lines = tree->lineCount();
            // The first row's height stands for all rows; a tree without lines has no row to
            // measure and passes 0. The header is added separately.
            const int rowHeight = lines > 0 ? tree->sizeHintForRow(0) : 0;
            tree->setFixedHeight(compare_app::compare::DetailTreeHeight(rowHeight, lines)
                                 + tree->header()->sizeHint().height());
            int columns = 0;
            for (const platform::TreeColumn &column : tree->columns())
                columns += column.width;
            width = std::max(width, columns);
        }
        width = std::max(width, m_side[sideIndex(side)].image->width());
    }
    // Facing trees take the taller height, so that their rows stay level.
    for (int kind = 0; kind < 3; ++kind) {
        platform::VirtualTree *pair[2];
        for (const ProjectSide side : kBothSides)
            pair[sideIndex(side)] = kind == 0 ? m_side[sideIndex(side)].properties
                : kind == 1                   ? m_side[sideIndex(side)].items
                                              : m_side[sideIndex(side)].tags;
        // With 10 rows against 7 both trees take the height for 10, so the sections below start
        // level too. A hidden tree is sized as well but takes no room in the layout.
        const int height = std::max(pair[0]->height(), pair[1]->height());
        pair[0]->setFixedHeight(height);
        pair[1]->setFixedHeight(height);
    }
    for (const ProjectSide side : kBothSides) {
        SideWidgets &w = m_side[sideIndex(side)];
        for (QWidget *widget : std::initializer_list<QWidget *> {
                 w.propertiesLabel, w.properties, w.itemsLabel, w.items, w.tagsLabel, w.tags })
            widget->setFixedWidth(width);
    }
}

// Highlights a row without making it the current one, as select leaves the current index alone. A
// row without a valid index changes nothing, not even the old selection.
void TFormViews_form::selectRow(platform::VirtualTree *aTree, int aRow)
{
    const QModelIndex index = aTree->indexOfRow(aRow);
    if (!index.isValid())
        return;
    aTree->selectionModel()->clearSelection();
    aTree->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    aTree->viewport()->update();
}

void TFormViews_form::controlRowClicked(ProjectSide aSide, int aRow)
{
    const std::vector<TCompareFormItem> &rows = items(aSide);
    // Only a filled row of level 0 stands for a control that can be outlined; a click on a blank
    // row or a row of another level leaves the outlines as they are.
    if (aRow < 0 || aRow >= int(rows.size()) || rows[std::size_t(aRow)].Level != 0
        || rows[std::size_t(aRow)].BlankLine)
        return;
    SideWidgets &w = m_side[sideIndex(aSide)];
    // The outlines now show one chosen control and no longer what the boxes stand for, so both are
    // unticked. Clicking either box brings back a selection built from the whole list.
    w.showChanged->setChecked(false);
    w.showOneSide->setChecked(false);
    selection(aSide)
        = { compare_app::compare::SelectedFormItemOf(rows[std::size_t(aRow)], Options) };
    repaintSide(aSide);
}

// Finds the control under a point given in picture coordinates, chooses its row and outlines it,
// then does the same for its counterpart. False means that no control was hit or that the hit one
// has no row in the list; nothing changes then.
bool TFormViews_form::pictureClicked(ProjectSide aSide, const QPoint &aPoint)
{
    const ProjectSide side = aSide;
    const records::TFormControlGrid *hit
        = ::views::FindFormControlAt(m_hitGrid[sideIndex(side)], aPoint.x(), aPoint.y());
    if (!hit)
        return false;
    const int row = compare_app::compare::FindControlRow(items(side), hit->DisplayItemIndex);
    if (row < 0)
        return false;
    m_side[sideIndex(side)].items->setCurrentRow(row);
    selectRow(m_side[sideIndex(side)].items, row);
    // The hit is read for the last time before this call, because the repaint passes the same hit
    // grid to the painter to be filled again.
    controlRowClicked(side, row);
    // The counterpart: the control of the same ISN on the other side.
    const ProjectSide other = otherSide(side);
    const TCompareFormItem &chosen = items(side)[std::size_t(row)];
    const std::vector<TCompareFormItem> &otherRows = items(other);
    int facing = -1;
    // The row at the same position is tried first, because the lists are aligned; the loop below
    // searches from the top only if it does not match. If row 12 holds the chosen ISN on both
    // sides, 12 is taken even when an earlier row has that ISN too. Without a match facing stays
    // -1 and the other side keeps its outlines.
    if (row < int(otherRows.size()) && otherRows[std::size_t(row)].Level == 0
        && otherRows[std::size_t(row)].FlowISN == chosen.FlowISN)
        facing = row;
    for (std::size_t i = 0; facing < 0 && i < otherRows.size(); ++i) {
        if (otherRows[i].Level == 0 && !otherRows[i].BlankLine
            && otherRows[i].FlowISN == chosen.FlowISN)
            facing = int(i);
    }
    if (facing >= 0) {
        selectRow(m_side[sideIndex(other)].items, facing);
        controlRowClicked(other, facing);
    }
    return true;
}

// Builds the selection anew from both boxes, so a single control chosen by a click is dropped.
// Only this side is repainted.
void TFormViews_form::showCheckBoxClicked(ProjectSide aSide)
{
    SideWidgets &w = m_side[sideIndex(aSide)];
    selection(aSide) = compare_app::compare::BuildSelectedFormItems(
        aSide, items(aSide), w.showChanged->isChecked(), w.showOneSide->isChecked(), Options);
    repaintSide(aSide);
}

bool TFormViews_form::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    for (const ProjectSide side : kBothSides) {
        if (aWatched == m_side[sideIndex(side)].image
            && aEvent->type() == QEvent::MouseButtonPress) {
            const auto *press = static_cast<QMouseEvent *>(aEvent);
            // The label's frame is taken off, so a press at (12, 30) asks for the picture's point
            // (10, 28). The press is consumed even where no control lies.
            const QPoint point = press->position().toPoint() - QPoint(kPictureInset, kPictureInset);
            pictureClicked(side, point);
            return true;
        }
        // The filter is installed while the sides are still being built, so events can arrive
        // before the right box exists; both pointers are tested before a viewport is asked for.
        if (m_side[0].box && m_side[1].box && aWatched == m_side[sideIndex(side)].box->viewport()
            && aEvent->type() == QEvent::Wheel) {
            // The wheel moves both sides, whether moves are synchronised or not.
            m_scrollBusy = true;
            // Both boxes are moved by this call, so the flag keeps the scroll bars' own handlers
            // out. Returning true afterwards stops the viewport from scrolling a second time for
            // the same event.
            ScrollBoxesByWheel(m_side[sideIndex(side)].box, m_side[sideIndex(otherSide(side))].box,
                               *static_cast<QWheelEvent *>(aEvent));
            m_scrollBusy = false;
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace compare_app::views::ui
