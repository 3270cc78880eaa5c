/*
 * Turns script objects into bytes, type trees and remapped references and compares the results
 * with values spelled out here. Many tests make an object whose constructor fills in known values,
 * check its written bytes as hex text, and read them into a second object with some fields changed
 * beforehand, so that the read has something to restore. The tree tests compare the printed node
 * list, and ConsumeByTree joins the two sides by walking written bytes with the tree as its sole
 * guide. Reference tests share native objects made by their fixture, whose clean-up relies on a
 * test nulling the pointer of an object it destroyed itself.
 */
#include "ManagedFieldSerializationTestSupport.h"

#include <cstring>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Scripting/ManagedFieldTransfer.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Common/CountInText.h"

namespace
{
// Adds nothing to its base. ScriptReferences derives from it and CurveRecords is another name for
// it.
class ManagedFieldSerialization : public ScriptingTest
{
};

// The four kinds over one instance, each with the console captured; answers what each printed.
std::vector<std::string> RunAllKinds(MonoObject* instance)
{
    // Filled in the order write, read, tree, remap, so an index into the result names the kind
    // that printed the text.
    std::vector<std::string> printed;
    // Declared outside the blocks because the read pass consumes what the write pass produced.
    Bytes bytes;
    {
        // Each pass has a console of its own that ends with its block, so a message is counted for
        // the kind that printed it and not again for the next.
        ConsoleOutput console;
        bytes = WriteScriptFields(instance);
        printed.push_back(console.Text());
    }
    {
        ConsoleOutput console;
        ReadScriptFields(instance, bytes);
        printed.push_back(console.Text());
    }
    {
        ConsoleOutput console;
        TypeTree tree;
        BuildScriptTypeTree(instance, tree);
        printed.push_back(console.Text());
    }
    {
        ConsoleOutput console;
        RecordingIDFunctor functor;
        // The functor's mapping is empty, so each ID is answered with itself, and writing back
        // leaves the references naming the same objects.
        RemapScriptFields(instance, functor, true);
        printed.push_back(console.Text());
    }
    return printed;
}

TEST_F(ManagedFieldSerialization, WritesTheFieldsOfAScriptClassInDeclarationOrderWithNothingAround)
{
    MonoObject* script = NewScriptInstance("WorkedExample");
    // The number 5, the flag 1 padded to four bytes, the length 3 with "abc" and one padding byte,
    // position (1, 2, 3) and ratio 0.5 make 32 bytes, with no header or names between them.
    EXPECT_EQ(HexOf(WriteScriptFields(script)),
              "05 00 00 00 01 00 00 00 03 00 00 00 61 62 63 00 00 00 80 3f 00 00 00 40 00 00 40 40 00 00 00 3f");
}

TEST_F(ManagedFieldSerialization, ReadsTheWrittenFieldsBackInPlace)
{
    MonoObject* source = NewScriptInstance("WorkedExample");
    const Bytes bytes = WriteScriptFields(source);

    MonoObject* target = NewScriptInstance("WorkedExample");
    // The constructor gives the target the same values as the source. Without changing fields
    // first, a read that did nothing would pass the checks below.
    FieldValue<int32_t>(target, "number") = 0;
    FieldValue<uint8_t>(target, "flag") = 0;
    SetObjectField(target, "text", nullptr);
    FieldValue<float>(target, "position") = 0.0f;
    FieldValue<float>(target, "ratio") = 0.0f;
    FieldValue<int32_t>(target, "hidden") = 1;

    const ReadOutcome outcome = ReadScriptFields(target, bytes);
    EXPECT_FALSE(outcome.outOfBounds);
    // The padding after the flag and the text counts as consumed too, so a reader that skipped the
    // wrong amount would show up here even if the values looked right.
    EXPECT_EQ(outcome.consumed, bytes.size());
    EXPECT_EQ(FieldValue<int32_t>(target, "number"), 5);
    EXPECT_EQ(FieldValue<uint8_t>(target, "flag"), 1);
    EXPECT_EQ(StringField(target, "text"), "abc");
    // The vector lies inline in the object as three consecutive floats, so the address of the
    // field is also the address of x.
    const float* position = &FieldValue<float>(target, "position");
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 2.0f);
    EXPECT_EQ(position[2], 3.0f);
    EXPECT_EQ(FieldValue<float>(target, "ratio"), 0.5f);
    EXPECT_EQ(FieldValue<int32_t>(target, "hidden"), 1);  // not serialized, so not touched
}

TEST_F(ManagedFieldSerialization, TypeTreeDescribesEveryFieldWithScriptFlagsAndPointsAtItsStorage)
{
    MonoObject* script = NewScriptInstance("WorkedExample");
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    // A size of -1 stands for a length that depends on the content, as for the string and its
    // array. The bit 4000 in the flags of "flag" and of the string's Array is the alignment that
    // pads the bytes after them to four.
    EXPECT_EQ(DescribeTree(tree),
              "number int 4 800\n"
              "flag UInt8 1 4900\n"
              "text string -1 8800\n"
              "  Array Array -1 4801 array\n"
              "    size SInt32 4 801\n"
              "    data char 1 801\n"
              "position Vector3f 12 200800\n"
              "  x float 4 200800\n"
              "  y float 4 200800\n"
              "  z float 4 200800\n"
              "ratio float 4 800\n");
    // The animation binding reaches script values through the nodes' data addresses.
    const TypeTree* ratio = TypeTree::FindByPath(tree, "ratio");
    // An ASSERT rather than an EXPECT, since the next checks dereference the node.
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->m_DataAddress, FieldStorage(script, "ratio"));
    EXPECT_EQ(ratio->m_ByteOffset, -1);
    const TypeTree* y = TypeTree::FindByPath(tree, "position.y");
    ASSERT_NE(y, nullptr);
    // y is the second float of the vector, so its node must point one float past the start of the
    // field, into the live object and not into a copy.
    EXPECT_EQ(y->m_DataAddress, &FieldValue<float>(script, "position") + 1);
}

