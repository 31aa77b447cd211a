/*
 * Shows the field pairs of two relationships in a single section of facing trees. Both ways of
 * opening end in openRelationshipISNs, which stores the ids, fills and compares the pairs, and
 * gives the trees sources that read the member lists. The cell texts depend on the stored table
 * id, so the ids are set before the sources and the window is shown last.
 */
#include "compare_app/views/ui/relationship_details_window.h"

#include "compare_app/compare/detail_window_rows.h"

namespace compare_app::views::ui {

namespace {

// Pairs of a relationship are numbered from 1 down the list.
int relationshipRowNumber(int aRow)
{
    // The number comes from the position in the list: index 0 shows 1, index 4 shows 5.
    return aRow + 1;
}

} // namespace

TfrmRelationshipSegments::TfrmRelationshipSegments(const TreeViewState &aLook, QWidget *aParent)
    : DetailPairWindow(QStringLiteral("frmRelationshipSegments"), Layout::Trees, aLook, aParent)
{
    setWindowFlag(Qt::Window);
    // Its trees scroll together only while scrolling is synchronised.
    MirrorScrollAlways = false;
    addSection(QString(),
               { QStringLiteral("#"), QStringLiteral("Current Table"),
                 QStringLiteral("Referenced Table") },
               { 40, 200, 200 });
    resize(890, 336);
}

void TfrmRelationshipSegments::openRelationships(const records::TCompareRelationship &aLeft,
                                                 const records::TCompareRelationship &aRight)
{
    // The right row gives its ISN alone; the table and relationship ids of both sides' view come
    // from the left row.
    openRelationshipISNs(aLeft.FlowISN, aRight.FlowISN, aLeft.TableID, aLeft.ID);
}

void TfrmRelationshipSegments::openRelationshipISNs(int aLeftISN, int aRightISN, int aTableID,
                                                    int aRelationshipID)
{
    // The old sources still point at the lists replaced below, so an open window is closed first.
    if (isVisible())
        close();
    RelationshipISN_Left = aLeftISN;
    RelationshipISN_Right = aRightISN;
    ParentInfo_TableID = aTableID;
    ParentInfo_RelationshipID = aRelationshipID;
    compare_app::compare::DetailPairLists<records::TCompareRelationshipField> fields
        = compare_app::compare::FillRelationshipFieldPair(look().sides(), aLeftISN, aRightISN,
                                                          Options);
    RelationshipSegmentsLeft = std::move(fields.left);
    RelationshipSegmentsRight = std::move(fields.right);
    // The outer lambda fixes the side and the inner one copies it, since the inner one is called
    // long after aSide has gone. The table id is read through this at each call, so it follows the
    // member.
    const auto textOf = [this](ProjectSide aSide) {
        return [this, aSide](const records::TCompareRelationshipField &aRow, int aIndex,
                             int aColumn) {
            return compare_app::compare::RelationshipFieldCellText(look().side(aSide), aRow,
                                                                   aColumn, ParentInfo_TableID,
                                                                   relationshipRowNumber(aIndex));
        };
    };
    setSources(0,
               MakeDetailRows<records::TCompareRelationshipField>(&RelationshipSegmentsLeft,
                                                                  textOf(ProjectSide::Left)),
               MakeDetailRows<records::TCompareRelationshipField>(&RelationshipSegmentsRight,
                                                                  textOf(ProjectSide::Right)));
    // Column 2 is "Referenced Table", the last one; it keeps at least 100 on both sides.
    Segments1TV()->setColumnMinWidth(2, 100);
    Segments2TV()->setColumnMinWidth(2, 100);
    showCentred();
}

} // namespace compare_app::views::ui
