/*
 * Checks an integer list and a sorter for XML children by the order they leave behind. The list
 * tests vary its sorted flag and its duplicates rule, which together decide where a value goes and
 * whether it is taken. The sorter works in a fixed order of calls: AssignData takes the children
 * of a node, SetSequenceByAttribute numbers some of them, and ReorderAndReplaceOriginal puts them
 * back into the same parent.
 */
#include "foundation/integer_list.h"
#include "foundation/sortable_xml.h"

#include <QList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace foundation;

namespace {

QList<int> valuesOf(const TIntegerList &aList)
{
    return aList.values();
}

} // namespace

TEST(IntegerList, SortedListFollowsItsDuplicatesRule)
{
    TIntegerList ignore;
    ignore.SetSorted(true);
    // Add returns the position of the value, not a count: 3 lands before 5 at 0, and the repeated
    // 5 gives the index 1 of the one already there.
    EXPECT_EQ(ignore.Add(5), 0);
    EXPECT_EQ(ignore.Add(3), 0);
    EXPECT_EQ(ignore.Add(5), 1);
    EXPECT_EQ(valuesOf(ignore), QList<int>({ 3, 5 }));

    TIntegerList error;
    error.SetDuplicates(dupError);
    error.SetSorted(true);
    error.Add(5);
    error.Add(3);
    EXPECT_EQ(error.Add(5), 1) << "dupError returns the index without raising";
    EXPECT_EQ(error.Count(), 2);

    TIntegerList accept;
    accept.SetDuplicates(dupAccept);
    accept.SetSorted(true);
    for (int v : { 5, 3, 5, -7 })
        accept.Add(v);
    EXPECT_EQ(valuesOf(accept), QList<int>({ -7, 3, 5, 5 }));
    // On a miss Find still sets the index, to the place where the value would go: 4 belongs
    // between 3 and the first 5, so 2, and 9 belongs at the end, so 4.
    int index = -1;
    EXPECT_TRUE(accept.Find(5, index));
    EXPECT_EQ(index, 2) << "with dupAccept the first of equal values is found";
    EXPECT_FALSE(accept.Find(4, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(accept.Find(9, index));
    EXPECT_EQ(index, 4);
}

TEST(IntegerList, TurningSortedOnSortsAndPlainListsAppend)
{
    TIntegerList list;
    for (int v : { 4, 1, 3, 1 })
        list.Add(v);
    EXPECT_EQ(valuesOf(list), QList<int>({ 4, 1, 3, 1 }));
    // Sorting does not drop values already held: both 1s stay, although a repeated value added to
    // a sorted list under the same default rule is refused.
    list.SetSorted(true);
    EXPECT_EQ(valuesOf(list), QList<int>({ 1, 1, 3, 4 }));
    EXPECT_EQ(list.First(), 1);
    EXPECT_EQ(list.Last(), 4);
}

TEST(IntegerList, EditingOperationsAndIndexErrors)
{
    TIntegerList list;
    for (int v : { 0, 7, 0, 8, 9 })
        list.Add(v);
    // Pack removes the zeros and closes the gaps.
    list.Pack();
    EXPECT_EQ(valuesOf(list), QList<int>({ 7, 8, 9 }));
    // From 7 8 9: the exchange gives 9 8 7, the move 8 9 7, the insert at the end 8 9 7 1, and the
    // delete 9 7 1. Insert takes an index equal to the count as appending.
    list.Exchange(0, 2);
    list.Move(0, 1);
    list.Insert(3, 1);
    list.Delete(0);
    EXPECT_EQ(valuesOf(list), QList<int>({ 9, 7, 1 }));
    list.SetItems(1, 2);
    EXPECT_EQ(list.GetItems(1), 2);

    // With three items, 3 is already past the last one for reading.
    EXPECT_THROW(list.GetItems(3), std::out_of_range);
    EXPECT_THROW(list.Delete(-1), std::out_of_range);
    EXPECT_THROW(list.Insert(5, 1), std::out_of_range);
    TIntegerList empty;
    EXPECT_THROW(empty.First(), std::out_of_range);
}

TEST(IntegerList, UniqueListKeepsTheFirstOccurrence)
{
    // This list is not sorted: 7 stays ahead of 2, and a refused value returns the index of its
    // first occurrence.
    TUniqueIntegerList list;
    EXPECT_EQ(list.Add(7), 0);
    EXPECT_EQ(list.Add(2), 1);
    EXPECT_EQ(list.Add(7), 0);
    EXPECT_EQ(valuesOf(list), QList<int>({ 7, 2 }));

    TIntegerList &base = list;
    EXPECT_EQ(base.Add(2), 1) << "the refusal holds through the base class";

    // The rule applies at the time of adding, so changing it lets a second 7 in and leaves the
    // earlier values alone.
    list.SetDuplicates(dupAccept);
    list.Add(7);
    EXPECT_EQ(valuesOf(list), QList<int>({ 7, 2, 7 }));
}

TEST(SortableXML, ChildrenWithASequenceComeFirst)
{
    pugi::xml_document doc;
    // pugixml drops comments by default, so the flag is needed to get a fifth child that has no
    // id.
    ASSERT_TRUE(doc.load_string(
        "<Folders><F id=\"10\"/><!--c--><F id=\"12\"/><F id=\"14\"/><F id=\"16\"/></Folders>",
        pugi::parse_default | pugi::parse_comments));
    pugi::xml_node parent = doc.child("Folders");

    TSortableXML sorter;
    sorter.AssignData(parent);
    EXPECT_EQ(sorter.items().size(), 5) << "nodes of every kind are taken";
    // The numbers are given against the document order: 16 gets 2 and 12 gets 1, so 12 comes out
    // first by its sequence and not by its place or the order of the calls.
    sorter.SetSequenceByAttribute("id", 16, 2);
    sorter.SetSequenceByAttribute("id", 12, 1);
    sorter.SetSequenceByAttribute("id", 99, 3); // no such child: nothing happens
    sorter.ReorderAndReplaceOriginal();

    std::vector<std::string> order;
    for (pugi::xml_node child : parent.children())
        order.push_back(child.type() == pugi::node_comment ? "comment"
                                                           : child.attribute("id").value());
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], "12");
    EXPECT_EQ(order[1], "16");
    // The rest follow; their relative order is kept here (the original left it undefined).
    EXPECT_EQ(order[2], "10");
    EXPECT_EQ(order[3], "comment");
    EXPECT_EQ(order[4], "14");
}

TEST(SortableXML, OnlyTheFirstMatchingChildTakesTheSequence)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<P><A n=\"1\" k=\"a\"/><A n=\"2\"/><A n=\"1\" k=\"b\"/></P>"));
    TSortableXML sorter;
    sorter.AssignData(doc.child("P"));
    // Two children have n="1", told apart by k. If both took 5, the result would be "1a 1b 2";
    // with the second left unnumbered it goes last.
    sorter.SetSequenceByAttribute("n", 1, 5);
    sorter.SetSequenceByAttribute("n", 2, 6);
    sorter.ReorderAndReplaceOriginal();
    std::string keys;
    for (pugi::xml_node child : doc.child("P").children())
        keys += std::string(child.attribute("n").value()) + child.attribute("k").value() + " ";
    EXPECT_EQ(keys, "1a 2 1b ");
}
