/*
 * Exercises MutualLinkList as a data structure in which both ends of a link know each other: a
 * node stores its list and index, and a partner list stores a mirror pair. Removal fills the gap
 * with the last pair, so the other end of the moved pair has to learn its new index. Consistent
 * verifies this from both ends, and the tests call it after steps that link, move or drop pairs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/MutualLinkList.h"

namespace
{
using LinkPair = MutualLinkList::LinkPair;

// Checks both sides of every link of the given lists and nodes.
::testing::AssertionResult Consistent(const std::vector<MutualLinkList*>& lists, const std::vector<MutualLinkNode*>& nodes)
{
    // Starts from the lists: whatever a pair names has to point back to this list and this
    // position.
    for (MutualLinkList* list : lists)
    {
        for (size_t i = 0; i < list->size(); ++i)
        {
            const LinkPair& pair = (*list)[i];
            // backIndex alone tells the partner kinds apart: -1 means a MutualLinkNode, anything
            // else is the position of the mirror pair in a partner list. The static_casts rely on
            // it and check nothing themselves.
            if (pair.backIndex == -1)
            {
                auto* node = static_cast<MutualLinkNode*>(pair.partner);
                if (node->GetList() != list || node->GetIndex() != int(i))
                    return ::testing::AssertionFailure() << "node at " << i << " thinks it is at " << node->GetIndex();
            }
            else
            {
                auto* other = static_cast<MutualLinkList*>(pair.partner);
                // Tested before the value is used as an index below. A negative value other than
                // -1 turns into a huge size_t and fails here too.
                if (size_t(pair.backIndex) >= other->size())
                    return ::testing::AssertionFailure() << "back index " << pair.backIndex << " beyond the partner's " << other->size();
                const LinkPair& mirror = (*other)[size_t(pair.backIndex)];
                // If pair 2 here has backIndex 0, pair 0 of the partner must name this list with
                // backIndex 2.
                if (mirror.partner != list || mirror.backIndex != int(i))
                    return ::testing::AssertionFailure() << "mirror of pair " << i << " points at " << mirror.backIndex;
            }
        }
    }
    // Starting from the nodes finds one that believes it is linked while no list holds it, which
    // the loop above cannot notice.
    for (MutualLinkNode* node : nodes)
    {
        if (!node->IsLinked())
        {
            if (node->GetIndex() != -1)
                return ::testing::AssertionFailure() << "unlinked node keeps index " << node->GetIndex();
            continue;
        }
        const MutualLinkList& list = *node->GetList();
        // The size comparison comes first because it guards both index reads; -1 on a linked node
        // becomes a huge size_t and fails it.
        if (size_t(node->GetIndex()) >= list.size() || list[size_t(node->GetIndex())].partner != node ||
            list[size_t(node->GetIndex())].backIndex != -1)
            return ::testing::AssertionFailure() << "node's pair is not at " << node->GetIndex();
    }
    return ::testing::AssertionSuccess();
}

// Owners are plain engine objects; the lists only pass them on.
struct Owners
{
    // unique_ptr keeps each Object at its address while the vector grows, so pointers handed out
    // by Make stay valid as long as Owners lives.
    std::vector<std::unique_ptr<Object>> objects;
    Object* Make()
    {
        objects.push_back(std::make_unique<Object>(kMemDefault));
        return objects.back().get();
    }
};
}

TEST(MutualLinkList, LinkingANodeElsewhereMovesTheLastPairIntoItsPlace)
{
    MutualLinkList a, b;
    MutualLinkNode n0, n1, n2;
    a.LinkNode(n0);
    a.LinkNode(n1);
    a.LinkNode(n2);
    ASSERT_EQ(n0.GetIndex(), 0);

    // n0 leaves position 0 of a, which goes from n0, n1, n2 to n2, n1.
    b.LinkNode(n0);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].partner, &n2);  // the last pair took the freed position
    EXPECT_EQ(n2.GetIndex(), 0);
    EXPECT_EQ(n0.GetList(), &b);
    EXPECT_EQ(n0.GetIndex(), 0);
    EXPECT_TRUE(Consistent({&a, &b}, {&n0, &n1, &n2}));

    // Linking into the same list again re-appends.
    a.LinkNode(n2);
    EXPECT_EQ(a[1].partner, &n2);
    // Taking n2 out of position 0 brought n1 down there before n2 was appended, so a now holds n1,
    // n2.
    EXPECT_EQ(n1.GetIndex(), 0);
    EXPECT_TRUE(Consistent({&a, &b}, {&n0, &n1, &n2}));

    MutualLinkList::UnlinkNode(n1);
    MutualLinkList::UnlinkNode(n1);  // unlinking twice is harmless
    EXPECT_FALSE(n1.IsLinked());
    EXPECT_EQ(a.size(), 1u);
    EXPECT_TRUE(Consistent({&a, &b}, {&n0, &n1, &n2}));
}

TEST(MutualLinkList, ClearingAListLinkedToTwoOthersRepairsBoth)
{
    MutualLinkList hub, left, right;
    MutualLinkList other;
    MutualLinkNode listener;
    // Interleave links so that removals move pairs whose mirrors must be repaired.
    MutualLinkList::LinkMutual(left, other);
    MutualLinkList::LinkMutual(hub, left);
    MutualLinkList::LinkMutual(right, other);
    MutualLinkList::LinkMutual(hub, right);
    MutualLinkList::LinkMutual(left, right);
    MutualLinkList::LinkMutual(hub, left);  // twice: both pairs go
    hub.LinkNode(listener);
    MutualLinkList::LinkMutual(right, left);
    // left now holds other, hub, right, hub, right, and right holds other, hub, left, left.
    // Clearing hub therefore takes pairs out of the middle of both.
    ASSERT_TRUE(Consistent({&hub, &left, &right, &other}, {&listener}));

    hub.Clear();
    EXPECT_TRUE(hub.empty());
    // Clear gives up the array as well as the pairs.
    EXPECT_EQ(hub.capacity(), 0u);
    EXPECT_FALSE(listener.IsLinked());
    EXPECT_EQ(left.size(), 3u);   // other, right, right
    EXPECT_EQ(right.size(), 3u);  // other, left, left
    for (const MutualLinkList* list : {&left, &right})
        for (size_t i = 0; i < list->size(); ++i)
            EXPECT_NE((*list)[i].partner, &hub);
    EXPECT_TRUE(Consistent({&hub, &left, &right, &other}, {&listener}));
}

TEST(MutualLinkList, WalkVisitsEveryPairOnceWhenReceiversUnlinkThemselves)
{
    // Declared first and so destroyed last, after the list and the nodes that carry its pointers.
    Owners owners;
    MutualLinkList list;
    std::vector<std::unique_ptr<MutualLinkNode>> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.push_back(std::make_unique<MutualLinkNode>(owners.Make()));
    auto indexOf = [&](Object* owner) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->GetOwner() == owner)
                return int(i);
        return -1;
    };
    auto linkAll = [&] {
        for (auto& n : nodes)
            list.LinkNode(*n);
    };

    struct Case { const char* name; std::vector<int> unlinking; std::vector<int> remaining; };
    const Case cases[] = {
        {"every receiver, each while it is the last pair", {0, 1, 2, 3, 4}, {}},
        {"the last receiver only", {4}, {0, 1, 2, 3}},
        {"receivers below the last, after earlier ones left", {3, 1}, {0, 2, 4}},
        {"the first receiver only", {0}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, nodes still linked from the previous case would be moved one by one by
        // linkAll and end up out of number order, and the expected visits would no longer hold.
        list.Clear();
        linkAll();
        std::vector<int> visited;
        // With 3 and 1 unlinking, 4 moves down into position 3 when 3 leaves and into position 1
        // when 1 leaves. Both positions have had their turn, so 4 is not visited twice, and 2 and
        // 0 are not skipped.
        list.ForEachPartnerOwnerFromLast([&](Object* owner) {
            int index = indexOf(owner);
            visited.push_back(index);
            for (int u : c.unlinking)
                if (u == index)
                    MutualLinkList::UnlinkNode(*nodes[size_t(index)]);
        });
        EXPECT_EQ(visited, (std::vector<int>{4, 3, 2, 1, 0}));
        std::vector<int> remaining;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->IsLinked())
                remaining.push_back(int(i));
        EXPECT_EQ(remaining, c.remaining);
        EXPECT_TRUE(Consistent({&list}, {nodes[0].get(), nodes[1].get(), nodes[2].get(), nodes[3].get(), nodes[4].get()}));
    }

    // A receiver that clears the whole list ends the walk; links added during the walk land above
    // the position reached and are not visited.
    list.Clear();
    linkAll();
    std::vector<int> visited;
    list.ForEachPartnerOwnerFromLast([&](Object* owner) {
        visited.push_back(indexOf(owner));
        list.Clear();
    });
    EXPECT_EQ(visited, (std::vector<int>{4}));
    for (auto& n : nodes)
        EXPECT_FALSE(n->IsLinked());

    for (int i = 0; i < 3; ++i)
        list.LinkNode(*nodes[size_t(i)]);
    visited.clear();
    list.ForEachPartnerOwnerFromLast([&](Object* owner) {
        visited.push_back(indexOf(owner));
        // Only the first call links: node 4 lands at position 3 while the walk is at 2 and heading
        // down.
        if (visited.size() == 1)
            list.LinkNode(*nodes[4]);
    });
    EXPECT_EQ(visited, (std::vector<int>{2, 1, 0}));
}

TEST(MutualLinkList, RandomOperationsKeepBothSidesConsistent)
{
    constexpr int kLists = 6, kNodes = 10;
    std::vector<std::unique_ptr<MutualLinkList>> lists;
    std::vector<std::unique_ptr<MutualLinkNode>> nodes;
    for (int i = 0; i < kLists; ++i)
        lists.push_back(std::make_unique<MutualLinkList>());
    for (int i = 0; i < kNodes; ++i)
        nodes.push_back(std::make_unique<MutualLinkNode>());
    std::vector<MutualLinkList*> listPtrs;
    std::vector<MutualLinkNode*> nodePtrs;
    for (auto& l : lists)
        listPtrs.push_back(l.get());
    for (auto& n : nodes)
        nodePtrs.push_back(n.get());

    uint32_t state = 12345;  // fixed seed: the same sequence every run
    auto next = [&state](uint32_t bound) {
        // uint32_t arithmetic wraps modulo 2^32. The low eight bits are dropped below because the
        // low bits of such a generator repeat after short periods.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < 3000; ++step)
    {
        uint32_t op = next(100);
        MutualLinkList& a = *lists[next(kLists)];
        // May be the same list as a, in which case LinkMutual has to leave it unchanged.
        MutualLinkList& b = *lists[next(kLists)];
        MutualLinkNode& n = *nodes[next(kNodes)];
        if (op < 35)
            a.LinkNode(n);
        else if (op < 70)
            MutualLinkList::LinkMutual(a, b);
        else if (op < 90)
            MutualLinkList::UnlinkNode(n);
        else if (op < 95)
            a.Clear();
        else
        {
            // Destroy and recreate one list or node: the destructors unlink.
            if (op % 2)
                lists[0] = std::make_unique<MutualLinkList>(), listPtrs[0] = lists[0].get();
            else
                nodes[0] = std::make_unique<MutualLinkNode>(), nodePtrs[0] = nodes[0].get();
        }
        // Checking after each step ties a broken link to the operation that caused it. Replacing
        // list 0 (op 95, 97, 99) or node 0 (96, 98) also refreshes its raw pointer, since this
        // check would otherwise read a destroyed object.
        ASSERT_TRUE(Consistent(listPtrs, nodePtrs)) << "after step " << step << " (operation " << op << ")";
    }
}

TEST(MutualLinkList, DestroyingEitherSideUnlinksIt)
{
    MutualLinkList keeper;
    MutualLinkNode survivor;
    {
        MutualLinkNode temporary;
        keeper.LinkNode(temporary);
        keeper.LinkNode(survivor);
    }
    // temporary held position 0, so its destruction moved survivor from 1 to 0.
    EXPECT_EQ(keeper.size(), 1u);
    EXPECT_EQ(survivor.GetIndex(), 0);

    MutualLinkNode listener;
    {
        MutualLinkList asset;
        asset.LinkNode(listener);
        MutualLinkList::LinkMutual(asset, keeper);
        // Swapping the arguments makes a second, separate link: keeper holds three pairs until
        // asset is destroyed.
        MutualLinkList::LinkMutual(keeper, asset);
    }
    EXPECT_FALSE(listener.IsLinked());
    EXPECT_EQ(keeper.size(), 1u);
    EXPECT_TRUE(Consistent({&keeper}, {&survivor, &listener}));
}

TEST(MutualLinkList, LinkingAListToItselfIsRefused)
{
    MutualLinkList list;
    MutualLinkList::LinkMutual(list, list);
    EXPECT_TRUE(list.empty());
}

TEST(MutualLinkList, PairArrayGrowsByDoublingUnderTheListsLabel)
{
    MutualLinkList list(nullptr, kMemAnimation);
    EXPECT_EQ(list.GetMemoryLabel(), kMemAnimation);
    MutualLinkNode nodes[5];
    std::vector<size_t> capacities;
    for (MutualLinkNode& n : nodes)
    {
        list.LinkNode(n);
        capacities.push_back(list.capacity());
    }
    // The fourth node still fits into 4; the fifth forces 8.
    EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 4, 8}));
    list.Reserve(20);
    // Only a lower bound is required, but the links must survive the move to a larger array.
    EXPECT_GE(list.capacity(), 20u);
    EXPECT_TRUE(Consistent({&list}, {&nodes[0], &nodes[1], &nodes[2], &nodes[3], &nodes[4]}));
}

TEST(MutualLinkList, ClearLeavesLentStorageToItsOwner)
{
    // Declared before the list, so the array outlives it.
    LinkPair storage[2] = {};
    MutualLinkList list;
    list.AssignExternalStorage(storage, 2);
    MutualLinkNode a, b;
    list.LinkNode(a);
    list.LinkNode(b);
    EXPECT_EQ(storage[1].partner, &b);  // pairs live in the lent storage
    EXPECT_EQ(list.capacity(), 2u);

    // Freeing the stack array would fail loudly (or trip the sanitizer).
    list.Clear();
    EXPECT_FALSE(a.IsLinked());
    EXPECT_FALSE(b.IsLinked());
    // The list has let go of the array rather than just emptied it, so it must be assigned again
    // below before it can be reused.
    EXPECT_EQ(list.capacity(), 0u);
    // Clear does not wipe lent storage: the old pair can still be read there.
    EXPECT_EQ(storage[0].partner, &a);

    // Growing past lent storage moves the pairs into the list's own.
    MutualLinkNode c;
    list.AssignExternalStorage(storage, 2);
    list.LinkNode(a);
    list.LinkNode(b);
    list.LinkNode(c);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].partner, &c);
    EXPECT_NE(&list[0], &storage[0]);
    EXPECT_TRUE(Consistent({&list}, {&a, &b, &c}));
}
