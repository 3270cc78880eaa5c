/*
 * Checks that a byte buffer is a PE file whose CLI metadata can be walked without leaving its
 * bounds, and answers with an empty string or the first problem found. Three stages run in order,
 * each relying on what the one before established: the headers locate the metadata, the stream
 * headers locate the heaps, and the tables are then measured and read value by value. The table
 * layouts are data, so one loop computes row sizes and another checks each column by its kind.
 * Nothing is copied out of the buffer except row counts and widths.
 */
#include "Runtime/Mono/AssemblyImageCheck.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
// The metadata tables an assembly may hold (numbers 0x00 to 0x2C); the pointer tables of
// edit-and-continue images and every higher number are refused.
constexpr int kTableCount = 0x2D;
// Table numbers double as positions in kTableNames, Schemas() and m_Rows, so the three must keep
// the same order.
constexpr int kModule = 0x00, kTypeRef = 0x01, kTypeDef = 0x02, kFieldPtr = 0x03, kField = 0x04, kMethodPtr = 0x05, kMethodDef = 0x06,
              kParamPtr = 0x07, kParam = 0x08, kInterfaceImpl = 0x09, kMemberRef = 0x0A, kDeclSecurity = 0x0E, kStandAloneSig = 0x11,
              kEventPtr = 0x13, kEvent = 0x14, kPropertyPtr = 0x16, kProperty = 0x17, kModuleRef = 0x1A, kTypeSpec = 0x1B,
              kAssembly = 0x20, kAssemblyRef = 0x23, kFile = 0x26, kExportedType = 0x27, kManifestResource = 0x28, kGenericParam = 0x2A,
              kMethodSpec = 0x2B, kGenericParamConstraint = 0x2C;
// Marks a tag that no table answers to. It must be tested for before a tag's table is used as an
// array position.
constexpr int kUnused = -1;

const char* const kTableNames[kTableCount] = {
    "Module", "TypeRef", "TypeDef", "FieldPtr", "Field", "MethodPtr", "MethodDef", "ParamPtr", "Param", "InterfaceImpl", "MemberRef",
    "Constant", "CustomAttribute", "FieldMarshal", "DeclSecurity", "ClassLayout", "FieldLayout", "StandAloneSig", "EventMap", "EventPtr",
    "Event", "PropertyMap", "PropertyPtr", "Property", "MethodSemantics", "MethodImpl", "ModuleRef", "TypeSpec", "ImplMap", "FieldRVA",
    "ENCLog", "ENCMap", "Assembly", "AssemblyProcessor", "AssemblyOS", "AssemblyRef", "AssemblyRefProcessor", "AssemblyRefOS", "File",
    "ExportedType", "ManifestResource", "NestedClass", "GenericParam", "MethodSpec", "GenericParamConstraint"};

// The coded indices: tag bits and the table of each tag.
struct CodedIndex
{
    // The low bits hold the tag and the rest the row, counted from 1. With 3 bits, the value 0x0B
    // is tag 3, row 1.
    int bits;
    // The position in the list is the tag. A list may be shorter than the bits allow: a 2-bit
    // index with three tables leaves tag 3 without an entry, and CheckValue refuses it.
    std::vector<int> tables;
};
enum Coded
{
    kTypeDefOrRef,
    kHasConstant,
    kHasCustomAttribute,
    kHasFieldMarshal,
    kHasDeclSecurity,
    kMemberRefParent,
    kHasSemantics,
    kMethodDefOrRef,
    kMemberForwarded,
    kImplementation,
    kCustomAttributeType,
    kResolutionScope,
    kTypeOrMethodDef,
    kCodedCount
};
// Indexed by Coded, so the entries must stay in the order of that enum. The table is built on the
// first call and shared by later ones.
const std::array<CodedIndex, kCodedCount>& CodedIndices()
{
    static const std::array<CodedIndex, kCodedCount> coded = {{
        {2, {kTypeDef, kTypeRef, kTypeSpec}},
        {2, {kField, kParam, kProperty}},
        {5, {kMethodDef, kField, kTypeRef, kTypeDef, kParam, kInterfaceImpl, kMemberRef, kModule, kDeclSecurity, kProperty, kEvent,
             kStandAloneSig, kModuleRef, kTypeSpec, kAssembly, kAssemblyRef, kFile, kExportedType, kManifestResource, kGenericParam,
             kGenericParamConstraint, kMethodSpec}},
        {1, {kField, kParam}},
        {2, {kTypeDef, kMethodDef, kAssembly}},
        {3, {kTypeDef, kTypeRef, kModuleRef, kMethodDef, kTypeSpec}},
        {1, {kEvent, kProperty}},
        {1, {kMethodDef, kMemberRef}},
        {1, {kField, kMethodDef}},
        {2, {kFile, kAssemblyRef, kExportedType}},
        {3, {kUnused, kUnused, kMethodDef, kMemberRef, kUnused}},
        {2, {kModule, kModuleRef, kAssemblyRef, kTypeRef}},
        {1, {kTypeDef, kMethodDef}},
    }};
    return coded;
}

