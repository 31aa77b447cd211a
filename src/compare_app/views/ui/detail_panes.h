// The detail area under a page's two item trees: the left project's details on the left and
// the right project's on the right, each a scroll box holding the item's sections one under
// another, a section being a caption label and its content (a comment pane or a tree). When a
// side has nothing to show, its panel shows a short text instead ("No changes found",
// "Deleted", "Added" ...).
//
// The pair works for any set of sections, so that every page builds its details with it:
//   DetailPanePair panes(QStringLiteral("Model"));
//   CommentPane *comments = panes.addCommentSection("COMMENTS", "Comments",
//                                                   "reComments_Models1", "reComments_Models2");
//   panes.addSection("PROPERTIES", "Properties", leftTree, rightTree);   // any two widgets
//   ... fill the contents ...
//   panes.side(ProjectSide::Left)->SetSectionVisible("PROPERTIES", false, true);         // per
//   side panes.applyLayout(layout);            // visibility and levelled heights of every section
//   panes.ShowOnlySections({"PROPERTIES"}); // the changes-only view
//   panes.fitWidths(); panes.StackPanes(); panes.showContent();
//   panes.showTexts("No changes found", "No changes found");             // or the texts
// A tree's height for its rows comes from FitTreeHeight; trees in the panes do not scroll on
// their own, the scroll boxes do.
#pragma once

#include "compare_app/compare/repository_details.h"
#include "compare_app/views/ui/tree_look.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QTextEdit>

#include <functional>
#include <vector>

class QStackedWidget;

namespace platform {
class VirtualTree;
}

namespace compare_app::views::ui {

class ComparedTreePair;

// The look of every section caption.
struct TSectionCaptionStyle
{
    QColor Color;
    bool Bold;
    int FontHeight; // pixels
    QColor FontColor;
    int Height;
};
inline const TSectionCaptionStyle SectionCaptionStyle { QColor(0xEA, 0xE4, 0xC7), true, 15,
                                                        QColor(0x33, 0x33, 0x33), 20 };
// What stands before a caption's text.
inline const QString SectionCaptionIndent = QString(20, QLatin1Char(' '));
// Both comment panes of a pair take it while one of them has the focus (the trees' selection
// colour).
inline const QColor CommentFocusColor(0xFF, 0xFF, 0xAA);
// The gap between two stacked controls, and a hidden control's mark.
inline constexpr int kStackGap = 5;
inline constexpr int kHiddenMark = 999;

void StyleSectionCaption(QLabel *aLabel);

// A read-only comment: no border, the vertical scroll bar always shown, its paragraphs indented
// by 5. After each text it records the bounds its text needs (CommentRequestedRect), which the
// detail routines give it when the comment is not empty. While it or its partner has the focus
// both take CommentFocusColor, and give back the colour they had when the focus leaves.
class CommentPane : public QTextEdit
{
public:
    explicit CommentPane(QWidget *aParent = nullptr);

    void setPartner(CommentPane *aPartner) { m_partner = aPartner; }
    CommentPane *partner() const { return m_partner; }

    // White, height 0, the text set and indented; then the bounds that fit it are recorded.
    void setComment(const QString &aText);
    QString comment() const { return toPlainText(); }
    // Measures the text as it wraps at that width, as the next bounds asked for.
    void measureAt(int aWidth);
    // The bounds asked for by the last text (all zero before the first).
    QRect CommentRequestedRect() const { return m_requested; }
    // Gives the pane the recorded bounds' height (0 for an empty text).
    void applyRequestedHeight();

    QColor paneColor() const;
    void setPaneColor(const QColor &aColour);

protected:
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;

private:
    void reComments_ResizeRequest(const QRect &aRect) { m_requested = aRect; }

    QPointer<CommentPane> m_partner;
    QRect m_requested;
    // The colour saved when the pair took the focus (shared with the partner on entry).
    QColor m_savedColor;
};

// One side's scroll box: the sections stacked in the order they were added.
class DetailSidePane : public QScrollArea
{
public:
    explicit DetailSidePane(QWidget *aParent = nullptr);

    // Adds a section at the end; the content is reparented into the box. Gives the caption.
    QLabel *addSection(const QString &aName, const QString &aCaption, QWidget *aContent);
    QStringList sections() const;
    QLabel *captionOf(const QString &aName) const;
    QWidget *contentOf(const QString &aName) const;

    // Shows or hides a section (an empty name: every control not marked hidden, after the marks
    // were cleared when aClearMarksFirst); a hidden control carries the hidden mark and the
    // stacking leaves no room for it. An unknown name changes nothing.
    void SetSectionVisible(const QString &aName, bool aClearMarksFirst, bool aVisible);
    bool sectionShown(const QString &aName) const;
    // The controls in stacking order and whether each is marked hidden.
    QList<QWidget *> controls() const;
    bool marked(const QWidget *aControl) const;

