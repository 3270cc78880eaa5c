/*
 * Turns shader text into a runnable shader, by way of a parsed tree. ParseShader parses, checks
 * the channel bindings and then has BuildIntShader convert properties, subshaders, passes and
 * program variants from the top down. While a pass is built, each conversion also records the
 * material properties it reads on that pass. Variants the device can't run are left out on the
 * way, and a subshader whose UsePass finds nothing is dropped whole. The result is null when no
 * subshader remains.
 */
#include "External/ShaderScript/ShaderBuilder.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParsedChannelBindings.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderState.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubProgram.h"
#include "Runtime/Shaders/TexEnv.h"

#include <string>
#include <vector>

namespace ShaderScript
{
namespace
{
constexpr int kSourceVertex = 0;
constexpr int kTargetVertex = 1;

// An empty name leaves the id as constructed, without registering a name; RecordUse passes over
// ids that are not valid.
FastPropertyName PropertyID(const std::string& name)
{
    FastPropertyName id;
    if (!name.empty())
        id.Init(name.c_str());
    return id;
}

// The pass may be null when a state is converted on its own. Builtin ids are left out, so the
// pass's list holds only the other properties.
void RecordUse(Pass* pass, FastPropertyName name)
{
    if (pass != nullptr && name.IsValid() && !name.IsBuiltin())
        pass->AddDependentProperty(name);
}

// The literal is kept beside the property name, so the value holds both.
FloatValue ConvertFloat(const ParserFloatValue& parsed, Pass* pass)
{
    FloatValue value;
    value.value = parsed.value;
    if (parsed.IsProperty())
    {
        value.name = PropertyID(parsed.property);
        RecordUse(pass, value.name);
    }
    return value;
}

VectorValue ConvertVector(const ParserVectorValue& parsed, Pass* pass)
{
    VectorValue value;
    // A property for the whole vector ends the conversion here: the four components are neither
    // converted nor recorded as used.
    if (parsed.IsProperty())
    {
        value.name = PropertyID(parsed.property);
        RecordUse(pass, value.name);
        return value;
    }
    const ParserFloatValue* components[4] = {&parsed.x, &parsed.y, &parsed.z, &parsed.w};
    // Otherwise each component may be a number or a property of its own. For (0.5, [_Cut], 0, 1)
    // only componentNames[1] gets a valid id, and only _Cut is recorded.
    for (int i = 0; i < 4; ++i)
    {
        const FloatValue component = ConvertFloat(*components[i], pass);
        value.value[i] = component.value;
        value.componentNames[i] = component.name;
    }
    return value;
}

// Names and values are both stored as tag ids, which is why Pass::GetLightMode turns the value
// back into text before comparing.
void ConvertTags(const ParserTags& parsed, ShaderTagMap& tags)
{
    // A tag already present keeps its value.
    for (const auto& [name, value] : parsed)
        tags.emplace(ShaderTagID(name), ShaderTagID(value));
}

StencilFaceOps FaceOps(const ParserStencilFace& face)
{
    StencilFaceOps ops;
    ops.compare = face.compare;
    ops.pass = face.pass;
    ops.fail = face.fail;
    ops.zFail = face.depthFail;
    return ops;
}

// The Bind statements of one scope's BindChannels blocks, each block bound with the check and then
// merged in text order. With errors, invalid pairs are reported.
ParsedChannelBindings BindBlocks(const ParserShaderState& state, ShaderErrors* errors)
{
    ParsedChannelBindings merged;
    for (const ParserBindChannelsBlock& block : state.bindChannels)
    {
        // Each block gets its own table, so the check compares a statement with those of its own
        // block and not with earlier blocks.
        ParsedChannelBindings table;
        for (const ParserChannelBind& bind : block)
        {
            std::string message;
            // Bind has to stay first in the condition: it does the binding, and must run even when
            // no error list was given.
            if (!table.Bind(ParseShaderChannelName(bind.source.c_str()), bind.target, true, &message) && errors != nullptr)
                AddShaderError(*errors, message, 0, false);
        }
        merged.Merge(table);
    }
    return merged;
}

// BindChannels statements are checked before anything is built: a wrong one fails the parse.
void CheckChannelBindings(const ParserShader& tree, ShaderErrors& errors)
{
    // The merged tables are thrown away, as this run is for the messages only. BuildPass binds the
    // same blocks again without reporting, so a problem is listed once. Grab and use passes have
    // no such blocks.
    for (const std::unique_ptr<ParserSubShader>& subShader : tree.subShaders)
        for (const std::unique_ptr<ParserBasePass>& pass : subShader->passes)
            if (pass->GetKind() == kParserPassNormal)
                BindBlocks(static_cast<const ParserPass&>(*pass).state, &errors);
}

// Builds one variant and records on the pass the properties it reads. Messages from the program
// text go to the error list, but the variant is returned all the same; the caller owns it.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, Pass& pass, ShaderErrors& errors)
{
    UsedPropertyCollector used;
    std::vector<std::string> messages;
    auto* subProgram = new SubProgram(parsed.programText, messages, &used);
    for (const std::string& message : messages)
        AddShaderError(errors, message, 0, false);

    ChannelBindings& channels = subProgram->GetChannels();
    // Three sources of bindings are tried in turn: those the program text brought along, those of
    // the parsed variant, and at last the vertex position alone. A source is used only when the
    // ones before it bound nothing, so they are never mixed.
    if (channels.GetTargetMask() == 0)
    {
        ParsedChannelBindings table;
        for (const ParserChannelBind& bind : parsed.channelBinds)
            table.Bind(ParseShaderChannelName(bind.source.c_str()), bind.target, false, nullptr);
        table.CopyTo(channels);
    }
    if (channels.GetTargetMask() == 0)
    {
        channels.BindChannel(kSourceVertex, kTargetVertex);
        channels.UpdateIsDefault();
    }

    // The parameters the text's compiler listed, into every fog variant's set.
    for (int variant = 0; variant < SubProgram::kFogVariantCount; ++variant)
    {
        GpuProgramParameters& params = subProgram->GetParams(variant);
        // The sets receive the same names, so collecting from the first is enough. The collector
        // is a local object and is detached after each round, since the parameter sets outlive
        // this function.
        params.SetCollector(variant == 0 ? &used : nullptr);
        for (const ParserProgramParameter& p : parsed.vectorParameters)
            params.AddVectorParam(p.name, p.index, p.count);
        for (const ParserProgramParameter& p : parsed.matrixParameters)
            params.AddMatrixParam(p.name, p.index, 4, p.count);
        for (const ParserTextureParameter& t : parsed.textures)
            params.AddTextureParam(t.name, t.index, t.dimension);
        for (const ParserBufferBinding& b : parsed.buffers)
            params.AddBufferParam(b.name, b.index);
        params.SetCollector(nullptr);
    }
    // The collector holds bare ids; wrapping them lets RecordUse filter out builtins, and the pass
    // drops duplicates.
    for (int id : used.ids)
    {
        FastPropertyName name;
        name.index = id;
        RecordUse(&pass, name);
    }
    return subProgram;
}

// Picks at most one variant per keyword set before the program is made. The result can be empty,
// in which case no variant was offered and IsUsable answers false.
Program* BuildProgram(const ParserProgram& parsed, Pass& pass, ShaderErrors& errors)
{
    static const int shadowsNative = GetShaderKeyword("SHADOWS_NATIVE");
    const bool nativeShadows = GetGraphicsCaps().hasShadowCompare;
    std::vector<std::pair<ShaderKeywordSet, SubProgram*>> built;
    for (const ParserSubProgram& sub : parsed.subPrograms)
    {
        ShaderKeywordSet keywords;
        for (const std::string& keyword : sub.keywords)
            keywords.Enable(GetShaderKeyword(keyword));
        std::pair<ShaderKeywordSet, SubProgram*>* same = nullptr;
        for (auto& entry : built)
            if (entry.first == keywords)
                same = &entry;
        // The first supported variant of a keyword set wins. An unsupported one stays only as a
        // stand-by until a later one with the same keywords replaces it.
        if (same != nullptr && same->second->GetGpuProgram() != nullptr && same->second->GetGpuProgram()->IsSupported())
            continue;
        // Native shadow variants need depth comparison in the sampler; without it they are left
        // out rather than refused, so they don't make the program unusable.
        if (!nativeShadows && keywords.IsEnabled(shadowsNative))
            continue;
        if (!IsGpuProgramSupported(sub.programText))
            continue;
        SubProgram* subProgram = BuildSubProgram(sub, pass, errors);
        if (same != nullptr)
        {
            // The pointer into the vector is still valid, because the vector grows only in the
            // other branch.
            delete same->second;
            same->second = subProgram;
        }
        else
            built.emplace_back(keywords, subProgram);
    }
    // The capacity equals the number of variants, so a refusal below can come only from the
    // device. AddSubProgram takes ownership, and the pointers in the list are not used afterwards.
    auto* program = new Program(int(built.size()));
    for (auto& [keywords, subProgram] : built)
        program->AddSubProgram(subProgram, keywords);
    return program;
}

// The new pass starts with one reference, which goes to the caller.
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors)
{
    auto* pass = new Pass(Pass::kPassNormal);
    ConvertPassState(parsed.state, pass->GetState(), pass);
    // No error list is passed, since ParseShader has already reported bad bindings through
    // CheckChannelBindings.
    BindBlocks(parsed.state, nullptr).CopyTo(pass->GetChannels());
    ConvertTags(parsed.state.tags, pass->GetTags());
    pass->SetName(parsed.state.name);

    for (int slot = 0; slot < kParserProgramSlotCount; ++slot)
    {
        if (parsed.programs[slot] == nullptr)
            continue;
        Program* program = BuildProgram(*parsed.programs[slot], *pass, errors);
        // The mask that SetProgram answers is gathered on the pass; CalculateChannels later adds
        // it to the channels bound by the pass itself.
        pass->AddProgramChannels(pass->GetState().SetProgram(slot, program));
        // Gives up the builder's own reference, leaving the pass state as the holder.
        program->Release();
    }

    std::vector<PassTextureStage>& stages = pass->GetTextureStages();
    stages.reserve(parsed.stages.size());
    for (const ParserTextureStage& parsedStage : parsed.stages)
    {
        PassTextureStage stage;
        stage.textureName = PropertyID(parsedStage.texture);
        stage.matrixName = PropertyID(parsedStage.matrix);
        stage.colorCombiner = parsedStage.colorCombiner;
        stage.alphaCombiner = parsedStage.alphaCombiner;
        RecordUse(pass, stage.textureName);
        RecordUse(pass, stage.matrixName);
        // The colour is converted only when the stage has one, so that an unused colour records no
        // property.
        if (parsedStage.hasConstantColor)
        {
            stage.constantColor = ConvertVector(parsedStage.constantColor, pass);
            stage.hasConstantColor = true;
        }
        stages.push_back(stage);
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    auto* pass = new Pass(Pass::kPassGrab);
    pass->SetName(parsed.name);
    ConvertTags(parsed.tags, pass->GetTags());
    // Without a name the id stays unset and ApplyGrab takes a fresh copy for each such pass. Any
    // written name, even "_GrabTexture", selects the shared copy that is grabbed once.
    if (!parsed.textureName.empty())
        pass->SetGrabTextureName(PropertyID(parsed.textureName));
    return pass;
}

// Answers null when a UsePass adds no pass; otherwise the caller gets the new subshader.
SubShader* BuildSubShader(const ParserSubShader& parsed, ShaderLookup* lookup, ShaderErrors& errors)
{
    auto* subShader = new SubShader();
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        switch (parsedPass->GetKind())
        {
        case kParserPassGrab: subShader->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*parsedPass))); break;
        case kParserPassNormal: subShader->AddPass(BuildPass(static_cast<const ParserPass&>(*parsedPass), errors)); break;
        case kParserPassUse:
        {
            // "shader name/PASS NAME", split at the last '/'; names of any length are kept whole.
            const std::string& reference = static_cast<const ParserUsePass&>(*parsedPass).reference;
            // "Effects/Glow/BLUR" gives the shader "Effects/Glow" and the pass "BLUR". A reference
            // without a slash, or with its last slash at the start, has no shader name and is
            // reported.
            const size_t slash = reference.rfind('/');
            const int before = subShader->GetPassCount();
            if (slash != std::string::npos && slash != 0)
            {
                IntShader* used = lookup != nullptr ? lookup->FindShader(reference.substr(0, slash)) : nullptr;
                // Passes are taken from the first subshader of the other shader only.
                if (used != nullptr && used->GetSubShaderCount() > 0)
                    used->GetSubShader(0).AppendPassesNamed(reference.substr(slash + 1), *subShader);
            }
            else
                AddShaderError(errors, "UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false);
            // Comparing the counts catches every way to fail: a bad reference, an unknown shader,
            // or no pass of that name. The passes built so far are given up with the subshader,
            // because drawing without the missing one would give a different effect.
            if (subShader->GetPassCount() == before)
            {
                delete subShader;
                return nullptr;
            }
            break;
        }
        }
    }
    ConvertTags(parsed.tags, subShader->GetTags());
    subShader->SetLOD(parsed.lod);
    // Runs last, when all passes and their property lists are in place.
    subShader->CollectUsedProperties();
    return subShader;
}
} // namespace

