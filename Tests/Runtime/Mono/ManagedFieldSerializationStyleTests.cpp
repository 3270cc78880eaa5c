/*
 * Pins down the stored form of GUI styles and rect offsets, both as plain native records and as
 * fields of a managed script object. An independent encoder builds the expected bytes from a
 * style, and a sample style with distinctive values serves as input for the write, assign, read
 * and remap tests. The script tests reach the native record through its managed object, so a first
 * write is often needed just to make null fields into objects. The last test replays a fuzz
 * corpus.
 */
#include "ManagedFieldSerializationTestSupport.h"

#include "Fuzz/FuzzCorpusReplay.h"
#include "Fuzz/GUIStyleFuzzTarget.h"

#include <cstring>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Scripting/GUIStyleTransfer.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

namespace
{
class GUIStyleSerialization : public ScriptingTest
{
};

// The stored form of a style, field by field in stored order.
class StyleBytes
{
public:
    // Written by hand so that it can be compared with the real transfer; a change to the stored
    // layout must be made here too. The part after the name is fixed at 308 bytes: 192 for eight
    // states, 64 for four offsets, 8 for the font, 12 for three ints, 4 for padded bools, 8 for
    // two more ints, 8 for the content offset, 8 for the fixed sizes and 4 for the last bools.
    explicit StyleBytes(const GUIStyle& style)
    {
        Int(int32_t(style.name.size()));
        m_Bytes.insert(m_Bytes.end(), style.name.begin(), style.name.end());
        // Padding is counted from the start of the buffer, so "abcde" gains three bytes and an
        // empty name none.
        Pad();
        for (const GUIStyleState& state : style.states)
        {
            // A reference takes eight bytes: the ID as a file ID, then a path ID that is zero
            // here.
            Int(state.background), Int(0);
            Float(state.textColor.r), Float(state.textColor.g), Float(state.textColor.b), Float(state.textColor.a);
        }
        for (const RectOffset* offset : {&style.border, &style.margin, &style.padding, &style.overflow})
            Int(offset->left), Int(offset->right), Int(offset->top), Int(offset->bottom);
        Int(style.font), Int(0);
        Int(style.fontSize), Int(style.fontStyle), Int(style.alignment);
        // The two flags share one padded group of four bytes. Padding after each flag would add
        // four bytes and move what follows.
        m_Bytes.push_back(style.wordWrap), m_Bytes.push_back(style.richText);
        Pad();
        Int(style.textClipping), Int(style.imagePosition);
        // clipOffset is left out here because it isn't part of the stored form.
        Float(style.contentOffset.x), Float(style.contentOffset.y);
        Float(style.fixedWidth), Float(style.fixedHeight);
        m_Bytes.push_back(style.stretchWidth), m_Bytes.push_back(style.stretchHeight);
        Pad();
    }
    const Bytes& Get() const { return m_Bytes; }

private:
    void Int(int32_t value) { Raw(&value); }
    void Float(float value) { Raw(&value); }
    // Copies the value in the machine's own byte order; the pointer must lead to at least four
    // readable bytes.
    void Raw(const void* four)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(four);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + 4);
    }
    void Pad()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
    }
    Bytes m_Bytes;
};

Bytes WriteStyle(GUIStyle& style)
{
    dynamic_array<uint8_t> buffer;
    {
        // The inner scope closes the transfer and destroys the writer before the buffer is copied
        // out.
        MemoryCacheWriter writer(buffer);
        BinaryWriteTransfer transfer;
        transfer.Init(writer, 0);
        TransferGUIStyleWrite(style, transfer);
        transfer.End();
    }
    return Bytes(buffer.begin(), buffer.end());
}

