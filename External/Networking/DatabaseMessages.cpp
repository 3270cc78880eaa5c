/*
 * Writes and reads the messages of a small table database: query, row update, row removal and the
 * reply with a whole table. Each Write function and its Read partner must go through the same
 * fields in the same order, as the stream carries no field names. Flags take a single bit, so the
 * bytes after them need not be aligned. A reader answers false at the first field that does not
 * fit, which can leave the read position inside the message and the output partly filled.
 */
#include "External/Networking/DatabaseMessages.h"

#include <bit>

#include "External/Networking/BitStream.h"
#include "External/Networking/NetworkTypes.h"
#include "External/Networking/StringCompressor.h"

namespace
{
constexpr uint8_t kUpdateModeChangeOrAdd = 1;

// The identifier is consumed even when it does not match, so trying another reader needs the read
// position set back first.
bool ReadIdentifier(BitStream& in, uint8_t expected)
{
    uint8_t id = 0;
    return in.Read(id) && id == expected;
}

void WriteTag(BitStream& out)
{
    for (uint8_t byte : kDatabaseProtocolTag)
        out.Write(byte);
}

bool ReadTag(BitStream& in)
{
    for (uint8_t expected : kDatabaseProtocolTag)
        if (uint8_t byte = 0; !in.Read(byte) || byte != expected)
            return false;
    return true;
}

// Only password-free messages are sent.
bool ReadNoPassword(BitStream& in)
{
    bool hasPassword = true;
    return in.Read(hasPassword) && !hasPassword;
}

bool ReadZeroByte(BitStream& in)
{
    uint8_t byte = 1;
    return in.Read(byte) && byte == 0;
}

bool ReadCellType(BitStream& in, DatabaseCellType& type)
{
    uint8_t byte = 0;
    // Values above kBinary are refused before the cast, so none reaches the switch in ReadCell.
    if (!in.Read(byte) || byte > uint8_t(DatabaseCellType::kBinary))
        return false;
    type = DatabaseCellType(byte);
    return true;
}

void WriteCell(DatabaseCellType type, const DatabaseCell& cell, BitStream& out)
{
    // An empty cell is this one bit. The type is not written here, so the reader must already know
    // it.
    out.Write(cell.hasValue);
    if (!cell.hasValue)
        return;
    switch (type)
    {
    case DatabaseCellType::kNumeric:
        // The bit pattern goes big-endian: 1.0 is 3F F0 and six zero bytes.
        out.Write(std::bit_cast<uint64_t>(cell.number));
        break;
    case DatabaseCellType::kString:
        StringCompressor::EncodeString(cell.bytes, kDatabaseTextMax, out);
        break;
    case DatabaseCellType::kBinary:
        out.Write(uint32_t(cell.bytes.size()));
        out.WriteBytes(reinterpret_cast<const uint8_t*>(cell.bytes.data()), cell.bytes.size());
        break;
    }
}

bool ReadCell(DatabaseCellType type, BitStream& in, DatabaseCell& cell)
{
    // Nothing of an earlier value may remain, since an empty cell returns with only the flag read.
    cell = DatabaseCell();
    if (!in.Read(cell.hasValue))
        return false;
    if (!cell.hasValue)
        return true;
    switch (type)
    {
    case DatabaseCellType::kNumeric:
    {
        uint64_t bits = 0;
        if (!in.Read(bits))
            return false;
        cell.number = std::bit_cast<double>(bits);
        return true;
    }
    case DatabaseCellType::kString:
        return StringCompressor::DecodeString(cell.bytes, kDatabaseTextMax, in);
    case DatabaseCellType::kBinary:
    {
        uint32_t size = 0;
        // The length must fit in what is left before memory is made for it; this also keeps the
        // bit count in ReadBytes from overflowing.
        if (!in.Read(size) || size > in.GetNumberOfUnreadBits() / 8)
            return false;
        cell.bytes.resize(size);
        return in.ReadBytes(reinterpret_cast<uint8_t*>(cell.bytes.data()), size);
    }
    }
    return false;
}
} // namespace

void WriteDatabaseQuery(const std::string& table, BitStream& out)
{
    // The cast selects the one-byte Write, the width ReadIdentifier expects.
    out.Write(uint8_t(kIDDatabaseQueryRequest));
    WriteTag(out);
    StringCompressor::EncodeString(table, kDatabaseTableNameMax, out);
    out.WriteBit(false);
    // ReadDatabaseQuery accepts the message only when these three bytes are zero.
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
    out.Write(uint8_t(0));
}

bool ReadDatabaseQuery(BitStream& in, std::string& table)
{
    // The && chain reads from left to right and stops at the first failure, so the order of the
    // terms is the order on the wire.
    return ReadIdentifier(in, kIDDatabaseQueryRequest) && ReadTag(in) && StringCompressor::DecodeString(table, kDatabaseTableNameMax, in) &&
           ReadNoPassword(in) && ReadZeroByte(in) && ReadZeroByte(in) && ReadZeroByte(in);
}

