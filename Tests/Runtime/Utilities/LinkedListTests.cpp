/*
 * Exercises an intrusive list, whose nodes sit inside the items they link, along with the walk
 * that steps through it while the list changes. Names() flattens a list into its items' names, so
 * most checks compare a whole order at once instead of single links. The tests own the items as
 * locals or through unique_ptr; ending an item's life has to shorten the list without any call on
 * the list itself. The walk tests call Next() until it answers null and alter the list between two
 * calls, which is where a remembered pointer could go stale.
 */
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
    // The node is given this item's address as its owner, so an item has to stay where it was
    // built. The tests keep items as locals or behind unique_ptr and put no Item directly into a
    // vector, which would move it on growth.
    ListNode<Item> node{this};
};

// Copies the names out, so the result can still be compared after items have been unlinked or
// destroyed. The list must hold still during the loop; changing it while iterating is what
// ListWalk is for.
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

    // No removal comes first: b is still linked in the first list, and the push alone has to take
    // it out there and close the gap between a and c.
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
    // The live list holds a, the pending one b and c; appending keeps their order and gives a, b,
    // c, with nothing left behind in pending.
    live.SpliceToEnd(pending);
    EXPECT_TRUE(pending.Empty());
    EXPECT_EQ(Names(live), (std::vector<std::string>{"a", "b", "c"}));

    live.SpliceToEnd(pending);  // an empty list adds nothing
    EXPECT_EQ(Names(live), (std::vector<std::string>{"a", "b", "c"}));

    // Both lists stay usable: nodes spliced over unlink from their new list.
    pending.PushBack(d.node);
    // b arrived by splice, not by a push of its own, yet unlinking it has to join a to c in live
    // and leave d in pending alone.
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
        // This item dies at the end of the block while still linked. Its node has to unlink itself
        // then, or the walk in Names() below would read freed memory.
        auto gone = std::make_unique<Item>("gone");
        list.PushBack(gone->node);
        EXPECT_EQ(list.Size(), 2u);
    }
    EXPECT_EQ(Names(list), (std::vector<std::string>{"kept"}));

    {
        // Pushing kept here already takes it out of the outer list, which is why that one ends up
        // empty. When this list dies first, it has to mark the node as unlinked, since kept
        // outlives it.
        List<Item> shortLived;
        shortLived.PushBack(kept.node);
    }
    EXPECT_FALSE(kept.node.IsInList());
    EXPECT_TRUE(list.Empty());
}

