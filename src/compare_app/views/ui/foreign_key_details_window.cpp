/*
 * Lists the segments of two foreign keys facing each other and refills the window at each opening.
 * The row sources given to the base window take the addresses of the two segment vectors, so these
 * are members, filled before the sources are made from them.
 */
#include "compare_app/views/ui/foreign_key_details_window.h"

#include "compare_app/compare/detail_window_rows.h"

#include <QLabel>

namespace compare_app::views::ui {

TForeignKeyDetails_form::TForeignKeyDetails_form(const TreeViewState &aLook, QWidget *aParent)
    : DetailPairWindow(QStringLiteral("Compare Foreign keys"), Layout::ScrollBoxes, aLook, aParent)
{
    setWindowFlag(Qt::Window);
    addSection(QStringLiteral("Segments"),
               { QStringLiteral("#"), QStringLiteral("Column"), QStringLiteral("Name") },
               { 40, 60, 200 });
    // These texts stand only until openForeignKeys puts the keys' own names in their place.
    nameLabel(ProjectSide::Left)->setText(QStringLiteral("Foreign key name"));
    nameLabel(ProjectSide::Right)->setText(QStringLiteral("Foreign key name"));
    resize(750, 250);
}

void TForeignKeyDetails_form::openForeignKeys(const records::TForeignKey &aLeft,
                                              const records::TForeignKey &aRight)
{
    // Sources of an earlier opening still point at the same two vectors, so the window is closed
    // before they are replaced.
    if (isVisible())
        close();
    compare_app::compare::DetailPairLists<records::TForeignKeySegment> segments
        = compare_app::compare::FillForeignKeySegmentPair(look().sides(), aLeft.TableID,
                                                          aLeft.FIndexID, aRight.TableID,
                                                          aRight.FIndexID, Options);
    ForeignKeySegmentsLeft = std::move(segments.left);
    ForeignKeySegmentsRight = std::move(segments.right);
    const auto text = [](const records::TForeignKeySegment &aRow, int, int aColumn) {
        return compare_app::compare::ForeignKeySegmentCellText(aRow, aColumn);
    };
    // Section 0 is the one the constructor added, the same index SegmentsTV reads.
    setSources(0, MakeDetailRows<records::TForeignKeySegment>(&ForeignKeySegmentsLeft, text),
               MakeDetailRows<records::TForeignKeySegment>(&ForeignKeySegmentsRight, text));
    nameLabel(ProjectSide::Left)->setText(aLeft.Name);
    nameLabel(ProjectSide::Right)->setText(aRight.Name);
    showCentred();
}

} // namespace compare_app::views::ui
