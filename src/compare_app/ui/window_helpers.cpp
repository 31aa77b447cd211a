#include "compare_app/ui/window_helpers.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace compare_app::ui {

QHBoxLayout *RibbonGroupRow(QWidget *aTab, QBoxLayout *aRibbon, int aAt, const QString &aCaption)
{
    auto *group = new QWidget(aTab);
    auto *column = new QVBoxLayout(group);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(1);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    auto *caption = new QLabel(aCaption, group);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #555555;"));
    column->addWidget(caption);
    aRibbon->insertWidget(aAt, group);
    return row;
}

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