// Converts the values first, since they need no device, and creates the device's state objects at
// the end.
void ConvertPassState(const ParserShaderState& parsed, ShaderState& state, Pass* pass)
{
    state.alphaReference = ConvertFloat(parsed.alphaReference, pass);
    state.shininess = ConvertFloat(parsed.shininess, pass);
    state.stencilReference = ConvertFloat(parsed.stencilReference, pass);
    state.fogStart = ConvertFloat(parsed.fogStart, pass);
    state.fogEnd = ConvertFloat(parsed.fogEnd, pass);
    state.fogDensity = ConvertFloat(parsed.fogDensity, pass);
    state.color = ConvertVector(parsed.color, pass);
    state.diffuse = ConvertVector(parsed.diffuse, pass);
    state.ambient = ConvertVector(parsed.ambient, pass);
    state.specular = ConvertVector(parsed.specular, pass);
    state.emission = ConvertVector(parsed.emission, pass);
    state.fogColor = ConvertVector(parsed.fogColor, pass);
    state.lighting = parsed.lighting;
    state.alphaToMask = parsed.alphaToMask;
    state.separateSpecular = parsed.separateSpecular;
    state.fogMode = parsed.fogMode;
    state.colorMaterial = parsed.colorMaterial;

    GfxBlendState& blend = state.blendDescription;
    blend.srcBlend = uint32_t(parsed.blendSource);
    blend.dstBlend = uint32_t(parsed.blendDestination);
    blend.srcBlendAlpha = uint32_t(parsed.blendAlphaSource);
    blend.dstBlendAlpha = uint32_t(parsed.blendAlphaDestination);
    blend.blendOp = uint32_t(parsed.blendOperation);
    blend.blendOpAlpha = uint32_t(parsed.blendAlphaOperation);
    blend.renderTargetWriteMask = uint32_t(parsed.colorMask);
    blend.alphaTest = uint32_t(parsed.alphaTest);
    // Alpha to mask travels in this field as 1 or 0, in addition to the flag in the state.
    blend.reserved = parsed.alphaToMask ? 1u : 0u;

    // Zero-initialised, as is the raster description below, so fields not set here hold 0 and
    // equal settings give equal descriptions.
    GfxDepthState depth{};
    depth.depthWrite = parsed.depthWrite ? 1u : 0u;
    depth.depthFunc = uint32_t(parsed.depthTest);

    GfxRasterState raster{};
    raster.cullMode = uint32_t(parsed.cull);
    // The units lose their fraction, so 1.7 becomes 1 and -1.7 becomes -1, while the slope factor
    // keeps its own.
    raster.depthBias = float(TruncateToIntSaturating(parsed.offsetUnits));
    raster.slopeScaledDepthBias = parsed.offsetFactor;

    const GfxStencilState stencil =
        MakeStencilDescription(parsed.stencilReadMask, parsed.stencilWriteMask, FaceOps(parsed.stencil),
                               FaceOps(parsed.stencilFront), FaceOps(parsed.stencilBack), parsed.cull);

    // Without a device the values and the blend description are still filled in, and the four
    // state objects stay as they were.
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        state.blendState = device->CreateBlendState(blend);
        state.depthState = device->CreateDepthState(depth);
        state.rasterState = device->CreateRasterState(raster);
        state.stencilState = device->CreateStencilState(stencil);
    }
}