void WriteDatabaseUpdateRow(const DatabaseRowUpdate& update, BitStream& out)
{
    out.Write(uint8_t(kIDDatabaseUpdateRow));
    WriteTag(out);
    StringCompressor::EncodeString(update.table, kDatabaseTableNameMax, out);
    out.WriteBit(false);
    out.Write(kUpdateModeChangeOrAdd);
    // The row ID follows only when this bit is set; otherwise the reader leaves rowID at its
    // default.
    out.WriteBit(update.hasRowID);
    if (update.hasRowID)
        out.Write(update.rowID);
    out.Write(uint8_t(update.cells.size()));
    for (const DatabaseColumnUpdate& cell : update.cells)
    {
        StringCompressor::EncodeString(cell.name, kDatabaseColumnNameMax, out);
        // Each cell states its own type here, while a table reply gives it once per column.
        out.Write(uint8_t(cell.type));
        WriteCell(cell.type, cell.value, out);
    }
}

bool ReadDatabaseUpdateRow(BitStream& in, DatabaseRowUpdate& update)
{
    update = DatabaseRowUpdate();
    uint8_t mode = 0;
    uint8_t count = 0;
    if (!ReadIdentifier(in, kIDDatabaseUpdateRow) || !ReadTag(in) || !StringCompressor::DecodeString(update.table, kDatabaseTableNameMax, in) ||
        !ReadNoPassword(in) || !in.Read(mode) || mode != kUpdateModeChangeOrAdd || !in.Read(update.hasRowID) ||
        (update.hasRowID && !in.Read(update.rowID)) || !in.Read(count))
        return false;
    // The count is one byte, so at most 255 cells are made before their contents are checked.
    update.cells.resize(count);
    for (DatabaseColumnUpdate& cell : update.cells)
        if (!StringCompressor::DecodeString(cell.name, kDatabaseColumnNameMax, in) || !ReadCellType(in, cell.type) ||
            !ReadCell(cell.type, in, cell.value))
            return false;
    return true;
}

void WriteDatabaseRemoveRow(const std::string& table, uint32_t rowID, BitStream& out)
{
    // Unlike the query and the update, this message has no tag after its identifier, and its
    // reader expects none.
    out.Write(uint8_t(kIDDatabaseRemoveRow));
    StringCompressor::EncodeString(table, kDatabaseTableNameMax, out);
    out.WriteBit(false);
    out.Write(rowID);
}

bool ReadDatabaseRemoveRow(BitStream& in, std::string& table, uint32_t& rowID)
{
    return ReadIdentifier(in, kIDDatabaseRemoveRow) && StringCompressor::DecodeString(table, kDatabaseTableNameMax, in) &&
           ReadNoPassword(in) && in.Read(rowID);
}

void WriteDatabaseTable(const DatabaseTable& table, BitStream& out)
{
    out.Write(uint8_t(kIDDatabaseQueryReply));
    out.Write(uint8_t(table.columns.size()));
    // The columns go before the rows because the cells do not carry their type: the reader needs
    // the column list to decode them.
    for (const auto& [name, type] : table.columns)
    {
        StringCompressor::EncodeString(name, kDatabaseColumnNameMax, out);
        out.Write(uint8_t(type));
    }
    out.Write(uint32_t(table.rows.size()));
    for (const DatabaseTable::Row& row : table.rows)
    {
        out.Write(row.rowID);
        // The reader expects one cell per column and gets no count per row, so a short row is
        // filled up with empty cells and cells past the last column are left out.
        for (size_t i = 0; i < table.columns.size(); ++i)
            WriteCell(table.columns[i].second, i < row.cells.size() ? row.cells[i] : DatabaseCell(), out);
    }
}

bool ReadDatabaseTable(BitStream& in, DatabaseTable& table)
{
    table = DatabaseTable();
    uint8_t columns = 0;
    if (!ReadIdentifier(in, kIDDatabaseQueryReply) || !in.Read(columns))
        return false;
    table.columns.resize(columns);
    for (auto& [name, type] : table.columns)
        if (!StringCompressor::DecodeString(name, kDatabaseColumnNameMax, in) || !ReadCellType(in, type))
            return false;
    uint32_t rows = 0;
    // Every row takes its identifier and a bit per cell: a count that cannot fit is refused before
    // anything is made for it.
    if (!in.Read(rows) || uint64_t(rows) * (32 + columns) > in.GetNumberOfUnreadBits())
        return false;
    table.rows.resize(rows);
    for (DatabaseTable::Row& row : table.rows)
    {
        if (!in.Read(row.rowID))
            return false;
        row.cells.resize(columns);
        // The column's type picks the decoding, as it picked the encoding in WriteDatabaseTable.
        for (uint8_t i = 0; i < columns; ++i)
            if (!ReadCell(table.columns[i].second, in, row.cells[i]))
                return false;
    }
    return true;
}
