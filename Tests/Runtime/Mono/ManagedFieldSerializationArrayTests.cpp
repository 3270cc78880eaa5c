/*
 * Checks how arrays and lists in script fields are written, read, described as type trees and
 * remapped. Most tests build a managed test object by class name, run it through one of the
 * support transfers and compare the result with literal bytes, tree text or recorded IDs. Round
 * trips write a source object, feed those bytes to a second instance and inspect the managed
 * arrays it ends up with. Several transfers also change the object they visit, because they fill
 * in null lists and elements, so the order of calls within a test matters.
 */
#include "ManagedFieldSerializationTestSupport.h"

#include <cstring>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"

namespace
{
class ManagedArraySerialization : public ScriptingTest
{
};

// The cast is unchecked, so the name must belong to a real array field. For a list field, fetch
// the list with ObjectField and its storage with ListItems.
MonoArray* ArrayField(MonoObject* object, const char* name) { return reinterpret_cast<MonoArray*>(ObjectField(object, name)); }

TEST_F(ManagedArraySerialization, ArraysAndListsAreCountedAndBoolArraysPadded)
{
    MonoObject* script = NewScriptInstance("ArrayFields");
    // Each field starts with a 32-bit little-endian count. The three bools take one byte each, so
    // one zero byte follows to reach a multiple of four. The string "a" is its length 1, the byte
    // 61 and three bytes of padding.
    EXPECT_EQ(HexOf(WriteScriptFields(script)),
              "02 00 00 00 01 00 00 00 02 00 00 00 "  // ints {1, 2}
              "03 00 00 00 01 00 01 00 "              // bools {true, false, true}
              "01 00 00 00 01 00 00 00 61 00 00 00");  // strings {"a"}
}

TEST_F(ManagedArraySerialization, TypeTreeOfArraysIsAVectorOfOneElement)
{
    MonoObject* script = NewScriptInstance("ArrayFields");
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    // The columns are name, type, byte size and hex flags, with -1 as the size where the length
    // varies. In the flags, 4000 marks an Array node that is padded afterwards, and 8000 marks a
    // node that has such an Array somewhere below it. That is why ints has neither, while strings
    // carries 8000 down to the characters' Array at 4801.
    EXPECT_EQ(DescribeTree(tree),
              "ints vector -1 800\n"
              "  Array Array -1 800 array\n"
              "    size SInt32 4 800\n"
              "    data int 4 800\n"
              "bools vector -1 8900\n"
              "  Array Array -1 4900 array\n"
              "    size SInt32 4 900\n"
              "    data UInt8 1 900\n"
              "strings vector -1 8800\n"
              "  Array Array -1 8800 array\n"
              "    size SInt32 4 800\n"
              "    data string -1 8800\n"
              "      Array Array -1 4801 array\n"
              "        size SInt32 4 801\n"
              "        data char 1 801\n");
}

TEST_F(ManagedArraySerialization, ReadGivesNewArraysOfExactlyTheCountAndListsTheirSize)
{
    MonoObject* source = NewScriptInstance("ArrayFields");
    // The list's item array has spare capacity; only its size is written and read.
    MonoObject* sourceList = ObjectField(source, "strings");
    // Without spare capacity the later check for a length of 1 could not tell the list's size from
    // the length of its item array.
    ASSERT_GT(mono_array_length(ListItems(sourceList)), 1u);
    const Bytes bytes = WriteScriptFields(source);

    MonoObject* target = NewScriptInstance("ArrayFields");
    MonoArray* before = ArrayField(target, "ints");
    // With the list gone, the read has to create the list object as well as its items.
    SetObjectField(target, "strings", nullptr);
    // Equality shows that nothing is left over: 12 bytes of ints, 8 of bools and 12 of strings
    // make 32.
    EXPECT_EQ(ReadScriptFields(target, bytes).consumed, bytes.size());
    MonoArray* ints = ArrayField(target, "ints");
    ASSERT_NE(ints, nullptr);
    // The array is replaced even though its length already matched, unlike arrays of nested
    // classes, which are filled in place when the length agrees. Code that holds on to the old
    // array won't see the values read.
    EXPECT_NE(ints, before);
    ASSERT_EQ(mono_array_length(ints), 2u);
    EXPECT_EQ(mono_array_get(ints, int32_t, 1), 2);
    MonoArray* bools = ArrayField(target, "bools");
    ASSERT_EQ(mono_array_length(bools), 3u);
    // A managed bool takes one byte in an array, so the access type must be one byte wide for
    // index 2 to land on the third element.
    EXPECT_EQ(mono_array_get(bools, uint8_t, 2), 1);
    MonoObject* list = ObjectField(target, "strings");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListSize(list), 1);
    ASSERT_EQ(mono_array_length(ListItems(list)), 1u);
    EXPECT_EQ(RuntimeUtf8(mono_array_get(ListItems(list), MonoString*, 0)), "a");
}

