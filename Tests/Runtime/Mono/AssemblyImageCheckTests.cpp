// The layout check of script assembly images: a built assembly passes; each kind of damage the
// runtime would trust (headers, streams, table sizes, indices in rows) is refused with its cause.
#include "Runtime/Mono/AssemblyImageCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, which the size check at the start of the
// test turns into a failure.
Bytes BuiltAssembly()
{
    std::ifstream in(std::string(VEZER_BUILD_DIR) + "/Data/Managed/PluginRestKit.dll", std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads lowest byte first, as PE files and CLI metadata store their numbers, and needs four bytes
// from the offset on.
uint32_t Get32(const Bytes& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; }
// Writes the low 16 bits and drops the rest, which is why Put32 can pass its value unmasked.
void Put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    Put16(b, at, v);
    Put16(b, at + 2, v >> 16);
}

// The search includes the text's closing zero byte, so a stream name matches only where it ends
// and not as the start of a longer name.
size_t Find(const Bytes& b, const char* text, size_t from = 0)
{
    const auto at = std::search(b.begin() + long(from), b.end(), text, text + std::strlen(text) + 1);
    return at == b.end() ? std::string::npos : size_t(at - b.begin());
}

// Where things are in the image, found by their signatures and stream names.
struct Layout
{
    size_t root, tables, strings;
    uint32_t stringsSize;
    std::vector<uint32_t> rows; // by table number, 0 when absent
    // The row counts, four bytes for each table present, lie between the 24-byte header and the
    // rows. TypeDef rows therefore start after the counts plus 10 bytes for each Module row and 6
    // for each TypeRef row. Only the sizes of tables 0 to 2 are known here, so the argument must
    // not go beyond 3.
    size_t FirstRow(int table) const
    {
        size_t at = tables + 24;
        for (uint32_t r : rows)
            at += r != 0 ? 4 : 0;
        // Module 10, TypeRef 6 and TypeDef 14 bytes a row with narrow indices.
        const size_t sizes[] = {10, 6, 14};
        for (int t = 0; t < table; ++t)
            at += sizes[t] * rows[size_t(t)];
        return at;
    }
};

Layout Locate(const Bytes& b)
{
    Layout layout{};
    const char bsjb[] = "BSJB";
    layout.root = size_t(std::search(b.begin(), b.end(), bsjb, bsjb + 4) - b.begin());
    // In a stream header the offset and the size, four bytes each, come right before the name. The
    // offset counts from the metadata root, not from the start of the file.
    const size_t tablesHeader = Find(b, "#~", layout.root) - 8;
    layout.tables = layout.root + Get32(b, tablesHeader);
    const size_t stringsHeader = Find(b, "#Strings", layout.root) - 8;
    layout.strings = layout.root + Get32(b, stringsHeader);
    layout.stringsSize = Get32(b, stringsHeader + 4);
    // One bit for each of the 64 possible tables. Counts are stored only for the bits that are
    // set, so the read position moves on only for those.
    const uint64_t valid = uint64_t(Get32(b, layout.tables + 8)) | uint64_t(Get32(b, layout.tables + 12)) << 32;
    size_t at = layout.tables + 24;
    layout.rows.assign(64, 0);
    for (int t = 0; t < 64; ++t)
        if (valid & (uint64_t(1) << t))
        {
            layout.rows[size_t(t)] = Get32(b, at);
            at += 4;
        }
    return layout;
}
} // namespace

