#pragma once
// A look whose views read the two projects the compare store holds, as the main window's look
// does: the tests load their sides into the store and hand the views this look.

#include "compare_app/compare/project_sides.h"
#include "compare_app/views/ui/tree_look.h"

namespace store_look {

inline compare_app::views::ui::TreeViewState StoreLook()
{
    compare_app::views::ui::TreeViewState look;
    look.LoadedSides = [] { return compare_app::compare::CompareStoreSides(); };
    return look;
}

} // namespace store_look