// Fields renamed behind properties keep their keys: the plain fields' bytes and tree, read back
// into the backing fields, and the key's path leads an animation binding to the backing field.
TEST_F(ManagedFieldSerialization, RenamedFieldsSerializeUnderTheKeysTheyAreGiven)
{
    MonoObject* plain = NewScriptInstance("PlainKeys");
    MonoObject* renamed = NewScriptInstance("RenamedKeys");
    // The two classes are compared with each other instead of with fixed text: whatever the plain
    // names give, the renamed fields must give as well.
    EXPECT_EQ(HexOf(WriteScriptFields(renamed)), HexOf(WriteScriptFields(plain)));
    TypeTree plainTree;
    TypeTree renamedTree;
    BuildScriptTypeTree(plain, plainTree);
    BuildScriptTypeTree(renamed, renamedTree);
    EXPECT_EQ(DescribeTree(renamedTree), DescribeTree(plainTree));
    const TypeTree* alpha = TypeTree::FindByPath(renamedTree, "color.a");
    ASSERT_NE(alpha, nullptr);
    // The path uses the key "color", while the storage belongs to the field m_Color. Alpha is the
    // fourth float of the colour, hence the offset 3.
    EXPECT_EQ(alpha->m_DataAddress, &FieldValue<float>(renamed, "m_Color") + 3);

    FieldValue<float>(plain, "color") = 1.0f;
    FieldValue<int32_t>(plain, "depth") = 9;
    // With the field null, the "wolf" expected below can come only from the plain object's bytes.
    SetObjectField(renamed, "m_SpriteName", nullptr);
    const Bytes bytes = WriteScriptFields(plain);
    // Bytes written from one class are read into another. This works because the format holds no
    // names, just values in field order, and both classes give the same order.
    const ReadOutcome outcome = ReadScriptFields(renamed, bytes);
    EXPECT_EQ(outcome.consumed, bytes.size());
    EXPECT_EQ(FieldValue<float>(renamed, "m_Color"), 1.0f);
    EXPECT_EQ(FieldValue<int32_t>(renamed, "m_Depth"), 9);
    EXPECT_EQ(StringField(renamed, "m_SpriteName"), "wolf");
    // Nothing in this test sets m_Hidden, so it must still hold its value from construction after
    // the read.
    EXPECT_EQ(FieldValue<int32_t>(renamed, "m_Hidden"), 7);
}

// Walks bytes the way a reader guided by the type tree would: leaves by their size, arrays by
// their count, alignment where a node carries it. False when the bytes run out.
bool ConsumeByTree(const TypeTree& node, const Bytes& bytes, size_t& position)
{
    // An array node has two children, the count and one element. The count is read here directly,
    // so the walk visits just the second child, once for each element.
    if (node.m_IsArray)
    {
        // The bounds check has to come before the copy, which would otherwise read past the end of
        // the buffer.
        if (position + 4 > bytes.size() || node.m_Children.size() != 2)
            return false;
        int32_t count = 0;
        std::memcpy(&count, bytes.data() + position, 4);
        position += 4;
        // For the text of WorkedExample the count 3 is read at position 8, three one-byte elements
        // move the position from 12 to 15, and the alignment on the Array node rounds it to 16. A
        // count of zero or less visits no element.
        for (int32_t i = 0; i < count; ++i)
        {
            if (!ConsumeByTree(node.m_Children.back(), bytes, position))
                return false;
        }
    }
    else if (!node.m_Children.empty())
    {
        // A compound node's own size is ignored and the sum of its children counts, so this walk
        // does not check the size printed for such a node.
        for (const TypeTree& child : node.m_Children)
        {
            if (!ConsumeByTree(child, bytes, position))
                return false;
        }
    }
    else
        position += size_t(node.m_ByteSize);
    // Padding follows the node's whole content and is measured from the start of the buffer: 5
    // becomes 8, while 8 stays 8.
    if (node.m_MetaFlags & kAlignBytesFlag)
        position = (position + 3) & ~size_t(3);
    // A leaf or padding may first move the position past the end. The comparison here turns that
    // into a failure, which the callers pass up at once.
    return position <= bytes.size();
}

TEST_F(ManagedFieldSerialization, TypeTreeDescribesExactlyTheBytesWritten)
{
    // The list mixes plain values, padded bytes, nested classes, arrays, records and strings, so
    // that each way of forming a node meets the bytes it describes. A new script class with a new
    // field shape belongs here too.
    for (const char* name : {"WorkedExample", "AccessDerived", "AlignedFields", "ValueFields", "ReferenceFields", "NestedFields",
                             "DepthFields", "ArrayFields", "NullArrayFields", "ValueArrayFields", "NestedArrayFields", "RecordFields",
                             "TextFields", "Mixed", "PrototypeFields"})
    {
        ConsoleOutput console;
        MonoObject* script = NewScriptInstance(name);
        const Bytes bytes = WriteScriptFields(script);
        TypeTree tree;
        BuildScriptTypeTree(script, tree);
        size_t position = 0;
        // The two checks cover both directions: the walk fails when the tree describes more than
        // was written, and the position check finds bytes that the tree leaves unexplained.
        EXPECT_TRUE(ConsumeByTree(tree, bytes, position)) << name;
        EXPECT_EQ(position, bytes.size()) << name << "\n" << DescribeTree(tree);
    }
}

