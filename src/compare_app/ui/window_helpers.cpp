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

void CenterFormOverTree(QWidget *aForm, const QWidget *aTree, bool aKeep)
{
    if (!aForm || !aTree || aKeep)
        return;
    const QPoint origin = aTree->mapToGlobal(QPoint(0, 0));
    aForm->move(origin.x() + aTree->width() / 2 - aForm->width() / 2, origin.y());
}

} // namespace compare_app::ui
