/*
 * Packs text with a fixed Huffman code, so frequent characters take fewer bits. Both directions
 * share one table, built from the frequency figures on first use; a change to a figure or to the
 * tie rule changes the code, and both ends must then have it. An encoded string is a compressed
 * byte count, a compressed bit count and the codes. The decoder uses the bit count to check that
 * the codes end exactly where they should.
 */
#include "External/Networking/StringCompressor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "External/Networking/BitStream.h"

namespace
{
// Occurrences per 10,000 characters of English prose, space included; every other byte value 1.
uint32_t Frequency(int byte)
{
    static const uint32_t kLower[26] = {653, 126, 223, 328, 1027, 198, 162, 498, 567, 10, 56, 331, 203,
                                        571, 616, 150, 8,   499, 532, 752, 228, 80,  170, 14,  143, 5};
    if (byte == ' ')
        return 1800;
    if (byte >= 'a' && byte <= 'z')
        return kLower[byte - 'a'];
    // A tenth of the lower-case figure, but at least 2, so that capitals outweigh unlisted bytes:
    // 'E' gets 102, and 'Q' gets 2 instead of 0.
    if (byte >= 'A' && byte <= 'Z')
        return std::max<uint32_t>(kLower[byte - 'A'] / 10, 2);
    if (byte >= '0' && byte <= '9')
        return 30;
    // strchr also finds the terminating zero, so byte 0 is excluded by hand.
    if (std::strchr(".,'\"-:;!?()_/", byte) != nullptr && byte != 0)
        return 40;
    return 1;
}

struct Code
{
    uint32_t bits = 0;   // most significant of `length` first
    uint8_t length = 0;
};

// The code: a tree built by merging the two rarest nodes, ties broken by the lower node index, so
// that every build gives the same code.
struct Table
{
    std::array<Code, 256> codes;
    // Node children; leaves are 0..255, inner nodes 256.. (child -1 for a leaf).
    std::vector<int> left, right;
    int root = 0;

    // 256 leaves take 255 merges, so the inner nodes are 256 to 510 and the root is 510. All three
    // vectors grow together, which keeps a node's number valid as its index in each.
    Table()
    {
        std::vector<uint64_t> weight;
        for (int byte = 0; byte < 256; ++byte)
        {
            weight.push_back(Frequency(byte));
            left.push_back(-1);
            right.push_back(-1);
        }
        std::vector<int> open;
        for (int node = 0; node < 256; ++node)
            open.push_back(node);
        while (open.size() > 1)
        {
            // Sorted again on every round because the merged node has joined at the end. The first
            // round takes bytes 0 and 1, both of weight 1, and makes node 256 of weight 2.
            std::sort(open.begin(), open.end(), [&](int a, int b) { return weight[a] != weight[b] ? weight[a] < weight[b] : a < b; });
            const int a = open[0];
            const int b = open[1];
            open.erase(open.begin(), open.begin() + 2);
            weight.push_back(weight[a] + weight[b]);
            left.push_back(a);
            right.push_back(b);
            open.push_back(int(weight.size() - 1));
        }
        root = open[0];
        Assign(root, 0, 0);
    }

    // Walks down from the root, adding a 0 bit for left and a 1 bit for right: right, left, right
    // gives bits 5 (binary 101) with length 3.
    void Assign(int node, uint32_t bits, uint8_t length)
    {
        if (node < 256)
        {
            codes[size_t(node)] = Code{bits, length};
            return;
        }
        Assign(left[size_t(node)], bits << 1, uint8_t(length + 1));
        Assign(right[size_t(node)], (bits << 1) | 1, uint8_t(length + 1));
    }
};

const Table& GetTable()
{
    // Built once, on the first call, and only read afterwards.
    static const Table table;
    return table;
}
} // namespace

void StringCompressor::EncodeString(const std::string& text, uint32_t maxBytes, BitStream& out, int language)
{
    const Table& table = GetTable();
    // One byte of the limit is held back, as for a terminator: maxBytes 10 lets 9 through.
    // DecodeString applies the same bound.
    const size_t bytes = maxBytes == 0 ? 0 : std::min<size_t>(text.size(), maxBytes - 1);
    // The codes go to a stream of their own first, because their bit count has to stand in front
    // of them.
    BitStream bits;
    for (size_t i = 0; i < bytes; ++i)
    {
        // The cast keeps characters above 127 from becoming negative indexes.
        const Code& code = table.codes[uint8_t(text[i])];
        for (int bit = code.length - 1; bit >= 0; --bit)
            bits.WriteBit(((code.bits >> bit) & 1) != 0);
    }
    out.WriteCompressed(uint32_t(bytes));
    out.WriteCompressed(bits.GetNumberOfBitsUsed());
    if (bits.GetNumberOfBitsUsed() > 0)
        out.WriteBits(bits.GetData(), bits.GetNumberOfBitsUsed(), false);
}

bool StringCompressor::DecodeString(std::string& text, uint32_t maxBytes, BitStream& in, int language)
{
    text.clear();
    const uint32_t start = in.GetReadOffset();
    uint32_t bytes = 0;
    uint32_t bitCount = 0;
    // Every failure leaves the text empty and the stream back where it was, so the caller can go
    // on from there.
    const auto refuse = [&] {
        text.clear();
        in.SetReadOffset(start);
        return false;
    };
    // Both counts are checked before any memory is reserved. The lower bound of 1 lets an empty
    // string pass even with maxBytes 0.
    if (language != 0 || !in.ReadCompressed(bytes) || !in.ReadCompressed(bitCount) || bytes >= std::max<uint32_t>(maxBytes, 1) ||
        bitCount > in.GetNumberOfUnreadBits())
        return refuse();
    const Table& table = GetTable();
    const uint32_t end = in.GetReadOffset() + bitCount;
    text.reserve(bytes);
    while (text.size() < bytes)
    {
        int node = table.root;
        // Follows one bit per level until a leaf, whose number is the byte itself. Running into
        // `end` midway means a broken code.
        while (node >= 256)
        {
            bool bit = false;
            if (in.GetReadOffset() >= end || !in.ReadBit(bit))
                return refuse();
            node = bit ? table.right[size_t(node)] : table.left[size_t(node)];
        }
        text.push_back(char(node));
    }
    // Bits left over mean that the two counts disagree, so the whole string is refused.
    if (in.GetReadOffset() != end)
        return refuse();
    return true;
}
