// The line-detail strips under the merge panes: four one-line panes (source branch, ancestor,
// target branch, Result, top to bottom) that describe the selected line property by property,
// each property a run of text in its own colour. The panes share one width, fitted to the
// longest of their texts, and the box around them scrolls sideways to read a long line.
//
// The runs are kept as a list, never as formatted rich text: what a pane shows is exactly its
// list, and a section's four lists can be saved and put back as they are, colours included.
#pragma once

#include "records/merge_vocabulary.h"

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <array>
#include <map>

namespace merge_views::ui {

// One piece of a pane's line. An invalid colour writes the run in the pane's own text colour.
struct DetailTextRun
{
    QString text;
    QColor colour;
    bool bold = false;

    bool operator==(const DetailTextRun &) const = default;
};
using DetailTextRuns = QList<DetailTextRun>;

// The colours of a branch's property against the ancestor's: changed, or the same.
inline const QColor kDetailChangedColour = QColor(255, 0, 0);
inline const QColor kDetailUnchangedColour = QColor(0, 0, 0);

// What follows every property's text on its pane's line.
inline const QString kDetailPropertySeparator = QStringLiteral("      ");

// One pane: a single line of runs, drawn one after the other, as wide as the text needs.
class DetailStrip : public QWidget
{
public:
    explicit DetailStrip(QWidget *aParent = nullptr);

    void clear();
    void setRuns(const DetailTextRuns &aRuns);
    void appendRun(const DetailTextRun &aRun);
    // A described property: its text followed by the separator, in one run.
    void appendProperty(const QString &aText, const QColor &aColour = QColor());

    const DetailTextRuns &runs() const { return m_runs; }
    // The whole line, the runs' texts joined.
    QString text() const;
    // The colour the run is drawn in.
    QColor runColour(int aIndex) const;
    // Where the run is drawn, in the pane's coordinates; empty outside the list.
    QRect runRect(int aIndex) const;
    // The width the line needs, margins included.
    int textWidth() const;
    // The same drawn with the canvas's font (its bold runs bold).
    int textWidthOn(const QFont &aCanvas) const;
    // One text line.
    int lineHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QFont runFont(const DetailTextRun &aRun) const;
    static QFont runFontOn(const QFont &aCanvas, const DetailTextRun &aRun);
    int runAdvance(const DetailTextRun &aRun) const;

    DetailTextRuns m_runs;
};

// The box of the four panes of one screen, with the saved lines of each task section that
// keeps them, so that coming back to a section's page shows its details again.
class DetailStrips : public QScrollArea
{
public:
    explicit DetailStrips(QWidget *aParent = nullptr);

    // The pane of a side: msLeft, msBase, msRight or msResult; null for any other.
    DetailStrip *strip(records::TMrgSide aSide) const;

    // Empties the four panes.
    void ClearLineDetails();
    // Gives the four panes one width: the longest of their texts, at least the box's width
    // less one pixel.
    void FitDetailPanesWidth();
    // True while the widths are being set: the box's own resizing then leaves them alone.
    bool isSizing() const { return m_sizing; }

    // The task sections whose details are kept when the user leaves their page.
    static bool HasSectionStore(records::TSection aSection);
    // Keeps the four panes' lines for the section; nothing for a section without a store.
    void SaveSectionLineDetails(records::TSection aSection);
    // Puts the section's kept lines back into the panes (empty ones when nothing was kept);
    // nothing for a section without a store.
    void RestoreSectionLineDetails(records::TSection aSection);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    // Left, Base, Right, Result: the order the panes are stacked in.
    std::array<DetailStrip *, 4> m_strips {};
    std::map<records::TSection, std::array<DetailTextRuns, 4>> m_saved;
    bool m_sizing = false;
};

} // namespace merge_views::ui