TEST_F(ManagedArraySerialization, NullArraysAndListsAreWrittenEmptyAndReadBackEmptyNotNull)
{
    MonoObject* script = NewScriptInstance("NullArrayFields");
    // A null array and a null list each shrink to a zero count. The null string in texts becomes a
    // zero length, the same bytes as an empty string, so the stream can't carry the difference.
    EXPECT_EQ(HexOf(WriteScriptFields(script)),
              "00 00 00 00 "                                    // ints: null
              "00 00 00 00 "                                    // list: null
              "02 00 00 00 01 00 00 00 78 00 00 00 00 00 00 00");  // texts {"x", null}
    MonoObject* made = ObjectField(script, "list");
    ASSERT_NE(made, nullptr);  // the write gave the null list field a new list
    EXPECT_EQ(ListSize(made), 0);

    MonoObject* target = NewScriptInstance("NullArrayFields");
    // This is the second write of script; its list field now holds the empty list made by the
    // first one, and that again gives a zero count.
    ReadScriptFields(target, WriteScriptFields(script));
    ASSERT_NE(ArrayField(target, "ints"), nullptr);
    EXPECT_EQ(mono_array_length(ArrayField(target, "ints")), 0u);
    MonoObject* list = ObjectField(target, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListSize(list), 0);
    // Even an empty list must have an item array, because managed list code uses it without a null
    // check.
    ASSERT_NE(ListItems(list), nullptr);
    EXPECT_EQ(mono_array_length(ListItems(list)), 0u);
    MonoArray* texts = ArrayField(target, "texts");
    ASSERT_EQ(mono_array_length(texts), 2u);
    EXPECT_EQ(RuntimeUtf8(mono_array_get(texts, MonoString*, 1)), "");
}

