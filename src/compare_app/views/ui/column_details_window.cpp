/*
 * Loads the property lists of a column pair, lines them up row against row and shows them in two
 * facing trees with a name and a value column. openColumns runs the steps in the order they need:
 * fillColumns replaces both lists, then prepareShow derives the display texts, hands the trees
 * pointers to the lists and sizes the window. The lists are members because the trees' sources are
 * built on their addresses.
 */
#include "compare_app/views/ui/column_details_window.h"

#include "compare/column_comparison.h"
#include "compare/property_alignment.h"
#include "compare_app/compare/detail_window_rows.h"
#include "compare_app/compare/property_lists.h"
#include "compare_app/text/property_display_texts.h"
#include "foundation/ui/window_support.h"

#include <QHeaderView>

namespace compare_app::views::ui {

namespace {

QString columnPropertyText(const records::TCompareProperty &aRow, int, int aColumn)
{
    if (aRow.BlankLine)
        return QString();
    return aColumn == 0 ? aRow.PropName_toShow : aColumn == 1 ? aRow.PropValue_toShow : QString();
}

} // namespace

TCompareColumnProperties_form::TCompareColumnProperties_form(const TreeViewState &aLook,
                                                             QWidget *aParent)
    : DetailPairWindow(QStringLiteral("Column properties"), Layout::Trees, aLook, aParent)
{
    addSection(QString(), { QStringLiteral("Property"), QStringLiteral("Value") }, { 150, 180 });
    resize(706, 276);
}

void TCompareColumnProperties_form::fillColumns(int aLeftIndex, int aRightIndex)
{
    ::compare::ComparedRows<records::TCompareProperty> filled
        = compare_app::compare::FillColumnProperties(look().sides(), aLeftIndex, aRightIndex);
    // Row i of one side faces row i of the other: a property one side lacks faces a blank row,
    // so that a changed value stands beside the value it had.
    ::compare::AlignAndCompareProperties(filled.left, filled.right, Options);
    // A row without a property name is a filler facing a property of the other side. Marking it
    // blank makes columnPropertyText give it empty cells.
    for (auto *rows : { &filled.left, &filled.right }) {
        for (records::TCompareProperty &row : *rows)
            row.BlankLine = row.PropName.isEmpty();
    }
    ColumnPropertiesLeft = std::move(filled.left);
    ColumnPropertiesRight = std::move(filled.right);
}

void TCompareColumnProperties_form::prepareShow()
{
    // The display texts must exist before the trees get their sources, since the cells read
    // PropName_toShow and PropValue_toShow. Each list is resolved through its own project's lookup
    // slot.
    compare_app::text::FillPropertyDisplayTexts(look().side(ProjectSide::Left).lookupSlot(),
                                                ColumnPropertiesLeft, true, 0, 0);
    compare_app::text::FillPropertyDisplayTexts(look().side(ProjectSide::Right).lookupSlot(),
                                                ColumnPropertiesRight, true, 0, 0);
    setSources(
        0, MakeDetailRows<records::TCompareProperty>(&ColumnPropertiesLeft, columnPropertyText),
        MakeDetailRows<records::TCompareProperty>(&ColumnPropertiesRight, columnPropertyText));
    // A long list opens the window tall enough for all its rows.
    platform::VirtualTree *left = ColumnPropertiesTV1();
    // An empty left list has no first row to measure, so its row height counts as 0.
    const int rowHeight = ColumnPropertiesLeft.empty() ? 0 : left->sizeHintForRow(0);
    resize(width(),
           compare_app::compare::ColumnWindowHeight(height(), int(ColumnPropertiesLeft.size()),
                                                    rowHeight,
                                                    left->header()->sizeHint().height()));
    ColumnPropertiesTV1()->expandAll();
    ColumnPropertiesTV2()->expandAll();
}

int TCompareColumnProperties_form::openColumns(int aLeftIndex, int aRightIndex)
{
    // A window still open is closed before its lists are replaced, then shown afresh with the new
    // pair.
    if (isVisible())
        close();
    fillColumns(aLeftIndex, aRightIndex);
    prepareShow();
    foundation::ui::CenterFormOnScreen(this);
    return showModalOrAnswer();
}

} // namespace compare_app::views::ui