// A column: fixed bytes, a heap index, a table index (list: the first row of a run in the
// table), or a coded index; null allowed where the format lets a row point nowhere.
enum Kind : uint8_t
{
    kFixed,
    kString,
    kGuid,
    kBlob,
    kTable,
    kList,
    kCodedIndex
};
struct Column
{
    Kind kind;
    int argument = 0; // bytes, table or coded index
    // Consulted for GUID and coded indices only; plain table and list columns refuse zero
    // regardless.
    bool nullable = false;
};
Column Fixed(int bytes) { return {kFixed, bytes}; }
Column Str() { return {kString}; }
Column Guid(bool nullable) { return {kGuid, 0, nullable}; }
Column Blob() { return {kBlob}; }
Column Table(int table) { return {kTable, table}; }
Column List(int table) { return {kList, table}; }
Column Code(int coded, bool nullable = false) { return {kCodedIndex, coded, nullable}; }

// One entry per table number, with the columns in the order they lie in a row. Both the row size
// and the value checks come from here, so a wrong width would shift the reading of that table's
// later columns and of the tables after it. The refused pointer tables keep their entries to hold
// the positions of those that follow.
const std::array<std::vector<Column>, kTableCount>& Schemas()
{
    static const std::array<std::vector<Column>, kTableCount> schemas = {{
        /* Module */ {Fixed(2), Str(), Guid(false), Guid(true), Guid(true)},
        /* TypeRef */ {Code(kResolutionScope, true), Str(), Str()},
        /* TypeDef */ {Fixed(4), Str(), Str(), Code(kTypeDefOrRef, true), List(kField), List(kMethodDef)},
        /* FieldPtr */ {Table(kField)},
        /* Field */ {Fixed(2), Str(), Blob()},
        /* MethodPtr */ {Table(kMethodDef)},
        /* MethodDef */ {Fixed(4), Fixed(2), Fixed(2), Str(), Blob(), List(kParam)},
        /* ParamPtr */ {Table(kParam)},
        /* Param */ {Fixed(2), Fixed(2), Str()},
        /* InterfaceImpl */ {Table(kTypeDef), Code(kTypeDefOrRef)},
        /* MemberRef */ {Code(kMemberRefParent), Str(), Blob()},
        /* Constant */ {Fixed(2), Code(kHasConstant), Blob()},
        /* CustomAttribute */ {Code(kHasCustomAttribute), Code(kCustomAttributeType), Blob()},
        /* FieldMarshal */ {Code(kHasFieldMarshal), Blob()},
        /* DeclSecurity */ {Fixed(2), Code(kHasDeclSecurity), Blob()},
        /* ClassLayout */ {Fixed(2), Fixed(4), Table(kTypeDef)},
        /* FieldLayout */ {Fixed(4), Table(kField)},
        /* StandAloneSig */ {Blob()},
        /* EventMap */ {Table(kTypeDef), List(kEvent)},
        /* EventPtr */ {Table(kEvent)},
        /* Event */ {Fixed(2), Str(), Code(kTypeDefOrRef, true)},
        /* PropertyMap */ {Table(kTypeDef), List(kProperty)},
        /* PropertyPtr */ {Table(kProperty)},
        /* Property */ {Fixed(2), Str(), Blob()},
        /* MethodSemantics */ {Fixed(2), Table(kMethodDef), Code(kHasSemantics)},
        /* MethodImpl */ {Table(kTypeDef), Code(kMethodDefOrRef), Code(kMethodDefOrRef)},
        /* ModuleRef */ {Str()},
        /* TypeSpec */ {Blob()},
        /* ImplMap */ {Fixed(2), Code(kMemberForwarded), Str(), Table(kModuleRef)},
        /* FieldRVA */ {Fixed(4), Table(kField)},
        /* ENCLog */ {Fixed(4), Fixed(4)},
        /* ENCMap */ {Fixed(4)},
        /* Assembly */ {Fixed(4), Fixed(2), Fixed(2), Fixed(2), Fixed(2), Fixed(4), Blob(), Str(), Str()},
        /* AssemblyProcessor */ {Fixed(4)},
        /* AssemblyOS */ {Fixed(4), Fixed(4), Fixed(4)},
        /* AssemblyRef */ {Fixed(2), Fixed(2), Fixed(2), Fixed(2), Fixed(4), Blob(), Str(), Str(), Blob()},
        /* AssemblyRefProcessor */ {Fixed(4), Table(kAssemblyRef)},
        /* AssemblyRefOS */ {Fixed(4), Fixed(4), Fixed(4), Table(kAssemblyRef)},
        /* File */ {Fixed(4), Str(), Blob()},
        /* ExportedType */ {Fixed(4), Fixed(4), Str(), Str(), Code(kImplementation)},
        /* ManifestResource */ {Fixed(4), Fixed(4), Str(), Code(kImplementation, true)},
        /* NestedClass */ {Table(kTypeDef), Table(kTypeDef)},
        /* GenericParam */ {Fixed(2), Fixed(2), Code(kTypeOrMethodDef), Str()},
        /* MethodSpec */ {Code(kMethodDefOrRef), Blob()},
        /* GenericParamConstraint */ {Table(kGenericParam), Code(kTypeDefOrRef)},
    }};
    return schemas;
}

