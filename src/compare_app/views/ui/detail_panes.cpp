/*
 * Builds a two-sided detail view in which each side flips between a centred text and a scroll box
 * of captioned sections, either trees or comment panes, lying one under another. Sections are
 * added to both sides under one name, and that name is how they are later shown, hidden or brought
 * to equal height. Hiding leaves a mark on a section's controls, and stacking goes by these marks.
 * Stacking reads heights but does not choose them, so comment heights, tree heights, equalising
 * and widths have to be settled before StackPanes is called. When the window is resized, both
 * contents grow together, unless a side has a resize rule of its own.
 */
#include "compare_app/views/ui/detail_panes.h"

#include "compare_app/views/ui/repository_tree_pair.h"
#include "platform/ui/virtual_tree.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace compare_app::views::ui {

namespace {

// The mark is kept apart from Qt's visibility because a widget counts as not visible whenever a
// parent is hidden, for instance while the text page is in front. Layout code therefore asks for
// the mark.
const char *const kMarkProperty = "detailHiddenMark";

// The paragraph indent of a comment, in pixels.
constexpr int kCommentIndent = 5;

} // namespace

void StyleSectionCaption(QLabel *aLabel)
{
    if (!aLabel)
        return;
    // A label does not paint its Window colour by itself, so without this the caption colour set
    // below would not show.
    aLabel->setAutoFillBackground(true);
    QPalette palette = aLabel->palette();
    palette.setColor(QPalette::Window, SectionCaptionStyle.Color);
    palette.setColor(QPalette::WindowText, SectionCaptionStyle.FontColor);
    aLabel->setPalette(palette);
    QFont font = aLabel->font();
    font.setBold(SectionCaptionStyle.Bold);
    font.setPixelSize(SectionCaptionStyle.FontHeight);
    aLabel->setFont(font);
    // The height is fixed because StackPanes places what follows by each control's current height.
    aLabel->setFixedHeight(SectionCaptionStyle.Height);
}

// ---------------------------------------------------------------------------------------------

CommentPane::CommentPane(QWidget *aParent)
    : QTextEdit(aParent)
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    // A permanent scroll bar keeps the wrapping width independent of the text's length. Were it to
    // come and go, the width would change the height and the height the width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    setPaneColor(Qt::white);
    // The document tells the size its text needs whenever it changes, as a rich edit's resize
    // request does; the pane keeps the last one.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF &aSize) {
                const int frame = 2 * frameWidth();
                reComments_ResizeRequest(QRect(0, 0, int(aSize.width()) + frame,
                                               int(std::ceil(aSize.height())) + frame));
            });
}

// Replaces the text and measures it at the present width. The pane is collapsed first, and
// applyRequestedHeight later gives it a height from the measured size.
void CommentPane::setComment(const QString &aText)
{
    setPaneColor(Qt::white);
    setFixedHeight(0);
    clear();
    setPlainText(aText);
    QTextCursor cursor(document());
    // The format goes to every paragraph through a selection of the whole document, and as a left
    // margin it also holds for wrapped lines, which a text indent would not reach.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setTextIndent(0);
    format.setLeftMargin(kCommentIndent);
    format.setTopMargin(0);
    cursor.mergeBlockFormat(format);
    // The indent of the first line too, as the paragraph's first indent.
    QTextBlockFormat first;
    first.setTextIndent(0);
    first.setLeftMargin(kCommentIndent);
    cursor.mergeBlockFormat(first);
    measureAt(width());
}

// Wraps the text for a pane of the given width and reports the size it then needs. With no frame
// and a scroll bar 17 wide, a width of 300 wraps at 283. If nothing is left for text, the former
// wrapping stays and its size is reported.
void CommentPane::measureAt(int aWidth)
{
    // The text wraps at the pane's width less its frame and its scroll bar, which is always
    // there.
    const int frame = 2 * frameWidth();
    const int textWidth = aWidth - frame - verticalScrollBar()->sizeHint().width();
    if (textWidth > 0)
        document()->setTextWidth(textWidth);
    // Reported here as well as from the layout's signal, because that signal comes only when the
    // document size changes. The height is rounded up, so 40.2 asks for 41 and the last line is
    // not cut.
    const QSizeF size = document()->size();
    reComments_ResizeRequest(
        QRect(0, 0, int(size.width()) + frame, int(std::ceil(size.height())) + frame));
}

