/*
 * Turns a batch of materials into one shared SubstanceData. PackSubstances pushes each package
 * once, lets ShuffleOutputs override the output formats, selects the overridden outputs, links
 * them, creates the render handle and finds each input's index in it. Identifiers change along the
 * way: a texture's current identifier goes from the package's to the override's to the linked one,
 * and OnLinkerIdentifierChanged applies the last step while the link runs. A material that fails
 * is flagged broken and left out, while a failure of the shared steps breaks all those still in
 * the batch.
 */
#include "Runtime/Procedural/SubstanceLinking.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/Word.h"

namespace
{

// The materials the linker callback of this thread renumbers for (the batch being linked): a
// relink on another thread cannot disturb a batch on the worker.
thread_local const std::vector<ProceduralMaterial*>* tLinkedBatch = nullptr;

// Tested twice with kProceduralBakedSizeAndSeed: to fix these inputs' values before the link, and
// to accept afterwards that the render handle does not list them.
bool IsBakedSizeOrSeed(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

// Kind 0: the output named by its format override's identifier gets its linked identifier. Kind
// 1: a package input gets its linked identifier, in every material of the batch that has it (they
// share the linked graph).
void OnLinkerIdentifierChanged(SubstanceLinkerContext*, uint32_t kind, uint32_t before, uint32_t after)
{
    // Without a batch on this thread there is nothing to renumber.
    if (tLinkedBatch == nullptr)
        return;
    for (ProceduralMaterial* material : *tLinkedBatch)
    {
        if (kind == 0)
        {
            for (ProceduralTexture* texture : material->GetGeneratedTextures())
                if (texture != nullptr && texture->GetCurrentIdentifier() == before)
                {
                    texture->SetCurrentIdentifier(after);
                    // The first texture that matches takes the identifier and ends the whole
                    // search, while kind 1 leaves only the current material's inputs and goes on
                    // to the next material.
                    return;
                }
        }
        else if (kind == 1)
        {
            for (SubstanceInput& input : material->GetInputs())
                if (input.internalIdentifier == before)
                {
                    // The match is on internalIdentifier, which stays as it is, so a later link
                    // can start from it again.
                    input.linkedIdentifier = after;
                    break;
                }
        }
    }
}

void Break(ProceduralMaterial& material, const char* message)
{
    // The flag also makes later PackSubstances calls skip the material.
    ErrorStringObject(message, material.GetInstanceID());
    material.AddFlags(kProceduralBroken);
}

// Links the material's package alone and names each input by what the render handle describes
// at its index: data saved without identifiers.
bool RecoverInputIdentifiers(ProceduralMaterial& material)
{
    SubstanceSystem* system = GetSubstanceSystem();
    SubstanceArchive* package = material.GetPackage();
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;
    // Each step needs what the one before it created, so the chain stops at the first failure.
    // Pointers never filled stay null, which the releases at the end test.
    bool ok = system != nullptr && CreateLinkerContext(&context, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode) == 0 &&
              CreateLinkerHandle(&handle, context) == 0 &&
              PushLinkerPackage(handle, package->GetPackageData(), package->GetPackageSize()) == 0;
    // The material's outputs bring their graph's inputs into the linked data.
    for (ProceduralTexture* texture : material.GetGeneratedTextures())
        if (ok && texture != nullptr)
            ok = SelectLinkerOutputs(handle, kSubstanceLinkerSelectSelect, texture->GetPackageIdentifier()) == 0;
    const uint8_t* data = nullptr;
    size_t size = 0;
    ok = ok && LinkSubstances(handle, &data, &size) == 0;
    SubstanceRenderHandle* render = nullptr;
    if (ok && CreateRenderHandle(&render, system->GetRenderContext(), data, size, 0) == 0)
    {
        for (SubstanceInput& input : material.GetInputs())
        {
            SubstanceInputDescription description;
            // Relies on internalIndex still holding the saved index; PackSubstances overwrites it
            // only after the real link. An index the handle cannot describe leaves the identifier
            // unchanged.
            if (DescribeInput(render, input.internalIndex, &description) == 0)
                input.internalIdentifier = description.identifier;
        }
        // The render handle goes before the linker handle that supplied its data.
        ReleaseRenderHandle(render);
    }
    if (handle != nullptr)
        ReleaseLinkerHandle(handle);
    if (context != nullptr)
        ReleaseLinkerContext(context);
    return ok;
}

SubstanceLinkedIdentifiers LinkedIdentifiersOf(ProceduralMaterial& material)
{
    // Both maps are keyed by package identifiers, which do not change from link to link, so a
    // later reuse of the stored data can look up the linked ones. Must be called after the link,
    // when the callback has filled them in.
    SubstanceLinkedIdentifiers identifiers;
    for (const ProceduralTexture* texture : material.GetGeneratedTextures())
        if (texture != nullptr)
            identifiers.outputs[texture->GetPackageIdentifier()] = texture->GetCurrentIdentifier();
    for (const SubstanceInput& input : material.GetInputs())
        identifiers.inputs[input.internalIdentifier] = input.linkedIdentifier;
    return identifiers;
}

uint8_t* CopyLinkedData(const uint8_t* data, size_t size)
{
    // Returns null when memory runs out, which the caller has to test.
    auto* copy = static_cast<uint8_t*>(LabeledAlignedAlloc(size, 32, kMemSubstance, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (copy != nullptr)
        std::memcpy(copy, data, size);
    return copy;
}
} // namespace

uint32_t SubstanceOutputFormatCode(int generatedFormat)
{
    switch (generatedFormat)
    {
    case kTexFormatDXT5: return 17;
    case kTexFormatPVRTC_RGBA4: return 7;
    case kTexFormatETC_RGB4: return 11;
    // ARGB32 ends up here as well; what sets it apart is the entry order BuildChannelLayout
    // chooses.
    default: return 0;
    }
}

SubstanceChannelLayout BuildChannelLayout(const ProceduralTexture& texture, const std::vector<ProceduralTexture*>& textures)
{
    SubstanceChannelLayout layout = {};
    // The layout names the output by its identifier at the time of the call, so ShuffleOutputs
    // builds it before it stores the override's identifier.
    const uint32_t self = texture.GetCurrentIdentifier();
    // Destination entries of red, green, blue, alpha: ARGB32 keeps alpha first in memory.
    const int order[4] = {texture.GetGeneratedFormat() == kTexFormatARGB32 ? 1 : 0, texture.GetGeneratedFormat() == kTexFormatARGB32 ? 2 : 1,
                          texture.GetGeneratedFormat() == kTexFormatARGB32 ? 3 : 2, texture.GetGeneratedFormat() == kTexFormatARGB32 ? 0 : 3};
    // Callers count destinations as red, green, blue, alpha and the table finds the entry. For
    // ARGB32 the order is {1, 2, 3, 0}: alpha, destination 3, lands in entry 0 and red in entry 1.
    auto set = [&](int destination, uint32_t output, uint32_t channel, float low, float high) {
        layout.entries[order[destination]] = {output, channel, low, high};
    };
    switch (texture.GetLightmapFormat())
    {
    // Red, green and blue all carry source channel 1 with its range reversed (low 1, high 0), and
    // alpha carries channel 0 unchanged.
    case 3:
        set(0, self, 1, 1, 0);
        set(1, self, 1, 1, 0);
        set(2, self, 1, 1, 0);
        set(3, self, 0, 0, 1);
        layout.levels = 1;
        break;
    // The channels keep their places; only green has its range reversed.
    case 4:
        set(0, self, 0, 0, 1);
        set(1, self, 1, 1, 0);
        set(2, self, 2, 0, 1);
        set(3, self, 3, 0, 1);
        // levels is 1 in the two cases that give ranges and 0 in the default case, where low and
        // high are all zero.
        layout.levels = 1;
        break;
    default:
    {
        set(0, self, 0, 0, 0);
        set(1, self, 1, 0, 0);
        set(2, self, 2, 0, 0);
        uint32_t alphaOutput = self;
        // Alpha comes from the texture's own channel 3, or channel 0 for type 5, unless another
        // texture is named as its source.
        uint32_t alphaChannel = texture.GetType() == 5 ? 0 : 3;
        // The first other texture of the wanted type supplies its channel 0 as alpha. If there is
        // none, the texture's own alpha stays.
        if (texture.GetAlphaSource() != 0)
            for (const ProceduralTexture* other : textures)
                if (other != nullptr && other != &texture && other->GetType() == texture.GetAlphaSource())
                {
                    alphaOutput = other->GetCurrentIdentifier();
                    alphaChannel = 0;
                    break;
                }
        set(3, alphaOutput, alphaChannel, 0, 0);
        layout.levels = 0;
        break;
    }
    }
    return layout;
}

bool ShuffleOutputs(SubstanceLinkerHandle* handle, std::vector<ProceduralTexture*>& textures, std::vector<SubstanceInput>& inputs)
{
    for (ProceduralTexture* texture : textures)
    {
        if (texture == nullptr)
            continue;
        // Keeps the identifier the override is made from, since the current one is replaced by the
        // override's answer below.
        texture->SetSourceIdentifier(texture->GetCurrentIdentifier());
        const SubstanceChannelLayout layout = BuildChannelLayout(*texture, textures);
        uint32_t identifier = 0;
        // A refusal stops at once and leaves the textures before this one overridden;
        // PackSubstances then drops the material.
        if (OverrideOutputFormat(handle, &identifier, texture->GetSourceIdentifier(), SubstanceOutputFormatCode(texture->GetGeneratedFormat()),
                                 0, 2, &layout) != 0)
            return false;
        texture->SetCurrentIdentifier(identifier);
        if (texture->GetAlphaSource() == 0)
            continue;
        for (const ProceduralTexture* source : textures)
        {
            if (source == nullptr || source == texture || source->GetType() != texture->GetAlphaSource())
                continue;
            // An input that changes the alpha source changes this texture too. If an input alters
            // output 10 and output 11 takes its alpha from 10, the set {10} becomes {10, 11}.
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(source->GetPackageIdentifier()) != 0)
                    input.alteredTexturesUID.insert(texture->GetPackageIdentifier());
            // Only the first match counts, as in BuildChannelLayout.
            break;
        }
    }
    return true;
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;
    // The linker handle is created last, so when any of these steps fails there is at most a
    // context to release.
    if (system == nullptr || CreateLinkerContext(&context, kSubstanceLinkerVersion, kSubstanceLinkerEngineCode) != 0 ||
        SetLinkerCallback(context, kSubstanceLinkerCallbackRenumber, &OnLinkerIdentifierChanged) != 0 ||
        CreateLinkerHandle(&handle, context) != 0)
    {
        ErrorString("Failed to initialize substance linker");
        for (ProceduralMaterial* material : materials)
            material->AddFlags(kProceduralBroken);
        if (context != nullptr)
            ReleaseLinkerContext(context);
        return;
    }

    // Restored at the end, so the thread's previous batch is in place again when this call
    // returns.
    const std::vector<ProceduralMaterial*>* const outerBatch = tLinkedBatch;
    // Held for the rest of the call, because identifiers, indices and altered sets of the inputs
    // are rewritten throughout.
    Mutex::AutoLock inputsLock(ProceduralMaterial::GetInputsMutex());
    // The packages pushed into this call's handle.
    std::set<SubstanceArchive*> pushed;
    // The materials that passed each step so far. Later steps work on this list alone, and
    // removing a material from it is how it leaves the batch.
    std::vector<ProceduralMaterial*> linked;
    for (ProceduralMaterial* material : materials)
    {
        if (material->HasFlag(kProceduralBroken) || material->GetPackage() == nullptr)
            continue;
        // Back to the package's identifiers, since a previous link left its own here and the new
        // handle knows only what the package names.
        for (ProceduralTexture* texture : material->GetGeneratedTextures())
            if (texture != nullptr)
                texture->SetCurrentIdentifier(texture->GetPackageIdentifier());
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        // The first input stands for all of them: a zero identifier there means data saved without
        // identifiers.
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !RecoverInputIdentifiers(*material))
        {
            Break(*material, "Failed to initialize substance linker");
            continue;
        }
        // The starting value, which holds for inputs the callback does not renumber.
        for (SubstanceInput& input : inputs)
            input.linkedIdentifier = input.internalIdentifier;
        SubstanceArchive* package = material->GetPackage();
        // Materials of one package share a single push. A package that failed is not recorded, so
        // the next material using it tries again.
        if (pushed.count(package) == 0)
        {
            if (PushLinkerPackage(handle, package->GetPackageData(), package->GetPackageSize()) != 0)
            {
                Break(*material, "Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)");
                continue;
            }
            pushed.insert(package);
        }
        if (!ShuffleOutputs(handle, material->GetGeneratedTextures(), inputs))
        {
            Break(*material, "Failed to pack substance (ShuffleOutputs)");
            continue;
        }
        // Has to happen before the link, which builds these values into the data. The components
        // are truncated to integers: 9.7 is sent as 9.
        if (material->HasFlag(kProceduralBakedSizeAndSeed))
            for (const SubstanceInput& input : inputs)
            {
                if (!IsBakedSizeOrSeed(input))
                    continue;
                int32_t value[4];
                SubstanceIntegerComponents(input.value, value);
                if (FixInputValue(handle, input.linkedIdentifier, value) != 0)
                    break;
            }
        linked.push_back(material);
    }

    SubstanceData* data = nullptr;
    // Clearing the list makes the remaining steps do nothing, including the loop that would
    // describe inputs through a null render handle.
    auto breakAll = [&](const char* message, int instanceID) {
        ErrorStringObject(message, instanceID);
        for (ProceduralMaterial* material : linked)
            material->AddFlags(kProceduralBroken);
        linked.clear();
    };
    // Starts from an empty selection, so that the link takes just the outputs selected below.
    if (!linked.empty() && SelectLinkerOutputs(handle, kSubstanceLinkerSelectClear, 0) != 0)
        breakAll("Failed to pack substances (substanceLinkerHandleSelectOutputs)", 0);
    // Each output is selected by the identifier its format override answered, so that the linked
    // output has the texture's format and layout.
    for (auto at = linked.rbegin(); at != linked.rend();)
    {
        ProceduralMaterial* material = *at;
        bool ok = true;
        for (ProceduralTexture* texture : material->GetGeneratedTextures())
            if (texture != nullptr && SelectLinkerOutputs(handle, kSubstanceLinkerSelectSelect, texture->GetCurrentIdentifier()) != 0)
                ok = false;
        if (!ok)
        {
            Break(*material, "Failed to pack substance (Substance_Linker_Select_Select)");
            // Going backwards, erase returns the element after the removed one, and a reverse
            // iterator built from that refers to the one before. With A, B, C and B removed, it is
            // made from C and the loop goes on at A.
            at = decltype(at)(linked.erase(std::next(at).base()));
        }
        else
            ++at;
    }
    if (!linked.empty())
    {
        data = VEZER_NEW(SubstanceData, kMemSubstance)();
        ProceduralMaterial& first = *linked.front();
        // Stored linked data is filed under one prototype name, so only a batch of a single
        // material can use it.
        const bool keep = linked.size() == 1 && first.HasFlag(kProceduralKeepLinkedData);
        SubstanceArchive* package = first.GetPackage();
        const bool reuse = keep && package->HasLinkedData(first.GetPrototypeName());
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        bool ok = true;
        // Set just before the link, whose callback needs it, and limited to the materials still in
        // the batch.
        tLinkedBatch = &linked;
        if (reuse)
        {
            // linkedSize stays 0 for data the package owns, and CreateRenderHandle is given 0 as
            // well.
            data->linkedData = const_cast<uint8_t*>(package->GetLinkedData(first.GetPrototypeName()));
            data->ownedByPackage = true;
            // No link ran: the identifiers the first link gave come from the store.
            SubstanceLinkedIdentifiers identifiers = package->GetLinkedIdentifiers(first.GetPrototypeName());
            for (ProceduralTexture* texture : first.GetGeneratedTextures())
                if (texture != nullptr && identifiers.outputs.count(texture->GetPackageIdentifier()) != 0)
                    texture->SetCurrentIdentifier(identifiers.outputs[texture->GetPackageIdentifier()]);
            for (SubstanceInput& input : first.GetInputs())
                if (identifiers.inputs.count(input.internalIdentifier) != 0)
                    input.linkedIdentifier = identifiers.inputs[input.internalIdentifier];
        }
        else if (LinkSubstances(handle, &bytes, &size) != 0)
        {
            breakAll("Failed to pack substances (substanceLinkerHandleLink)", first.GetInstanceID());
            ok = false;
        }
        else if (keep && package->SaveLinkedData(first.GetPrototypeName(), bytes, size, LinkedIdentifiersOf(first)))
        {
            // Points at the package's stored copy instead of the linker's memory; the package
            // stays the owner.
            data->linkedData = const_cast<uint8_t*>(package->GetLinkedData(first.GetPrototypeName()));
            data->ownedByPackage = true;
        }
        else
        {
            // Failing to store is only a warning: the material goes on with a private copy.
            if (keep)
                WarningStringObject(Format("Failed to save SBSBIN data for material %s", first.GetName()).c_str(), first.GetInstanceID());
            // The linker's bytes are copied before its handle is released at the end, as the
            // render handle and data outlive this call.
            data->linkedData = CopyLinkedData(bytes, size);
            data->linkedSize = size;
            if (data->linkedData == nullptr)
            {
                breakAll("Could not allocate memory for Substance linked data", first.GetInstanceID());
                ok = false;
            }
        }
        if (ok && CreateRenderHandle(&data->renderHandle, system->GetRenderContext(), data->linkedData,
                                     data->ownedByPackage ? 0 : data->linkedSize, 0) != 0)
        {
            data->renderHandle = nullptr;
            breakAll("Failed to pack substances (substanceHandleInit)", first.GetInstanceID());
        }
        for (ProceduralMaterial* material : linked)
        {
            bool missing = false;
            for (SubstanceInput& input : material->GetInputs())
            {
                input.internalIndex = 0xFFFFFFFFu;
                SubstanceInputDescription description;
                // Tries indices from 0 until the identifier matches or the handle has no more
                // inputs to describe.
                for (uint32_t index = 0; DescribeInput(data->renderHandle, index, &description) == 0; ++index)
                    if (description.identifier == input.linkedIdentifier)
                    {
                        input.internalIndex = index;
                        break;
                    }
                // An input without an index breaks the material, except a size or seed that was
                // fixed into the data.
                if (input.internalIndex == 0xFFFFFFFFu && !(material->HasFlag(kProceduralBakedSizeAndSeed) && IsBakedSizeOrSeed(input)))
                    missing = true;
            }
            if (missing)
                Break(*material, "Failed to pack substances (SubstanceInputDesc)");
            else
            {
                // The old data must go first: SetData replaces the pointer that ReleaseData works
                // on.
                material->ReleaseData();
                // ReleaseData marks every input to be sent again: what a new handle needs.
                material->SetData(data);
                // One reference for each material that took the data: of three materials with one
                // broken here, the count ends at 2.
                data->referenceCount += 1;
            }
        }
        // With no material holding the data, no later release would free it, so it is freed here.
        if (data->referenceCount == 0)
            FreeSubstanceData(data);
    }
    tLinkedBatch = outerBatch;
    ReleaseLinkerHandle(handle);
    ReleaseLinkerContext(context);
}
