/*
 * Handles two kinds of description, reached through the table at the end. One turns JSON graphs
 * into package bytes kept by a SubstanceArchive; the other parses those bytes again, picks a graph
 * by name and fills a ProceduralMaterial with its inputs and a ProceduralTexture for each output.
 * The archive therefore has to be made and labelled before the material that names it. Mistakes
 * are reported through the builder: those that leave nothing to work on end the step, while the
 * others are recorded and the work goes on, so one run can show several.
 */
#include "Tools/DataBuilder/ProceduralBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "External/SubstanceEngine/SubstancePackage.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

namespace
{
// Components that the value doesn't list keep what the caller put there, which lets a partial
// value override a default: [0.5, 0.2] over (1, 1, 1, 1) gives (0.5, 0.2, 1, 1). A lone number
// sets only the first, and an empty array is accepted and changes nothing. On false, numbers
// before the bad element have already been written.
bool ReadFloats(const json& value, float out[4])
{
    if (value.is_number())
    {
        out[0] = value.get<float>();
        return true;
    }
    if (!value.is_array() || value.size() > 4)
        return false;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (!value[i].is_number())
            return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Takes only a JSON integer held as unsigned, so -1, 2.0, "3" and null are all refused. Callers
// rely on the null case: they pass a null json for a missing key and get false.
bool ReadUnsigned(const json& value, uint32_t& out)
{
    if (!value.is_number_unsigned())
        return false;
    out = value.get<uint32_t>();
    return true;
}

// "substance": { "graphs": [ { "name", "inputs": [ { "identifier", "name", "type", "default" } ],
// "outputs": [ { "identifier", "usage", "generator", "inputs": [ identifiers ] } ] } ] }
bool ReadPackage(DataBuilder& builder, const json& value, SubstancePackage& package, const std::string& path)
{
    if (!value.is_object() || !builder.CheckKeys(value, {"graphs"}, path))
    {
        builder.Error(path, "expected an object with \"graphs\"");
        return false;
    }
    auto graphs = value.find("graphs");
    if (graphs == value.end() || !graphs->is_array())
    {
        builder.Error(path + ".graphs", "expected an array of graphs");
        return false;
    }
    // From here a bad entry is reported and skipped so that the rest still gets checked; ok
    // remembers it, and the false result keeps the caller from storing a package with entries left
    // out.
    bool ok = true;
    for (size_t g = 0; g < graphs->size(); ++g)
    {
        const json& source = (*graphs)[g];
        const std::string at = path + ".graphs[" + std::to_string(g) + "]";
        SubstancePackageGraph graph;
        if (!source.is_object() || !source.contains("name") || !source["name"].is_string())
        {
            builder.Error(at, "expected a graph with a name");
            ok = false;
            continue;
        }
        graph.name = source["name"].get<std::string>();
        // The list may be absent. contains is tested first because operator[] on a const json must
        // not be given a missing key.
        for (size_t i = 0; source.contains("inputs") && i < source["inputs"].size(); ++i)
        {
            const json& input = source["inputs"][i];
            SubstancePackageInput made;
            const std::string inputAt = at + ".inputs[" + std::to_string(i) + "]";
            // is_object has to come first, since value() throws on anything but an object. The
            // null defaults turn a missing key into an ordinary failed check.
            if (!input.is_object() || !ReadUnsigned(input.value("identifier", json()), made.identifier) || !input.value("name", json()).is_string() ||
                !ReadUnsigned(input.value("type", json()), made.type) || !IsValidSubstanceInputType(made.type) ||
                (input.contains("default") && !ReadFloats(input["default"], made.defaultValue)))
            {
                builder.Error(inputAt, "expected an identifier, a name, an engine type (0 to 5, 8 to 10) and up to four default numbers");
                ok = false;
                continue;
            }
            made.name = input["name"].get<std::string>();
            graph.inputs.push_back(made);
        }
        // Outputs are read after the inputs because each identifier they list is looked up in
        // graph.inputs. An output that names an input rejected above is therefore rejected too.
        for (size_t o = 0; source.contains("outputs") && o < source["outputs"].size(); ++o)
        {
            const json& output = source["outputs"][o];
            SubstancePackageOutput made;
            const std::string outputAt = at + ".outputs[" + std::to_string(o) + "]";
            bool valid = output.is_object() && ReadUnsigned(output.value("identifier", json()), made.identifier) &&
                         ReadUnsigned(output.value("generator", json()), made.generator) && made.generator < kSubstanceGeneratorCount;
            // usage is optional; without it the member keeps its initial value.
            if (valid && output.contains("usage"))
                valid = ReadUnsigned(output["usage"], made.usage);
            // A missing list means the output reads no inputs, while an output that isn't an
            // object yields null and fails the array test. The limit of four is checked before the
            // loop writes into made.inputs by position.
            const json reads = output.is_object() ? output.value("inputs", json::array()) : json();
            valid = valid && reads.is_array() && reads.size() <= 4;
            for (size_t r = 0; valid && r < reads.size(); ++r)
                valid = ReadUnsigned(reads[r], made.inputs[r]) &&
                        std::any_of(graph.inputs.begin(), graph.inputs.end(),
                                    [&](const SubstancePackageInput& input) { return input.identifier == made.inputs[r]; });
            if (!valid)
            {
                builder.Error(outputAt, "expected an identifier, a generator (0 to 3) and up to four identifiers of the graph's inputs");
                ok = false;
                continue;
            }
            graph.outputs.push_back(made);
        }
        package.graphs.push_back(graph);
    }
    return ok;
}

// The cast is unchecked and relies on the class given in this kind's table entry. Nothing is
// stored on the archive unless the whole package was read without an error.
void BuildSubstance(DataBuilder& builder, Object& object, const json& value, const json&, FileBuild&, const std::string& path)
{
    SubstancePackage package;
    if (!ReadPackage(builder, value, package, path + ".substance"))
        return;
    static_cast<SubstanceArchive&>(object).SetPackageData(WriteSubstancePackage(package));
}

// The type scripts see for an engine type: image 8, the others by their component count.
int ScriptTypeOf(uint32_t engineType)
{
    if (engineType == kSubstanceInputImage)
        return 8;
    return SubstanceComponentCount(int(engineType));
}

// "procedural": { "package", "graph", "inputs": { name: value }, "format", "loadingBehavior",
// "readable", "animationUpdateRate", "hash" }: the graph's inputs with the given values, and one
// texture asset per output, labelled "<material label>/<output identifier>".
void BuildProcedural(DataBuilder& builder, Object& object, const json& value, const json& description, FileBuild& file, const std::string& path)
{
    const std::string at = path + ".procedural";
    auto& material = static_cast<ProceduralMaterial&>(object);
    if (!value.is_object() ||
        !builder.CheckKeys(value, {"package", "graph", "inputs", "format", "loadingBehavior", "readable", "animationUpdateRate", "hash"}, at))
        return;
    // A missing or non-string key becomes null here, so it shares one error with a label that
    // belongs to an object of another class.
    auto* archive = value.contains("package") && value["package"].is_string()
                        ? DynamicObjectCast<SubstanceArchive>(builder.Labelled(value["package"].get<std::string>()))
                        : nullptr;
    if (archive == nullptr)
    {
        builder.Error(at + ".package", "expected the label of a SubstanceArchive described before this material");
        return;
    }
    SubstancePackage package;
    std::string error;
    if (!ReadSubstancePackage(archive->GetPackageData(), archive->GetPackageSize(), package, error))
    {
        builder.Error(at + ".package", "the package is not valid: " + error);
        return;
    }
    const std::string graphName = value.value("graph", std::string());
    const SubstancePackageGraph* graph = package.FindGraph(graphName);
    if (graph == nullptr)
    {
        builder.Error(at + ".graph", "the package has no graph '" + graphName + "'");
        return;
    }
    // Unknown names are checked separately because the loop over the graph's inputs below only
    // looks up names the graph has, and would pass over a misspelt one in silence.
    const json inputs = value.value("inputs", json::object());
    for (auto entry = inputs.begin(); entry != inputs.end(); ++entry)
        if (graph->FindInput(entry.key()) == nullptr)
            builder.Error(at + ".inputs." + entry.key(), "the graph '" + graphName + "' has no such input");

    // This is a reference to the material's own list, so the inputs are filled in place; clearing
    // it first keeps earlier entries from mixing with the graph's.
    std::vector<SubstanceInput>& made = material.GetInputs();
    made.clear();
    for (const SubstancePackageInput& source : graph->inputs)
    {
        SubstanceInput input;
        input.name = source.name;
        input.label = source.name;
        // Both numberings are kept: type is the one scripts see, internalType the engine's own.
        input.type = ScriptTypeOf(source.type);
        input.internalType = int(source.type);
        input.internalIdentifier = source.identifier;
        // The default goes in first, because the given value then overwrites only the components
        // it lists.
        std::copy(source.defaultValue, source.defaultValue + 4, input.value.scalar);
        if (auto given = inputs.find(source.name); given != inputs.end() && !ReadFloats(*given, input.value.scalar))
            builder.Error(at + ".inputs." + source.name, "expected a number or up to four numbers");
        // An input whose name starts with '$' is recorded as altering every output. Any other
        // alters just those that list it: if output 20 reads input 7, input 7 records 20.
        const bool everyOutput = !source.name.empty() && source.name[0] == '$';
        for (const SubstancePackageOutput& output : graph->outputs)
            if (everyOutput || std::find(output.inputs, output.inputs + 4, source.identifier) != output.inputs + 4)
                input.alteredTexturesUID.insert(output.identifier);
        made.push_back(input);
    }

    const int format = value.value("format", 0);
    const int behavior = value.value("loadingBehavior", 1);
    if (format != 0 && format != 1)
        builder.Error(at + ".format", "expected 0 (compressed) or 1 (raw)");
    if (behavior < 0 || behavior > 4)
        builder.Error(at + ".loadingBehavior", "expected 0 to 4");
    uint32_t flags = value.value("readable", false) ? kProceduralReadable : 0;
    const int rate = value.value("animationUpdateRate", 0);
    // Needs both a positive rate and a "$time" input: a rate of 24 on a graph without "$time"
    // leaves the flag clear, though 24 is still stored below.
    if (rate > 0 && graph->FindInput("$time") != nullptr)
        flags |= kProceduralAnimated;
    material.SetFlags(flags);
    material.SetLoadingBehavior(behavior);
    // A missing, zero or negative rate is stored as 42.
    material.SetAnimationUpdateRate(rate > 0 ? rate : 42);
    material.SetPackage(archive);
    material.SetPrototypeName(graphName);
    if (auto hash = value.find("hash"); hash != value.end())
    {
        Hash128 bytes;
        if (!hash->is_array() || hash->size() != 16)
            builder.Error(at + ".hash", "expected 16 bytes");
        // The bound of 16 keeps a longer array, already reported above, from writing past the
        // hash.
        for (size_t i = 0; hash->is_array() && i < hash->size() && i < 16; ++i)
            bytes.bytes[i] = uint8_t((*hash)[i].get<int>());
        material.SetHash(bytes);
    }

    const std::string label = description.value("id", std::string());
    for (const SubstancePackageOutput& output : graph->outputs)
    {
        auto* texture = static_cast<ProceduralTexture*>(builder.Make(kClassProceduralTexture, file));
        // Only this output is dropped; the remaining ones still get their textures.
        if (texture == nullptr)
            continue;
        // The identifier fills the upper 32 bits, so 3 becomes 0x300000000. It is widened before
        // the shift because shifting a 32-bit value by 32 is undefined.
        texture->SetSubstanceTextureUID(uint64_t(output.identifier) << 32);
        texture->SetType(int(output.usage));
        texture->SetFormat(format);
        texture->SetMaterialReference(&material);
        texture->SetName((graphName + "_" + std::to_string(output.identifier)).c_str());
        // With the id "rock", output 5 is labelled "rock/5". A material without an id still gets
        // its textures, but they are given no label.
        if (!label.empty())
            builder.AddBuilderLabel(label + "/" + std::to_string(output.identifier), *texture);
        // The link runs both ways: the texture refers to its material, and the material lists its
        // textures in the order of the graph's outputs.
        material.GetTextureReferences().push_back(PPtr<ProceduralTexture>(texture));
    }
}

// Names fields that BuildProcedural fills itself, where a value given directly would compete with
// the computed one. Extend the set when the build starts to write another field that descriptions
// must not set.
bool DecidedByProcedural(const std::string& field)
{
    static const std::set<std::string> kDecided = {"m_Inputs", "m_Textures", "m_SubstancePackage", "m_Flags", "m_LoadingBehavior", "m_PrototypeName", "m_Hash"};
    return kDecided.count(field) != 0;
}

// Reports directly given fields before building. The build runs whatever that check finds, so
// errors from both appear together.
void BuildProceduralKind(DataBuilder& builder, Object& object, const json& value, const json& description, FileBuild& file, const std::string& path)
{
    RefuseDecidedFields(builder, description, &DecidedByProcedural, path, "the procedural description decides it");
    BuildProcedural(builder, object, value, description, file, path);
}

// The class in each entry is what the static_cast in its handler depends on, so the two must
// change together. The null in the second entry goes with a handler that refuses fields itself, by
// name.
const DescriptionKind kProceduralBuilderKindEntries[] = {
    {DescriptionKind::kObjects, "substance", kClassSubstanceArchive, "only a SubstanceArchive takes a substance package",
     "the substance package is the whole archive", BuildSubstance},
    {DescriptionKind::kObjects, "procedural", kClassProceduralMaterial, "only a ProceduralMaterial takes a procedural description", nullptr,
     BuildProceduralKind},
};
} // namespace

// The handlers above are local to this source, so other code reaches them only through this table.
const DescriptionKindTable kProceduralBuilderKinds = kProceduralBuilderKindEntries;