// A style with every stored field set to something other than its default.
GUIStyle SampleStyle()
{
    GUIStyle style;
    // Five letters, so that the name can't be stored without padding.
    style.name = "abcde";
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        // Backgrounds 100 to 107 and font 200 are all different, so a remap that swaps or skips a
        // reference shows up.
        style.states[i].background = 100 + i;
        style.states[i].textColor = ColorRGBAf(0.5f, 0.25f, float(i), 1.0f);
    }
    style.border = RectOffset{1, 2, 3, 4};
    style.margin = RectOffset{5, 6, 7, 8};
    style.padding = RectOffset{9, 10, 11, 12};
    style.overflow = RectOffset{-1, -2, -3, -4};
    style.font = 200;
    style.alignment = 4;
    style.wordWrap = 1;
    style.richText = 0;
    style.textClipping = 1;
    style.imagePosition = 2;
    style.contentOffset = Vector2f(3.0f, 4.0f);
    // Not stored, but set so that tests can see whether assigning, reading or remapping touches
    // it.
    style.clipOffset = Vector2f(5.0f, 6.0f);
    style.fixedWidth = 32.0f;
    style.fixedHeight = 16.0f;
    style.fontSize = 14;
    style.fontStyle = 1;
    style.stretchWidth = 0;
    style.stretchHeight = 1;
    return style;
}

