// Widgets that let the main window shrink below its contents' natural width: the ribbon strip,
// which scrolls its ribbon sideways when the window is narrower than the ribbon's buttons, and a
// label that elides a long text instead of holding the window wide.
#pragma once

#include <QLabel>
#include <QScrollArea>

class QTabWidget;

namespace compare_app::ui {

// Holds a ribbon at its natural size: never narrower than all its buttons at their own width
// and always exactly as tall as its buttons and group captions need, so that no caption is
// pushed into the buttons above it, whatever the interface font. A window too narrow for a
// tab's commands side by side folds the tab's groups into drop-down buttons, the last first;
// where even that is too wide, the strip scrolls the ribbon sideways.
class RibbonStrip : public QScrollArea
{
public:
    RibbonStrip(QTabWidget *aRibbon, QWidget *aParent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    int tabFrameWidth() const;
    int shownTabWidth() const;
    bool needsScrolling() const;
    void fitRibbon();

    QTabWidget *m_ribbon;
    bool m_scrolling = false;
};

// A one-line label that draws its text elided in the middle when it is narrower than the text,
// and asks for no width of its own: the layout decides. text() keeps the whole text.
class ElidingLabel : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *aEvent) override;
};

} // namespace compare_app::ui