// Turns the last requested size into the pane's height. Text of nothing but white space closes the
// pane to 0. Other text gets at least one line, so a request of 8 with a font height of 13 and no
// frame gives 13.
void CommentPane::applyRequestedHeight()
{
    if (toPlainText().trimmed().isEmpty()) {
        setFixedHeight(0);
        return;
    }
    setFixedHeight(std::max(m_requested.height(), fontMetrics().height() + 2 * frameWidth()));
}

QColor CommentPane::paneColor() const
{
    return palette().color(QPalette::Base);
}

void CommentPane::setPaneColor(const QColor &aColour)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, aColour);
    setPalette(p);
}

void CommentPane::focusInEvent(QFocusEvent *aEvent)
{
    // Moving from the partner keeps the colour the pair had before it was highlighted.
    const bool fromPartner = m_partner && paneColor() == CommentFocusColor
        && m_partner->paneColor() == CommentFocusColor;
    // If both panes are still highlighted, the present colour is the highlight itself, and saving
    // it would leave the pair highlighted for good. The partner's saved colour is taken instead,
    // and both panes store the same one so that either can restore the pair.
    m_savedColor
        = fromPartner && m_partner->m_savedColor.isValid() ? m_partner->m_savedColor : paneColor();
    if (m_partner)
        m_partner->m_savedColor = m_savedColor;
    setPaneColor(CommentFocusColor);
    if (m_partner)
        m_partner->setPaneColor(CommentFocusColor);
    QTextEdit::focusInEvent(aEvent);
}

void CommentPane::focusOutEvent(QFocusEvent *aEvent)
{
    if (m_savedColor.isValid()) {
        setPaneColor(m_savedColor);
        if (m_partner)
            m_partner->setPaneColor(m_savedColor);
    }
    QTextEdit::focusOutEvent(aEvent);
}

// ---------------------------------------------------------------------------------------------

DetailSidePane::DetailSidePane(QWidget *aParent)
    : QScrollArea(aParent)
    , m_box(new QWidget)
{
    setWidget(m_box);
    // The box keeps the size that StackPanes and setContentWidth give it. If the scroll area
    // resized it to the viewport, content larger than the viewport could not be scrolled to.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    m_box->resize(0, 0);
}

// Adds a caption and, unless it is null, a content widget, which from then on belongs to the box.
// The section has no place until StackPanes runs.
QLabel *DetailSidePane::addSection(const QString &aName, const QString &aCaption, QWidget *aContent)
{
    auto *caption = new QLabel(SectionCaptionIndent + aCaption, m_box);
    StyleSectionCaption(caption);
    if (aContent)
        aContent->setParent(m_box);
    m_sections.push_back({ aName, caption, aContent });
    // Done after the content has been given its new parent, because Qt hides a widget when its
    // parent changes.
    setMarked(caption, false);
    if (aContent)
        setMarked(aContent, false);
    return caption;
}

QStringList DetailSidePane::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

// Gives the first section of that name, or null. The pointer leads into the section list, so it
// should be used before another section is added.
const DetailSidePane::Section *DetailSidePane::find(const QString &aName) const
{
    for (const Section &s : m_sections) {
        if (s.name == aName)
            return &s;
    }
    return nullptr;
}

QLabel *DetailSidePane::captionOf(const QString &aName) const
{
    const Section *s = find(aName);
    return s ? s->caption : nullptr;
}

QWidget *DetailSidePane::contentOf(const QString &aName) const
{
    const Section *s = find(aName);
    return s ? s->content : nullptr;
}

// The order matters: each caption is followed by its content, section after section, and
// StackPanes lays them out in this sequence.
QList<QWidget *> DetailSidePane::controls() const
{
    QList<QWidget *> list;
    for (const Section &s : m_sections) {
        list << s.caption;
        if (s.content)
            list << s.content;
    }
    return list;
}

bool DetailSidePane::marked(const QWidget *aControl) const
{
    return aControl && aControl->property(kMarkProperty).toInt() == kHiddenMark;
}

void DetailSidePane::setMarked(QWidget *aControl, bool aHidden)
{
    aControl->setProperty(kMarkProperty, aHidden ? kHiddenMark : 0);
    aControl->setVisible(!aHidden);
}

