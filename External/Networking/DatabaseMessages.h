#pragma once

// The master server's table exchange: a query for the rows of a table, an update that makes or
// changes a row, a removal, and the table a query is answered with. Every message starts with its
// identifier; table and column names are compressed texts (StringCompressor). The readers take the
// forms the writers make, are bounded by the stream and read false for anything else.
//
// A cell is empty or holds a value of its column's type: a bit set when it has one, then a number as
// a 64-bit IEEE double (big-endian), a text as a compressed text, or binary data as its 32-bit size
// and its bytes.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BitStream;

enum class DatabaseCellType : uint8_t
{
    kNumeric = 0,
    kString = 1,
    kBinary = 2,
};

struct DatabaseCell
{
    bool hasValue = false;
    double number = 0;
    std::string bytes; // a text or binary data

    bool operator==(const DatabaseCell& other) const = default;
};

struct DatabaseColumnUpdate
{
    std::string name;
    DatabaseCellType type = DatabaseCellType::kNumeric;
    DatabaseCell value;

    bool operator==(const DatabaseColumnUpdate& other) const = default;
};

// Sent before the table name in queries and row updates.
inline constexpr uint8_t kDatabaseProtocolTag[3] = {2, 0, 0};
// Compressed texts are cut below these sizes.
inline constexpr uint32_t kDatabaseTableNameMax = 32;
inline constexpr uint32_t kDatabaseColumnNameMax = 64;
inline constexpr uint32_t kDatabaseTextMax = 4096;

// [75][tag][table][bit 0: no password][byte 0: no columns][byte 0: no filters][byte 0: no row IDs]
void WriteDatabaseQuery(const std::string& table, BitStream& out);
bool ReadDatabaseQuery(BitStream& in, std::string& table);

// [76][tag][table][bit 0: no password][byte 1: update mode][bit: row ID follows][row ID, 32 bits]
// [byte: cell count][per cell: column name, type byte, cell]
struct DatabaseRowUpdate
{
    std::string table;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<DatabaseColumnUpdate> cells; // at most 255

    bool operator==(const DatabaseRowUpdate& other) const = default;
};
void WriteDatabaseUpdateRow(const DatabaseRowUpdate& update, BitStream& out);
bool ReadDatabaseUpdateRow(BitStream& in, DatabaseRowUpdate& update);

// [77][table][bit 0: no password][row ID, 32 bits]
void WriteDatabaseRemoveRow(const std::string& table, uint32_t rowID, BitStream& out);
bool ReadDatabaseRemoveRow(BitStream& in, std::string& table, uint32_t& rowID);

// [78][byte: column count][per column: name, type byte][32-bit row count][per row: 32-bit row ID,
// a cell per column]
struct DatabaseTable
{
    struct Row
    {
        uint32_t rowID = 0;
        std::vector<DatabaseCell> cells; // one per column
        bool operator==(const Row& other) const = default;
    };
    std::vector<std::pair<std::string, DatabaseCellType>> columns; // at most 255
    std::vector<Row> rows;

    bool operator==(const DatabaseTable& other) const = default;
};
void WriteDatabaseTable(const DatabaseTable& table, BitStream& out);
bool ReadDatabaseTable(BitStream& in, DatabaseTable& table);