TEST_F(ManagedFieldSerialization, UnsupportedAndExcludedFieldsAreNeitherDescribedWrittenNorRead)
{
    MonoObject* script = NewScriptInstance("UnsupportedFields");
    ConsoleOutput console;  // the enumeration over long is reported (below)
    const Bytes bytes = WriteScriptFields(script);
    // Just the ints at both ends of the class are written. The recognisable patterns would reveal
    // any byte contributed by a field between them.
    EXPECT_EQ(HexOf(bytes), "11 11 11 11 22 22 22 22");

    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    EXPECT_EQ(DescribeTree(tree), "first int 4 800\nlast int 4 800\n");

    FieldValue<int32_t>(script, "first") = 0;
    // The value 77 is a marker in a field that has no place in the bytes. It must survive a read
    // that restores "first" beside it.
    FieldValue<int64_t>(script, "longValue") = 77;
    const ReadOutcome outcome = ReadScriptFields(script, bytes);
    EXPECT_EQ(outcome.consumed, 8u);
    EXPECT_EQ(FieldValue<int32_t>(script, "first"), 0x11111111);
    EXPECT_EQ(FieldValue<int64_t>(script, "longValue"), 77);
}

TEST_F(ManagedFieldSerialization, EnumerationOverLongIsReportedOnceInEveryKindAndSkipped)
{
    MonoObject* script = NewScriptInstance("UnsupportedFields");
    const std::vector<std::string> printed = RunAllKinds(script);
    ASSERT_EQ(printed.size(), 4u);
    // The count proves that the message does not repeat within one kind, and the second search
    // that it names the field concerned.
    for (const std::string& text : printed)
    {
        EXPECT_EQ(CountInText(text, "Unsupported enum type: "), 1u) << text;
        EXPECT_NE(text.find("Unsupported enum type: longEnum"), std::string::npos) << text;
    }
}

TEST_F(ManagedFieldSerialization, PrivateFieldsNeedTheAttributeOrTheirOwnClassesPermission)
{
    // AccessDerived carries SerializePrivateVariables; its base does not, so only the base's
    // marked private and protected fields go with its public one. The answers are kept per class
    // and field: written in turn, each class keeps its own.
    struct Case
    {
        const char* script;
        const char* bytes;
    };
    // The base's fields come before those of the derived class: 2, 4 and 6 are shared by both
    // rows, and 7, 8 and 9 are added by AccessDerived.
    const Case cases[] = {{"AccessDerived", "02 00 00 00 04 00 00 00 06 00 00 00 07 00 00 00 08 00 00 00 09 00 00 00"},
                          {"AccessBase", "02 00 00 00 04 00 00 00 06 00 00 00"}};
    // By the second round both classes have been written already, so an answer kept for one and
    // wrongly used for the other would change the bytes.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.script);
            EXPECT_EQ(HexOf(WriteScriptFields(NewScriptInstance(c.script))), c.bytes);
        }
}

TEST_F(ManagedFieldSerialization, ClassesWalkedInTurnEachKeepTheirOwnFieldsAndReferenceKinds)
{
    // More classes and nested classes than a thread keeps answers for at once, with references,
    // delegates, records and nested classes among their fields: every round describes and writes
    // each class as the first did, whichever answers a round finds kept and whichever it asks again.
    const char* const scripts[] = {"WorkedExample", "AccessBase",  "AccessDerived", "AlignedFields", "ValueFields",
                                   "ReferenceFields", "NestedFields", "DepthFields", "ArrayFields", "RecordFields",
                                   "TextFields", "Mixed", "CountedFields", "NestedRefArrayFields", "PrototypeFields",
                                   "UnsupportedFields"};
    // Holds the tree text and the hex bytes of each class from round 0, the measure for the later
    // rounds.
    std::map<std::string, std::pair<std::string, std::string>> first;
    for (int round = 0; round < 3; ++round)
        for (const char* script : scripts)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << script);
            ConsoleOutput console;  // the unsupported enumeration is reported
            // A fresh object each time, because building a tree can fill null fields and such
            // changes must not carry over from one round to the next.
            MonoObject* instance = NewScriptInstance(script);
            TypeTree tree;
            BuildScriptTypeTree(instance, tree);
            // The tree is built before the fields are written, in this order in each round, so
            // that objects made while describing are in place for each write alike.
            const std::pair<std::string, std::string> seen{DescribeTree(tree), HexOf(WriteScriptFields(instance))};
            if (round == 0)
                first[script] = seen;
            else
                EXPECT_EQ(seen, first[script]);
        }
    // Equal rounds prove only that the answers are stable, not that they are right. These two
    // checks compare the first round with known content: one class with references and one whose
    // unsupported fields must be absent.
    EXPECT_NE(first["ReferenceFields"].first.find("PPtr<"), std::string::npos) << first["ReferenceFields"].first;
    EXPECT_EQ(first["UnsupportedFields"].first, "first int 4 800\nlast int 4 800\n");
}