// Read byte by byte, so the result depends neither on the alignment of p nor on the host's byte
// order. The caller must have checked the bounds.
uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint64_t Read64(const uint8_t* p) { return uint64_t(Read32(p)) | (uint64_t(Read32(p + 4)) << 32); }

// A view into the caller's buffer, owning nothing. A stream that is absent keeps size 0, so any
// index into it fails the range checks without a separate test.
struct Heap
{
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    bool present = false;
};

// Holds the state of one check: the heaps found by Streams, and the row counts and index widths
// found by Tables. The buffer is borrowed and must outlive the call to Run.
class ImageCheck
{
public:
    ImageCheck(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    // Meant to run once per object: the heaps stay marked as present, so a second run would report
    // the first known stream as a duplicate.
    std::string Run()
    {
        uint64_t metadata = 0, metadataSize = 0;
        // The two outputs are usable only when no problem is returned, which is why the pointer to
        // the metadata is formed only after the test.
        std::string problem = Headers(metadata, metadataSize);
        if (problem.empty())
            problem = Streams(m_Data + metadata, metadataSize);
        if (problem.empty())
            problem = Tables();
        return problem;
    }

private:
    const uint8_t* m_Data;
    uint64_t m_Size;
    Heap m_Strings, m_Blob, m_Guid, m_Tables;
    // Zero for a table the image does not list, which makes it take no space and any row index
    // into it invalid.
    std::array<uint32_t, kTableCount> m_Rows{};
    bool m_WideString = false, m_WideGuid = false, m_WideBlob = false;

    // Written with a subtraction because offset + bytes could wrap around. The first test keeps
    // m_Size - offset from going below zero.
    bool Has(uint64_t offset, uint64_t bytes) const { return offset <= m_Size && bytes <= m_Size - offset; }

    // The PE headers, the CLI header and where the metadata lies in the file, mapped as the
    // runtime maps a relative address: through the first section whose raw data covers it.
    std::string Headers(uint64_t& metadata, uint64_t& metadataSize)
    {
        // The minimum size also covers the four bytes at 0x3C that are read next.
        if (m_Size < 0x80 || m_Data[0] != 'M' || m_Data[1] != 'Z')
            return "it is not a PE image (no MZ header)";
        const uint64_t pe = Read32(m_Data + 0x3C);
        // 24 bytes are the 4-byte signature and the 20-byte COFF header, from which the section
        // count and the optional header's size are then read.
        if (!Has(pe, 24) || std::memcmp(m_Data + pe, "PE\0\0", 4) != 0)
            return "the PE signature is missing or lies past the end of the file";
        const uint8_t* coff = m_Data + pe + 4;
        const uint32_t sections = Read16(coff + 2);
        const uint32_t optionalSize = Read16(coff + 16);
        // 224 bytes is the 32-bit form and 240 the 64-bit one, each with its sixteen data
        // directories. The magic number below must agree, since the size decides where the
        // directories are looked for.
        if (optionalSize != 224 && optionalSize != 240)
            return "the PE optional header has an unknown size (" + std::to_string(optionalSize) + " bytes)";
        const uint64_t optional = pe + 24;
        if (!Has(optional, optionalSize))
            return "the PE optional header runs past the end of the file";
        const uint16_t magic = Read16(m_Data + optional);
        if ((magic == 0x10B) != (optionalSize == 224) || (magic != 0x10B && magic != 0x20B))
            return "the PE optional header's magic number does not match its size";
        // Directory 14 is the CLI header's, 8 bytes per entry. It starts 208 bytes into the 32-bit
        // optional header or 224 into the 64-bit one, so it lies inside the size checked above.
        const uint8_t* directories = m_Data + optional + (optionalSize == 224 ? 96 : 112);
        const uint32_t cliRva = Read32(directories + 14 * 8), cliSize = Read32(directories + 14 * 8 + 4);
        const uint64_t sectionTable = optional + optionalSize;
        if (sections == 0 || !Has(sectionTable, uint64_t(sections) * 40))
            return "the section table is empty or runs past the end of the file";

        // In 32 bits, as the runtime computes it, so that both pick the same section.
        auto map = [&](uint32_t rva, uint64_t bytes, uint64_t& offset) {
            for (uint32_t i = 0; i < sections; ++i)
            {
                const uint8_t* section = m_Data + sectionTable + uint64_t(i) * 40;
                const uint32_t address = Read32(section + 12), rawSize = Read32(section + 16), rawPointer = Read32(section + 20);
                // The first match decides, even if its bytes then do not fit; later sections are
                // not tried. For a section at address 0x2000 with 0x600 raw bytes at file offset
                // 0x200, address 0x2008 maps to offset 0x208.
                if (rva >= address && rva < uint32_t(address + rawSize))
                {
                    offset = uint32_t(rva - address + rawPointer);
                    return Has(offset, bytes);
                }
            }
            return false;
        };
        uint64_t cli = 0;
        // 72 bytes is the size of the CLI header. Mapping that many makes the reads of the
        // metadata address and size, at offsets 8 and 12, stay inside the file.
        if (cliRva == 0 || cliSize < 72 || !map(cliRva, 72, cli))
            return "the CLI header is missing or lies outside the file's sections";
        const uint32_t metadataRva = Read32(m_Data + cli + 8);
        metadataSize = Read32(m_Data + cli + 12);
        // 20 bytes is the smallest root: 16 up to the version string, which may be empty, and 4
        // for the flags and stream count. Streams reads the signature and version length without a
        // check of its own because of this.
        if (metadataSize < 20 || !map(metadataRva, metadataSize, metadata))
            return "the metadata lies outside the file's sections or past the end of the file";
        return "";
    }

    // The metadata root and its stream headers; each stream must lie inside the metadata.
    std::string Streams(const uint8_t* root, uint64_t size)
    {
        if (std::memcmp(root, "BSJB", 4) != 0)
            return "the metadata root has no BSJB signature";
        const uint64_t versionLength = Read32(root + 12);
        // In 64 bits, so a huge version length cannot wrap before it is refused. The string is
        // padded to a multiple of four, so a length of 10 puts the flags at 28.
        uint64_t at = 16 + versionLength;
        at = (at + 3) & ~uint64_t(3);
        if (versionLength > 255 || at + 4 > size)
            return "the metadata version string runs past the metadata";
        const uint32_t streams = Read16(root + at + 2);
        at += 4;
        for (uint32_t i = 0; i < streams; ++i)
        {
            if (at + 8 > size)
                return "the stream headers run past the metadata";
            const uint64_t offset = Read32(root + at), bytes = Read32(root + at + 4);
            const uint8_t* name = root + at + 8;
            // The search for the terminator is limited to 32 bytes or to what is left of the
            // metadata, whichever is less. With nothing left it finds no terminator and the image
            // is refused.
            const uint64_t room = size - (at + 8) < 32 ? size - (at + 8) : 32;
            const void* end = std::memchr(name, 0, size_t(room));
            if (end == nullptr)
                return "a stream name is not ended within 32 bytes inside the metadata";
            // Reads up to the zero byte, so it must come after the search has found one.
            const std::string text(reinterpret_cast<const char*>(name));
            // The header is 8 bytes plus the name with its zero, padded to four: "#~" takes 11
            // bytes, so 12, and "#Strings" 17, so 20. Padding may step past the end, which the
            // next round's first test or the bounds of the streams themselves deal with.
            at += 8 + text.size() + 1;
            at = (at + 3) & ~uint64_t(3);
            // Done before the name is looked at, so streams that are skipped must fit too.
            if (offset > size || bytes > size - offset)
                return "the stream \"" + text + "\" runs past the metadata";
            Heap* heap = text == "#~" ? &m_Tables : text == "#Strings" ? &m_Strings : text == "#Blob" ? &m_Blob : text == "#GUID" ? &m_Guid : nullptr;
            if (text == "#-" || text == "#Pdb" || text == "#JTD")
                return "it holds a stream \"" + text + "\", which only edit-and-continue and debug images carry";
            if (heap == nullptr)
                continue; // #US and names the runtime skips
            if (heap->present)
                return "it has two streams \"" + text + "\"";
            *heap = {root + offset, bytes, true};
        }
        if (!m_Tables.present)
            return "it has no #~ tables stream";
        if (!m_Guid.present || m_Guid.size < 16)
            return "it has no #GUID stream of at least one GUID";
        // With a zero as the last byte, a string starting anywhere in the heap ends inside it.
        // CheckValue can therefore accept a string index by comparing it with the size alone.
        if (m_Strings.present && m_Strings.size > 0 && m_Strings.data[m_Strings.size - 1] != 0)
            return "the #Strings stream does not end with a zero byte";
        // Missing #Strings or #Blob streams are not refused here, but fail in Tables: the one
        // Module row needs a valid string index and the one Assembly row a valid blob.
        return "";
    }

    uint32_t IndexSize(uint32_t rows) const { return rows < 0x10000 ? 2 : 4; }

    // The row shares the index with the tag, so the largest table it can point to decides the
    // width. With 2 tag bits, 16383 rows still fit in 2 bytes and 16384 need 4.
    uint32_t CodedSize(int coded) const
    {
        const CodedIndex& c = CodedIndices()[size_t(coded)];
        uint32_t most = 0;
        for (int table : c.tables)
            if (table != kUnused && m_Rows[size_t(table)] > most)
                most = m_Rows[size_t(table)];
        return most < (1u << (16 - c.bits)) ? 2 : 4;
    }

    // Needs the heap flags and the complete row counts, because a column's width may depend on a
    // table with a higher number than its own.
    uint32_t ColumnSize(const Column& column) const
    {
        switch (column.kind)
        {
        case kFixed: return uint32_t(column.argument);
        case kString: return m_WideString ? 4 : 2;
        case kGuid: return m_WideGuid ? 4 : 2;
        case kBlob: return m_WideBlob ? 4 : 2;
        case kTable:
        case kList: return IndexSize(m_Rows[size_t(column.argument)]);
        case kCodedIndex: return CodedSize(column.argument);
        }
        return 0;
    }

    // The blob at an index: its length prefix and its bytes inside the heap.
    bool BlobFits(uint32_t index) const
    {
        // Also guarantees that the first byte of the prefix can be read.
        if (index >= m_Blob.size)
            return false;
        const uint8_t* p = m_Blob.data + index;
        const uint64_t left = m_Blob.size - index;
        uint64_t length = 0, prefix = 0;
        // The top bits of the first byte give the prefix length: 0 is one byte, 10 two and 110
        // four; 111 is refused. The bytes 81 02 mean a length of 258, so 260 bytes must be left in
        // the heap.
        if ((p[0] & 0x80) == 0)
            length = p[0], prefix = 1;
        else if ((p[0] & 0xC0) == 0x80 && left >= 2)
            length = (uint64_t(p[0] & 0x3F) << 8) | p[1], prefix = 2;
        else if ((p[0] & 0xE0) == 0xC0 && left >= 4)
            length = (uint64_t(p[0] & 0x1F) << 24) | (uint64_t(p[1]) << 16) | (uint64_t(p[2]) << 8) | p[3], prefix = 4;
        else
            return false;
        return prefix + length <= left;
    }

    // Reads the row counts first, then places the tables, then checks the values. The order
    // matters: widths depend on the counts, and rows may be read only once the tables are known to
    // fit.
    std::string Tables()
    {
        const uint8_t* t = m_Tables.data;
        if (m_Tables.size < 24)
            return "the #~ tables stream is shorter than its header";
        const uint8_t heapSizes = t[6];
        m_WideString = (heapSizes & 1) != 0;
        m_WideGuid = (heapSizes & 2) != 0;
        m_WideBlob = (heapSizes & 4) != 0;
        // One bit for each table present. Only those have a row count after the 24-byte header, in
        // ascending table order, so the loop advances only for set bits.
        const uint64_t valid = Read64(t + 8);
        uint64_t at = 24;
        for (int table = 0; table < 64; ++table)
        {
            if ((valid & (uint64_t(1) << table)) == 0)
                continue;
            // The range test protects the m_Rows and kTableNames accesses below, since the mask
            // has 64 bits and the arrays fewer entries.
            if (table >= kTableCount || table == kFieldPtr || table == kMethodPtr || table == kParamPtr || table == kEventPtr || table == kPropertyPtr)
                return "it lists metadata table " + std::to_string(table) + ", which an assembly does not hold";
            if (at + 4 > m_Tables.size)
                return "the row counts run past the #~ tables stream";
            m_Rows[size_t(table)] = Read32(t + at);
            at += 4;
            // The runtime keeps row counts in 24 bits.
            if (m_Rows[size_t(table)] > 0xFFFFFF)
                return "the " + std::string(kTableNames[table]) + " table claims " + std::to_string(m_Rows[size_t(table)]) + " rows";
        }
        if (m_Rows[kModule] != 1)
            return "it has " + std::to_string(m_Rows[kModule]) + " Module rows, not one";
        if (m_Rows[kAssembly] != 1)
            return m_Rows[kAssembly] == 0 ? std::string("it holds no assembly manifest") : std::string("it has more than one Assembly row");

        std::array<uint64_t, kTableCount> bases{};
        std::array<uint32_t, kTableCount> rowSizes{};
        // The rows lie one table after another with no gaps. With narrow heaps a Module row is 10
        // bytes, so the table after it starts 10 bytes on. Each end is checked here, before the
        // second loop reads a row.
        for (int table = 0; table < kTableCount; ++table)
        {
            uint32_t rowSize = 0;
            for (const Column& column : Schemas()[size_t(table)])
                rowSize += ColumnSize(column);
            rowSizes[size_t(table)] = rowSize;
            bases[size_t(table)] = at;
            at += uint64_t(rowSize) * m_Rows[size_t(table)];
            if (at > m_Tables.size)
                return "the " + std::string(kTableNames[table]) + " table runs past the #~ tables stream";
        }
        for (int table = 0; table < kTableCount; ++table)
        {
            const std::vector<Column>& schema = Schemas()[size_t(table)];
            // The last value of each column, starting at 0 for each table. Only list columns use
            // it, to see that their starts do not go backwards.
            std::vector<uint32_t> previous(schema.size(), 0);
            for (uint32_t row = 0; row < m_Rows[size_t(table)]; ++row)
            {
                const uint8_t* p = t + bases[size_t(table)] + uint64_t(row) * rowSizes[size_t(table)];
                for (size_t c = 0; c < schema.size(); ++c)
                {
                    const Column& column = schema[c];
                    const uint32_t bytes = ColumnSize(column);
                    // The fixed columns in the schemas are 2 or 4 bytes wide, as the indices are,
                    // so these two reads cover them.
                    const uint32_t value = bytes == 2 ? Read16(p) : bytes == 4 ? Read32(p) : 0;
                    p += bytes;
                    const std::string problem = CheckValue(column, value, previous[c]);
                    // Rows are reported counting from 1, as the metadata's own indices do.
                    if (!problem.empty())
                        return "row " + std::to_string(row + 1) + " of the " + kTableNames[table] + " table: " + problem;
                    previous[c] = value;
                }
            }
        }
        return "";
    }

    // Judges one value against the heap or table it points into. Fixed columns are accepted as
    // they stand; what flags, versions or relative addresses mean is not examined.
    std::string CheckValue(const Column& column, uint32_t value, uint32_t previous) const
    {
        switch (column.kind)
        {
        case kFixed: return "";
        case kString:
            return value < m_Strings.size ? "" : "a string index (" + std::to_string(value) + ") past the #Strings stream";
        case kGuid:
            if (value == 0)
                return column.nullable ? "" : "no GUID";
            // GUID indices count 16-byte entries from 1, so a 16-byte heap allows index 1 only.
            return value <= m_Guid.size / 16 ? "" : "a GUID index (" + std::to_string(value) + ") past the #GUID stream";
        case kBlob: return BlobFits(value) ? "" : "a blob (at " + std::to_string(value) + ") outside the #Blob stream";
        case kTable:
        {
            const uint32_t rows = m_Rows[size_t(column.argument)];
            if (value == 0 || value > rows)
                return "an index (" + std::to_string(value) + ") outside the " + kTableNames[column.argument] + " table's " + std::to_string(rows) + " rows";
            return "";
        }
        case kList:
        {
            const uint32_t rows = m_Rows[size_t(column.argument)];
            // One past the last row is allowed and means an empty run at the end: with 10 rows, 11
            // is accepted and 12 is not.
            if (value == 0 || value > rows + 1)
                return "a list start (" + std::to_string(value) + ") outside the " + kTableNames[column.argument] + " table's " + std::to_string(rows) + " rows";
            // A run ends where the next row's begins, so equal starts are an empty run: starts 1,
            // 1, 4 give the first row nothing and the second rows 1 to 3. A smaller start would
            // give a run of negative length.
            if (value < previous)
                return std::string("a list of ") + kTableNames[column.argument] + " rows that starts before the previous row's";
            return "";
        }
        case kCodedIndex:
        {
            const CodedIndex& coded = CodedIndices()[size_t(column.argument)];
            const uint32_t tag = value & ((1u << coded.bits) - 1), row = value >> coded.bits;
            // The size test must come first, as the tag may exceed the list.
            if (tag >= coded.tables.size() || coded.tables[tag] == kUnused)
                return "a coded index of an unknown kind (" + std::to_string(tag) + ")";
            if (row == 0)
                return column.nullable ? "" : "a coded index that points nowhere";
            const int table = coded.tables[tag];
            if (row > m_Rows[size_t(table)])
                return "an index (" + std::to_string(row) + ") outside the " + kTableNames[table] + " table's " + std::to_string(m_Rows[size_t(table)]) + " rows";
            return "";
        }
        }
        return "";
    }
};
} // namespace

std::string CheckAssemblyImage(const uint8_t* data, size_t size)
{
    // Only a null pointer is caught here; a short or zero size is refused by the first test in
    // Headers.
    if (data == nullptr)
        return "it is empty";
    return ImageCheck(data, size).Run();
}
