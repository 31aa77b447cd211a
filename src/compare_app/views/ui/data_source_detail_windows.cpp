/*
 * Turns a double-click in a compared detail pair into a comparison window that is made on first
 * use and then kept. attach picks the record type from the pair's kind and stores a handler in the
 * pair; given a row, the handler finds it in both sides' lists and hands the two records to the
 * matching open method. The open methods write the current Options into the window before opening
 * it, so changed options count from the next opening. A handler holds pointers to the pair and to
 * this object, so both must live as long as it can run.
 */
#include "compare_app/views/ui/data_source_detail_windows.h"

namespace compare_app::views::ui {

namespace {

// The rows of one side's list behind a tree of the pair; null when the tree shows another type.
template<class Row> const std::vector<Row> *detailListOf(const ComparedTree *aTree)
{
    // The tree knows its source only by the base class, so the cast doubles as the test of the
    // record type. A tree without rows gives null as well.
    const auto *source = dynamic_cast<const ComparedRowsSource<Row> *>(aTree->rows());
    return source ? source->list() : nullptr;
}

template<class Row, class Open> void hookDetailPair(ComparedTreePair &aPair, Open aOpen)
{
    ComparedTreePair *pair = &aPair;
    aPair.setOpenHandler([pair, aOpen](int aRow) {
        // Looked up at every opening rather than captured at hooking time, so the handler reads
        // the lists the trees hold now.
        const std::vector<Row> *left = detailListOf<Row>(pair->left());
        const std::vector<Row> *right = detailListOf<Row>(pair->right());
        // The lists may differ in length: with six rows on the left and four on the right, row 5
        // opens nothing.
        if (!left || !right || aRow < 0 || aRow >= int(left->size()) || aRow >= int(right->size()))
            return;
        aOpen((*left)[std::size_t(aRow)], (*right)[std::size_t(aRow)]);
    });
}

} // namespace

DataSourceDetailWindows::~DataSourceDetailWindows() = default;

TCompareColumnProperties_form &DataSourceDetailWindows::columnWindow()
{
    // Later calls return the same window, so a reference stays good until this object is
    // destroyed.
    if (!m_columns)
        m_columns = std::make_unique<TCompareColumnProperties_form>(m_look);
    return *m_columns;
}

TIndexDetails_form &DataSourceDetailWindows::indexWindow()
{
    if (!m_indexes)
        m_indexes = std::make_unique<TIndexDetails_form>(m_look);
    return *m_indexes;
}

TForeignKeyDetails_form &DataSourceDetailWindows::foreignKeyWindow()
{
    if (!m_foreignKeys)
        m_foreignKeys = std::make_unique<TForeignKeyDetails_form>(m_look);
    return *m_foreignKeys;
}

TfrmRelationshipSegments &DataSourceDetailWindows::relationshipWindow()
{
    if (!m_relationships)
        m_relationships = std::make_unique<TfrmRelationshipSegments>(m_look);
    return *m_relationships;
}

void DataSourceDetailWindows::openColumns(const records::TColumn &aLeft,
                                          const records::TColumn &aRight)
{
    TCompareColumnProperties_form &window = columnWindow();
    window.Options = Options;
    window.AnswerModal = m_answer;
    // This window gets the two columns' positions in the loaded data, where the other three get
    // the records themselves.
    window.openColumns(aLeft.IndexToData, aRight.IndexToData);
}

void DataSourceDetailWindows::openIndexes(const records::TIndex &aLeft,
                                          const records::TIndex &aRight)
{
    TIndexDetails_form &window = indexWindow();
    window.Options = Options;
    IndexPropertyLists properties;
    // Calling an empty std::function throws, so without a provider both lists stay empty.
    if (IndexProperties)
        properties = IndexProperties(aLeft, aRight);
    window.openIndexes(aLeft, aRight, std::move(properties.first), std::move(properties.second));
}

void DataSourceDetailWindows::openForeignKeys(const records::TForeignKey &aLeft,
                                              const records::TForeignKey &aRight)
{
    TForeignKeyDetails_form &window = foreignKeyWindow();
    window.Options = Options;
    window.openForeignKeys(aLeft, aRight);
}

void DataSourceDetailWindows::openRelationships(const records::TCompareRelationship &aLeft,
                                                const records::TCompareRelationship &aRight)
{
    TfrmRelationshipSegments &window = relationshipWindow();
    window.Options = Options;
    window.openRelationships(aLeft, aRight);
}

bool DataSourceDetailWindows::attach(ComparedTreePair &aPair)
{
    // The record type in each case must be the one the kind's trees hold; with another,
    // detailListOf gives null and the double-click does nothing.
    switch (aPair.kind()) {
    case TreeKind::DataSourceColumns:
        hookDetailPair<records::TColumn>(
            aPair, [this](const auto &aLeft, const auto &aRight) { openColumns(aLeft, aRight); });
        return true;
    case TreeKind::DataSourceIndexes:
        hookDetailPair<records::TIndex>(
            aPair, [this](const auto &aLeft, const auto &aRight) { openIndexes(aLeft, aRight); });
        return true;
    case TreeKind::DataSourceForeignKeys:
        hookDetailPair<records::TForeignKey>(aPair, [this](const auto &aLeft, const auto &aRight) {
            openForeignKeys(aLeft, aRight);
        });
        return true;
    case TreeKind::DataSourceRelationships:
        hookDetailPair<records::TCompareRelationship>(
            aPair,
            [this](const auto &aLeft, const auto &aRight) { openRelationships(aLeft, aRight); });
        return true;
    default:
        return false;
    }
}

} // namespace compare_app::views::ui
