// "Compare indexes": one index of a data source in the left and in the right project, its
// properties and its segments, each side in a scroll box of its own, row facing row and
// coloured by change mark. Not modal: it can stay open beside the main window.
#pragma once

#include "compare_app/views/ui/detail_pair_window.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"

namespace compare_app::views::ui {

class TIndexDetails_form : public DetailPairWindow
{
public:
    explicit TIndexDetails_form(const TreeViewState &aLook, QWidget *aParent = nullptr);

    // The index's properties as the caller filled and compared them, and its segments.
    std::vector<records::TCompareProperty> IndexPropertiesLeft, IndexPropertiesRight;
    std::vector<records::TIndexSegment> IndexSegmentsLeft, IndexSegmentsRight;

    platform::VirtualTree *IndexPropertiesTV(ProjectSide aSide) const { return tree(0, aSide); }
    platform::VirtualTree *SegmentsTV(ProjectSide aSide) const { return tree(1, aSide); }

    // Closes the window if open, takes the two property lists, fills and compares the segments
    // of the two indexes, names each side by its index and shows the window.
    void openIndexes(const records::TIndex &aLeft, const records::TIndex &aRight,
                     std::vector<records::TCompareProperty> aLeftProperties,
                     std::vector<records::TCompareProperty> aRightProperties);
};

} // namespace compare_app::views::ui
