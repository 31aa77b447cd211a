#pragma once
// The blank-row style as the window's three ribbon buttons give it to the trees: one pressed (or,
// with an empty name, all three up), the others up.

#include "compare_app/views/ui/tree_look.h"

#include <QString>

inline void PressBlankRowStyle(compare_app::views::ui::TreeViewState &aLook, const QString &aButton)
{
    aLook.menubtnNoOppositeColor = aButton == QLatin1String("menubtnNoOppositeColor");
    aLook.menubtnOppositeVerticalLines = aButton == QLatin1String("menubtnOppositeVerticalLines");
    aLook.menubtnOppositeFullColor = aButton == QLatin1String("menubtnOppositeFullColor");
}
