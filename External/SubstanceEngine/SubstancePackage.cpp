#include "External/SubstanceEngine/SubstancePackage.h"

#include <cstring>

namespace
{
const char kPackageMagic[4] = {'V', 'Z', 'S', 'P'};
const char kLinkedMagic[4] = {'V', 'Z', 'S', 'L'};

class Reader
{
public:
    Reader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool U32(uint32_t& value)
    {
        if (m_Size - m_Offset < 4)
            return false;
        value = uint32_t(m_Data[m_Offset]) | uint32_t(m_Data[m_Offset + 1]) << 8 | uint32_t(m_Data[m_Offset + 2]) << 16 |
                uint32_t(m_Data[m_Offset + 3]) << 24;
        m_Offset += 4;
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        return true;
    }
    bool Name(std::string& name)
    {
        uint32_t length;
        if (!U32(length) || length > kMaxSubstanceNameLength || m_Size - m_Offset < length)
            return false;
        name.assign(reinterpret_cast<const char*>(m_Data + m_Offset), length);
        m_Offset += length;
        return true;
    }
    bool Magic(const char (&magic)[4])
    {
        if (m_Size < 4 || std::memcmp(m_Data, magic, 4) != 0)
            return false;
        m_Offset = 4;
        return true;
    }
    // A count of records of at least recordSize bytes each that the rest can hold.
    bool Count(uint32_t& count, size_t recordSize)
    {
        return U32(count) && count <= (m_Size - m_Offset) / recordSize;
    }
    size_t Offset() const { return m_Offset; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

class Writer
{
public:
    void U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(uint8_t(value >> (8 * i)));
    }
    void F32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Name(const std::string& name)
    {
        U32(uint32_t(name.size()));
        m_Bytes.insert(m_Bytes.end(), name.begin(), name.end());
    }
    void Magic(const char (&magic)[4]) { m_Bytes.insert(m_Bytes.end(), magic, magic + 4); }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// The head both input records share: identifier, name, type, four float32 default.
template <typename Input>
bool ReadInputHead(Reader& reader, Input& input)
{
    if (!reader.U32(input.identifier) || !reader.Name(input.name) || !reader.U32(input.type))
        return false;
    for (float& value : input.defaultValue)
        if (!reader.F32(value))
            return false;
    return true;
}

template <typename Input>
void WriteInputHead(Writer& writer, const Input& input)
{
    writer.U32(input.identifier);
    writer.Name(input.name);
    writer.U32(input.type);
    for (float value : input.defaultValue)
        writer.F32(value);
}

bool Fail(std::string& error, const char* reason)
{
    error = reason;
    return false;
}
} // namespace

bool IsValidSubstanceInputType(uint32_t type)
{
    return type <= kSubstanceInputImage || (type >= kSubstanceInputInt2 && type <= kSubstanceInputInt4);
}

const SubstancePackageInput* SubstancePackageGraph::FindInput(const std::string& inputName) const
{
    for (const SubstancePackageInput& input : inputs)
        if (input.name == inputName)
            return &input;
    return nullptr;
}

const SubstancePackageOutput* SubstancePackageGraph::FindOutput(uint32_t identifier) const
{
    for (const SubstancePackageOutput& output : outputs)
        if (output.identifier == identifier)
            return &output;
    return nullptr;
}

const SubstancePackageGraph* SubstancePackage::FindGraph(const std::string& graphName) const
{
    for (const SubstancePackageGraph& graph : graphs)
        if (graph.name == graphName)
            return &graph;
    return nullptr;
}

bool ReadSubstancePackage(const uint8_t* data, size_t size, SubstancePackage& package, std::string& error)
{
    package.graphs.clear();
    Reader reader(data, size);
    uint32_t version, graphCount;
    if (!reader.Magic(kPackageMagic))
        return Fail(error, "not a substance package");
    if (!reader.U32(version) || version != kSubstancePackageVersion)
        return Fail(error, "unknown package version");
    // A graph takes at least its name length and two counts.
    if (!reader.Count(graphCount, 12))
        return Fail(error, "graph count past the end");
    package.graphs.resize(graphCount);
    for (SubstancePackageGraph& graph : package.graphs)
    {
        uint32_t inputCount, outputCount;
        if (!reader.Name(graph.name) || !reader.Count(inputCount, 28))
            return Fail(error, "graph truncated");
        graph.inputs.resize(inputCount);
        for (SubstancePackageInput& input : graph.inputs)
        {
            if (!ReadInputHead(reader, input))
                return Fail(error, "input truncated");
            if (!IsValidSubstanceInputType(input.type))
                return Fail(error, "unknown input type");
            if (input.identifier == 0)
                return Fail(error, "input identifier 0");
        }
        if (!reader.Count(outputCount, 28))
            return Fail(error, "output count past the end");
        graph.outputs.resize(outputCount);
        for (SubstancePackageOutput& output : graph.outputs)
        {
            if (!reader.U32(output.identifier) || !reader.U32(output.usage) || !reader.U32(output.generator))
                return Fail(error, "output truncated");
            for (uint32_t& input : output.inputs)
                if (!reader.U32(input))
                    return Fail(error, "output truncated");
            if (output.generator >= kSubstanceGeneratorCount)
                return Fail(error, "unknown generator");
            for (uint32_t input : output.inputs)
            {
                bool found = input == 0;
                for (const SubstancePackageInput& candidate : graph.inputs)
                    found = found || candidate.identifier == input;
                if (!found)
                    return Fail(error, "generator reads a missing input");
            }
        }
    }
    return true;
}

std::vector<uint8_t> WriteSubstancePackage(const SubstancePackage& package)
{
    Writer writer;
    writer.Magic(kPackageMagic);
    writer.U32(kSubstancePackageVersion);
    writer.U32(uint32_t(package.graphs.size()));
    for (const SubstancePackageGraph& graph : package.graphs)
    {
        writer.Name(graph.name);
        writer.U32(uint32_t(graph.inputs.size()));
        for (const SubstancePackageInput& input : graph.inputs)
            WriteInputHead(writer, input);
        writer.U32(uint32_t(graph.outputs.size()));
        for (const SubstancePackageOutput& output : graph.outputs)
        {
            writer.U32(output.identifier);
            writer.U32(output.usage);
            writer.U32(output.generator);
            for (uint32_t input : output.inputs)
                writer.U32(input);
        }
    }
    return std::move(writer.Bytes());
}

bool ReadSubstanceLinkedData(const uint8_t* data, size_t size, SubstanceLinkedData& linked, std::string& error)
{
    linked.inputs.clear();
    linked.outputs.clear();
    Reader header(data, size);
    uint32_t version, total;
    if (!header.Magic(kLinkedMagic))
        return Fail(error, "not linked substance data");
    if (!header.U32(version) || version != kSubstancePackageVersion)
        return Fail(error, "unknown linked data version");
    if (!header.U32(total) || total > size || total < header.Offset())
        return Fail(error, "linked data size past the end");
    Reader reader(data, total);
    reader.Magic(kLinkedMagic);
    reader.U32(version);
    reader.U32(total);
    uint32_t inputCount, outputCount;
    if (!reader.Count(inputCount, 36))
        return Fail(error, "input count past the end");
    linked.inputs.resize(inputCount);
    for (SubstanceLinkedInput& input : linked.inputs)
    {
        if (!ReadInputHead(reader, input) || !reader.U32(input.baked) || !reader.U32(input.graph))
            return Fail(error, "input truncated");
        if (!IsValidSubstanceInputType(input.type))
            return Fail(error, "unknown input type");
    }
    uint32_t sourceCount;
    if (!reader.Count(sourceCount, 24))
        return Fail(error, "source count past the end");
    linked.sources.resize(sourceCount);
    for (SubstanceLinkedSource& source : linked.sources)
    {
        bool whole = reader.U32(source.generator);
        for (uint32_t& input : source.inputs)
            whole = whole && reader.U32(input);
        if (!(whole && reader.U32(source.graph)))
            return Fail(error, "source truncated");
        if (source.generator >= kSubstanceGeneratorCount)
            return Fail(error, "unknown generator");
        for (uint32_t input : source.inputs)
            if (input != kSubstanceNoInput && input >= inputCount)
                return Fail(error, "generator input index past the inputs");
    }
    if (!reader.Count(outputCount, 76))
        return Fail(error, "output count past the end");
    linked.outputs.resize(outputCount);
    for (SubstanceLinkedOutput& output : linked.outputs)
    {
        bool whole = reader.U32(output.identifier) && reader.U32(output.format) && reader.U32(output.graph);
        for (SubstanceChannelEntry& entry : output.layout.entries)
            whole = whole && reader.U32(entry.output) && reader.U32(entry.channel) && reader.F32(entry.levelLow) &&
                    reader.F32(entry.levelHigh);
        if (!(whole && reader.U32(output.layout.levels)))
            return Fail(error, "output truncated");
        for (const SubstanceChannelEntry& entry : output.layout.entries)
            if (entry.output >= sourceCount || entry.channel > 3)
                return Fail(error, "layout names a missing source or channel");
    }
    return true;
}

std::vector<uint8_t> WriteSubstanceLinkedData(const SubstanceLinkedData& linked)
{
    Writer writer;
    writer.Magic(kLinkedMagic);
    writer.U32(kSubstancePackageVersion);
    writer.U32(0); // total, filled below
    writer.U32(uint32_t(linked.inputs.size()));
    for (const SubstanceLinkedInput& input : linked.inputs)
    {
        WriteInputHead(writer, input);
        writer.U32(input.baked);
        writer.U32(input.graph);
    }
    writer.U32(uint32_t(linked.sources.size()));
    for (const SubstanceLinkedSource& source : linked.sources)
    {
        writer.U32(source.generator);
        for (uint32_t input : source.inputs)
            writer.U32(input);
        writer.U32(source.graph);
    }
    writer.U32(uint32_t(linked.outputs.size()));
    for (const SubstanceLinkedOutput& output : linked.outputs)
    {
        writer.U32(output.identifier);
        writer.U32(output.format);
        writer.U32(output.graph);
        for (const SubstanceChannelEntry& entry : output.layout.entries)
        {
            writer.U32(entry.output);
            writer.U32(entry.channel);
            writer.F32(entry.levelLow);
            writer.F32(entry.levelHigh);
        }
        writer.U32(output.layout.levels);
    }
    std::vector<uint8_t>& bytes = writer.Bytes();
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    const uint32_t total = uint32_t(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[8 + i] = uint8_t(total >> (8 * i));
    return std::move(bytes);
}
