// A clip's bindings are a value-array layout held in an engine array; the animator's controllers
// hold the same layout in a constant blob. Both walks give one stream and one type tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Animation/Core/ClipMuscleConstant.h"
#include "Runtime/Animation/Core/ConstantTestSupport.h"
#include "Runtime/Animation/Core/ValueArrayConstant.h"

namespace ClipBindingTest
{
// Gives the clip the TransferWrite that the byte writer needs, and describes its type tree as
// text. Both go through the clip's one Transfer, so stream and tree come from the same walk.
struct ClipHolder
{
    dadarir::ClipMuscleConstant clip;
    void TransferWrite(BinaryWriteTransfer& transfer) { clip.Transfer(transfer); }
    std::string TypeTreeText()
    {
        TypeTree tree;
        TypeTreeTransfer transfer(tree, 0, &clip, sizeof(clip));
        TransferNode(transfer, &clip, "Base", "ClipMuscleConstant", 0, [&] { clip.Transfer(transfer); });
        std::string out;
        RecordTransferTest::Describe(tree, 0, out);
        return out;
    }
};

// The lines of text from the first that names line on, at one depth less, while they stay deeper.
std::string Subtree(const std::string& text, const std::string& line)
{
    const size_t at = text.find(line);
    if (at == std::string::npos)
        return {};
    // If the match is on the first line, rfind finds no newline and returns npos; adding 1 wraps
    // it to 0, the start of the text.
    const size_t start = text.rfind('\n', at) + 1;
    // The depth is the number of characters before the match on its line, so line must be the
    // beginning of that line's words, right after the indentation.
    const size_t depth = at - start;
    std::string out;
    size_t cursor = start;
    bool first = true;
    while (cursor < text.size())
    {
        const size_t end = text.find('\n', cursor);
        const std::string current = text.substr(cursor, end - cursor);
        const size_t indent = current.find_first_not_of(' ');
        // The first line has the depth itself and would end the loop at once, so it is let
        // through. After it, a line at the same depth or less belongs to a sibling or an outer
        // node.
        if (!first && indent <= depth)
            break;
        out += current.substr(depth) + "\n";
        first = false;
        cursor = end + 1;
    }
    return out;
}
} // namespace ClipBindingTest

TEST(ClipBindings, StreamAndTypeTreeAreThoseOfTheValueArrayConstant)
{
    using namespace ClipBindingTest;
    ClipHolder holder;
    ConstantTest::Holder<dadarir::ValueArrayConstant> constant;
    constant.Get().m_Count = 3;
    dadarir::ValueConstant* entries = dadarir::ConstructArray<dadarir::ValueConstant>(constant.allocator, 3);
    // The array comes from the constant's own allocator, so it lives as long as the record that
    // points to it. The entries are filled in afterwards, in place.
    constant.Get().m_ValueArray.Set(entries);
    for (uint32_t i = 0; i < 3; ++i)
    {
        dadarir::ValueConstant entry;
        // Each field gets a different pattern and each entry a different number, so swapped fields
        // or entries would change the bytes.
        entry.m_ID = 0xC0DE0000u + i;
        entry.m_TypeID = 0xBEEF0000u + i;
        entry.m_Type = i;
        entry.m_Index = 0xA0 + i;
        entries[i] = entry;
        holder.clip.m_ValueArray.push_back(entry);
    }
    const auto constantBytes = constant.Write();
    const auto clipBytes = RecordTransferTest::WriteObjectToBytes(holder);
    // A 4-byte count and three entries of four 4-byte fields: 52 bytes.
    ASSERT_EQ(constantBytes.size(), 4u + 3 * 16);
    // The clip's stream holds much besides the bindings, so the constant's bytes are looked for as
    // one unbroken run inside it.
    EXPECT_NE(std::search(clipBytes.begin(), clipBytes.end(), constantBytes.begin(), constantBytes.end()), clipBytes.end());

    const std::string clipTree = holder.TypeTreeText();
    const std::string constantTree = constant.TypeTreeText();
    const std::string binding = Subtree(clipTree, "ValueArrayConstant data");
    ASSERT_FALSE(binding.empty()) << clipTree;
    // The first lines name the two roots, a member of the clip and a record by itself, and may
    // differ. From the first newline on, the trees must match in names, types and depth.
    EXPECT_EQ(binding.substr(binding.find('\n')), constantTree.substr(constantTree.find('\n'))) << binding << "\n" << constantTree;
}
