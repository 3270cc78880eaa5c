/*
 * Gathers packages, output overrides, fixed input values and a selection on a handle, then writes
 * the selected outputs and what they depend on as one block of linked data. A package has to be
 * pushed before its outputs can be overridden or selected and its inputs fixed, since those calls
 * look identifiers up in the pushed graphs. LinkSubstances lets a LinkBuilder walk the selection,
 * which gives graphs, inputs, sources and outputs new numbers. It then reports the new input and
 * output identifiers through the context's callback. Linking changes only the handle's stored
 * result, so more can be pushed or selected and the handle linked again.
 */
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "External/SubstanceEngine/SubstanceFailureSwitch.h"
#include "External/SubstanceEngine/SubstancePackage.h"

// Shared by the handles created with it, which keep a plain pointer and read the callback when
// they link; it must outlive their last link.
struct SubstanceLinkerContext
{
    SubstanceLinkerRenumberCallback renumber = nullptr;
};

namespace
{
// An output as the handle knows it: a package output, or an override of one.
struct PushedGraph
{
    // Points into a package that the handle's packages list owns.
    const SubstancePackageGraph* graph;
};

// One formatted version of a package output. Overrides are only appended and never removed, so an
// identifier once given out stays known until the handle is released.
struct Override
{
    uint32_t identifier;
    size_t graph; // index into the pushed graphs
    // The package output's identifier, never that of another override.
    uint32_t source;
    uint32_t format;
    // Entries keep the identifiers the caller gave, which may name overrides; LinkBuilder resolves
    // them.
    SubstanceChannelLayout layout;
};

// Identifiers of overrides, above any the data builder gives.
constexpr uint32_t kFirstOverrideIdentifier = 0x40000000u;
// Linked inputs and outputs are renumbered from these, in linked order.
constexpr uint32_t kFirstLinkedInput = 0x1000u;
constexpr uint32_t kFirstLinkedOutput = 0x2000u;
} // namespace

struct SubstanceLinkerHandle
{
    SubstanceLinkerContext* context;
    // Held by pointer so that a package stays at its address when this list grows; graphs points
    // into them.
    std::vector<std::unique_ptr<SubstancePackage>> packages;
    std::vector<PushedGraph> graphs;
    std::vector<Override> overrides;
    // By package input identifier; fixing the same input again replaces the value.
    std::map<uint32_t, std::array<int32_t, 4>> fixed;
    // Package outputs and overrides without duplicates; their order here is the order of the
    // linked outputs.
    std::vector<uint32_t> selection;
    // The last link's result, which LinkSubstances hands out by pointer.
    std::vector<uint8_t> linked;
    uint32_t nextOverride = kFirstOverrideIdentifier;

    // The pushed graph holding the package output, or -1.
    long GraphOfOutput(uint32_t identifier) const
    {
        // Graphs are searched in push order, so if two hold the same identifier the earlier one
        // answers.
        for (size_t i = 0; i < graphs.size(); ++i)
            if (graphs[i].graph->FindOutput(identifier))
                return long(i);
        return -1;
    }
    // The pointer leads into the overrides list and holds only until another override is added.
    const Override* FindOverride(uint32_t identifier) const
    {
        for (const Override& candidate : overrides)
            if (candidate.identifier == identifier)
                return &candidate;
        return nullptr;
    }
};

int CreateLinkerContext(SubstanceLinkerContext** context, uint32_t version, uint32_t engineCode)
{
    if (!context || version != kSubstanceLinkerVersion || engineCode != kSubstanceLinkerEngineCode ||
        SubstanceOperationFails("CreateLinkerContext"))
        return 1;
    *context = new SubstanceLinkerContext;
    return 0;
}

int ReleaseLinkerContext(SubstanceLinkerContext* context)
{
    if (!context)
        return 1;
    delete context;
    return 0;
}