// A walk visits every node still linked when its turn comes, whatever the visit unlinks, moves or
// destroys, and never a node that left the list.
TEST(ListWalk, SurvivesEveryChangeTheVisitedCodeMakes)
{
    // One change made during a walk, with the visits and the remaining list it should lead to.
    struct Case
    {
        const char* name;
        // Runs when the walk visits "b"; the items are a to e, all in the walked list.
        void (*atB)(std::vector<std::unique_ptr<Item>>& items, List<Item>& walked, List<Item>& other);
        // Names in order of visit; a node that is met twice is listed twice.
        std::vector<std::string> visited;
        // Names left in the walked list once the walk has ended; nodes moved to the other list do
        // not appear.
        std::vector<std::string> after;
    } cases[] = {
        {"the visited node unlinks itself", [](auto& items, auto&, auto&) { items[1]->node.RemoveFromList(); },
         {"a", "b", "c", "d", "e"}, {"a", "c", "d", "e"}},
        {"the visited node is destroyed", [](auto& items, auto&, auto&) { items[1].reset(); },
         {"a", "b", "c", "d", "e"}, {"a", "c", "d", "e"}},
        {"the next two nodes are destroyed",
         [](auto& items, auto&, auto&) {
             // These are c and d, the nodes right ahead of b. A walk that had picked its next node
             // on arriving at b would now step into freed memory; the expected one goes from b to
             // e.
             items[2].reset();
             items[3].reset();
         },
         {"a", "b", "e"}, {"a", "b", "e"}},
        {"the visited node and its successor move to another list",
         [](auto& items, auto&, auto& other) {
             // Both b and c now have neighbours in the other list. Following b's links from here
             // would carry the walk over there, while it is expected to go on with d.
             other.PushBack(items[1]->node);
             other.PushBack(items[2]->node);
         },
         {"a", "b", "d", "e"}, {"a", "d", "e"}},
        {"the visited node moves to the end and is visited again",
         [](auto& items, auto& walked, auto&) { walked.PushBack(items[1]->node); },
         {"a", "b", "c", "d", "e", "b"}, {"a", "c", "d", "e", "b"}},
        {"a node visited before and the last one leave",
         [](auto& items, auto&, auto&) {
             items[0]->node.RemoveFromList();
             items[4]->node.RemoveFromList();
         },
         {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"the list is cleared", [](auto&, auto& walked, auto&) { walked.Clear(); }, {"a", "b"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the lists, so the lists are destroyed first, while the nodes they link
        // still exist.
        std::vector<std::unique_ptr<Item>> items;
        List<Item> walked, other;
        for (const char* name : {"a", "b", "c", "d", "e"})
        {
            items.push_back(std::make_unique<Item>(name));
            walked.PushBack(items.back()->node);
        }
        std::vector<std::string> visited;
        // Limits the change to the first visit of "b". In the case that moves b to the end, b is
        // met again, and pushing it back each time would keep the loop running forever.
        bool acted = false;
        ListWalk<Item> walk(walked);
        while (ListNode<Item>* node = walk.Next())
        {
            // The name is copied before the change runs, because the change may destroy this very
            // item; node is not touched again afterwards.
            visited.push_back(node->GetOwner()->name);
            if (node->GetOwner()->name == "b" && !acted)
            {
                acted = true;
                c.atB(items, walked, other);
            }
        }
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(Names(walked), c.after);
    }
}

// An inner walk of the same kind (over another list or the same) leaves the outer one's place intact.
TEST(ListWalk, PeekLooksAheadWithoutMovingAndFollowsChanges)
{
    Item a("a"), b("b"), c("c");
    List<Item> list;
    list.PushBack(a.node);
    list.PushBack(b.node);
    list.PushBack(c.node);
    ListWalk<Item> walk(list);
    // Before the first visit the walk stands at the list's start.
    EXPECT_EQ(walk.Peek(), &a.node);
    ASSERT_EQ(walk.Next(), &a.node);
    EXPECT_EQ(walk.Peek(), &b.node);
    // Given a node, Peek answers what follows that node, whatever the walk's own place is. After
    // c, the last one, there is nothing, hence null.
    EXPECT_EQ(walk.Peek(&b.node), &c.node);
    EXPECT_EQ(walk.Peek(&c.node), nullptr);
    EXPECT_EQ(walk.Peek(), &b.node);  // peeking did not move the walk
    // An unlinked node is no longer seen ahead, and the walk goes on past it.
    b.node.RemoveFromList();
    EXPECT_EQ(walk.Peek(), &c.node);
    ASSERT_EQ(walk.Next(), &c.node);
    EXPECT_EQ(walk.Peek(), nullptr);
    EXPECT_EQ(walk.Next(), nullptr);
}

TEST(ListWalk, NestedWalksKeepTheirOwnPlaces)
{
    Item a("a"), b("b"), c("c"), x("x"), y("y");
    List<Item> outer, inner;
    outer.PushBack(a.node);
    outer.PushBack(b.node);
    outer.PushBack(c.node);
    inner.PushBack(x.node);
    inner.PushBack(y.node);
    std::vector<std::string> visited;
    ListWalk<Item> walk(outer);
    while (ListNode<Item>* node = walk.Next())
    {
        visited.push_back(node->GetOwner()->name);
        if (node->GetOwner() != &a)
            continue;
        // Started only while the outer walk is on a, so x and y show up once, between a and b.
        ListWalk<Item> nested(inner);
        while (ListNode<Item>* innerNode = nested.Next())
        {
            visited.push_back(innerNode->GetOwner()->name);
            // Runs for x and again for y; the second call finds a already unlinked and does
            // nothing. The outer walk is left standing on a node outside its list and still has to
            // find b next.
            a.node.RemoveFromList();  // the node the outer walk is on
            innerNode->RemoveFromList();
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "x", "y", "b", "c"}));
    EXPECT_TRUE(inner.Empty());
}

namespace
{
// Passing itself as the template argument lets the element be pushed directly, with no separate
// node member as in Item.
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
        // Lives only in the inner block, so its destruction at the closing brace has to reduce the
        // list to a alone.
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
    // The iterator yields the element itself, whereas Front() yields its node, which is asked for
    // the owner.
    EXPECT_EQ(&a, *list.begin());
}
