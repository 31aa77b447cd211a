// "Compare Foreign keys": the segments of one foreign key of a data source in the left and in
// the right project, each side in a scroll box of its own, row facing row and coloured by
// change mark. Not modal.
#pragma once

#include "compare_app/views/ui/detail_pair_window.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"

namespace compare_app::views::ui {

class TForeignKeyDetails_form : public DetailPairWindow
{
public:
    explicit TForeignKeyDetails_form(const TreeViewState &aLook, QWidget *aParent = nullptr);

    std::vector<records::TForeignKeySegment> ForeignKeySegmentsLeft, ForeignKeySegmentsRight;

    platform::VirtualTree *SegmentsTV(ProjectSide aSide) const { return tree(0, aSide); }

    // Closes the window if open, fills and compares the segments of the two foreign keys,
    // names each side by its foreign key and shows the window.
    void openForeignKeys(const records::TForeignKey &aLeft, const records::TForeignKey &aRight);
};

} // namespace compare_app::views::ui
