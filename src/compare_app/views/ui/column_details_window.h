// "Column properties": the property lists of one data-source column in the left and in the
// right project, row facing row, coloured by change mark. Shown modally; Esc closes it.
#pragma once

#include "compare_app/views/ui/detail_pair_window.h"
#include "records/compare_records.h"

namespace compare_app::views::ui {

class TCompareColumnProperties_form : public DetailPairWindow
{
public:
    explicit TCompareColumnProperties_form(const TreeViewState &aLook, QWidget *aParent = nullptr);

    std::vector<records::TCompareProperty> ColumnPropertiesLeft;
    std::vector<records::TCompareProperty> ColumnPropertiesRight;

    platform::VirtualTree *ColumnPropertiesTV1() const { return tree(0, ProjectSide::Left); }
    platform::VirtualTree *ColumnPropertiesTV2() const { return tree(0, ProjectSide::Right); }

    // Fills both lists for the left column (its row in the left project's Table_Fields) and the
    // right one (in the right project's), compared, and builds the trees; -1 leaves a side
    // empty.
    void fillColumns(int aLeftIndex, int aRightIndex);
    // The texts of both lists, the height for their rows, the trees filled.
    void prepareShow();
    // Closes the window if open, fills it and shows it modally (or hands it to the answer hook).
    int openColumns(int aLeftIndex, int aRightIndex);
};

} // namespace compare_app::views::ui