// Shows or hides one section, or all of them when the name is blank. A name not found changes no
// section. Nothing moves until StackPanes is called.
void DetailSidePane::SetSectionVisible(const QString &aName, bool aClearMarksFirst, bool aVisible)
{
    if (aClearMarksFirst) {
        for (QWidget *control : controls())
            control->setProperty(kMarkProperty, 0);
    }
    // Hiding all marks every control, so a later call to show all finds none unmarked and changes
    // nothing. Only with the marks cleared first does it bring everything back.
    if (aName.trimmed().isEmpty()) {
        // Showing all shows only what carries no mark.
        for (QWidget *control : controls()) {
            if (!marked(control))
                setMarked(control, !aVisible);
        }
        return;
    }
    const Section *s = find(aName);
    if (!s)
        return;
    setMarked(s->caption, !aVisible);
    if (s->content)
        setMarked(s->content, !aVisible);
}

bool DetailSidePane::sectionShown(const QString &aName) const
{
    const Section *s = find(aName);
    return s && !marked(s->caption);
}

// Lays the unmarked controls under one another at the content width and sizes the box to their
// total. A caption of 20 over a tree of 100 puts the tree at 20 plus the gap, and the box ends at
// 120 plus the gap. A pane of height 0 that is not marked still takes a gap.
void DetailSidePane::StackPanes()
{
    verticalScrollBar()->setValue(0);
    int top = 0;
    bool first = true;
    for (QWidget *control : controls()) {
        if (marked(control))
            continue;
        if (!first)
            top += kStackGap;
        first = false;
        control->move(0, top);
        control->resize(m_width, control->height());
        top += control->height();
    }
    m_box->resize(m_width, top);
}

// Changes widths only; heights and places stay. With aShownOnly, marked controls keep their old
// width until StackPanes next lays them out unmarked.
void DetailSidePane::setContentWidth(int aWidth, bool aShownOnly)
{
    m_width = std::max(0, aWidth);
    for (QWidget *control : controls()) {
        if (!aShownOnly || !marked(control))
            control->resize(m_width, control->height());
    }
    m_box->resize(m_width, m_box->height());
}

void DetailSidePane::resizeEvent(QResizeEvent *aEvent)
{
    QScrollArea::resizeEvent(aEvent);
    // Called after the base class has brought its scroll bars up to date, since the handler
    // measures the viewport.
    if (BoxResized)
        BoxResized();
}

// Only trees count, hidden ones included, because comment text wraps to whatever width it gets.
// Without a tree the result is 0.
int DetailSidePane::preferredWidth() const
{
    int width = 0;
    for (const Section &s : m_sections) {
        if (auto *tree = dynamic_cast<platform::VirtualTree *>(s.content))
            width = std::max(width, TotalColumnsWidth(tree));
    }
    return width;
}

// ---------------------------------------------------------------------------------------------

DetailPanePair::DetailPanePair(const QString &aPrefix, QWidget *aParent)
    : QWidget(aParent)
{
    const char *sideNames[2] = { "Left", "Right" };
    for (const ProjectSide side : kBothSides) {
        const QString name = aPrefix + QLatin1String(sideNames[sideIndex(side)]);
        m_panels[sideIndex(side)] = new QStackedWidget(this);
        m_texts[sideIndex(side)] = new QLabel(m_panels[sideIndex(side)]);
        m_texts[sideIndex(side)]->setObjectName(name + QStringLiteral("PanelBG"));
        m_texts[sideIndex(side)]->setAlignment(Qt::AlignCenter);
        m_sides[sideIndex(side)] = new DetailSidePane(m_panels[sideIndex(side)]);
        m_sides[sideIndex(side)]->setObjectName(name + QStringLiteral("ScrollBox"));
        auto *content = new QWidget(m_panels[sideIndex(side)]);
        content->setObjectName(name + QStringLiteral("ContentPanel"));
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_sides[sideIndex(side)]);
        // The order of the two pages is relied on elsewhere: index 0 is the text and index 1 the
        // content.
        m_panels[sideIndex(side)]->addWidget(m_texts[sideIndex(side)]);
        m_panels[sideIndex(side)]->addWidget(content);
    }
    showTexts(QString(), QString());
}

// Runs before QWidget deletes the remaining children, so each pair goes while the panels its trees
// were moved into still exist. Deleting a child also takes it off its parent's list, so it is not
// deleted twice.
DetailPanePair::~DetailPanePair()
{
    for (auto &entry : m_trees)
        delete entry.second;
    m_trees.clear();
}

