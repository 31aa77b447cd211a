#include "compare_app/ui/shrinkable_widgets.h"

#include "platform/ui/ribbon_group.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace compare_app::ui {

RibbonStrip::RibbonStrip(QTabWidget *aRibbon, QWidget *aParent)
    : QScrollArea(aParent)
    , m_ribbon(aRibbon)
{
    setObjectName(QStringLiteral("RibbonStrip"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A click on a ribbon command leaves the keys where they were (in the trees), as it did
    // before the ribbon sat in a scroll area.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setWidget(aRibbon);
    // The ribbon's own size changes (groups shown or hidden, captions translated, another font)
    // reach the strip as layout requests of the ribbon or of the viewport it sits in.
    aRibbon->installEventFilter(this);
    viewport()->installEventFilter(this);
    connect(aRibbon, &QTabWidget::currentChanged, this, [this] { fitRibbon(); });
    fitRibbon();
}

int RibbonStrip::tabFrameWidth() const
{
    // The tab widget is as wide as its widest tab, with its own frame around it.
    int widest = 0;
    for (int tab = 0; tab < m_ribbon->count(); ++tab)
        widest = std::max(widest, m_ribbon->widget(tab)->sizeHint().width());
    return std::max(0, m_ribbon->sizeHint().width() - widest);
}

int RibbonStrip::shownTabWidth() const
{
    // A short tab shown would scroll into an empty strip: the width is the shown tab's, with
    // the tab widget's own frame around it.
    const QWidget *shown = m_ribbon->currentWidget();
    if (!shown)
        return m_ribbon->sizeHint().width();
    const int frame = tabFrameWidth();
    return std::max(m_ribbon->tabBar()->sizeHint().width() + frame,
                    shown->sizeHint().width() + frame);
}

bool RibbonStrip::needsScrolling() const
{
    // Some tab is wider than the strip: the scroll bar's room is kept under every tab, and the
    // bar itself shows under the tabs that are wider.
    return m_ribbon->sizeHint().width() > width();
}

QSize RibbonStrip::sizeHint() const
{
    const QSize ribbon = m_ribbon->sizeHint();
    const int bar = m_scrolling ? horizontalScrollBar()->sizeHint().height() : 0;
    return { shownTabWidth(), ribbon.height() + bar };
}

QSize RibbonStrip::minimumSizeHint() const
{
    // Any width: the strip scrolls. The height is never less than the ribbon's.
    return { 0, sizeHint().height() };
}

void RibbonStrip::fitRibbon()
{
    // Every tab folds the groups it has no room for; only a tab that does not fit even folded
    // scrolls.
    const int room = viewport()->width() - tabFrameWidth();
    for (int tab = 0; tab < m_ribbon->count(); ++tab)
        platform::FitRibbonGroups(m_ribbon->widget(tab), room);
    const QSize ribbon = m_ribbon->sizeHint();
    m_ribbon->resize(std::max(viewport()->width(), shownTabWidth()), ribbon.height());
    const bool scrolling = needsScrolling();
    if (scrolling != m_scrolling || height() != sizeHint().height()) {
        m_scrolling = scrolling;
        updateGeometry();
    }
}

bool RibbonStrip::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::LayoutRequest && (aWatched == m_ribbon || aWatched == viewport()))
        QTimer::singleShot(0, this, [this] { fitRibbon(); });
    return QScrollArea::eventFilter(aWatched, aEvent);
}

void RibbonStrip::resizeEvent(QResizeEvent *aEvent)
{
    QScrollArea::resizeEvent(aEvent);
    fitRibbon();
}

QSize ElidingLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

QSize ElidingLabel::sizeHint() const
{
    return { 0, QLabel::sizeHint().height() };
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
}

} // namespace compare_app::ui