TEST_F(ManagedFieldSerialization, BytesAndBoolsArePaddedToFourAndDoublesAreNot)
{
    MonoObject* script = NewScriptInstance("AlignedFields");
    // The flag takes four bytes with its padding, so the double 1.5 starts at offset 4 and is not
    // moved to a multiple of 8. Then come the padded 7 and the int 9, 20 bytes in all.
    EXPECT_EQ(HexOf(WriteScriptFields(script)), "01 00 00 00 00 00 00 00 00 00 f8 3f 07 00 00 00 09 00 00 00");
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    // The alignment bit 4000 is on both one-byte nodes and missing on the double and the int. The
    // nodes keep their unpadded size of 1, as padding is told by the flag alone.
    EXPECT_EQ(DescribeTree(tree), "flag UInt8 1 4900\nvalue double 8 800\nsmall UInt8 1 4800\nafter int 4 800\n");
}

TEST_F(ManagedFieldSerialization, EngineValueTypesAndEnumerationsUseTheEngineEncoding)
{
    MonoObject* script = NewScriptInstance("ValueFields");
    const Bytes bytes = WriteScriptFields(script);
    // Numbers are little-endian: a0 86 01 00 is 0x000186a0, or 100000. The one-byte enumeration is
    // stored in its own size and then padded, while the int enumeration takes four bytes as it is.
    const std::string expected =
        "00 00 80 3f 00 00 00 40 "                                                         // v2
        "00 00 40 40 00 00 80 40 00 00 a0 40 "                                             // v3
        "00 00 c0 40 00 00 e0 40 00 00 00 41 00 00 10 41 "                                 // v4
        "00 00 00 3f 00 00 00 3f 00 00 00 3f 00 00 00 3f "                                 // rotation
        "00 00 20 41 00 00 a0 41 00 00 f0 41 00 00 20 42 "                                 // area
        "00 00 80 3f 00 00 00 40 00 00 00 00 00 00 00 00 00 00 a0 40 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 41 "  // matrix, row by row
        "00 00 80 3f 00 00 80 3f 00 00 80 3f 00 00 00 40 00 00 40 40 00 00 80 40 "         // box: centre, extents
        "00 00 80 3e 00 00 00 3f 00 00 40 3f 00 00 80 3f "                                 // tint
        "01 02 03 04 "                                                                     // tint32
        "f0 00 00 00 "                                                                     // layers
        "02 00 00 00 "                                                                     // byteEnum, padded
        "a0 86 01 00";                                                                     // intEnum
    EXPECT_EQ(HexOf(bytes), expected);

    MonoObject* target = NewScriptInstance("ValueFields");
    // The sizes are those of two, sixteen and six floats. Clearing a sample of the fields gives
    // the read something to restore; the others start with the values the constructor gave them.
    std::memset(FieldStorage(target, "v2"), 0, 8);
    std::memset(FieldStorage(target, "matrix"), 0, 64);
    std::memset(FieldStorage(target, "box"), 0, 24);
    FieldValue<uint32_t>(target, "tint32") = 0;
    FieldValue<uint8_t>(target, "byteEnum") = 0;
    FieldValue<int32_t>(target, "intEnum") = 0;
    const ReadOutcome outcome = ReadScriptFields(target, bytes);
    EXPECT_EQ(outcome.consumed, bytes.size());
    // Writing the target again compares the serialized fields in one step, so a new field in
    // ValueFields needs its bytes in the expected text but no check of its own here.
    EXPECT_EQ(HexOf(WriteScriptFields(target)), expected);
    // The bytes hold the matrix by rows while memory holds it by columns: 2 is second in the bytes
    // but at index 4 in memory, and 5 is fifth in the bytes but at index 1. These checks pin the
    // memory side.
    EXPECT_EQ(FieldValue<float>(target, "matrix"), 1.0f);
    EXPECT_EQ((&FieldValue<float>(target, "matrix"))[4], 2.0f);  // m01: column 1, row 0
    EXPECT_EQ((&FieldValue<float>(target, "matrix"))[1], 5.0f);  // m10
}

TEST_F(ManagedFieldSerialization, EngineValueTypesHaveTheEngineNodes)
{
    MonoObject* script = NewScriptInstance("ValueFields");
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    const std::string described = DescribeTree(tree);
    // Fragments of the description, not the whole of it. A fragment that runs over a field's end,
    // such as e33 followed by box, also fixes the order of the two fields.
    const char* const expectedLines[] = {
        "v2 Vector2f 8 200800\n  x float 4 200800\n  y float 4 200800\n",
        "v4 Vector4f 16 200800\n  x float 4 200800\n  y float 4 200800\n  z float 4 200800\n  w float 4 200800\n",
        "rotation Quaternionf 16 200800\n  x float 4 200800\n",
        "area Rectf 16 800 v2\n  x float 4 800\n  y float 4 800\n  width float 4 800\n  height float 4 800\n",
        "matrix Matrix4x4f 64 800\n  e00 float 4 800\n  e01 float 4 800\n  e02 float 4 800\n  e03 float 4 800\n  e10 float 4 800\n",
        "  e33 float 4 800\nbox AABB 24 800\n  m_Center Vector3f 12 200800\n    x float 4 200800\n",
        "  m_Extent Vector3f 12 200800\n",
        "tint ColorRGBA 16 200800\n  r float 4 200801\n  g float 4 200801\n  b float 4 200801\n  a float 4 200801\n",
        "tint32 ColorRGBA 4 800 v2\n  rgba UInt32 4 801\n",
        "layers BitField 4 800 v2\n  m_Bits UInt32 4 400801\n",
        "byteEnum UInt8 1 4800\nintEnum int 4 800\n",
    };
    // The failure message carries the fragment and the full description, since a failed search
    // alone would not show which line differs.
    for (const char* lines : expectedLines)
        EXPECT_NE(described.find(lines), std::string::npos) << lines << "\nin\n" << described;
}

