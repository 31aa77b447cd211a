/*
 * Keeps the process's single last-click record, which starts as nothing recorded; storing a click
 * overwrites all four fields together, so no value of an earlier click survives.
 */
#include "compare_app/model/last_clicked_item.h"

namespace compare_app::model {

namespace {
TLastClickedRepositoryItem g_lastClicked;
}

TLastClickedRepositoryItem &LastClickedRepositoryItem()
{
    return g_lastClicked;
}

void StoreSelectedRepositoryItem(std::uint8_t aRepository, std::int32_t aValue, QObject *aTree,
                                 std::int32_t aNodeIndex)
{
    g_lastClicked.Repository = aRepository;
    g_lastClicked.Value = aValue;
    g_lastClicked.Tree = aTree;
    g_lastClicked.NodeIndex = aNodeIndex;
}

} // namespace compare_app::model
