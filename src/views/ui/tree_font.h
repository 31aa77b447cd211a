// The one look every tree of the merge windows gets when it is made.
#pragma once

class QWidget;

namespace views::ui {

// "Segoe UI" (or the nearest font the system has), 11 pixels high, with an empty default text.
void SetMrgTreesFont(QWidget *aTree);

} // namespace views::ui