TEST(GUIStyleRecord, DefaultStyleIsStoredIn312BytesAndAStyleTakes308BesidesItsName)
{
    GUIStyle style;
    GUIStyleConstruct(style);
    const Bytes defaults = WriteStyle(style);
    // An empty name leaves only its four length bytes in front of the fixed 308.
    EXPECT_EQ(defaults.size(), 312u);
    EXPECT_EQ(HexOf(defaults), HexOf(StyleBytes(style).Get()));
    // The first state: no background, opaque black text.
    EXPECT_EQ(HexOf(Bytes(defaults.begin(), defaults.begin() + 28)),
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3f");

    GUIStyle sample = SampleStyle();
    const Bytes bytes = WriteStyle(sample);
    // Four bytes of length, then "abcde" padded to eight, then the fixed part.
    EXPECT_EQ(bytes.size(), 4u + 8u + 308u);
    EXPECT_EQ(HexOf(bytes), HexOf(StyleBytes(sample).Get()));
}

TEST(GUIStyleRecord, AssignCopiesEverythingAndNormalisesTheBooleans)
{
    GUIStyle source = SampleStyle();
    // Any nonzero value counts as true, and the copy must hold exactly 1, since the flag is stored
    // as a raw byte.
    source.wordWrap = 7;
    GUIStyle copy;
    GUIStyleAssign(copy, source);
    EXPECT_EQ(copy.name, "abcde");
    // Assignment carries clipOffset over, although serialization drops it.
    EXPECT_EQ(copy.clipOffset, Vector2f(5.0f, 6.0f));
    EXPECT_EQ(copy.states[7].background, 107);
    EXPECT_EQ(copy.overflow.bottom, -4);
    EXPECT_EQ(copy.wordWrap, 1);
    EXPECT_EQ(copy.stretchHeight, 1);
    EXPECT_EQ(copy.fontStyle, 1);
}

TEST(GUIStyleRecord, TypeTreeListsTheStoredFieldsInStoredOrder)
{
    GUIStyle style;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginNode("Base", "GUIStyle", &style, 0);
    TransferGUIStyleTypeTree(style, transfer);
    transfer.EndNode();

    std::string topLevel;
    // A bar marks a field that is followed by alignment. It appears after the name, m_RichText and
    // m_StretchHeight, the same three places where StyleBytes pads.
    for (const TypeTree& child : tree.m_Children)
        topLevel += child.m_FieldName + ":" + child.m_TypeName + (child.m_MetaFlags & kAlignBytesFlag ? "|" : "") + " ";
    EXPECT_EQ(topLevel,
              "m_Name:string| m_Normal:GUIStyleState m_Hover:GUIStyleState m_Active:GUIStyleState m_Focused:GUIStyleState "
              "m_OnNormal:GUIStyleState m_OnHover:GUIStyleState m_OnActive:GUIStyleState m_OnFocused:GUIStyleState "
              "m_Border:RectOffset m_Margin:RectOffset m_Padding:RectOffset m_Overflow:RectOffset m_Font:PPtr<Font> "
              "m_FontSize:int m_FontStyle:int m_Alignment:int m_WordWrap:bool m_RichText:bool| m_TextClipping:int "
              "m_ImagePosition:int m_ContentOffset:Vector2f m_FixedWidth:float m_FixedHeight:float m_StretchWidth:bool "
              "m_StretchHeight:bool| ");
    const TypeTree* normal = TypeTree::FindByPath(tree, "m_Normal");
    ASSERT_NE(normal, nullptr);
    // DescribeTree leaves out the node it is given, so the text starts with the children of
    // m_Normal.
    EXPECT_EQ(DescribeTree(*normal),
              "m_Background PPtr<Texture2D> 8 0\n"
              "  m_FileID SInt32 4 1\n"
              "  m_PathID SInt32 4 1\n"
              "m_TextColor ColorRGBA 16 200000\n"
              "  r float 4 200001\n"
              "  g float 4 200001\n"
              "  b float 4 200001\n"
              "  a float 4 200001\n");
    EXPECT_EQ(DescribeTree(*TypeTree::FindByPath(tree, "m_Border")), "m_Left int 4 0\nm_Right int 4 0\nm_Top int 4 0\nm_Bottom int 4 0\n");
    EXPECT_EQ(DescribeTree(*TypeTree::FindByPath(tree, "m_ContentOffset")), "x float 4 200000\ny float 4 200000\n");
    // Each flag is one byte wide; only the second of a pair carries the alignment.
    EXPECT_EQ(TypeTree::FindByPath(tree, "m_WordWrap")->m_ByteSize, 1);
}

TEST_F(GUIStyleSerialization, NullStyleAndOffsetFieldsGetDefaultObjectsAndAreStoredAsRecords)
{
    MonoObject* script = NewScriptInstance("RecordFields");
    // Makes sure the field starts out null, so that the object found after the write must have
    // been created by it.
    ASSERT_EQ(ObjectField(script, "offset"), nullptr);
    const Bytes bytes = WriteScriptFields(script);
    MonoObject* offset = ObjectField(script, "offset");
    MonoObject* style = ObjectField(script, "style");
    ASSERT_NE(offset, nullptr);
    ASSERT_NE(style, nullptr);
    ASSERT_NE(ManagedRecordPointer(style), nullptr);

    GUIStyle defaults;
    // The expected stream follows the field order: offset 16 bytes, style 312, offsets 36, styles
    // 4 + 312 and a final int of 4, which makes 684.
    Bytes expected(16, 0);  // offset: four zeros
    const Bytes styleBytes = StyleBytes(defaults).Get();
    expected.insert(expected.end(), styleBytes.begin(), styleBytes.end());
    // The count of 2 and two records of zeros; a null offset and a default one look the same in
    // the stream.
    const Bytes offsets = HexBytes("02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    expected.insert(expected.end(), offsets.begin(), offsets.end());
    expected.insert(expected.end(), {1, 0, 0, 0});  // styles: one null element, written as a default style
    expected.insert(expected.end(), styleBytes.begin(), styleBytes.end());
    expected.insert(expected.end(), {9, 0, 0, 0});
    EXPECT_EQ(HexOf(bytes), HexOf(expected));
}

TEST_F(GUIStyleSerialization, StylesReadIntoTheExistingRecordAndStyleElementsIntoNewObjects)
{
    MonoObject* source = NewScriptInstance("RecordFields");
    WriteScriptFields(source);  // makes the objects
    *static_cast<GUIStyle*>(ManagedRecordPointer(ObjectField(source, "style"))) = SampleStyle();
    *static_cast<RectOffset*>(ManagedRecordPointer(ObjectField(source, "offset"))) = RectOffset{4, 3, 2, 1};
    MonoArray* styles = reinterpret_cast<MonoArray*>(ObjectField(source, "styles"));
    MonoObject* element = NewScriptInstance(EngineClass("GUIStyle"));
    *static_cast<GUIStyle*>(ManagedRecordPointer(element)) = SampleStyle();
    // Storing a reference into a managed array must go through this call, so that the garbage
    // collector learns of it.
    mono_array_setref(styles, 0, element);
    const Bytes bytes = WriteScriptFields(source);

    MonoObject* target = NewScriptInstance("RecordFields");
    MonoObject* style = NewScriptInstance(EngineClass("GUIStyle"));
    SetObjectField(target, "style", style);
    GUIStyle* record = static_cast<GUIStyle*>(ManagedRecordPointer(style));
    // The stream has no clipOffset, so this value survives only if the read fills the existing
    // record without resetting it first.
    record->clipOffset = Vector2f(-1.0f, -2.0f);
    EXPECT_EQ(ReadScriptFields(target, bytes).consumed, bytes.size());

    // Both the managed object and its native record must be the same ones as before, so pointers
    // to either stay valid across a read.
    EXPECT_EQ(ObjectField(target, "style"), style);
    EXPECT_EQ(static_cast<GUIStyle*>(ManagedRecordPointer(style)), record);
    EXPECT_EQ(record->name, "abcde");
    EXPECT_EQ(record->states[3].background, 103);
    EXPECT_EQ(record->overflow.left, -1);
    EXPECT_EQ(record->fixedWidth, 32.0f);
    EXPECT_EQ(record->clipOffset, Vector2f(-1.0f, -2.0f));  // not stored, so kept
    EXPECT_EQ(static_cast<RectOffset*>(ManagedRecordPointer(ObjectField(target, "offset")))->left, 4);

    MonoArray* read = reinterpret_cast<MonoArray*>(ObjectField(target, "styles"));
    ASSERT_EQ(mono_array_length(read), 1u);
    MonoObject* readElement = mono_array_get(read, MonoObject*, 0);
    ASSERT_NE(readElement, nullptr);
    const GUIStyle* readRecord = static_cast<const GUIStyle*>(ManagedRecordPointer(readElement));
    ASSERT_NE(readRecord, nullptr);
    // The comparison goes through StyleBytes and so covers the stored fields only; clipOffset of a
    // newly made element isn't looked at.
    EXPECT_EQ(HexOf(StyleBytes(*readRecord).Get()), HexOf(StyleBytes(SampleStyle()).Get()));
}

TEST_F(GUIStyleSerialization, RemapHandsTheBackgroundsThenTheFontAndWritesBackOnlyTheIDs)
{
    MonoObject* script = NewScriptInstance("RecordFields");
    WriteScriptFields(script);
    GUIStyle* record = static_cast<GUIStyle*>(ManagedRecordPointer(ObjectField(script, "style")));
    *record = SampleStyle();
    MonoArray* styles = reinterpret_cast<MonoArray*>(ObjectField(script, "styles"));
    // A null element makes the remap create one itself, which the last check relies on.
    mono_array_setref(styles, 0, nullptr);

    RecordingIDFunctor functor;
    // Background 100 becomes 1000, 101 becomes 1001 and so on, which makes each replaced ID
    // traceable to its state.
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        functor.mapping[100 + i] = 1000 + i;
    functor.mapping[200] = 2000;
    RemapScriptFields(script, functor, true);

    // Eight backgrounds and the font of the style field come first, then nine zeros for the new
    // array element, 18 calls in all. The offsets hold no references and add none.
    std::vector<std::pair<int32_t, uint32_t>> expected;
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        expected.emplace_back(100 + i, 0x800);
    expected.emplace_back(200, 0x800);
    for (int i = 0; i < GUIStyle::kStateCount + 1; ++i)
        expected.emplace_back(0, 0x800);  // the array's element, made default
    EXPECT_EQ(functor.calls, expected);

    // Comparing with a sample that differs only in its IDs shows that write-back left the other
    // stored fields alone.
    GUIStyle remapped = SampleStyle();
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
        remapped.states[i].background = 1000 + i;
    remapped.font = 2000;
    EXPECT_EQ(HexOf(StyleBytes(*record).Get()), HexOf(StyleBytes(remapped).Get()));
    EXPECT_EQ(record->clipOffset, Vector2f(5.0f, 6.0f));
    EXPECT_NE(mono_array_get(styles, MonoObject*, 0), nullptr);  // write-back made the null element
}
}

// The style fuzz target's corpus (a default style, a style with every field set, a long name with
// wild flags cut short) and mutations of it read, write and read back without harm.
TEST(GUIStyleFuzzCorpus, ReplaysWithoutHarm)
{
    // The expected 3 matches the three corpus entries listed above, so it has to change along with
    // the corpus.
    EXPECT_EQ(3, FuzzReplay::ReplayEachFileAndMutations("gui_style_read", &GUIStyleFuzz::FuzzGUIStyleRead, 23, 400));
}