int SetLinkerCallback(SubstanceLinkerContext* context, uint32_t index, SubstanceLinkerRenumberCallback function)
{
    if (!context || index != kSubstanceLinkerCallbackRenumber || SubstanceOperationFails("SetLinkerCallback"))
        return 1;
    context->renumber = function;
    return 0;
}

int CreateLinkerHandle(SubstanceLinkerHandle** handle, SubstanceLinkerContext* context)
{
    if (!handle || !context || SubstanceOperationFails("CreateLinkerHandle"))
        return 1;
    *handle = new SubstanceLinkerHandle{context, {}, {}, {}, {}, {}, {}};
    return 0;
}

int ReleaseLinkerHandle(SubstanceLinkerHandle* handle)
{
    if (!handle)
        return 1;
    delete handle;
    return 0;
}

int PushLinkerPackage(SubstanceLinkerHandle* handle, const uint8_t* package, size_t size)
{
    if (!handle || !package || SubstanceOperationFails("PushLinkerPackage"))
        return 1;
    // Parsed apart from the handle, so that a package that cannot be read leaves the handle as it
    // was.
    auto parsed = std::make_unique<SubstancePackage>();
    std::string error;
    if (!ReadSubstancePackage(package, size, *parsed, error))
        return 2;
    // Taking the graphs' addresses before the move below is fine: only the owning pointer moves,
    // the package stays where it is.
    for (const SubstancePackageGraph& graph : parsed->graphs)
        handle->graphs.push_back({&graph});
    handle->packages.push_back(std::move(parsed));
    return 0;
}

int OverrideOutputFormat(SubstanceLinkerHandle* handle, uint32_t* newIdentifier, uint32_t outputIdentifier,
                         uint32_t format, uint32_t reserved, uint32_t mode, const SubstanceChannelLayout* layout)
{
    if (!handle || !newIdentifier || !layout || reserved != 0 || mode != 2 ||
        (format != kSubstanceFormatRGBA32 && format != kSubstanceFormatPVRTC4) ||
        SubstanceOperationFails("OverrideOutputFormat"))
        return 1;
    // The output may itself be an override; the new one formats the same package output.
    long graph = handle->GraphOfOutput(outputIdentifier);
    // Overriding an override does not chain. If 0x40000000 formats package output 7, overriding
    // 0x40000000 yields 0x40000001, again with source 7 and with the new format and layout alone.
    uint32_t source = outputIdentifier;
    if (const Override* earlier = handle->FindOverride(outputIdentifier))
    {
        graph = long(earlier->graph);
        source = earlier->source;
    }
    if (graph < 0)
        return 2;
    // Every layout entry names an output of the same graph, by package identifier or override.
    for (const SubstanceChannelEntry& entry : layout->entries)
    {
        // Both kinds of name must lead to the same pushed graph, because Build looks every entry
        // up in that graph and dereferences the result unchecked.
        const Override* named = handle->FindOverride(entry.output);
        const bool inGraph = named ? named->graph == size_t(graph)
                                   : handle->graphs[size_t(graph)].graph->FindOutput(entry.output) != nullptr;
        if (!inGraph || entry.channel > 3)
            return 3;
    }
    *newIdentifier = handle->nextOverride++;
    handle->overrides.push_back({*newIdentifier, size_t(graph), source, format, *layout});
    return 0;
}

int FixInputValue(SubstanceLinkerHandle* handle, uint32_t inputIdentifier, const int32_t value[4])
{
    if (!handle || !value || SubstanceOperationFails("FixInputValue"))
        return 1;
    // The identifier may occur in several pushed graphs; one match is enough here, and linking
    // applies the value to each input that carries it.
    bool found = false;
    for (const PushedGraph& pushed : handle->graphs)
        for (const SubstancePackageInput& input : pushed.graph->inputs)
            found = found || input.identifier == inputIdentifier;
    if (!found)
        return 2;
    handle->fixed[inputIdentifier] = {value[0], value[1], value[2], value[3]};
    return 0;
}