TEST_F(ManagedArraySerialization, ValueArraysUseTheEngineEncodingAndRoundTrip)
{
    MonoObject* script = NewScriptInstance("ValueArrayFields");
    Bytes bytes;
    {
        ConsoleOutput console;
        bytes = WriteScriptFields(script);
        // An array of long enums is reported once per write and adds no bytes, so the expected
        // stream below has no entry for it.
        EXPECT_EQ(console.Count("Unsupported enum type: longEnums"), 1);
    }
    // Padding follows the whole array, not each element: five bytes need three more, and two byte
    // enums need two. Enums are stored at their underlying width, so a0 86 01 00 is the int value
    // 100000. Matrices are stored row by row: 1, 2, 0, 0 is the first row and 5 starts the second.
    EXPECT_EQ(HexOf(bytes),
              "05 00 00 00 01 02 03 04 05 00 00 00 "                                            // bytes, padded
              "01 00 00 00 00 00 00 3f "                                                        // floats
              "01 00 00 00 00 00 80 3f 00 00 00 40 "                                            // v2
              "02 00 00 00 00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 00 00 a0 40 00 00 c0 40 "  // v3
              "01 00 00 00 00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 "                    // v4
              "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3f "                    // rotations
              "01 00 00 00 00 00 80 3f 00 00 00 00 00 00 00 00 00 00 80 3f "                    // colors
              "01 00 00 00 09 08 07 06 "                                                        // colors32
              "01 00 00 00 00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 "                    // rects
              "01 00 00 00 05 00 00 00 "                                                        // masks
              "01 00 00 00 00 00 80 3f 00 00 00 40 00 00 00 00 00 00 00 00 00 00 a0 40 00 00 00 00 00 00 00 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 41 "  // matrices
              "02 00 00 00 01 02 00 00 "                                                        // byteEnums, padded
              "02 00 00 00 01 00 00 00 a0 86 01 00");                                           // intEnums (a list)

    MonoObject* target = NewScriptInstance("ValueArrayFields");
    // Clearing the fields makes sure the values compared later came from the stream and not from
    // the constructor, which sets the same ones.
    for (const char* name : {"bytes", "floats", "v2", "v3", "v4", "rotations", "colors", "colors32", "rects", "masks", "matrices", "byteEnums"})
        SetObjectField(target, name, nullptr);
    SetObjectField(target, "intEnums", nullptr);
    {
        ConsoleOutput console;
        EXPECT_EQ(ReadScriptFields(target, bytes).consumed, bytes.size());
    }
    {
        ConsoleOutput console;
        // Writing the target again compares every stored element at once, without a separate check
        // for each value type.
        EXPECT_EQ(HexOf(WriteScriptFields(target)), HexOf(bytes));
    }
    MonoArray* matrices = ArrayField(target, "matrices");
    ASSERT_EQ(mono_array_length(matrices), 1u);
    // The element size of 64 bytes is 16 floats, one whole matrix. In memory the matrix is stored
    // by column, so an entry sits at column * 4 + row: m01 is at index 4 and m10 at index 1,
    // although the stream holds them at positions 1 and 4.
    const float* matrix = reinterpret_cast<const float*>(mono_array_addr_with_size(matrices, 64, 0));
    EXPECT_EQ(matrix[4], 2.0f);  // m01 comes back to column 1, row 0
    EXPECT_EQ(matrix[1], 5.0f);
}

TEST_F(ManagedArraySerialization, ValueArrayElementsHaveTheEngineNodes)
{
    MonoObject* script = NewScriptInstance("ValueArrayFields");
    TypeTree tree;
    {
        ConsoleOutput console;
        BuildScriptTypeTree(script, tree);
    }
    const std::string described = DescribeTree(tree);
    // Each entry is a run of consecutive lines that must occur somewhere in the description. The
    // two colour types share the name ColorRGBA and differ in size and version: 16 bytes with four
    // floats, or 4 bytes marked v2 with one packed integer. Byte enums appear as UInt8 in a padded
    // Array, int enums as plain int.
    const char* const expectedLines[] = {
        "bytes vector -1 8800\n  Array Array -1 4800 array\n    size SInt32 4 800\n    data UInt8 1 800\n",
        "    data Vector3f 12 200800\n      x float 4 200800\n",
        "    data Quaternionf 16 200800\n",
        "    data ColorRGBA 16 200800\n      r float 4 200801\n",
        "    data ColorRGBA 4 800 v2\n      rgba UInt32 4 801\n",
        "    data Rectf 16 800 v2\n",
        "    data BitField 4 800 v2\n      m_Bits UInt32 4 400801\n",
        "    data Matrix4x4f 64 800\n      e00 float 4 800\n      e01 float 4 800\n",
        "byteEnums vector -1 8800\n  Array Array -1 4800 array\n    size SInt32 4 800\n    data UInt8 1 800\n",
        "intEnums vector -1 800\n  Array Array -1 800 array\n    size SInt32 4 800\n    data int 4 800\n",
    };
    for (const char* lines : expectedLines)
        EXPECT_NE(described.find(lines), std::string::npos) << lines << "\nin\n" << described;
    // The unsupported field must be missing from the tree as well as from the data, otherwise the
    // tree would describe bytes that were not written.
    EXPECT_EQ(described.find("longEnums"), std::string::npos);
}