IntShader* BuildIntShader(const ParserShader& tree, ShaderLookup* lookup, ShaderErrors& errors)
{
    auto* shader = new IntShader();
    shader->SetName(tree.name);
    // A shader must not fall back to itself. Two empty names are equal too, but an empty fallback
    // just means there is none, so it is tested first.
    if (tree.fallbackName.empty() || tree.fallbackName != tree.name)
        shader->SetFallbackName(tree.fallbackName);
    else
        AddShaderError(errors, "can't fallback to the same shader name '" + tree.name + "'", 0, true);
    shader->SetCustomEditorName(tree.customEditorName);
    shader->GetDependencies() = tree.dependencies;

    auto* sheet = new PropertySheet();
    for (const ParserProperty& property : tree.properties)
    {
        const FastPropertyName id(property.name);
        switch (property.kind)
        {
        case kParserPropertyColor:
            // A colour is declared as such before its value is set; a plain vector differs only in
            // lacking this declaration.
            sheet->AddColorProperty(id);
            sheet->SetVector(id, property.defaultValue);
            break;
        case kParserPropertyVector: sheet->SetVector(id, property.defaultValue); break;
        case kParserPropertyTexture:
            sheet->AddTexEnv(id,
                             std::make_unique<TexEnv>(property.textureMatrixName, property.defaultTextureName,
                                                      property.textureDimension, property.texGenMode),
                             nullptr);
            break;
        // The remaining kinds are single numbers, kept in the first component of the default
        // value.
        default: sheet->SetFloat(id, property.defaultValue[0]); break;
        }
    }
    // The sheet is handed to the shader here and not deleted by this function.
    shader->SetDefaultProperties(sheet);

    // Subshaders are added in text order, and those that came back null are skipped without ending
    // the build.
    for (const std::unique_ptr<ParserSubShader>& parsed : tree.subShaders)
        if (SubShader* subShader = BuildSubShader(*parsed, lookup, errors))
            shader->AddSubShader(subShader);

    shader->ResolveFallback(lookup);
    shader->PostLoad(lookup);
    return shader;
}

// On failure the result is null, but the tree stays with the caller if the text itself could be
// parsed. Messages added while building don't by themselves fail the call; the number of
// subshaders decides.
IntShader* ParseShader(const char* text, size_t length, ShaderLookup* lookup, std::unique_ptr<ParserShader>& tree,
                       ShaderErrors& errors, int platform)
{
    // Messages from an earlier call are lost here, so the caller has to read them before parsing
    // again.
    ClearShaderErrors(errors);
    tree = ParseShaderIntermediate(text, length, platform, errors);
    if (tree == nullptr)
        return nullptr;
    CheckChannelBindings(*tree, errors);
    // Stops before anything is built, so no shader has to be deleted on this path.
    if (ShaderErrorsHaveErrors(errors))
        return nullptr;
    IntShader* shader = BuildIntShader(*tree, lookup, errors);
    if (shader->GetSubShaderCount() > 0)
        return shader;
    // A shader that turned its fallback off may end up with nothing to run, so null can come back
    // without this message.
    if (!tree->fallbackOff)
        AddShaderError(errors, "No subshaders can run on this graphics card", -1, true);
    delete shader;
    return nullptr;
}
} // namespace ShaderScript
