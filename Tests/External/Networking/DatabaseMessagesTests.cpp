/*
 * Checks the messages of the database protocol against literal bytes, by reading them back, and by
 * reading cut or altered ones. The write functions append to a BitStream and the matching read
 * functions answer false for what they do not accept. Fields are packed without padding, so one
 * bit early in a message moves all that follows off the byte boundaries. The helpers build tables
 * and updates that cover the numeric, string and binary cell types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "External/Networking/BitStream.h"
#include "External/Networking/DatabaseMessages.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

// Rounds up to whole bytes, so the exact bit length is lost. The test that cuts messages bit by
// bit therefore keeps its own stream.
Bytes Written(const std::function<void(BitStream&)>& write)
{
    BitStream stream;
    write(stream);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

DatabaseCell Number(double value) { return {true, value, {}}; }
DatabaseCell Text(const std::string& text) { return {true, 0, text}; }

DatabaseTable HostTable()
{
    DatabaseTable table;
    table.columns = {{"NAT", DatabaseCellType::kNumeric}, {"Game name", DatabaseCellType::kString}, {"IP address", DatabaseCellType::kBinary}};
    // The explicit length of 16 keeps the seven zero bytes after the nine characters of the
    // address; without it the string would end at the first of them.
    table.rows.push_back({7, {Number(1), Text("Deep Woods"), Text(std::string("127.0.0.1\0\0\0\0\0\0\0", 16))}});
    // Default-built cells beside an empty text: the row has to come back equal, cell by cell.
    table.rows.push_back({9, {DatabaseCell(), Text(""), DatabaseCell()}});
    return table;
}

DatabaseRowUpdate Registration()
{
    DatabaseRowUpdate update;
    update.table = "woods";
    update.hasRowID = true;
    // Has its top bit set, so a row id that loses its high bits or its sign on the way does not
    // compare equal.
    update.rowID = 0xDEADBEEF;
    update.cells = {{"Connected players", DatabaseCellType::kNumeric, Number(3)},
                    {"Comment", DatabaseCellType::kString, Text("come in")},
                    {"IP address", DatabaseCellType::kBinary, Text(std::string(32, '\0'))}};
    return update;
}
} // namespace

TEST(DatabaseMessages, TheFramesAreByteExact)
{
    // Empty names are the two counts 0; the bit after a name shifts what follows by one.
    EXPECT_EQ(Written([](BitStream& out) { WriteDatabaseQuery("", out); }),
              (Bytes{75, 2, 0, 0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // After the identifier 77 and the two counts comes one 0 bit, then the row id. 0x01020304
    // moved right by one bit reads 00 81 01 82, and its last bit, 0, opens the final byte.
    EXPECT_EQ(Written([](BitStream& out) { WriteDatabaseRemoveRow("", 0x01020304, out); }), (Bytes{77, 0x00, 0x00, 0x00, 0x81, 0x01, 0x82, 0x00}));
    DatabaseRowUpdate update;
    update.hasRowID = true;
    update.rowID = 10;
    update.cells = {{"", DatabaseCellType::kNumeric, Number(1.0)}};
    // The row id ends two bits into 0x80, so its value 10, binary 1010, is split between 0x02 and
    // 0x80. The number 1.0 is 0x3FF0 and then zeros; it starts at the fourth bit of 0x27 and goes
    // on in 0xFE.
    EXPECT_EQ(Written([&](BitStream& out) { WriteDatabaseUpdateRow(update, out); }),
              (Bytes{76, 2, 0, 0, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x02, 0x80, 0x40, 0x00, 0x00, 0x27, 0xFE, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0x00, 0x00}));
}

TEST(DatabaseMessages, EveryMessageReadsBackAndNoShortenedOneReads)
{
    const DatabaseTable table = HostTable();
    const DatabaseRowUpdate update = Registration();
    DatabaseRowUpdate newRow = update;
    newRow.hasRowID = false;
    // The result is compared with an update read into a fresh object, so the unused id is put back
    // to 0 and not left at 0xDEADBEEF.
    newRow.rowID = 0;
    struct Case
    {
        const char* name;
        std::function<void(BitStream&)> write;
        // Answers true only when the read succeeds and gives the same content, so false stands for
        // either failing.
        std::function<bool(BitStream&)> readsBack;
    };
    // Some of the lambdas hold table, update and newRow by reference, so these have to outlive the
    // list.
    const std::vector<Case> cases = {
        {"query", [](BitStream& out) { WriteDatabaseQuery("woods", out); },
         [](BitStream& in) {
             std::string name;
             return ReadDatabaseQuery(in, name) && name == "woods";
         }},
        {"update", [&](BitStream& out) { WriteDatabaseUpdateRow(update, out); },
         [&](BitStream& in) {
             DatabaseRowUpdate read;
             return ReadDatabaseUpdateRow(in, read) && read == update;
         }},
        {"new row", [&](BitStream& out) { WriteDatabaseUpdateRow(newRow, out); },
         [&](BitStream& in) {
             DatabaseRowUpdate read;
             return ReadDatabaseUpdateRow(in, read) && read == newRow;
         }},
        {"removal", [](BitStream& out) { WriteDatabaseRemoveRow("woods", 42, out); },
         [](BitStream& in) {
             std::string name;
             uint32_t row = 0;
             return ReadDatabaseRemoveRow(in, name, row) && name == "woods" && row == 42;
         }},
        {"table", [&](BitStream& out) { WriteDatabaseTable(table, out); },
         [&](BitStream& in) {
             DatabaseTable read;
             return ReadDatabaseTable(in, read) && read == table;
         }},
    };
    for (const Case& c : cases)
    {
        BitStream whole;
        c.write(whole);
        EXPECT_TRUE(c.readsBack(whole)) << c.name;
        // No bits left over means that the reader took exactly what the writer put in; a field
        // missing at the end of the reader would show here.
        EXPECT_EQ(whole.GetNumberOfUnreadBits(), 0u) << c.name;
        // Stops one bit short of the full length, which has just been read. Cutting by bits rather
        // than bytes also ends messages in the middle of a field.
        for (uint32_t bits = 0; bits < whole.GetNumberOfBitsUsed(); ++bits)
        {
            BitStream shortened = BitStream::FromBits(whole.GetData(), bits);
            EXPECT_FALSE(c.readsBack(shortened)) << c.name << " cut to " << bits << " bits";
        }
    }
}

TEST(DatabaseMessages, RefusesWhatThisEngineNeverSends)
{
    const Bytes query = Written([](BitStream& out) { WriteDatabaseQuery("", out); });
    struct Case
    {
        const char* name;
        Bytes bytes;
        size_t at;
        uint8_t value;
    };
    // Each case changes one byte, at index at, of a message that is otherwise well formed, so the
    // refusal is due to that byte. In the first, the identifier 75 becomes 76, which belongs to an
    // update.
    const std::vector<Case> cases = {
        {"another identifier", query, 0, 76},
        {"another protocol tag", query, 1, 3},
        {"a password", query, 6, 0x80},
        {"a column", query, 6, 0x01},
        {"an unknown column type", Written([](BitStream& out) {
             DatabaseTable one;
             one.columns = {{"", DatabaseCellType::kNumeric}};
             WriteDatabaseTable(one, out);
         }),
         4, 3},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = c.bytes;
        bytes[c.at] = c.value;
        BitStream in(bytes.data(), bytes.size());
        std::string name;
        DatabaseTable read;
        // Compares the unaltered bytes: those equal to the plain query go to the query reader, and
        // the one table goes to the table reader.
        const bool reads = c.bytes == query ? ReadDatabaseQuery(in, name) : ReadDatabaseTable(in, read);
        EXPECT_FALSE(reads) << c.name;
    }
    // A row count far past the packet is refused before any row is made.
    Bytes huge = {78, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    BitStream in(huge.data(), huge.size());
    DatabaseTable read;
    EXPECT_FALSE(ReadDatabaseTable(in, read));
    EXPECT_TRUE(read.rows.empty());
}