// Takes over the pair. Its two trees move into the side boxes, while the emptied pair widget stays
// behind as a hidden child.
void DetailPanePair::addTreeSection(const QString &aName, const QString &aCaption,
                                    ComparedTreePair *aTrees)
{
    aTrees->setParent(this);
    aTrees->hide();
    for (const ProjectSide side : kBothSides) {
        // Scrolling is left to the box around the trees, so a tree has to be made tall and wide
        // enough for its content.
        aTrees->tree(side)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        aTrees->tree(side)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    addSection(aName, aCaption, aTrees->left(), aTrees->right());
    m_trees.emplace_back(aName, aTrees);
}

// Serves one comment section per pair, as a second call would replace the stored panes. The panes
// are made partners both ways, so focus in either one highlights both. The left one is returned.
CommentPane *DetailPanePair::addCommentSection(const QString &aName, const QString &aCaption,
                                               const QString &aLeftName, const QString &aRightName)
{
    m_comments[0] = new CommentPane;
    m_comments[0]->setObjectName(aLeftName);
    m_comments[1] = new CommentPane;
    m_comments[1]->setObjectName(aRightName);
    m_comments[0]->setPartner(m_comments[1]);
    m_comments[1]->setPartner(m_comments[0]);
    addSection(aName, aCaption, m_comments[0], m_comments[1]);
    return m_comments[0];
}

CommentPane *DetailPanePair::commentPane(ProjectSide aSide) const
{
    return aSide == ProjectSide::Left ? m_comments[0] : m_comments[1];
}

void DetailPanePair::addSection(const QString &aName, const QString &aCaption, QWidget *aLeft,
                                QWidget *aRight)
{
    m_sides[0]->addSection(aName, aCaption, aLeft);
    m_sides[1]->addSection(aName, aCaption, aRight);
}

// Applies heights and visibility section by section. Sections not listed stay as they are, and
// StackPanes must follow for the result to take its place.
void DetailPanePair::applyLayout(const std::vector<compare::DetailSectionLayout> &aLayout)
{
    for (const compare::DetailSectionLayout &one : aLayout) {
        if (one.equalHeights)
            equalizeSection(one.section);
        for (const ProjectSide side : kBothSides)
            m_sides[sideIndex(side)]->SetSectionVisible(one.section, false,
                                                        one.visible[sideIndex(side)]);
    }
}

// Raises the lower content to the height of the taller, so 120 and 80 become 120 and 120. This
// keeps the sections below level across the sides. Nothing happens if either side has no such
// content.
void DetailPanePair::equalizeSection(const QString &aName)
{
    QWidget *left = m_sides[0]->contentOf(aName);
    QWidget *right = m_sides[1]->contentOf(aName);
    if (!left || !right)
        return;
    const int height = std::max(left->height(), right->height());
    QWidget *lower = left->height() < right->height() ? left : right;
    lower->setFixedHeight(height);
}

void DetailPanePair::ShowOnlySections(const QStringList &aSections)
{
    for (DetailSidePane *pane : m_sides) {
        for (const QString &section : pane->sections())
            pane->SetSectionVisible(section, false, aSections.contains(section));
    }
}

// Gives both sides one width: the widest tree or the wider viewport, whichever is larger. Trees
// needing 400 and 520 beside viewports of 600 give 600.
void DetailPanePair::fitWidths()
{
    int width = std::max(m_sides[0]->preferredWidth(), m_sides[1]->preferredWidth());
    // Stored before the viewports are counted, so that DetailBoxResized has the trees' own need,
    // 520 in that example, as its lower limit.
    m_minContentWidth = width;
    for (DetailSidePane *pane : m_sides)
        width = std::max(width, pane->viewport()->width());
    for (DetailSidePane *pane : m_sides)
        pane->setContentWidth(width);
    // A new width wraps the comments differently, so their needed size is measured again.
    for (CommentPane *comment : m_comments) {
        if (comment)
            comment->measureAt(width);
    }
}

void DetailPanePair::StackPanes()
{
    m_sides[0]->StackPanes();
    m_sides[1]->StackPanes();
}

void DetailPanePair::showContent()
{
    for (QStackedWidget *panel : m_panels)
        panel->setCurrentIndex(1);
}

void DetailPanePair::showTexts(const QString &aLeft, const QString &aRight)
{
    m_texts[0]->setText(aLeft);
    m_texts[1]->setText(aRight);
    hideContent();
}

void DetailPanePair::hideContent()
{
    for (QStackedWidget *panel : m_panels)
        panel->setCurrentIndex(0);
}

bool DetailPanePair::contentShown(ProjectSide aSide) const
{
    return m_panels[sideIndex(aSide)]->currentIndex() == 1;
}

void DetailPanePair::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    // The left project gets exactly half (integer division); the right takes the rest.
    const int half = width() / 2;
    // A width of 801 gives 400 to the left and 401 to the right, leaving no gap between them.
    m_panels[0]->setGeometry(0, 0, half, height());
    m_panels[1]->setGeometry(half, 0, width() - half, height());
    // Boxes with a rule of their own size their controls when they are resized themselves.
    if (m_rules[0] != DetailBoxResize::GrowWithBox || m_rules[1] != DetailBoxResize::GrowWithBox)
        return;
    // The content is only ever widened here. When the window shrinks, it keeps its width and the
    // boxes scroll sideways.
    const int usable = std::max(m_sides[0]->viewport()->width(), m_sides[1]->viewport()->width());
    if (!m_layoutHeld
        && usable > std::max(m_sides[0]->contentWidth(), m_sides[1]->contentWidth())) {
        fitWidths();
        StackPanes();
    }
}

