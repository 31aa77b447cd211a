// The last clicked repository item: the setter replaces the whole record, and the record never
// names a tree that is gone.

#include "compare_app/model/last_clicked_item.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace compare_app::model;

TEST(LastClickedRepositoryItem, TheSetterReplacesTheRecordAndAGoneTreeIsForgotten)
{
    LastClickedRepositoryItem().reset();
    EXPECT_EQ(LastClickedRepositoryItem().Repository, 0);
    auto first = std::make_unique<QObject>();
    QObject second;
    StoreSelectedRepositoryItem(3, 0, first.get(), 12);
    StoreSelectedRepositoryItem(3, 5, &second, 4);
    EXPECT_EQ(LastClickedRepositoryItem().Repository, 3);
    EXPECT_EQ(LastClickedRepositoryItem().Value, 5);
    EXPECT_EQ(LastClickedRepositoryItem().Tree.data(), &second);
    EXPECT_EQ(LastClickedRepositoryItem().NodeIndex, 4);

    StoreSelectedRepositoryItem(3, 0, first.get(), 12);
    first.reset();
    EXPECT_EQ(LastClickedRepositoryItem().Tree.data(), nullptr);
    EXPECT_EQ(LastClickedRepositoryItem().NodeIndex, 12);
    LastClickedRepositoryItem().reset();
}

} // namespace
