/*
 * Gives a tree widget the 11-pixel Segoe UI font; a null pointer is ignored.
 */
#include "merge_views/ui/tree_font.h"

#include <QFont>
#include <QWidget>

namespace merge_views::ui {

void SetMrgTreesFont(QWidget *aTree)
{
    if (!aTree)
        return;
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(11);
    aTree->setFont(font);
}

} // namespace merge_views::ui