TEST_F(ManagedArraySerialization, NestedClassArraysWalkEveryElementAndMakeTheMissingOnes)
{
    MonoObject* script = NewScriptInstance("NestedArrayFields");
    // Elements are stored inline, field after field, with no marker for null. The first is x = 10,
    // then the length 2, "in" and two bytes of padding. The null second element is created first,
    // so its constructor's x = 3 is what gets stored.
    EXPECT_EQ(HexOf(WriteScriptFields(script)),
              "02 00 00 00 "
              "0a 00 00 00 02 00 00 00 69 6e 00 00 "                // inners[0]
              "03 00 00 00 02 00 00 00 69 6e 00 00 "                // inners[1], made by its constructor
              "01 00 00 00 14 00 00 00 06 00 00 00 73 65 63 6f 6e 64 00 00 "  // innerList
              "09 00 00 00");                                        // the abstract parts are skipped
    // The created element stays in the source array, so writing changes the object being written.
    EXPECT_NE(mono_array_get(ArrayField(script, "inners"), MonoObject*, 1), nullptr);

    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    // Here the field node takes the element class name Inner instead of vector, and both the array
    // and the list give the same shape.
    EXPECT_EQ(DescribeTree(tree),
              "inners Inner -1 8800\n"
              "  Array Array -1 8800 array\n"
              "    size SInt32 4 800\n"
              "    data Generic Mono -1 8800\n"
              "      x int 4 800\n"
              "      name string -1 8800\n"
              "        Array Array -1 4801 array\n"
              "          size SInt32 4 801\n"
              "          data char 1 801\n"
              "innerList Inner -1 8800\n"
              "  Array Array -1 8800 array\n"
              "    size SInt32 4 800\n"
              "    data Generic Mono -1 8800\n"
              "      x int 4 800\n"
              "      name string -1 8800\n"
              "        Array Array -1 4801 array\n"
              "          size SInt32 4 801\n"
              "          data char 1 801\n"
              "after int 4 800\n");
}