TEST_F(ManagedFieldSerialization, StringsAreUtf8AndNullReadsBackEmpty)
{
    MonoObject* script = NewScriptInstance("TextFields");
    const Bytes bytes = WriteScriptFields(script);
    // The length counts UTF-8 bytes, not characters: 1 for h, 2 for the accented letter, 3 for
    // "llo", 1 for the space and 3 for each of the two last characters give 13. In the array each
    // string is padded by itself, and the second is empty, so just a zero length.
    EXPECT_EQ(HexOf(bytes),
              "0d 00 00 00 68 c3 a9 6c 6c 6f 20 e6 97 a5 e6 9c ac 00 00 00 "  // text, 13 bytes and padding
              "00 00 00 00 "                                                  // nothing (null)
              "02 00 00 00 02 00 00 00 c3 bc 00 00 00 00 00 00");            // texts

    MonoObject* target = NewScriptInstance("TextFields");
    SetObjectField(target, "text", nullptr);
    const ReadOutcome outcome = ReadScriptFields(target, bytes);
    EXPECT_EQ(outcome.consumed, bytes.size());
    EXPECT_EQ(Utf16Of(reinterpret_cast<MonoString*>(ObjectField(target, "text"))), u"h\u00e9llo \u65e5\u672c");
    MonoObject* nothing = ObjectField(target, "nothing");
    ASSERT_NE(nothing, nullptr);
    // A null string and an empty one have the same bytes, a zero length, so the read cannot
    // restore the null and leaves an empty string object.
    EXPECT_EQ(ManagedStringLength(reinterpret_cast<MonoString*>(nothing)), 0);
}

// Keeps two lamps and a heater alive during each test. Two objects of one class let a test tell
// one reference from another, and the heater supplies one of a different class.
class ScriptReferences : public ManagedFieldSerialization
{
protected:
    void SetUp() override
    {
        ManagedFieldSerialization::SetUp();
        first = NewTestObject(kClassTestLamp);
        second = NewTestObject(kClassTestLamp);
        heater = NewTestObject(kClassTestHeater);
    }
    void TearDown() override
    {
        for (Object* object : {first, second, heater})
        {
            // A test that destroys an object itself must set the pointer to null, or the object
            // would be destroyed a second time here.
            if (object != nullptr)
                DestroyObjectNow(object);
        }
    }

    // lamp and anything set, other null, lamps {first, null}, lampList null.
    MonoObject* NewReferringScript()
    {
        MonoObject* script = NewScriptInstance("ReferenceFields");
        SetObjectField(script, "lamp", ObjectToManagedWrapper(first));
        SetObjectField(script, "anything", ObjectToManagedWrapper(second));
        // Just the first of the two elements is set below. The second keeps the null of a new
        // array, so a null inside an array is covered as well.
        MonoArray* lamps = NewManagedArray(mono_class_from_name(runtime->testImage, "VezerEngine", "TestLamp"), 2);
        mono_array_setref(lamps, 0, ObjectToManagedWrapper(first));
        SetObjectField(script, "lamps", reinterpret_cast<MonoObject*>(lamps));
        return script;
    }

    Object* first = nullptr;
    Object* second = nullptr;
    Object* heater = nullptr;
};

TEST_F(ScriptReferences, ReferencesAreWrittenAsPointersAndReadBackAsTheSameWrappers)
{
    MonoObject* script = NewReferringScript();
    const Bytes bytes = WriteScriptFields(script);
    Bytes expected;
    // Appends the value in the machine's own byte order, four bytes at a time, which matches the
    // written form on a little-endian machine.
    auto add = [&expected](int32_t value) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
        expected.insert(expected.end(), raw, raw + 4);
    };
    // A reference is two ints: in memory mode the first holds the instance ID and the second is 0.
    // A null reference is two zeros, not left out.
    add(first->GetInstanceID()), add(0);   // lamp
    add(second->GetInstanceID()), add(0);  // anything
    add(0), add(0);                        // other: null
    // The count 2 comes first, then two ints for each element, so the array takes 20 bytes.
    add(2), add(first->GetInstanceID()), add(0), add(0), add(0);  // lamps
    add(0);                                // lampList: null, written empty
    EXPECT_EQ(HexOf(bytes), HexOf(expected));

    MonoObject* target = NewScriptInstance("ReferenceFields");
    // Pointing the field at its own object gives the read a non-null value to replace, so the null
    // found later must come from the bytes.
    SetObjectField(target, "other", target);
    const ReadOutcome outcome = ReadScriptFields(target, bytes);
    EXPECT_EQ(outcome.consumed, bytes.size());
    // Compares addresses, not content: the read must find the wrapper the native object already
    // has and not make a second one.
    EXPECT_EQ(ObjectField(target, "lamp"), ObjectToManagedWrapper(first));
    EXPECT_EQ(ObjectField(target, "anything"), ObjectToManagedWrapper(second));
    EXPECT_EQ(ObjectField(target, "other"), nullptr);
    MonoArray* lamps = reinterpret_cast<MonoArray*>(ObjectField(target, "lamps"));
    ASSERT_NE(lamps, nullptr);
    ASSERT_EQ(mono_array_length(lamps), 2u);
    EXPECT_EQ(mono_array_get(lamps, MonoObject*, 0), ObjectToManagedWrapper(first));
    EXPECT_EQ(mono_array_get(lamps, MonoObject*, 1), nullptr);
    MonoObject* list = ObjectField(target, "lampList");
    ASSERT_NE(list, nullptr);
    // A null list is written as a count of 0, so it reads back as an empty list and not as null.
    EXPECT_EQ(ListSize(list), 0);
}

