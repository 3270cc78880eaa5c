// Value arrays and value names: the name table's IDs, the make and free of arrays, and the copy,
// copy-by-ID, mix and layer blends over layouts of mixed types.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <zlib.h>

#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/CountingAllocator.h"
#include "Runtime/Animation/Core/ValueArray.h"
#include "Runtime/Animation/Core/ValueNameTable.h"

using namespace dadarir;

namespace ValueArrayTest
{
// Runs the value-array functions over small hand-made layouts and compares slots, flags and sums
// with worked results. A layout is a list of entries, each with an ID, a type and an index; the
// type picks one of the array's storages and the index a slot in it. Values ties a layout to the
// array made from it, so a test fills slots, calls the function under test and reads the slots
// back. Flags, sums, masks and per-value weights run by entry position in the layout, while the
// values themselves run by slot, and several layouts are shuffled to keep the two apart.
uint32_t ZlibCrc(const char* name) { return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name)))); }

// The index is the slot among values of the same type, not the place in the layout, so the caller
// numbers each type from 0: in a bool, float, vector, float layout the second float sits at
// position 3 but has index 1.
ValueConstant Entry(uint32_t id, uint32_t type, uint32_t index)
{
    ValueConstant entry;
    entry.m_ID = id;
    entry.m_Type = type;
    entry.m_Index = index;
    return entry;
}

// A layout in an engine array and the values it sizes.
struct Values
{
    std::vector<ValueConstant> entries;
    // Held by reference because the destructor frees through it, so the allocator must be declared
    // before, and outlive, the Values that use it.
    CountingAllocator& allocator;
    ValueArray* values = nullptr;

    Values(CountingAllocator& a, std::vector<ValueConstant> e) : entries(std::move(e)), allocator(a)
    {
        // The members are already set when the body runs, so View() sees the moved-in entries here
        // and not the emptied parameter.
        values = MakeValueArray(View(), allocator);
    }
    ~Values() { FreeValueArray(values, allocator); }
    // Points into the entries vector without copying it, so a view holds good while this object
    // lives and its entries are not resized.
    ValueArrayConstantView View() const { return {entries.data(), uint32_t(entries.size())}; }
    // Takes a slot, not an entry position, and follows the values pointer unchecked, so the make
    // must have succeeded.
    float& Float(uint32_t slot) { return values->m_FloatValues[slot]; }
};
} // namespace ValueArrayTest

using namespace ValueArrayTest;