TEST_F(ManagedArraySerialization, NestedClassArraysOfTheSameLengthAreFilledInPlace)
{
    MonoObject* source = NewScriptInstance("NestedArrayFields");
    const Bytes bytes = WriteScriptFields(source);

    MonoObject* target = NewScriptInstance("NestedArrayFields");
    MonoArray* inners = ArrayField(target, "inners");
    MonoObject* kept = mono_array_get(inners, MonoObject*, 0);
    // A value that differs from the stream's 10 shows that the kept element was really read into.
    FieldValue<int32_t>(kept, "x") = 77;
    // The list holds more than the stream: it gets a new item array of the stream's count.
    MonoObject* list = ObjectField(target, "innerList");
    MonoArray* listItems = ListItems(list);
    // Only the size field is changed, which is enough to make the list disagree with the stream's
    // count of 1.
    FieldValue<int32_t>(list, "_size") = 3;

    ReadScriptFields(target, bytes);
    // The stream's two elements match the array's length, so the array and its first element keep
    // their identity and any reference to them stays valid. The null second element is still
    // created.
    EXPECT_EQ(ArrayField(target, "inners"), inners);
    EXPECT_EQ(mono_array_get(inners, MonoObject*, 0), kept);
    EXPECT_EQ(FieldValue<int32_t>(kept, "x"), 10);
    MonoObject* made = mono_array_get(inners, MonoObject*, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(StringField(made, "name"), "in");
    // The list object survives a count mismatch; only its item array is replaced, with one of
    // exactly the stream's length.
    EXPECT_EQ(ObjectField(target, "innerList"), list);
    EXPECT_NE(ListItems(list), listItems);
    EXPECT_EQ(ListSize(list), 1);
    EXPECT_EQ(mono_array_length(ListItems(list)), 1u);
    EXPECT_EQ(StringField(mono_array_get(ListItems(list), MonoObject*, 0), "name"), "second");
}

TEST_F(ManagedArraySerialization, CountsBeyondTheDataAreRefusedButElementsWithoutBytesAreNot)
{
    MonoObject* script = NewScriptInstance("EmptyElementFields");
    EXPECT_EQ(HexOf(WriteScriptFields(script)), "00 00 00 00");

    // A count of five is accepted with no data after it, because these elements take no bytes and
    // so nothing is missing.
    ReadOutcome outcome = ReadScriptFields(script, HexBytes("05 00 00 00"));
    EXPECT_FALSE(outcome.outOfBounds);
    ASSERT_NE(ArrayField(script, "empties"), nullptr);
    EXPECT_EQ(mono_array_length(ArrayField(script, "empties")), 5u);

    {
        ConsoleOutput console;
        // The bytes are 0x7fffffff, the largest signed 32-bit count. It is refused even for
        // elements without bytes, and the five elements from the previous read give way to an
        // empty array.
        outcome = ReadScriptFields(script, HexBytes("ff ff ff 7f"));
    }
    EXPECT_TRUE(outcome.outOfBounds);
    EXPECT_EQ(mono_array_length(ArrayField(script, "empties")), 0u);

    // Elements of at least four bytes each: three cannot come from eight bytes.
    MonoObject* counted = NewScriptInstance("CountedFields");
    {
        ConsoleOutput console;
        outcome = ReadScriptFields(counted, HexBytes("00 00 00 00 03 00 00 00 01 00 00 00 00 00 00 00"));
    }
    EXPECT_TRUE(outcome.outOfBounds);
    // Two elements could have fitted in the eight bytes, but a refused count gives an empty list,
    // not a partial one.
    EXPECT_EQ(ListSize(ObjectField(counted, "inners")), 0);
}

TEST_F(ManagedArraySerialization, RectOffsetArraysWriteZerosForNullAndReadNewObjects)
{
    MonoObject* script = NewScriptInstance("RecordFields");
    MonoArray* offsets = ArrayField(script, "offsets");
    RectOffset* first = static_cast<RectOffset*>(ManagedRecordPointer(mono_array_get(offsets, MonoObject*, 0)));
    ASSERT_NE(first, nullptr);
    *first = RectOffset{1, 2, 3, 4};
    const Bytes bytes = WriteScriptFields(script);
    // offset (16 bytes) and style (312 bytes) come first.
    const std::string offsetsHex = HexOf(Bytes(bytes.begin() + 16 + 312, bytes.begin() + 16 + 312 + 36));
    // The 36 bytes are the count of 2 and two records of 16 bytes, each in the order left, right,
    // top, bottom. The null second element is stored as four zeros.
    EXPECT_EQ(offsetsHex, "02 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "
                          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

    MonoObject* target = NewScriptInstance("RecordFields");
    EXPECT_EQ(ReadScriptFields(target, bytes).consumed, bytes.size());
    MonoArray* read = ArrayField(target, "offsets");
    ASSERT_EQ(mono_array_length(read), 2u);
    // Both elements must come back as objects with a native record behind them, including the one
    // that was null in the source.
    for (int i = 0; i < 2; ++i)
    {
        MonoObject* element = mono_array_get(read, MonoObject*, i);
        ASSERT_NE(element, nullptr);
        const RectOffset* record = static_cast<const RectOffset*>(ManagedRecordPointer(element));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->left, i == 0 ? 1 : 0);
        EXPECT_EQ(record->bottom, i == 0 ? 4 : 0);
    }
}

TEST_F(ManagedArraySerialization, RemapOfNestedArraysWalksTheElements)
{
    Object* lamp = NewTestObject(kClassTestLamp);
    MonoObject* script = NewScriptInstance("NestedRefArrayFields");
    MonoArray* holders = ArrayField(script, "holders");
    MonoObject* holder = mono_array_get(holders, MonoObject*, 0);
    SetObjectField(holder, "lamp", ObjectToManagedWrapper(lamp));

    RecordingIDFunctor functor;
    // Nothing is to be written back, yet the walk still creates the missing second holder, as the
    // last checks show. The functor has no mappings and returns each ID unchanged.
    RemapScriptFields(script, functor, false);
    // holders[0].lamp, then holders[1] (made, its lamp null).
    const std::vector<std::pair<int32_t, uint32_t>> expected = {{lamp->GetInstanceID(), 0x800}, {0, 0x800}};
    EXPECT_EQ(functor.calls, expected);
    EXPECT_NE(mono_array_get(holders, MonoObject*, 1), nullptr);
    DestroyObjectNow(lamp);
}
}