// Sets how one side reacts to its own resizing. A handler passed in replaces DetailBoxResized for
// that side, but is ignored under GrowWithBox. A rule other than GrowWithBox on either side also
// stops the joint growing in resizeEvent.
void DetailPanePair::setBoxResizeRule(ProjectSide aSide, DetailBoxResize aRule,
                                      std::function<void()> aHandler)
{
    const ProjectSide side = aSide;
    m_rules[sideIndex(side)] = aRule;
    m_sides[sideIndex(side)]->BoxResized = nullptr;
    if (aRule == DetailBoxResize::GrowWithBox)
        return;
    if (aHandler)
        m_sides[sideIndex(side)]->BoxResized = std::move(aHandler);
    else
        m_sides[sideIndex(side)]->BoxResized = [this, side] { DetailBoxResized(side); };
}

// Applies the side's rule using the minimum left by the last fitWidths. With a minimum of 520, a
// viewport of 700 gives 700 and one of 450 gives 520. FollowBox acts even while the layout is
// held, the other two do not.
void DetailPanePair::DetailBoxResized(ProjectSide aSide)
{
    const ProjectSide side = aSide;
    DetailSidePane *box = m_sides[sideIndex(side)];
    const int usable = box->viewport()->width();
    switch (m_rules[sideIndex(side)]) {
    case DetailBoxResize::GrowWithBox:
        return;
    case DetailBoxResize::FollowBox:
        // Not below the widest tree: the trees do not scroll on their own, so narrower
        // controls would cut off columns that no scroll bar reaches.
        box->setContentWidth(std::max(usable, m_minContentWidth));
        return;
    case DetailBoxResize::KeepMinimum:
    case DetailBoxResize::KeepMinimumShown:
        break;
    }
    // A display routine that is rearranging the panes sizes them itself when it is done.
    if (m_layoutHeld || usable == m_minContentWidth)
        return;
    box->setContentWidth(std::max(usable, m_minContentWidth),
                         m_rules[sideIndex(side)] == DetailBoxResize::KeepMinimumShown);
}

// ---------------------------------------------------------------------------------------------

int FitTreeHeight(platform::VirtualTree *aTree, int aRows)
{
    // A tree without rows shrinks to a single pixel, header included.
    if (!aTree || aRows <= 0)
        return 1;
    // The first line stands for the height of all rows. Before the tree has any line, the height
    // is estimated from the font.
    int row = aTree->lineCount() > 0 ? aTree->sizeHintForRow(0) : 0;
    if (row <= 0)
        row = aTree->fontMetrics().height() + 4;
    const int header = aTree->headerShown() ? aTree->header()->sizeHint().height() : 0;
    const int frame = 2 * aTree->frameWidth();
    // As high as two rows more than it holds, and never less than its header and rows need.
    return std::max(row * (aRows + 2) + 1, header + row * aRows + frame + 1);
}

int TotalColumnsWidth(const platform::VirtualTree *aTree)
{
    int width = 0;
    if (!aTree)
        return 0;
    // The widths the columns were given: a last column that fills the tree reads as wide as the
    // tree is, which is not what the columns need.
    const std::vector<platform::TreeColumn> &columns = aTree->columns();
    // The first column counts with its present width if that is larger than the given one. Given
    // widths of 150, 80 and 60 with the first now at 200 make 340.
    for (int column = 0; column < int(columns.size()); ++column)
        width += column == 0 ? std::max(columns[0].width, aTree->columnWidth(0))
                             : columns[size_t(column)].width;
    return width;
}

} // namespace compare_app::views::ui