TEST_F(ScriptReferences, MissingObjectsAndObjectsOfAnotherClassReadAsNull)
{
    MonoObject* script = NewReferringScript();
    SetObjectField(script, "anything", ObjectToManagedWrapper(heater));
    // The heater's wrapper is a Behaviour: it fits "anything" but not a TestLamp field.
    Bytes bytes = WriteScriptFields(script);
    const int32_t heaterID = heater->GetInstanceID();
    // Works because lamp is the first field and the instance ID the first int of its reference, so
    // the ID lies at the very start of the bytes.
    std::memcpy(bytes.data(), &heaterID, 4);  // lamp now names the heater
    // Must follow the write: the bytes then keep an ID whose object no longer exists when they are
    // read.
    DestroyObjectNow(first);
    first = nullptr;  // lamps[0] now names a destroyed object

    MonoObject* target = NewScriptInstance("ReferenceFields");
    ReadScriptFields(target, bytes);
    EXPECT_EQ(ObjectField(target, "lamp"), nullptr);
    // The same heater ID that is refused for lamp is accepted here, so the null above comes from
    // the field's class and not from a failed lookup.
    EXPECT_EQ(ObjectField(target, "anything"), ObjectToManagedWrapper(heater));
    MonoArray* lamps = reinterpret_cast<MonoArray*>(ObjectField(target, "lamps"));
    ASSERT_NE(lamps, nullptr);
    EXPECT_EQ(mono_array_get(lamps, MonoObject*, 0), nullptr);
}

TEST_F(ScriptReferences, TypeTreeNamesReferencesDeclaredInScriptsWithADollar)
{
    MonoObject* script = NewReferringScript();
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    // The name between the brackets is the class the field is declared with, not that of the
    // object it holds: anything refers to a lamp and is still described as Object. Each reference
    // takes 8 bytes, two ints.
    EXPECT_EQ(DescribeTree(tree),
              "lamp PPtr<$TestLamp> 8 800\n"
              "  m_FileID SInt32 4 801\n"
              "  m_PathID SInt32 4 801\n"
              "anything PPtr<$Object> 8 800\n"
              "  m_FileID SInt32 4 801\n"
              "  m_PathID SInt32 4 801\n"
              "other PPtr<$ReferenceFields> 8 800\n"
              "  m_FileID SInt32 4 801\n"
              "  m_PathID SInt32 4 801\n"
              "lamps vector -1 800\n"
              "  Array Array -1 800 array\n"
              "    size SInt32 4 800\n"
              "    data PPtr<$TestLamp> 8 800\n"
              "      m_FileID SInt32 4 801\n"
              "      m_PathID SInt32 4 801\n"
              "lampList vector -1 800\n"
              "  Array Array -1 800 array\n"
              "    size SInt32 4 800\n"
              "    data PPtr<$TestLamp> 8 800\n"
              "      m_FileID SInt32 4 801\n"
              "      m_PathID SInt32 4 801\n");
    // Building the tree made the missing list.
    EXPECT_NE(ObjectField(script, "lampList"), nullptr);
}

TEST_F(ScriptReferences, RemapAsksForEveryReferenceUnderScriptFlagsAndWritesBackOnlyWhenAsked)
{
    MonoObject* script = NewReferringScript();
    RecordingIDFunctor functor;
    // Only the first lamp gets a new ID. The second and the null reference have no entry and are
    // answered with themselves.
    functor.mapping[first->GetInstanceID()] = second->GetInstanceID();
    RemapScriptFields(script, functor, false);
    // The order follows the fields: lamp, anything, other, then both elements of lamps. Null
    // references are asked about too, as ID 0, while the missing lampList adds no call.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {first->GetInstanceID(), 0x800}, {second->GetInstanceID(), 0x800}, {0, 0x800}, {first->GetInstanceID(), 0x800}, {0, 0x800}};
    EXPECT_EQ(functor.calls, expected);
    // The functor answered with the second lamp's ID, yet without write-back the field must stay
    // as it was.
    EXPECT_EQ(ObjectField(script, "lamp"), ObjectToManagedWrapper(first));

    // Cleared so that the second pass is compared alone. It must ask the same questions, because
    // the first pass changed nothing in the script.
    functor.calls.clear();
    RemapScriptFields(script, functor, true);
    EXPECT_EQ(functor.calls, expected);
    EXPECT_EQ(ObjectField(script, "lamp"), ObjectToManagedWrapper(second));
    MonoArray* lamps = reinterpret_cast<MonoArray*>(ObjectField(script, "lamps"));
    EXPECT_EQ(mono_array_get(lamps, MonoObject*, 0), ObjectToManagedWrapper(second));
    EXPECT_EQ(mono_array_get(lamps, MonoObject*, 1), nullptr);
}

