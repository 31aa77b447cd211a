#pragma once
// The repository item the user clicked last, so that the shell can show it again when the
// comparison page comes back. One record for the process, written only by its setter.

#include <QObject>
#include <QPointer>

#include <cstdint>

namespace compare_app::model {

struct TLastClickedRepositoryItem
{
    // The repository kind of the item: 0 nothing recorded, 3 the programs repository.
    std::uint8_t Repository = 0;
    // A number the caller gives (the programs tree gives 0).
    std::int32_t Value = 0;
    // The tree that was clicked; not owned, and null once that tree is gone.
    QPointer<QObject> Tree;
    // The row index the clicked node stands for.
    std::int32_t NodeIndex = 0;

    void reset() { *this = TLastClickedRepositoryItem {}; }
};

TLastClickedRepositoryItem &LastClickedRepositoryItem();

// Replaces the record with these four values.
void StoreSelectedRepositoryItem(std::uint8_t aRepository, std::int32_t aValue, QObject *aTree,
                                 std::int32_t aNodeIndex);

} // namespace compare_app::model
