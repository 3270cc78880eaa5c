/*
 * Pins down how dynamic_array grows, copies, moves, borrows memory and runs element constructors
 * and destructors. Storage is judged from outside through capacity, data and owns_data, and
 * element lifetimes through a static counter in a small helper type. That counter outlives each
 * test, so a test reading it relies on earlier arrays having destroyed their elements.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Utilities/dynamic_array.h"

TEST(DynamicArray, PushBackDoublesTheCapacityStartingAtOne)
{
    dynamic_array<int> array;
    EXPECT_EQ(array.get_label(), kMemDynamicArray);
    // Entry i is the capacity after push i + 1: the fifth push finds 4 slots full and goes to 8,
    // the ninth goes to 16.
    const size_t expectedCapacity[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (size_t i = 0; i < std::size(expectedCapacity); ++i)
    {
        int& added = array.push_back(int(i * 10));
        EXPECT_EQ(&added, &array.back());
        EXPECT_EQ(array.size(), i + 1);
        EXPECT_EQ(array.capacity(), expectedCapacity[i]) << "after push " << i + 1;
    }
    for (size_t i = 0; i < array.size(); ++i)
        EXPECT_EQ(array[i], int(i * 10));

    array.reserve(4); // below the capacity: nothing changes
    EXPECT_EQ(array.capacity(), 16u);
    // clear gives up the storage as well as the elements, so capacity falls from 16 to 0.
    array.clear();
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.data(), nullptr);
}

TEST(DynamicArray, KeepsItsLabelAndCopiesDeeply)
{
    struct Triple { int a, b, c; }; // 12-byte elements
    static_assert(sizeof(Triple) == 12);
    dynamic_array<Triple> array(kMemBaseObject);
    for (int i = 0; i < 5; ++i)
        array.push_back(Triple{i, i + 1, i + 2});
    EXPECT_EQ(array.get_label(), kMemBaseObject);

    dynamic_array<Triple> copy(array);
    EXPECT_EQ(copy.get_label(), kMemBaseObject);
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_NE(copy.data(), array.data());
    // Element 4 holds {4, 5, 6}, so a shared buffer would turn the original's 6 into 99.
    copy[4].c = 99;
    EXPECT_EQ(array[4].c, 6);

    dynamic_array<Triple> moved(std::move(copy));
    EXPECT_EQ(moved[4].c, 99);
    EXPECT_EQ(copy.size(), 0u);
}

TEST(DynamicArray, ANumberIsACountAndALabelIsALabel)
{
    // An integer alone sets the size, with zeroed elements and the default label; a label alone
    // leaves the array empty.
    dynamic_array<int> two(2);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_EQ(two.get_label(), kMemDynamicArray);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 0);

    dynamic_array<int> labelled(kMemAnimation);
    EXPECT_EQ(labelled.size(), 0u);
    EXPECT_EQ(labelled.get_label(), kMemAnimation);

    dynamic_array<int> both(3, kMemAnimation);
    EXPECT_EQ(both.size(), 3u);
    EXPECT_EQ(both.get_label(), kMemAnimation);
}

TEST(DynamicArray, LentStorageIsCopiedOnFirstGrowthAndNeverFreed)
{
    // The two -1 entries lie beyond the first loan of four and would reveal a stray write.
    int lent[6] = {1, 2, 3, 4, -1, -1};
    {
        dynamic_array<int> array(kMemTexture);
        array.assign_external(lent, lent + 4);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(array.capacity(), 4u);
        EXPECT_EQ(array.data(), lent);
        array[0] = 10; // writes reach the lender's memory while it is used
        EXPECT_EQ(lent[0], 10);

        array.push_back(5); // past the lent capacity: copied into storage of its own
        EXPECT_TRUE(array.owns_data());
        EXPECT_NE(array.data(), lent);
        EXPECT_EQ(array.capacity(), 8u);
        EXPECT_EQ(std::vector<int>(array.begin(), array.end()), (std::vector<int>{10, 2, 3, 4, 5}));
        EXPECT_EQ(lent[4], -1); // nothing written past what was lent
    }
    {
        dynamic_array<int> array;
        // The third pointer ends the capacity: 2 of 6 slots are in use, so the push lands in
        // lent[2] without a copy.
        array.assign_external(lent, lent + 2, lent + 6); // room to append inside the lent memory
        array.push_back(7);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(lent[2], 7);
        array.clear(); // lent memory is left alone (a free here would be caught by the sanitizer run)
        EXPECT_EQ(array.capacity(), 0u);
    }
}

namespace
{
// live rises in every constructor and falls in the destructor; assignment leaves it alone, since
// no object begins or ends there.
struct Counted
{
    static inline int live = 0;
    int value;
    explicit Counted(int v = 0) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted(Counted&& other) noexcept : value(other.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) = default;
    ~Counted() { --live; }
};
}

TEST(DynamicArray, ConstructsAndDestroysElementsWithObjects)
{
    {
        dynamic_array<Counted> array;
        for (int i = 0; i < 9; ++i)
            array.emplace_back(i);
        // Growing to 16 slots relocates the elements several times; old ones left undestroyed
        // would put live above 9.
        EXPECT_EQ(Counted::live, 9);
        array.push_back(array[0]); // an element of the array itself, pushed while it grows
        EXPECT_EQ(array.back().value, 0);
        array.erase(array.begin() + 2);
        EXPECT_EQ(array[2].value, 3);
        EXPECT_EQ(Counted::live, 9);
        // The values now start 0, 1, 3; cutting nine elements to three must run six destructors.
        array.resize_initialized(3);
        EXPECT_EQ(Counted::live, 3);
        array.insert(array.begin(), Counted(42));
        EXPECT_EQ(array[0].value, 42);
        EXPECT_EQ(array[1].value, 0);
    }
    // Read outside the block, once the array's own destructor has run.
    EXPECT_EQ(Counted::live, 0);
}

TEST(DynamicArray, EraseRefusesARangeOutsideTheArray)
{
    dynamic_array<Counted> array;
    for (int i = 0; i < 3; ++i)
        array.emplace_back(i);
    dynamic_array<Counted> empty;
    struct Case
    {
        dynamic_array<Counted>* target;
        size_t first, last;
    };
    // In turn: past the end of an empty array, starting at the end, running beyond it, and last
    // before first. Each must return end() and leave the size as it was.
    for (const Case& c : {Case{&empty, 0, 1}, Case{&array, 3, 4}, Case{&array, 2, 5}, Case{&array, 2, 1}})
    {
        const size_t size = c.target->size();
        EXPECT_EQ(c.target->end(), c.target->erase(c.target->begin() + c.first, c.target->begin() + c.last));
        EXPECT_EQ(size, c.target->size());
    }
    EXPECT_EQ(2, array.back().value);
    EXPECT_EQ(3, Counted::live);
}
