// The field pairs of one relationship of a data source in the left and in the right project,
// row facing row and coloured by change mark, each pair seen from the data source viewed: its
// side under "Current Table", the other under "Referenced Table". Not modal.
#pragma once

#include "compare_app/views/ui/detail_pair_window.h"
#include "records/compare_repository_records.h"

namespace compare_app::views::ui {

class TfrmRelationshipSegments : public DetailPairWindow
{
public:
    explicit TfrmRelationshipSegments(const TreeViewState &aLook, QWidget *aParent = nullptr);

    std::vector<records::TCompareRelationshipField> RelationshipSegmentsLeft;
    std::vector<records::TCompareRelationshipField> RelationshipSegmentsRight;

    int RelationshipISN_Left = 0;
    int RelationshipISN_Right = 0;
    // The data source viewed (from the left row) and the left relationship's id.
    int ParentInfo_TableID = 0;
    int ParentInfo_RelationshipID = 0;

    platform::VirtualTree *Segments1TV() const { return tree(0, ProjectSide::Left); }
    platform::VirtualTree *Segments2TV() const { return tree(0, ProjectSide::Right); }

    // Closes the window if open, takes the two relationships (the left row names the data
    // source viewed), fills and compares their field pairs and shows the window.
    void openRelationships(const records::TCompareRelationship &aLeft,
                           const records::TCompareRelationship &aRight);
    // The same from the relationships' ISNs.
    void openRelationshipISNs(int aLeftISN, int aRightISN, int aTableID, int aRelationshipID);
};

} // namespace compare_app::views::ui