TEST(AssemblyImageCheck, ABuiltAssemblyPassesAndEachDamageIsRefusedWithItsCause)
{
    const Bytes built = BuiltAssembly();
    ASSERT_GT(built.size(), 4096u);
    EXPECT_EQ(CheckAssemblyImage(built.data(), built.size()), "");
    const Layout at = Locate(built);
    // The row offsets below assume narrow heap and table indices.
    ASSERT_EQ(built[at.tables + 6], 0);
    // The damage below writes into the third TypeDef row and the first TypeRef row, so both must
    // exist.
    ASSERT_GE(at.rows[2], 3u);
    ASSERT_GE(at.rows[1], 1u);

    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* cause;
    };
    // The file offset of the PE signature. From there the optional header's size is at +20 and the
    // optional header at +24; in a 32-bit header the CLI entry, directory 14, lies at 96 + 14 x 8
    // = 208 within it.
    const size_t pe = Get32(built, 0x3C);
    // Each case breaks one thing and leaves earlier checks satisfied, so the cause named is its
    // own. Bit 0x20 of mask byte 5 is table 5 x 8 + 5 = 45. The TypeDef count is the third one, at
    // 24 + 8; 0x00FFFFF0 stays under the 24-bit limit and fails on the stream's length, while
    // 0x01000000 breaks the limit itself. The scope (0x3FFF << 2) | 3 is row 16383 with tag 3, the
    // TypeRef table.
    const Case cases[] = {
        {"cut short", [](Bytes& b) { b.resize(0x7F); }, "it is not a PE image (no MZ header)"},
        {"PE header past the end", [](Bytes& b) { Put32(b, 0x3C, uint32_t(b.size())); }, "the PE signature is missing"},
        {"odd optional header", [pe](Bytes& b) { Put16(b, pe + 20, 100); }, "the PE optional header has an unknown size (100 bytes)"},
        {"no CLI header", [pe](Bytes& b) { Put32(b, pe + 24 + 208, 0); }, "the CLI header is missing"},
        {"no sections", [pe](Bytes& b) { Put16(b, pe + 6, 0); }, "the section table is empty"},
        {"no metadata signature", [&at](Bytes& b) { b[at.root] = 'X'; }, "no BSJB signature"},
        {"long version string", [&at](Bytes& b) { Put32(b, at.root + 12, 0x7FFFFFFF); }, "the metadata version string runs past"},
        {"strings stream too long", [&at](Bytes& b) { Put32(b, Find(b, "#Strings", at.root) - 4, 0xFFFFFF00u); }, "the stream \"#Strings\" runs past the metadata"},
        {"no GUID stream", [&at](Bytes& b) { b[Find(b, "#GUID", at.root) + 4] = 'X'; }, "it has no #GUID stream"},
        {"uncompressed tables", [&at](Bytes& b) { b[Find(b, "#~", at.root) + 1] = '-'; }, "a stream \"#-\", which only edit-and-continue"},
        {"strings not ended", [&at](Bytes& b) { b[at.strings + at.stringsSize - 1] = 'x'; }, "does not end with a zero byte"},
        {"unknown table", [&at](Bytes& b) { b[at.tables + 8 + 5] |= 0x20; }, "metadata table 45"},
        {"pointer table", [&at](Bytes& b) { b[at.tables + 8] |= 0x08; }, "metadata table 3"},
        {"rows past the stream", [&at](Bytes& b) { Put32(b, at.tables + 24 + 8, 0x00FFFFF0); }, "the TypeDef table runs past the #~ tables stream"},
        {"rows past 24 bits", [&at](Bytes& b) { Put32(b, at.tables + 24 + 8, 0x01000000); }, "the TypeDef table claims 16777216 rows"},
        {"two modules", [&at](Bytes& b) { Put32(b, at.tables + 24, 2); }, "2 Module rows"},
        {"module name past the strings", [&at](Bytes& b) { Put16(b, at.FirstRow(0) + 2, 0xFFFF); },
         "row 1 of the Module table: a string index (65535) past the #Strings stream"},
        {"module without its GUID", [&at](Bytes& b) { Put16(b, at.FirstRow(0) + 4, 0); }, "row 1 of the Module table: no GUID"},
        {"GUID past the stream", [&at](Bytes& b) { Put16(b, at.FirstRow(0) + 4, 100); }, "a GUID index (100) past the #GUID stream"},
        {"scope in no table row", [&at](Bytes& b) { Put16(b, at.FirstRow(1), (0x3FFF << 2) | 3); },
         "row 1 of the TypeRef table: an index (16383) outside the TypeRef table's"},
        {"fields listed backwards", [&at](Bytes& b) { Put16(b, at.FirstRow(2) + 14 * 2 + 10, 0); }, "row 3 of the TypeDef table: a list start (0)"},
        {"methods listed backwards",
         [&at](Bytes& b) {
             // One past the last method is a legal start for an empty list, so row 1 still passes.
             // The fault then appears at row 2, whose start now lies before that of row 1.
             const uint32_t rows = at.rows[6];
             Put16(b, at.FirstRow(2) + 12, rows + 1);
         },
         "row 2 of the TypeDef table: a list of MethodDef rows that starts before the previous row's"},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case, so that damage does not add up. The cause is looked for as a
        // part of the message, since the message may say more around it.
        Bytes damaged = built;
        c.damage(damaged);
        const std::string cause = CheckAssemblyImage(damaged.data(), damaged.size());
        EXPECT_NE(cause.find(c.cause), std::string::npos) << c.what << ": " << cause;
    }
    EXPECT_EQ(CheckAssemblyImage(nullptr, 0), "it is empty");
}
