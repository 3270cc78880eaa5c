#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/ListElement.h"

namespace
{
struct Item
{
    explicit Item(const char* name) : name(name) {}
    std::string name;
    ListNode<Item> node{this};
};

std::vector<std::string> Names(const List<Item>& list)
{
    std::vector<std::string> names;
    for (Item* item : list)
        names.push_back(item->name);
    return names;
}
}

TEST(LinkedList, KeepsLinkingOrderAndAPushedNodeLeavesItsFormerList)
{
    Item a("a"), b("b"), c("c");
    List<Item> first, second;
    EXPECT_TRUE(first.Empty());
    EXPECT_EQ(first.Front(), nullptr);
    first.PushBack(a.node);
    first.PushBack(b.node);
    first.PushBack(c.node);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(first.Size(), 3u);
    EXPECT_EQ(first.Front()->GetOwner(), &a);

    second.PushBack(b.node);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(second), (std::vector<std::string>{"b"}));

    // Pushing a node of this list moves it to the end.
    first.PushBack(a.node);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"c", "a"}));

    a.node.RemoveFromList();
    EXPECT_FALSE(a.node.IsInList());
    a.node.RemoveFromList();  // not linked: nothing
    EXPECT_EQ(Names(first), (std::vector<std::string>{"c"}));
}

TEST(LinkedList, SpliceMovesEveryNodeToTheEndInOrder)
{
    Item a("a"), b("b"), c("c"), d("d");
    List<Item> live, pending;
    live.PushBack(a.node);
    pending.PushBack(b.node);
    pending.PushBack(c.node);
    live.SpliceToEnd(pending);
    EXPECT_TRUE(pending.Empty());
    EXPECT_EQ(Names(live), (std::vector<std::string>{"a", "b", "c"}));

    live.SpliceToEnd(pending);  // an empty list adds nothing
    EXPECT_EQ(Names(live), (std::vector<std::string>{"a", "b", "c"}));

    // Both lists stay usable: nodes spliced over unlink from their new list.
    pending.PushBack(d.node);
    b.node.RemoveFromList();
    EXPECT_EQ(Names(live), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(pending), (std::vector<std::string>{"d"}));
}

TEST(LinkedList, DestroyedNodesLeaveTheirListAndADestroyedListUnlinksItsNodes)
{
    Item kept("kept");
    List<Item> list;
    list.PushBack(kept.node);
    {
        auto gone = std::make_unique<Item>("gone");
        list.PushBack(gone->node);
        EXPECT_EQ(list.Size(), 2u);
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"kept"}));

    {
        List<Item> shortLived;
        shortLived.PushBack(kept.node);
    }
    EXPECT_FALSE(kept.node.IsInList());
    EXPECT_TRUE(list.Empty());
}

namespace
{
struct Element : ListElement<Element>
{
    explicit Element(int v) : value(v) {}
    int value;
};
} // namespace

TEST(ListElement, TheElementIsItsOwnNodeAndLeavesTheListWhenDestroyed)
{
    List<Element> list;
    Element a(1);
    {
        Element b(2);
        list.PushBack(a);
        list.PushBack(b);
        std::vector<int> values;
        for (Element* e : list)
            values.push_back(e->value);
        EXPECT_EQ(std::vector<int>({1, 2}), values);
        EXPECT_EQ(&a, list.Front()->GetOwner());
    }
    EXPECT_EQ(1u, list.Size());
    EXPECT_EQ(&a, *list.begin());
}
