/*
 * Gives a tree widget one fixed font, and leaves a null pointer alone.
 */
#include "views/ui/tree_font.h"

#include <QFont>
#include <QWidget>

namespace views::ui {

void SetMrgTreesFont(QWidget *aTree)
{
    if (!aTree)
        return;
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    aTree->setFont(font);
}

} // namespace views::ui