    // Scrolls to the top and stacks the controls not marked hidden: the first at 0, each next
    // kStackGap below the one before; heights are kept.
    void StackPanes();
    // Every control takes this width (and the box's content follows); with aShownOnly the
    // controls marked hidden keep theirs.
    void setContentWidth(int aWidth, bool aShownOnly = false);
    // Called after every resize of the box, once its viewport has its new size.
    std::function<void()> BoxResized;
    int contentWidth() const { return m_width; }
    // The width the controls want: a tree the sum of its columns, others 0.
    int preferredWidth() const;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    struct Section
    {
        QString name;
        QLabel *caption;
        QWidget *content;
    };
    const Section *find(const QString &aName) const;
    void setMarked(QWidget *aControl, bool aHidden);

    QWidget *m_box;
    std::vector<Section> m_sections;
    int m_width = 0;
};

// How a side's scroll box sizes its stacked controls when the box is resized.
enum class DetailBoxResize {
    // The controls grow with the box but never shrink (the pair refits them).
    GrowWithBox,
    // Wider than DetailMinContentWidth the controls take the box's usable width, narrower they
    // take DetailMinContentWidth; nothing changes at exactly that width or while the layout is
    // held. KeepMinimumShown sizes only the controls shown.
    KeepMinimum,
    KeepMinimumShown,
    // The box's usable width at every resize, also while the layout is held and at exactly
    // DetailMinContentWidth, but never below it.
    FollowBox,
};

// The two sides with their text panels.
class DetailPanePair : public QWidget
{
public:
    // aPrefix names the controls: <prefix>LeftScrollBox, <prefix>LeftContentPanel,
    // <prefix>LeftPanelBG and their right twins.
    explicit DetailPanePair(const QString &aPrefix, QWidget *aParent = nullptr);
    // The tree pairs go before the scroll boxes that hold their trees.
    ~DetailPanePair() override;

    DetailSidePane *side(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_sides[0] : m_sides[1];
    }
    QLabel *panelBG(ProjectSide aSide) const
    {
        return aSide == ProjectSide::Left ? m_texts[0] : m_texts[1];
    }

    // A section on both sides: the two comment panes of a pair, or any two contents.
    CommentPane *addCommentSection(const QString &aName, const QString &aCaption,
                                   const QString &aLeftName, const QString &aRightName);
    CommentPane *commentPane(ProjectSide aSide) const;
    void addSection(const QString &aName, const QString &aCaption, QWidget *aLeft, QWidget *aRight);
    // A section of a pair of compared trees: the pair (kept, hidden, by the panes) goes on
    // pairing, painting and folding its trees while they stand in the two scroll boxes, which
    // scroll for them.
    void addTreeSection(const QString &aName, const QString &aCaption, ComparedTreePair *aTrees);

    // Shows and hides the sections as laid out, and gives a levelled section's lower pane the
    // height of the higher one.
    void applyLayout(const std::vector<compare::DetailSectionLayout> &aLayout);
    // The lower of a section's two contents takes the height of the higher one.
    void equalizeSection(const QString &aName);
    // Hides every section of both sides, then shows these on both.
    void ShowOnlySections(const QStringList &aSections);

    // Every control of both sides takes one width: the widest tree's columns, at least the
    // boxes' usable width; the comments are measured at it.
    void fitWidths();
    void StackPanes();

    // The width below which the stacked controls do not shrink: the widest tree's columns, as
    // the last fitWidths found it.
    int DetailMinContentWidth() const { return m_minContentWidth; }
    // The rule a side's box follows when it is resized. aHandler, when given, is what the box
    // calls instead of DetailBoxResized: the window's own resize handler of that box, which
    // sizes the controls through it.
    void setBoxResizeRule(ProjectSide aSide, DetailBoxResize aRule,
                          std::function<void()> aHandler = {});
    DetailBoxResize boxResizeRule(ProjectSide aSide) const { return m_rules[sideIndex(aSide)]; }
    // A side's box was resized: its controls sized by the side's rule.
    void DetailBoxResized(ProjectSide aSide);

    // While held (a display routine rearranging the panes) a resize leaves the panes as they
    // are.
    void setLayoutHeld(bool aHeld) { m_layoutHeld = aHeld; }

    // Both content panels shown, or both texts (the content panels hidden).
    void showContent();
    void showTexts(const QString &aLeft, const QString &aRight);
    void hideContent();
    bool contentShown(ProjectSide aSide) const;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    QStackedWidget *m_panels[2];
    DetailSidePane *m_sides[2];
    QLabel *m_texts[2];
    CommentPane *m_comments[2] = { nullptr, nullptr };
    std::vector<std::pair<QString, ComparedTreePair *>> m_trees;
    bool m_layoutHeld = false;
    int m_minContentWidth = 0;
    DetailBoxResize m_rules[2] = { DetailBoxResize::GrowWithBox, DetailBoxResize::GrowWithBox };
};

// The height that shows a tree's header and aRows rows without scrolling: the rows at the
// first row's height, the header, and the frame; 1 for a tree without rows.
int FitTreeHeight(platform::VirtualTree *aTree, int aRows);
// The sum of the widths a tree's columns were given (the row-number column as formatted).
int TotalColumnsWidth(const platform::VirtualTree *aTree);

} // namespace compare_app::views::ui