int SelectLinkerOutputs(SubstanceLinkerHandle* handle, uint32_t mode, uint32_t outputIdentifier)
{
    if (!handle || SubstanceOperationFails("SelectLinkerOutputs"))
        return 1;
    // Clearing takes identifier 0 only; with any other it falls through to the mode test and
    // answers 2.
    if (mode == kSubstanceLinkerSelectClear && outputIdentifier == 0)
    {
        handle->selection.clear();
        return 0;
    }
    if (mode != kSubstanceLinkerSelectSelect)
        return 2;
    // Build relies on this check: it turns GraphOfOutput's answer into an index without testing
    // for -1. Graphs and overrides are never removed, so what is known now is still known when
    // linking.
    if (!handle->FindOverride(outputIdentifier) && handle->GraphOfOutput(outputIdentifier) < 0)
        return 3;
    // Selecting an output twice succeeds and keeps its first place.
    if (std::find(handle->selection.begin(), handle->selection.end(), outputIdentifier) == handle->selection.end())
        handle->selection.push_back(outputIdentifier);
    return 0;
}

namespace
{
// Builds the linked data of the selection: the graphs it uses with their inputs, one source per
// package output a layout reads, one output per selected identifier.
class LinkBuilder
{
public:
    explicit LinkBuilder(const SubstanceLinkerHandle& handle) : m_Handle(handle) {}

    // Serves one link: the builder's members hold positions in linked, which must start empty.
    // Both lists receive pairs of old and new identifier.
    bool Build(SubstanceLinkedData& linked, std::vector<std::pair<uint32_t, uint32_t>>& renumberedInputs,
               std::vector<std::pair<uint32_t, uint32_t>>& renumberedOutputs)
    {
        for (uint32_t selected : m_Handle.selection)
        {
            SubstanceLinkedOutput output;
            size_t graph;
            SubstanceChannelLayout layout;
            if (const Override* formatted = m_Handle.FindOverride(selected))
            {
                graph = formatted->graph;
                output.format = formatted->format;
                layout = formatted->layout;
            }
            else
            {
                graph = size_t(m_Handle.GraphOfOutput(selected));
                output.format = kSubstanceFormatRGBA32;
                // A plain package output reads its own four channels in order; the levels are
                // switched off below, so 0 and 1 are not applied.
                for (uint32_t c = 0; c < 4; ++c)
                    layout.entries[c] = {selected, c, 0.0f, 1.0f};
                layout.levels = 0;
            }
            // Brings in the graph's inputs on its first use, ahead of the sources that refer to
            // them.
            output.graph = GraphOrdinal(graph, linked);
            output.layout = layout;
            for (SubstanceChannelEntry& entry : output.layout.entries)
            {
                // Reduces an override to its package output. From here on the entry's output field
                // is a position among the linked sources, no longer an identifier.
                const Override* named = m_Handle.FindOverride(entry.output);
                entry.output = SourceIndex(graph, named ? named->source : entry.output, linked);
            }
            // Numbered by position: the first output becomes 0x2000, the second 0x2001.
            output.identifier = kFirstLinkedOutput + uint32_t(linked.outputs.size());
            renumberedOutputs.push_back({selected, output.identifier});
            linked.outputs.push_back(output);
        }
        // m_InputOrigins grows together with linked.inputs, so the same index names the same input
        // in both.
        for (size_t i = 0; i < linked.inputs.size(); ++i)
            renumberedInputs.push_back({m_InputOrigins[i], linked.inputs[i].identifier});
        return true;
    }

private:
    // Numbers graphs in order of first use: if the selection touches pushed graph 5 and then graph
    // 2, they become 0 and 1. The first use also appends all the graph's inputs in one unbroken
    // run, in package order, which SourceIndex depends on.
    uint32_t GraphOrdinal(size_t graph, SubstanceLinkedData& linked)
    {
        auto found = std::find(m_Graphs.begin(), m_Graphs.end(), graph);
        if (found != m_Graphs.end())
            return uint32_t(found - m_Graphs.begin());
        const uint32_t ordinal = uint32_t(m_Graphs.size());
        m_Graphs.push_back(graph);
        for (const SubstancePackageInput& input : m_Handle.graphs[graph].graph->inputs)
        {
            SubstanceLinkedInput entry;
            entry.identifier = kFirstLinkedInput + uint32_t(linked.inputs.size());
            entry.name = input.name;
            entry.type = input.type;
            std::copy(input.defaultValue, input.defaultValue + 4, entry.defaultValue);
            entry.graph = ordinal;
            // A fixed input keeps its entry, marked baked and with the value as its default.
            // Leaving it out would shift the inputs after it and break the positions SourceIndex
            // computes.
            if (auto fixed = m_Handle.fixed.find(input.identifier); fixed != m_Handle.fixed.end())
            {
                entry.baked = 1;
                for (int c = 0; c < 4; ++c)
                    entry.defaultValue[c] = float(fixed->second[size_t(c)]);
            }
            linked.inputs.push_back(entry);
            m_InputOrigins.push_back(input.identifier);
        }
        return ordinal;
    }

