/*
 * Measures and paints the four one-line panes and keeps their lines for each section. A
 * DetailStrip takes every width from the same per-run fonts it paints with, so the painted
 * positions, runRect() and the pane's width agree. DetailStrips stacks the panes by hand in a
 * plain widget inside the scroll area, with no layout. New runs therefore do not resize a pane:
 * whoever sets them calls FitDetailPanesWidth() afterwards, as RestoreSectionLineDetails() and
 * resizeEvent() do.
 */
#include "merge_views/ui/detail_strip.h"

#include "foundation/ui/control_widths.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace merge_views::ui {

using records::TMrgSide;
using records::TSection;

namespace {

// Room left of the first run and right of the last.
constexpr int kStripMargin = 2;

// The panes' font: a pixel height of 11, as the merge trees use.
QFont detailStripFont()
{
    QFont font(QStringLiteral("Tahoma"));
    // A size in pixels does not follow the screen's DPI setting, as a size in points would.
    font.setPixelSize(11);
    return font;
}

// Pane positions in the box, top to bottom, by side.
int stripPosition(TMrgSide aSide)
{
    // The ancestor stands between the two branches here. The -1 for any other value becomes a null
    // pane in strip().
    switch (aSide) {
    case records::msLeft:
        return 0;
    case records::msBase:
        return 1;
    case records::msRight:
        return 2;
    case records::msResult:
        return 3;
    default:
        return -1;
    }
}

} // namespace

// ---- DetailStrip ---------------------------------------------------------------------------

DetailStrip::DetailStrip(QWidget *aParent)
    : QWidget(aParent)
{
    setFont(detailStripFont());
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The font has to be set before this, because the hint is measured with it. An empty pane
    // comes out 4 pixels wide, its two margins, and one line high.
    resize(sizeHint());
}

void DetailStrip::clear()
{
    setRuns({});
}

void DetailStrip::setRuns(const DetailTextRuns &aRuns)
{
    m_runs = aRuns;
    // Tells a parent layout that the hint has changed; in DetailStrips, which has no layout, the
    // pane keeps its old width until the next fit.
    updateGeometry();
    update();
}

void DetailStrip::appendRun(const DetailTextRun &aRun)
{
    m_runs.append(aRun);
    updateGeometry();
    update();
}

void DetailStrip::appendProperty(const QString &aText, const QColor &aColour)
{
    // The separator is part of the run, so it counts in the run's width, and the last property of
    // a line ends with it too.
    appendRun({ aText + kDetailPropertySeparator, aColour, false });
}

QString DetailStrip::text() const
{
    QString all;
    for (const DetailTextRun &run : m_runs)
        all += run.text;
    return all;
}

QColor DetailStrip::runColour(int aIndex) const
{
    // An index outside the list gives an invalid colour, not the pane's text colour.
    if (aIndex < 0 || aIndex >= m_runs.size())
        return {};
    const QColor &own = m_runs[aIndex].colour;
    return own.isValid() ? own : palette().color(QPalette::WindowText);
}

QFont DetailStrip::runFont(const DetailTextRun &aRun) const
{
    return runFontOn(font(), aRun);
}

QFont DetailStrip::runFontOn(const QFont &aCanvas, const DetailTextRun &aRun)
{
    QFont f = aCanvas;
    // Set both ways, so a run that is not bold is drawn plain even on a canvas whose font is bold.
    f.setBold(aRun.bold);
    return f;
}

int DetailStrip::runAdvance(const DetailTextRun &aRun) const
{
    const QFont f = runFont(aRun);
    return foundation::ui::GetCanvasTextWidth(&f, aRun.text);
}

QRect DetailStrip::runRect(int aIndex) const
{
    if (aIndex < 0 || aIndex >= m_runs.size())
        return {};
    // Adds up the runs before this one: with runs 30 and 20 pixels wide, the third starts at 2 +
    // 30 + 20 = 52. paintEvent() steps along in the same way, and the two must stay in agreement.
    int x = kStripMargin;
    for (int i = 0; i < aIndex; ++i)
        x += runAdvance(m_runs[i]);
    return QRect(x, 0, runAdvance(m_runs[aIndex]), lineHeight());
}

int DetailStrip::textWidth() const
{
    return textWidthOn(font());
}

// Works like the sum of the run widths plus both margins, but on a font given from outside, since
// the shared fitting measures every pane on the first pane's font.
int DetailStrip::textWidthOn(const QFont &aCanvas) const
{
    int width = 2 * kStripMargin;
    for (const DetailTextRun &run : m_runs) {
        const QFont f = runFontOn(aCanvas, run);
        width += foundation::ui::GetCanvasTextWidth(&f, run.text);
    }
    return width;
}

int DetailStrip::lineHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    // The higher of the plain and the bold font plus 2 pixels, whatever the runs are: heights of
    // 13 and 14 give 16. The stacking can thus rely on a height that new text does not change.
    return std::max(QFontMetrics(font()).height(), QFontMetrics(bold).height()) + 2;
}