TEST_F(ManagedFieldSerialization, NullNestedClassFieldsGetConstructedObjectsAndRefusedClassesAreSkipped)
{
    MonoObject* script = NewScriptInstance("NestedFields");
    // Checks the starting point: without a null here, the object found after building the tree
    // would prove nothing.
    ASSERT_EQ(ObjectField(script, "inner"), nullptr);
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    MonoObject* inner = ObjectField(script, "inner");
    ASSERT_NE(inner, nullptr);  // made even while only describing
    EXPECT_EQ(FieldValue<int32_t>(inner, "x"), 3);
    EXPECT_EQ(ObjectField(script, "refused"), nullptr);
    // inner has the size -1 because it contains a string, while part holds one int and so has the
    // fixed size 4. The refused field has no node.
    EXPECT_EQ(DescribeTree(tree),
              "inner Inner -1 8800\n"
              "  x int 4 800\n"
              "  name string -1 8800\n"
              "    Array Array -1 4801 array\n"
              "      size SInt32 4 801\n"
              "      data char 1 801\n"
              "part AbstractPart 4 800\n"
              "  a int 4 800\n"
              "after int 4 800\n");

    FieldValue<int32_t>(inner, "x") = 12;
    // The 12 set after the tree was built appears in the bytes, so the write uses the object made
    // then instead of constructing another. It is followed by "in" with two padding bytes, 1 for
    // part and 9 for after.
    EXPECT_EQ(HexOf(WriteScriptFields(script)), "0c 00 00 00 02 00 00 00 69 6e 00 00 01 00 00 00 09 00 00 00");
}

TEST_F(ManagedFieldSerialization, NestingEndsAtTheDepthBoundAndSelfReferencesAreSkipped)
{
    MonoObject* script = NewScriptInstance("DepthFields");
    const Bytes bytes = WriteScriptFields(script);
    // Levels 1 to 7 each: value, empty leaves, middle; level 8: value and middle (its array is
    // beyond the bound, its nested field ends it); then the tails of levels 7 to 1; then the
    // self node (value, tail) and after.
    std::string expected;
    // Each of these levels adds 12 bytes on the way down. Its tail is written only after the
    // deeper levels return, hence the separate loop for the tails below.
    for (int level = 1; level <= 7; ++level)
        expected += "01 00 00 00 00 00 00 00 02 00 00 00 ";
    expected += "01 00 00 00 02 00 00 00 ";
    for (int level = 1; level <= 7; ++level)
        expected += "03 00 00 00 ";
    expected += "04 00 00 00 05 00 00 00 09 00 00 00";
    EXPECT_EQ(HexOf(bytes), expected);

    // The read walks the same bound: everything is consumed, and the deepest object's fields after
    // the bound keep their values.
    MonoObject* target = NewScriptInstance("DepthFields");
    const ReadOutcome outcome = ReadScriptFields(target, bytes);
    EXPECT_EQ(outcome.consumed, bytes.size());
    EXPECT_FALSE(outcome.outOfBounds);
    MonoObject* node = ObjectField(target, "root");
    // Ping and pong nodes alternate, starting with a ping node at level 1. Seven steps, from odd
    // levels through "pong" and from even ones through "ping", lead to level 8.
    for (int level = 1; level < 8 && node != nullptr; ++level)
        node = ObjectField(node, level % 2 == 1 ? "pong" : "ping");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(ObjectField(node, "ping"), nullptr);  // level 8 is a pong node; nothing below it
    // Two markers in the deepest object: tail lies behind the bound and has no bytes, so it keeps
    // 42, while middle is in the bytes and goes back to 2.
    FieldValue<int32_t>(node, "tail") = 42;
    FieldValue<int32_t>(node, "middle") = 42;
    // The node fetched before is checked again afterwards, which shows that the read fills nested
    // objects already present and does not replace them.
    ReadScriptFields(target, bytes);  // into the same objects
    EXPECT_EQ(FieldValue<int32_t>(node, "tail"), 42);
    EXPECT_EQ(FieldValue<int32_t>(node, "middle"), 2);

    TypeTree tree;
    BuildScriptTypeTree(target, tree);
    const std::string described = DescribeTree(tree);
    auto count = [&described](const std::string& text) { return static_cast<int>(CountInText(described, text)); };
    // Level 8 still has its middle, giving eight, but not its leaves, giving seven. The self node
    // adds a tail and no middle.
    EXPECT_EQ(count(" middle int"), 8);
    EXPECT_EQ(count(" tail int"), 7 + 1);  // seven levels and the self node
    EXPECT_EQ(count(" leaves Leaf"), 7);
}

TEST_F(ManagedFieldSerialization, AThrowingConstructorIsLoggedAndItsObjectUsed)
{
    MonoObject* script = NewScriptInstance("ThrowingFields");
    ConsoleOutput console;
    const Bytes bytes = WriteScriptFields(script);
    EXPECT_TRUE(console.Contains("part refuses"));
    EXPECT_EQ(HexOf(bytes), "06 00 00 00");
    // The object stays in its field although its constructor threw, so the walk goes on with it
    // and its fields hold what they had when the exception came.
    EXPECT_NE(ObjectField(script, "part"), nullptr);
}

TEST_F(ManagedFieldSerialization, TruncatedOrOversizedDataIsRefusedWithoutAllocating)
{
    MonoObject* script = NewScriptInstance("WorkedExample");
    Bytes bytes = WriteScriptFields(script);
    // Ten bytes hold the number and the padded flag and then just half of the text's length, so
    // the data ends inside an int.
    bytes.resize(10);
    ReadOutcome outcome;
    {
        ConsoleOutput console;
        outcome = ReadScriptFields(NewScriptInstance("WorkedExample"), bytes);
    }
    EXPECT_TRUE(outcome.outOfBounds);

    // A string length, an array count and a nested-list count far beyond the data.
    MonoObject* counted = NewScriptInstance("CountedFields");
    // The fields come in the order text, ints, list. The second case has an empty text and then
    // the count 0x80000000, negative as a signed int; the third passes both with zeros and fails
    // at the list. The same object is used for the three cases.
    for (const char* data : {"ff ff ff 7f", "00 00 00 00 00 00 00 80", "00 00 00 00 00 00 00 00 ff ff ff 7f"})
    {
        ConsoleOutput console;
        outcome = ReadScriptFields(counted, HexBytes(std::string(data)));
        EXPECT_TRUE(outcome.outOfBounds) << data;
        // After a refused read the fields still hold usable objects, an array of length zero and
        // an empty text, and nothing sized by the claimed count.
        EXPECT_NE(ObjectField(counted, "ints"), nullptr) << data;
        EXPECT_LE(mono_array_length(reinterpret_cast<MonoArray*>(ObjectField(counted, "ints"))), 0u) << data;
        EXPECT_EQ(StringField(counted, "text"), "") << data;
    }
}