    uint32_t SourceIndex(size_t graph, uint32_t packageOutput, SubstanceLinkedData& linked)
    {
        // The graph is part of the key, so layouts reading the same package output share one
        // source while equal identifiers in different graphs stay apart.
        const auto key = std::make_pair(graph, packageOutput);
        if (auto found = m_Sources.find(key); found != m_Sources.end())
            return found->second;
        const SubstancePackageGraph& package = *m_Handle.graphs[graph].graph;
        const SubstancePackageOutput& output = *package.FindOutput(packageOutput);
        const uint32_t ordinal = GraphOrdinal(graph, linked);
        // The graph's inputs start at the first linked input of its ordinal.
        size_t first = 0;
        // Input i of the package sits at first + i. If the first graph brought 3 inputs, input 1
        // of the second is at 3 + 1 = 4.
        while (first < linked.inputs.size() && linked.inputs[first].graph != ordinal)
            ++first;
        SubstanceLinkedSource source;
        source.generator = output.generator;
        source.graph = ordinal;
        for (int c = 0; c < 4; ++c)
        {
            // Identifier 0 marks an unused generator input; its slot keeps the default of
            // SubstanceLinkedSource, as does one whose identifier the graph lacks.
            if (output.inputs[c] == 0)
                continue;
            for (size_t i = 0; i < package.inputs.size(); ++i)
                if (package.inputs[i].identifier == output.inputs[c] && first + i < linked.inputs.size())
                    source.inputs[c] = uint32_t(first + i);
        }
        const uint32_t index = uint32_t(linked.sources.size());
        linked.sources.push_back(source);
        m_Sources[key] = index;
        return index;
    }

    const SubstanceLinkerHandle& m_Handle;
    std::vector<size_t> m_Graphs;
    // The package identifier of each linked input, index by index.
    std::vector<uint32_t> m_InputOrigins;
    std::map<std::pair<size_t, uint32_t>, uint32_t> m_Sources;
};
} // namespace

int LinkSubstances(SubstanceLinkerHandle* handle, const uint8_t** data, size_t* size)
{
    if (!handle || !data || !size || handle->selection.empty() || SubstanceOperationFails("LinkSubstances"))
        return 1;
    SubstanceLinkedData linked;
    std::vector<std::pair<uint32_t, uint32_t>> inputs, outputs;
    if (!LinkBuilder(*handle).Build(linked, inputs, outputs))
        return 2;
    handle->linked = WriteSubstanceLinkedData(linked);
    // The callback is optional. It runs inside this call, once per output and then once per input,
    // baked ones included, before data and size are set.
    if (SubstanceLinkerRenumberCallback renumber = handle->context->renumber)
    {
        for (const auto& [before, after] : outputs)
            renumber(handle->context, 0, before, after);
        for (const auto& [before, after] : inputs)
            renumber(handle->context, 1, before, after);
    }
    *data = handle->linked.data();
    *size = handle->linked.size();
    return 0;
}