TEST(ValueNameTable, IDsAreTheCrc32OfEachWholeName)
{
    const ValueName* table = GetValueNameTable();
    ASSERT_EQ(table, GetValueNameTable()) << "built once";
    for (uint32_t i = 0; i < kValueNameCount; ++i)
    {
        // zlib serves as an independent reference: the table's stored IDs must equal a CRC-32
        // taken over the full name, without its terminating zero.
        EXPECT_EQ(table[i].m_ID, ZlibCrc(table[i].m_Name)) << table[i].m_Name;
        EXPECT_EQ(ValueNameID(i), table[i].m_ID);
    }
    EXPECT_STREQ(table[0].m_Name, "T");
    EXPECT_STREQ(table[kGravityWeightValueName].m_Name, "GravityWeight");
    EXPECT_STREQ(table[kPositionXValueName].m_Name, "PositionX");
    EXPECT_STREQ(table[kValueNameCount - 1].m_Name, "ScaleZ");
    EXPECT_STREQ(table[67].m_Name, "LeftFoot.WeightT");
    EXPECT_NE(table[67].m_ID, ZlibCrc("LeftFootWeightT")) << "the dot is hashed";
    // A fixed expected number pins the hash function itself, with no table or zlib call in
    // between.
    EXPECT_EQ(HashValueName("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(ValueArray, MakeSizesEachTypeAndZeroesAndFreeReturnsEverything)
{
    // Declared outside the inner blocks so that the live count can still be read after each Values
    // has been destroyed.
    CountingAllocator allocator;
    {
        // Types 2 and 7 have no storage here: such entries stay in the layout but add to none of
        // the four counts, and an empty storage is a null pointer rather than a zero-sized block.
        Values only(allocator, {Entry(1, 2, 0), Entry(2, 7, 0)});
        ASSERT_NE(only.values, nullptr);
        EXPECT_EQ(only.values->m_BoolCount + only.values->m_IntCount + only.values->m_FloatCount + only.values->m_VectorCount, 0u);
        EXPECT_TRUE(only.values->m_BoolValues.IsNull() && only.values->m_IntValues.IsNull() && only.values->m_FloatValues.IsNull() &&
                    only.values->m_VectorValues.IsNull());
        EXPECT_EQ(allocator.Live(), 1) << "the header only";
    }
    EXPECT_EQ(allocator.Live(), 0);
    {
        // Bools at IDs 1 and 7 and floats at IDs 2 and 4 give two slots each, the int and the
        // vector one each, and the type-2 entry none.
        Values mixed(allocator, {Entry(1, kBoolType, 0), Entry(2, kFloatType, 0), Entry(3, kVectorType, 0), Entry(4, kFloatType, 1),
                                 Entry(5, kIntType, 0), Entry(6, 2, 0), Entry(7, kBoolType, 1)});
        ASSERT_NE(mixed.values, nullptr);
        EXPECT_EQ(mixed.values->m_BoolCount, 2u);
        EXPECT_EQ(mixed.values->m_IntCount, 1u);
        EXPECT_EQ(mixed.values->m_FloatCount, 2u);
        EXPECT_EQ(mixed.values->m_VectorCount, 1u);
        // Vector storage must start on a 16-byte boundary.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(mixed.values->m_VectorValues.Get()) % 16, 0u);
        EXPECT_FALSE(mixed.values->m_BoolValues[1]);
        EXPECT_EQ(mixed.values->m_IntValues[0], 0);
        EXPECT_EQ(mixed.Float(1), 0.0f);
        EXPECT_EQ(mixed.values->m_VectorValues[0].w, 0.0f);
        // One block for the header and one for each of the four storages in use.
        EXPECT_EQ(allocator.Live(), 5);
    }
    EXPECT_EQ(allocator.Live(), 0);

    // A make that runs out frees what it made.
    const std::vector<ValueConstant> layout = {Entry(1, kBoolType, 0), Entry(2, kFloatType, 0), Entry(3, kVectorType, 0), Entry(5, kIntType, 0)};
    // A full make of this layout takes five blocks, so budgets 0 to 4 stop it at each allocation
    // in turn, from the header to the last storage. Each time the result must be null with nothing
    // left live.
    for (int budget = 0; budget < 5; ++budget)
    {
        CountingAllocator failing;
        failing.failAfter = budget;
        EXPECT_EQ(MakeValueArray({layout.data(), uint32_t(layout.size())}, failing), nullptr) << budget;
        EXPECT_EQ(failing.Live(), 0) << budget;
    }
    // Freeing null must be accepted, which also lets the destructor of Values run after a failed
    // make.
    FreeValueArray(nullptr, allocator);
}

TEST(ValueArray, IndexOfValueIDFindsTheFirstMatch)
{
    // ID 10 appears twice, and the lookup must give position 0, not 2. The result is a position in
    // the layout and not a slot: ID 20 gives 1 although its index is 0.
    const std::vector<ValueConstant> entries = {Entry(10, kFloatType, 0), Entry(20, kIntType, 0), Entry(10, kFloatType, 1)};
    const ValueArrayConstantView view(entries.data(), 3);
    EXPECT_EQ(IndexOfValueID(view, 10), 0);
    EXPECT_EQ(IndexOfValueID(view, 20), 1);
    EXPECT_EQ(IndexOfValueID(view, 30), -1);
    // The cast selects the view's constructor from a constant pointer; a null constant must act as
    // an empty layout, so the lookup gives -1.
    EXPECT_EQ(IndexOfValueID(ValueArrayConstantView(static_cast<const ValueArrayConstant*>(nullptr)), 10), -1);
}

TEST(ValueArray, CopyValuesCopiesEachTypesCommonPrefix)
{
    CountingAllocator allocator;
    // This copy goes by slot and ignores IDs: ID 2 is a bool here and a float in the other layout.
    // Per type the smaller count wins, so one float, one bool and one int are copied, the second
    // int (8) has nowhere to go, and the vector stays as it was.
    Values small(allocator, {Entry(1, kFloatType, 0), Entry(2, kBoolType, 0), Entry(3, kIntType, 0), Entry(4, kIntType, 1)});
    Values large(allocator, {Entry(1, kFloatType, 0), Entry(2, kFloatType, 1), Entry(3, kBoolType, 0), Entry(4, kIntType, 0), Entry(5, kVectorType, 0)});
    small.Float(0) = 1.5f;
    small.values->m_BoolValues[0] = true;
    small.values->m_IntValues[0] = 7;
    small.values->m_IntValues[1] = 8;
    large.Float(1) = 9;
    large.values->m_VectorValues[0] = {1, 2, 3, 4};
    CopyValues(*small.values, *large.values);
    EXPECT_EQ(large.Float(0), 1.5f);
    EXPECT_EQ(large.Float(1), 9.0f) << "past the source's floats";
    EXPECT_TRUE(large.values->m_BoolValues[0]);
    EXPECT_EQ(large.values->m_IntValues[0], 7);
    EXPECT_EQ(large.values->m_VectorValues[0].z, 3.0f);
}

TEST(ValueArray, CopyValuesByIDMatchesIDAndTypeAndMarksMatches)
{
    CountingAllocator allocator;
    // Source entries: a float, a float whose ID is an int in the destination, a bool, a vector,
    // a slotless type-2 entry, and an ID the destination lacks.
    Values source(allocator, {Entry(1, kFloatType, 0), Entry(2, kFloatType, 1), Entry(3, kBoolType, 0), Entry(4, kVectorType, 0), Entry(5, 2, 0),
                              Entry(6, kIntType, 0)});
    // The order differs from the source's on purpose, so a copy by position would fail. The
    // written flags follow this order: flag 0 belongs to ID 4 and flag 2 to ID 1.
    Values destination(allocator, {Entry(4, kVectorType, 0), Entry(2, kIntType, 0), Entry(1, kFloatType, 0), Entry(3, kBoolType, 0), Entry(5, 2, 0),
                                   Entry(7, kFloatType, 1)});
    source.Float(0) = 0.5f;
    source.Float(1) = 2;
    source.values->m_BoolValues[0] = true;
    source.values->m_VectorValues[0] = {1, 2, 3, 4};
    source.values->m_IntValues[0] = 9;
    destination.Float(1) = -1;

    struct Case
    {
        // Positions in the source layout, not IDs or slots: {3, 0} picks the vector with ID 4 and
        // the float with ID 1, which sets destination flags 0 and 2.
        std::vector<int32_t> indices; // empty: all, in order
        std::vector<float> written;
        float float0;
        bool bool0;
        float vectorW;
    };
    // In the full copy the type-2 entry with ID 5 is flagged as matched although it has no value
    // to move, while ID 2 stays 0 because its types differ.
    const Case cases[] = {
        {{}, {1, 0, 1, 1, 1, 0}, 0.5f, true, 4},
        {{3, 0}, {1, 0, 1, 0, 0, 0}, 0.5f, false, 4},
        {{2}, {0, 0, 0, 1, 0, 0}, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        // Puts back just the slots that a case may write. The int and the second float are left
        // alone, so a stray write in one case would still show in the next.
        destination.Float(0) = 0;
        destination.values->m_BoolValues[0] = false;
        destination.values->m_VectorValues[0] = {};
        // Starts at 5 so that the expected zeros prove the function writes a flag for unmatched
        // entries too.
        std::vector<float> written(6, 5.0f);
        const uint32_t count = c.indices.empty() ? uint32_t(source.entries.size()) : uint32_t(c.indices.size());
        CopyValuesByID(source.View(), *source.values, c.indices.empty() ? nullptr : c.indices.data(), count, destination.View(), *destination.values,
                       written.data());
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(destination.Float(0), c.float0);
        EXPECT_EQ(destination.values->m_BoolValues[0], c.bool0);
        EXPECT_EQ(destination.values->m_VectorValues[0].w, c.vectorW);
        EXPECT_EQ(destination.values->m_IntValues[0], 0) << "a float never lands in an int";
        EXPECT_EQ(destination.Float(1), -1.0f) << "no source for ID 7";
    }
    // No destination layout: nothing copied.
    CopyValuesByID(source.View(), *source.values, nullptr, 6, {}, *destination.values, nullptr);
}

TEST(ValueArray, MixFloatValuesSumsWeightedSourcesWithDefaultsForMissingIDs)
{
    CountingAllocator allocator;
    Values first(allocator, {Entry(1, kFloatType, 0), Entry(2, kFloatType, 1)});
    // The second source lacks ID 1 and holds ID 2 as an int: both take the default.
    Values second(allocator, {Entry(3, kFloatType, 0), Entry(2, kIntType, 0)});
    // ID 2 comes first but uses slot 1, and ID 1 comes last with slot 0, so sums[0] belongs to
    // Float(1) and sums[2] to Float(0).
    Values destination(allocator, {Entry(2, kFloatType, 1), Entry(9, kBoolType, 0), Entry(1, kFloatType, 0)});
    // The defaults share the destination's layout, so one slot number addresses the same value in
    // both.
    Values defaults(allocator, destination.entries);
    first.Float(0) = 4;
    first.Float(1) = 8;
    second.values->m_IntValues[0] = 100;
    defaults.Float(0) = 2;
    defaults.Float(1) = 10;
    destination.Float(0) = destination.Float(1) = 77;

    const ValueArrayConstantView constants[] = {first.View(), second.View()};
    const ValueArray* sources[] = {first.values, second.values};
    struct Case
    {
        float weights[2];
        uint32_t count;
        float id1, id2, sum;
    };
    // With both sources ID 1 is 0.25 * 4 + 0.75 * 2 = 2.5 and ID 2 is 0.25 * 8 + 0.75 * 10 = 9.5;
    // the default enters at the weight of the source that lacks the value, so the sum still
    // reaches 1. With no sources the result is 0, not the default.
    const Case cases[] = {
        {{0.25f, 0.75f}, 2, 0.25f * 4 + 0.75f * 2, 0.25f * 8 + 0.75f * 10, 1},
        {{1, 0}, 1, 4, 8, 1},
        {{0.5f, 0.5f}, 0, 0, 0, 0},
    };
    // Each source's entry of each destination float found once (-1: none, or not a float), or
    // found by ID for the source without a table: the same sums.
    const int32_t firstIndices[] = {1, -1, 0}, secondIndices[] = {-1, -1, -1};
    // The rows cover no tables, a table for both sources, and a null for the first source alone,
    // which must fall back to the search by ID for that source.
    const int32_t* const tables[][2] = {{nullptr, nullptr}, {firstIndices, secondIndices}, {nullptr, secondIndices}};
    for (const auto& table : tables)
        for (const Case& c : cases)
        {
            // Starts at -1 so that the 0 expected for the bool entry has to be written by the
            // call.
            float sums[3] = {-1, -1, -1};
            MixFloatValues(constants, sources, c.weights, c.count, destination.View(), *defaults.values, *destination.values, sums,
                           table[0] == nullptr && table[1] == nullptr ? nullptr : table);
            EXPECT_FLOAT_EQ(destination.Float(0), c.id1);
            EXPECT_FLOAT_EQ(destination.Float(1), c.id2);
            EXPECT_FLOAT_EQ(sums[0], c.sum);
            EXPECT_EQ(sums[1], 0.0f) << "a bool entry sums nothing";
            EXPECT_FLOAT_EQ(sums[2], c.sum);
        }
}

TEST(ValueArray, LerpAndAddBlendTheSelectedFloats)
{
    CountingAllocator allocator;
    const std::vector<ValueConstant> layout = {Entry(1, kFloatType, 0), Entry(2, kIntType, 0), Entry(3, kFloatType, 1)};
    Values source(allocator, layout);
    Values destination(allocator, layout);
    // Weights and mask have one element per layout entry, the int included, so the second float
    // takes element 2 and not element 1.
    const float valueWeights[] = {0.5f, 1, 1};
    const bool mask[] = {true, true, false};
    struct Case
    {
        bool add;
        float weight;
        const float* valueWeights;
        const bool* mask;
        float slot0, slot1;
    };
    // Source (10, 20) onto destination (2, 4).
    const Case cases[] = {
        {false, 0, nullptr, nullptr, 2, 4},
        {false, 1, nullptr, nullptr, 10, 20},
        {false, 0.5f, valueWeights, nullptr, 2 + (10 - 2) * 0.25f, 12},
        {false, 1, nullptr, mask, 10, 4},
        {true, 0.5f, nullptr, nullptr, 7, 14},
        {true, 1, valueWeights, mask, 7, 4},
    };
    for (const Case& c : cases)
    {
        // Both arrays are refilled for each case because the blend works in place on the
        // destination.
        source.Float(0) = 10;
        source.Float(1) = 20;
        source.values->m_IntValues[0] = 5;
        destination.Float(0) = 2;
        destination.Float(1) = 4;
        destination.values->m_IntValues[0] = 1;
        if (c.add)
            AddFloatValues(source.View(), *destination.values, *source.values, c.weight, c.valueWeights, c.mask);
        else
            LerpFloatValues(source.View(), *destination.values, *source.values, c.weight, c.valueWeights, c.mask);
        EXPECT_FLOAT_EQ(destination.Float(0), c.slot0) << c.add << " " << c.weight;
        EXPECT_FLOAT_EQ(destination.Float(1), c.slot1) << c.add << " " << c.weight;
        // The int keeps its 1 although its weight is 1, its mask is true and the source holds 5:
        // these blends touch floats alone.
        EXPECT_EQ(destination.values->m_IntValues[0], 1);
    }
}

TEST(ValueArray, ConstantStreamsAsTheClipsBindingsAndRoundTrips)
{
    using ConstantTest::Holder;
    Holder<ValueArray> values;
    {
        // The layout ends with this block, so the write and read below work from the array's own
        // counts and storages.
        const std::vector<ValueConstant> layout = {Entry(1, kBoolType, 0), Entry(2, kFloatType, 0), Entry(3, kVectorType, 0), Entry(4, kBoolType, 1)};
        ValueArray* made = MakeValueArray({layout.data(), 4}, values.allocator);
        ASSERT_NE(made, nullptr);
        values.record = made;
        // Sets the last bool, the one next to the padding, so a wrong count or offset in the
        // stream would show.
        made->m_BoolValues[1] = true;
        made->m_FloatValues[0] = 0.75f;
        made->m_VectorValues[0] = {1, 2, 3, 4};
    }
    const auto bytes = values.Write();
    EXPECT_EQ(bytes.size() % 4, 0u) << "the bool array is padded";
    Holder<ValueArray> read;
    size_t consumed = 0;
    ASSERT_TRUE(read.Read(bytes, &consumed));
    // The reader must step over the padding as well, or it would stop short of the written size.
    EXPECT_EQ(consumed, bytes.size());
    ASSERT_EQ(read.Get().m_BoolCount, 2u);
    EXPECT_TRUE(read.Get().m_BoolValues[1]);
    EXPECT_EQ(read.Get().m_FloatValues[0], 0.75f);
    EXPECT_EQ(read.Get().m_VectorValues[0].z, 3.0f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(read.Get().m_VectorValues.Get()) % 16, 0u);
    // Writing the array just read must give the same bytes, which also covers the values not
    // compared one by one above.
    EXPECT_EQ(read.Write(), bytes);
}
