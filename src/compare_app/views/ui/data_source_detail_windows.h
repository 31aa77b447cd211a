// The detail windows of the data-sources page: a double-click on a column, index, foreign key
// or relationship that both sides hold opens its comparison window. One object keeps the four
// windows (each made when first needed) and hooks a detail pair's double-click to its window.
#pragma once

#include "compare_app/views/ui/column_details_window.h"
#include "compare_app/views/ui/foreign_key_details_window.h"
#include "compare_app/views/ui/index_details_window.h"
#include "compare_app/views/ui/modal_answer.h"
#include "compare_app/views/ui/relationship_details_window.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QPointer>

#include <functional>
#include <utility>

namespace compare_app::views::ui {

class DataSourceDetailWindows
{
public:
    // The windows paint in aLook; a modal one is handed to aAnswer when it is set (tests and
    // headless runs). Both are read in place and must outlive the windows.
    DataSourceDetailWindows(const TreeViewState &aLook, const ModalAnswer &aAnswer)
        : m_look(aLook)
        , m_answer(aAnswer)
    { }
    ~DataSourceDetailWindows();
    DataSourceDetailWindows(const DataSourceDetailWindows &) = delete;
    DataSourceDetailWindows &operator=(const DataSourceDetailWindows &) = delete;

    TCompareColumnProperties_form &columnWindow();
    TIndexDetails_form &indexWindow();
    TForeignKeyDetails_form &foreignKeyWindow();
    TfrmRelationshipSegments &relationshipWindow();

    // The property lists of two indexes as the details show them (filled and compared); none
    // when unset.
    using IndexPropertyLists
        = std::pair<std::vector<records::TCompareProperty>, std::vector<records::TCompareProperty>>;
    std::function<IndexPropertyLists(const records::TIndex &, const records::TIndex &)>
        IndexProperties;
    // The comparison's options the windows fill and compare with.
    foundation::CompareOptions Options;

    // Opens the window of the row that both sides of the pair's lists hold at aRow.
    void openColumns(const records::TColumn &aLeft, const records::TColumn &aRight);
    void openIndexes(const records::TIndex &aLeft, const records::TIndex &aRight);
    void openForeignKeys(const records::TForeignKey &aLeft, const records::TForeignKey &aRight);
    void openRelationships(const records::TCompareRelationship &aLeft,
                           const records::TCompareRelationship &aRight);

    // Hooks the double-click of a columns, indexes, foreign-keys or relationships pair to its
    // window; false, and nothing hooked, for a pair of another kind.
    bool attach(ComparedTreePair &aPair);

private:
    const TreeViewState &m_look;
    const ModalAnswer &m_answer;
    std::unique_ptr<TCompareColumnProperties_form> m_columns;
    std::unique_ptr<TIndexDetails_form> m_indexes;
    std::unique_ptr<TForeignKeyDetails_form> m_foreignKeys;
    std::unique_ptr<TfrmRelationshipSegments> m_relationships;
};

} // namespace compare_app::views::ui
