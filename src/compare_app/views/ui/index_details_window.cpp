/*
 * Sets up two sections of facing trees once, then gives them new rows each time a pair of indexes
 * is opened. The caller supplies the property rows already compared, while the segment rows are
 * fetched and compared here from the table and index ids. Both kinds end up in member lists, and
 * the row sources read cell texts and marks from those lists. A new pair therefore replaces the
 * lists first, then the sources, and shows the window last.
 */
#include "compare_app/views/ui/index_details_window.h"

#include "compare_app/compare/detail_window_rows.h"
#include "foundation/translation.h"

#include <QLabel>

namespace compare_app::views::ui {

TIndexDetails_form::TIndexDetails_form(const TreeViewState &aLook, QWidget *aParent)
    : DetailPairWindow(QStringLiteral("Compare indexes"), Layout::ScrollBoxes, aLook, aParent)
{
    // A window of its own: it stays open beside the main window.
    setWindowFlag(Qt::Window);
    // Sections are numbered in the order they are added: properties are 0 and segments 1, the
    // numbers that the tree accessors and setSources use.
    addSection(QStringLiteral("Properties"),
               { QStringLiteral("Property"), QStringLiteral("Value") }, { 225, 200 });
    addSection(QStringLiteral("Segments"),
               { QStringLiteral("#"), QStringLiteral("Column"), QStringLiteral("Name"),
                 QStringLiteral("Size"), QStringLiteral("Order") },
               { 40, 60, 200, 60, 80 });
    nameLabel(ProjectSide::Left)->setText(QStringLiteral("Index name"));
    nameLabel(ProjectSide::Right)->setText(QStringLiteral("Index name"));
    resize(980, 500);
}

void TIndexDetails_form::openIndexes(const records::TIndex &aLeft, const records::TIndex &aRight,
                                     std::vector<records::TCompareProperty> aLeftProperties,
                                     std::vector<records::TCompareProperty> aRightProperties)
{
    // The window is closed before its lists change, because the sources of an earlier call still
    // point at them.
    if (isVisible())
        close();
    IndexPropertiesLeft = std::move(aLeftProperties);
    IndexPropertiesRight = std::move(aRightProperties);
    compare_app::compare::DetailPairLists<records::TIndexSegment> segments
        = compare_app::compare::FillIndexSegmentPair(look().sides(), aLeft.TableID, aLeft.IndexID,
                                                     aRight.TableID, aRight.IndexID, Options);
    IndexSegmentsLeft = std::move(segments.left);
    IndexSegmentsRight = std::move(segments.right);
    // Column 0 is translated and column 1 is shown as stored; a filler row gives empty text in
    // both.
    const auto propertyText = [](const records::TCompareProperty &aRow, int, int aColumn) {
        if (aRow.BlankLine)
            return QString();
        return aColumn == 0 ? foundation::TranslatePhrase(aRow.PropName)
            : aColumn == 1  ? aRow.PropValue
                            : QString();
    };
    setSources(0, MakeDetailRows<records::TCompareProperty>(&IndexPropertiesLeft, propertyText),
               MakeDetailRows<records::TCompareProperty>(&IndexPropertiesRight, propertyText));
    // Each side's texts are looked up in its own project, so the two lambdas must not be swapped.
    setSources(
        1,
        MakeDetailRows<records::TIndexSegment>(
            &IndexSegmentsLeft,
            [this](const records::TIndexSegment &aRow, int, int aColumn) {
                return compare_app::compare::IndexSegmentCellText(look().side(ProjectSide::Left),
                                                                  aRow, aColumn);
            }),
        MakeDetailRows<records::TIndexSegment>(
            &IndexSegmentsRight, [this](const records::TIndexSegment &aRow, int, int aColumn) {
                return compare_app::compare::IndexSegmentCellText(look().side(ProjectSide::Right),
                                                                  aRow, aColumn);
            }));
    nameLabel(ProjectSide::Left)->setText(aLeft.Name);
    nameLabel(ProjectSide::Right)->setText(aRight.Name);
    showCentred();
}

} // namespace compare_app::views::ui
