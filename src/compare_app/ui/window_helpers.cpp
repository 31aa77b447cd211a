#include "compare_app/ui/window_helpers.h"

#include <QGuiApplication>
#include <QScreen>

namespace compare_app::ui {

void CenterForm(QWidget *aForm)
{
    if (!aForm)
        return;
    const QScreen *screen = aForm->screen() ? aForm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize area = screen->size();
    aForm->move((area.width() - aForm->width()) / 2, (area.height() - aForm->height()) / 2);
}

void CenterFormOverTree(QWidget *aForm, const QWidget *aTree, bool aKeep)
{
    if (!aForm || !aTree || aKeep)
        return;
    const QPoint origin = aTree->mapToGlobal(QPoint(0, 0));
    aForm->move(origin.x() + aTree->width() / 2 - aForm->width() / 2, origin.y());
}

int CountControlsOfClass(const QWidget *aBox, const std::type_info &aClass)
{
    if (!aBox)
        return 0;
    int count = 0;
    for (const QObject *child : aBox->children()) {
        if (child->isWidgetType() && typeid(*child) == aClass)
            ++count;
    }
    return count;
}

void THalfWidthPanel::resizeEvent(QResizeEvent *aEvent)
{
    if (FSetChildPanelWidthAsHalf && FChildPanel && parentWidget())
        FChildPanel->setFixedWidth(parentWidget()->width() / 2);
    QWidget::resizeEvent(aEvent);
}

} // namespace compare_app::ui