QSize DetailStrip::sizeHint() const
{
    return QSize(textWidth(), lineHeight());
}

QSize DetailStrip::minimumSizeHint() const
{
    return sizeHint();
}

void DetailStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // One baseline for all runs, taken from the plain font, keeps bold and plain text level. The 1
    // is the upper of the two spare pixels in lineHeight().
    const int baseline = 1 + QFontMetrics(font()).ascent();
    int x = kStripMargin;
    for (int i = 0; i < m_runs.size(); ++i) {
        const DetailTextRun &run = m_runs[i];
        painter.setFont(runFont(run));
        painter.setPen(runColour(i));
        painter.drawText(QPoint(x, baseline), run.text);
        x += runAdvance(run);
    }
}

// ---- DetailStrips --------------------------------------------------------------------------

DetailStrips::DetailStrips(QWidget *aParent)
    : QScrollArea(aParent)
{
    setFrameShape(QFrame::NoFrame);
    // The inner widget keeps the size that FitDetailPanesWidth() gives it; if it followed the box,
    // a long line would be cut and there would be nothing to scroll.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setTracking(true);
    auto *panes = new QWidget;
    for (DetailStrip *&strip : m_strips)
        strip = new DetailStrip(panes);
    setWidget(panes);
    // Needs the inner widget in place, as it resizes it, and must come before the next line, which
    // reads the height it sets.
    FitDetailPanesWidth();
    // There is no vertical scroll bar, so the box must have room for all four lines and for the
    // horizontal scroll bar below them.
    setMinimumHeight(panes->height() + horizontalScrollBar()->sizeHint().height());
}

DetailStrip *DetailStrips::strip(TMrgSide aSide) const
{
    const int position = stripPosition(aSide);
    return position < 0 ? nullptr : m_strips[std::size_t(position)];
}

void DetailStrips::ClearLineDetails()
{
    for (DetailStrip *strip : m_strips)
        strip->clear();
}

void DetailStrips::FitDetailPanesWidth()
{
    // Resizing the inner widget can show or hide the scroll bar, which sends the box another
    // resize event. While the flag is set, resizeEvent() does not start a second fit inside this
    // one.
    m_sizing = true;
    const auto done = qScopeGuard([this] { m_sizing = false; });
    const QList<QWidget *> panes(m_strips.begin(), m_strips.end());
    int y = 0;
    for (DetailStrip *strip : m_strips) {
        const int height = strip->lineHeight();
        strip->setGeometry(0, y, strip->width(), height);
        y += height;
    }
    // Each pane as wide as its own line on the first pane's font, then all as wide as the
    // widest, at least the box's width less one pixel.
    foundation::ui::FitControlsWidthToText(
        m_strips[0]->font(), panes, [](const QWidget *aPane, const QFont &aCanvas) {
            // The cast holds because the list is filled from m_strips alone.
            return static_cast<const DetailStrip *>(aPane)->textWidthOn(aCanvas);
        });
    // With the box 400 pixels wide and the widest pane at 530, all become 530; with the widest at
    // 120, all become 399. The this-> is needed because the local variable hides the method.
    int width = std::max(0, this->width() - 1);
    for (const DetailStrip *strip : m_strips)
        width = std::max(width, strip->width());
    foundation::ui::SetControlsWidth(panes, width);
    widget()->resize(width, y);
}

bool DetailStrips::HasSectionStore(TSection aSection)
{
    switch (aSection) {
    case records::sDataView:
    case records::sDBTables:
    case records::sEvents:
    case records::sExpressions:
    case records::sForms:
    case records::sIODevices:
    case records::sLogic:
    case records::sRange:
    case records::sSort:
    case records::sSQL:
    case records::sTasks:
    case records::sTaskProps:
        return true;
    default:
        return false;
    }
}

void DetailStrips::SaveSectionLineDetails(TSection aSection)
{
    if (!HasSectionStore(aSection))
        return;
    std::array<DetailTextRuns, 4> &kept = m_saved[aSection];
    for (std::size_t i = 0; i < m_strips.size(); ++i)
        kept[i] = m_strips[i]->runs();
}

void DetailStrips::RestoreSectionLineDetails(TSection aSection)
{
    if (!HasSectionStore(aSection))
        return;
    // A section that was never saved gets four empty lists here, so the panes are emptied instead
    // of keeping the lines of the section shown before.
    const std::array<DetailTextRuns, 4> &kept = m_saved[aSection];
    for (std::size_t i = 0; i < m_strips.size(); ++i)
        m_strips[i]->setRuns(kept[i]);
    // The lines put back may be longer or shorter than those the panes were last fitted to.
    FitDetailPanesWidth();
}

void DetailStrips::resizeEvent(QResizeEvent *aEvent)
{
    QScrollArea::resizeEvent(aEvent);
    if (!m_sizing)
        FitDetailPanesWidth();
}

} // namespace merge_views::ui