// A null gradient field is written as a default record: two opaque white keys of each kind at 0
// and 1, the counts, then the padding to 4 bytes.
const char* const kDefaultGradientTree =
    "gradient GradientNEW 66 8800\n"
    "  key0 ColorRGBA 4 801\n    rgba UInt32 4 801\n  key1 ColorRGBA 4 801\n    rgba UInt32 4 801\n"
    "  key2 ColorRGBA 4 801\n    rgba UInt32 4 801\n  key3 ColorRGBA 4 801\n    rgba UInt32 4 801\n"
    "  key4 ColorRGBA 4 801\n    rgba UInt32 4 801\n  key5 ColorRGBA 4 801\n    rgba UInt32 4 801\n"
    "  key6 ColorRGBA 4 801\n    rgba UInt32 4 801\n  key7 ColorRGBA 4 801\n    rgba UInt32 4 801\n"
    "  ctime0 UInt16 2 801\n  ctime1 UInt16 2 801\n  ctime2 UInt16 2 801\n  ctime3 UInt16 2 801\n"
    "  ctime4 UInt16 2 801\n  ctime5 UInt16 2 801\n  ctime6 UInt16 2 801\n  ctime7 UInt16 2 801\n"
    "  atime0 UInt16 2 801\n  atime1 UInt16 2 801\n  atime2 UInt16 2 801\n  atime3 UInt16 2 801\n"
    "  atime4 UInt16 2 801\n  atime5 UInt16 2 801\n  atime6 UInt16 2 801\n  atime7 UInt16 2 801\n"
    "  m_NumColorKeys UInt8 1 801\n  m_NumAlphaKeys UInt8 1 4801\n";
// These are the 66 bytes of the gradient node, from 8 colours of 4 bytes, 16 times of 2 and 2
// counts, plus 2 bytes of padding. The text ends in a space so that the next field's bytes can be
// appended directly.
const char* const kDefaultGradientHex = "ff ff ff ff ff ff ff ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ff ff 00 00 00 00 00 00 00 00 00 00 00 00 02 02 00 00 ";

using CurveRecords = ManagedFieldSerialization;

TEST_F(CurveRecords, ACurveFieldTransfersItsRecordInPlaceAndBuildingItsTreeMakesAnEmptyCurve)
{
    MonoObject* script = NewScriptInstance("CurveFields");
    TypeTree tree;
    BuildScriptTypeTree(script, tree);
    MonoObject* curve = ObjectField(script, "curve");
    ASSERT_NE(curve, nullptr);
    AnimationCurve* record = static_cast<AnimationCurve*>(ManagedRecordPointer(curve));
    ASSERT_NE(record, nullptr);
    // Describing the class filled the null field with a curve that has no keys. The object must
    // exist before its record can be asked for.
    EXPECT_EQ(record->GetKeyCount(), 0);
    EXPECT_EQ(DescribeTree(tree),
              "curve AnimationCurve -1 800 v2\n"
              "  m_Curve vector -1 801\n"
              "    Array Array -1 801 array\n"
              "      size SInt32 4 801\n"
              "      data Keyframe 16 801\n"
              "        time float 4 801\n"
              "        value float 4 801\n"
              "        inSlope float 4 801\n"
              "        outSlope float 4 801\n"
              "  m_PreInfinity int 4 801\n"
              "  m_PostInfinity int 4 801\n" +
                  std::string(kDefaultGradientTree) + "after int 4 800\n");

    // The key goes straight into the native record behind the managed object, and the write picks
    // it up from there without any step on the managed side.
    record->AddCurveKey(Keyframe{0.0f, 1.0f, 0.0f, 0.0f});
    const Bytes bytes = WriteScriptFields(script);
    // One key with time 0, value 1 and two zero slopes, then 2 for each infinity mode, then the
    // default gradient and the 9 of the last field.
    EXPECT_EQ(HexOf(bytes), "01 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 00 00 00 00 00 02 00 00 00 02 00 00 00 " + std::string(kDefaultGradientHex) +
                                "09 00 00 00");

    MonoObject* target = NewScriptInstance("CurveFields");
    // Placed in the target beforehand, so that the address check after the read can tell filling
    // this object from replacing it.
    MonoObject* existing = NewScriptInstance(EngineClass("AnimationCurve"));
    SetObjectField(target, "curve", existing);
    EXPECT_EQ(ReadScriptFields(target, bytes).consumed, bytes.size());
    EXPECT_EQ(ObjectField(target, "curve"), existing);  // the read fills the existing object's record
    const AnimationCurve& read = *static_cast<AnimationCurve*>(ManagedRecordPointer(existing));
    // Asserted because the next line takes key 0, which an empty curve does not have.
    ASSERT_EQ(read.GetKeyCount(), 1);
    EXPECT_EQ(read.GetKey(0).value, 1.0f);
}
}
