/*
 * Writes per-object shader state where a pass picks it up: the global keyword set gShaderKeywords
 * and the device's built-in parameter values. The lightmap and spherical-harmonics functions look
 * up built-in properties by name and fill the slots they get back. The quality gate only reads the
 * active subshader of a material, while the property function copies a renderer's own values into
 * the material's sheet. The warm-up borrows the same global keywords and the device matrices for
 * its draws, and puts both back before it returns.
 */
#include "Runtime/Camera/RenderUtility.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderState.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/SubShader.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace
{
// Built-in keywords: their numbers never change.
const int kLightmapOff = GetShaderKeyword("LIGHTMAP_OFF");
const int kLightmapOn = GetShaderKeyword("LIGHTMAP_ON");
const int kDirLightmapOff = GetShaderKeyword("DIRLIGHTMAP_OFF");
const int kDirLightmapOn = GetShaderKeyword("DIRLIGHTMAP_ON");

void SetBuiltinTexture(const char* name, TextureID texture)
{
    int index = -1;
    // A name without a built-in property is skipped silently.
    if (FindBuiltinTextureProperty(name, index))
        SetBuiltinTextureProperty(index, texture, kTexDim2D);
}
} // namespace

bool IsSoftVegetationEnabled()
{
    QualitySettings* quality = GetQualitySettingsPtr();
    // Without quality settings the answer is false, which keeps the soft passes off.
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

bool IsPassAllowedByQuality(int passIndex, Material& material)
{
    const unsigned options = IsSoftVegetationEnabled() ? kPassOptionSoftVegetation : 0;
    Shader* shader = material.GetShader();
    ShaderScript::IntShader* runtime = shader != nullptr ? shader->GetShader() : nullptr;
    // With no runtime shader, no active subshader or no such pass there are no option bits to
    // test, so the pass is allowed.
    if (runtime == nullptr)
        return true;
    const int active = runtime->GetActiveSubShaderIndex();
    if (active < 0 || active >= runtime->GetSubShaderCount())
        return true;
    ShaderScript::SubShader& subShader = runtime->GetSubShader(active);
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return true;
    // The low 16 bits of the word are the options a pass demands, and one demanded but not granted
    // bit blocks it. A word of 1 with soft vegetation on gives 1 & ~1 = 0 and the pass runs; with
    // it off 1 & ~0 = 1 and the pass is refused. A word of 0 passes at every level.
    return (subShader.GetPass(passIndex)->GetLightModeWord() & ~options & 0xFFFFu) == 0;
}

bool SetupObjectLightmaps(const SceneLightmaps* lightmaps, int lightmapIndex, const float st[4], bool setMatrix)
{
    // The cast turns -1 into 4294967295, so the single comparison with the count also rejects
    // negative indices.
    const unsigned index = unsigned(lightmapIndex);
    if (lightmaps != nullptr && index < unsigned(lightmaps->count) && lightmaps->textures != nullptr &&
        lightmaps->textures[index][0] != 0)
    {
        // Both halves of a keyword pair are written each time, because the set is global and still
        // holds what the previous object left there.
        gShaderKeywords.Enable(kLightmapOn);
        gShaderKeywords.Disable(kLightmapOff);
        if (lightmaps->mode == 2)
        {
            gShaderKeywords.Enable(kDirLightmapOn);
            gShaderKeywords.Disable(kDirLightmapOff);
        }
        else
        {
            gShaderKeywords.Enable(kDirLightmapOff);
            gShaderKeywords.Disable(kDirLightmapOn);
        }
        const uint32_t* textures = lightmaps->textures[index];
        const TextureID black = GetBuiltinBlackTextureID();
        SetBuiltinTexture("vezer_Lightmap", textures[0]);
        // Black fills a missing texture; otherwise the built-in slot would keep the one bound for
        // an earlier object.
        SetBuiltinTexture("vezer_LightmapInd", textures[1] != 0 ? textures[1] : black);
        SetBuiltinTexture("vezer_LightmapThird", textures[2] != 0 ? textures[2] : black);
        if (GfxDevice* device = GetGfxDevicePtr())
        {
            BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
            // Once found, the index is kept across calls, so the search by name is not repeated
            // for each object.
            static int stIndex = -1;
            if (stIndex >= 0 || FindBuiltinVectorProperty("vezer_LightmapST", stIndex))
                std::memcpy(values.vectors[stIndex], st, sizeof(float) * 4);
            static int matrixIndex = -1;
            if (setMatrix && (matrixIndex >= 0 || FindBuiltinMatrixProperty("vezer_LightmapMatrix", matrixIndex)))
            {
                // Scale goes on the diagonal and offset in the fourth column. With st = (0.5,
                // 0.25, 0.1, 0.2), the point (0.5, 0.5) maps to 0.5 * 0.5 + 0.1 = 0.35 and 0.25 *
                // 0.5 + 0.2 = 0.325.
                Matrix4x4f m = Matrix4x4f::identity();
                m.Get(0, 0) = st[0];
                m.Get(1, 1) = st[1];
                m.Get(0, 3) = st[2];
                m.Get(1, 3) = st[3];
                std::memcpy(values.matrices[matrixIndex], m.GetPtr(), sizeof(float) * 16);
            }
        }
        return true;
    }
    // Textures and vectors keep their old values here; only the keywords tell the shader to ignore
    // them.
    gShaderKeywords.Enable(kLightmapOff);
    gShaderKeywords.Disable(kLightmapOn);
    gShaderKeywords.Enable(kDirLightmapOff);
    gShaderKeywords.Disable(kDirLightmapOn);
    return false;
}

void WarmupAllShaders()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const double start = GetTimeSinceStartup();
    DynamicVBO* vbo = device->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (vbo == nullptr || !vbo->GetChunk(0x3F, 3, 0, kDrawTriangleStrip, &vertices, &indices) || vertices == nullptr)
        return;
    // All three vertices coincide, so the triangle covers no pixels. The stride must be asked for
    // the same channel mask as the chunk, or the wrong number of bytes is cleared.
    std::memset(vertices, 0, 3 * DynamicVBO::GetChunkStride(0x3F));
    vbo->ReleaseChunk(3, 0);

    DeviceMatrices saved;
    SaveDeviceMatrices(*device, saved);
    LoadOrthoMatrix(-1.0f, 100.0f, false);

    std::vector<int> shaderIDs;
    FindAllObjectsOfClass(kClassShader, &shaderIDs, false);
    // Both sets outlive the loop over shaders, so a pass or program reached a second time is not
    // drawn again.
    std::set<const ShaderScript::Pass*> warmedPasses;
    std::set<const ShaderScript::Program*> warmedPrograms;
    int shaders = 0, combinations = 0;
    for (int id : shaderIDs)
    {
        Shader* shader = FindObjectByInstanceIDAs<Shader>(id);
        ShaderScript::IntShader* runtime = shader != nullptr ? shader->GetShader() : nullptr;
        if (runtime == nullptr)
            continue;
        const PropertySheet* sheet = runtime->GetDefaultProperties();
        // The variants below replace the whole global set, so a copy is kept and put back after
        // each shader.
        const ShaderKeywordSet savedKeywords = gShaderKeywords;
        for (int s = 0; s < runtime->GetSubShaderCount(); ++s)
        {
            ShaderScript::SubShader& subShader = runtime->GetSubShader(s);
            for (int p = 0; p < subShader.GetPassCount(); ++p)
            {
                ShaderScript::Pass* pass = subShader.GetPass(p);
                if (pass->GetType() != ShaderScript::Pass::kPassNormal || !warmedPasses.insert(pass).second)
                    continue;
                ShaderScript::Program* vertex = pass->GetState().GetProgram(ShaderState::kVertexProgram);
                ShaderScript::Program* fragment = pass->GetState().GetProgram(ShaderState::kFragmentProgram);
                ShaderScript::Program* chosen = vertex;
                // Only one program's keyword sets are walked, that of the one with more variants;
                // a tie goes to the fragment program. With 4 vertex and 8 fragment variants the
                // pass is drawn with the 8 fragment sets.
                if (vertex != nullptr && fragment != nullptr)
                    chosen = vertex->GetSubProgramCount() > fragment->GetSubProgramCount() ? vertex : fragment;
                else if (vertex == nullptr)
                    chosen = fragment;
                // A pass without programs has no variants of its own: one draw, counted as one
                // combination.
                if (chosen == nullptr)
                {
                    if (const ChannelBindings* channels = pass->ApplyPass(sheet))
                        vbo->DrawChunk(*channels);
                    ++combinations;
                    continue;
                }
                if (!warmedPrograms.insert(chosen).second)
                    continue;
                for (int v = 0; v < chosen->GetSubProgramCount(); ++v)
                {
                    gShaderKeywords = chosen->GetKeywords(v);
                    if (const ChannelBindings* channels = pass->ApplyPass(sheet))
                        vbo->DrawChunk(*channels);
                }
                combinations += chosen->GetSubProgramCount();
            }
        }
        gShaderKeywords = savedKeywords;
        ++shaders;
    }
    ConsolePrintf("Shader warmup: %i shaders %i combinations %.3fs\n", shaders, combinations, GetTimeSinceStartup() - start);
    RestoreDeviceMatrices(*device, saved);
}

bool ApplyRendererProperties(const BaseRenderer& renderer, Material& material, Shader& shader, int subShaderIndex,
                             BaseRenderer::SavedMaterialValues* saved)
{
    if (renderer.GetCustomProperties() == nullptr)
        return false;
    // The list stays empty when the subshader index is out of range, and the renderer is still
    // asked to apply its values with it.
    std::vector<FastPropertyName> names;
    ShaderScript::IntShader* runtime = shader.GetShader();
    if (runtime != nullptr && subShaderIndex >= 0 && subShaderIndex < runtime->GetSubShaderCount())
        names = UsedPropertyNames(runtime->GetSubShader(subShaderIndex));
    PropertySheet* sheet = material.GetProperties();
    return sheet != nullptr && renderer.ApplyCustomProperties(*sheet, names, saved);
}

void SetSHConstants(const float coefficients[27])
{
    static const char* const kNames[7] = {"vezer_SHAr", "vezer_SHAg", "vezer_SHAb", "vezer_SHBr", "vezer_SHBg", "vezer_SHBb", "vezer_SHC"};
    float (*vectors)[4] = GetGfxDevice().GetBuiltinParamValues().vectors;
    int index[7];
    // All seven names are resolved before the first write, so a missing one leaves the old
    // constants whole instead of half replaced.
    for (int i = 0; i < 7; ++i)
        if (!FindBuiltinVectorProperty(kNames[i], index[i]))
            return;
    // The band constants of the real spherical harmonics up to the second order.
    const float sqrtPi = std::sqrt(3.14159265f);
    // Each constant is a basis normalisation times the cosine-lobe factor of its band (1, 2/3,
    // 1/4). For example c1 = 0.4886 * 2/3 = 0.3257 and c2 = 1.0925 / 4 = 0.2731.
    const float c0 = 1.0f / (2.0f * sqrtPi);
    const float c1 = std::sqrt(3.0f) / (3.0f * sqrtPi);
    const float c2 = std::sqrt(15.0f) / (8.0f * sqrtPi);
    const float c3 = std::sqrt(5.0f) / (16.0f * sqrtPi);
    const float c4 = 0.5f * c2;
    // Coefficients are stored with their three channels side by side: green of coefficient 4 is
    // element 4 * 3 + 1 = 13.
    const auto sh = [&](int coefficient, int channel) { return coefficients[coefficient * 3 + channel]; };
    for (int channel = 0; channel < 3; ++channel)
    {
        float* a = vectors[index[channel]];
        // Coefficients 3, 1 and 2 belong to x, y and z, so this vector holds the linear band in
        // axis order.
        a[0] = -c1 * sh(3, channel);
        a[1] = -c1 * sh(1, channel);
        a[2] = c1 * sh(2, channel);
        // Coefficient 6 scales c3 * (3z² - 1). Its constant part -c3 is folded in here and 3 * c3
        // goes to b[2], so the two lines must change together.
        a[3] = c0 * sh(0, channel) - c3 * sh(6, channel);
        float* b = vectors[index[3 + channel]];
        b[0] = c2 * sh(4, channel);
        b[1] = -c2 * sh(5, channel);
        b[2] = 3.0f * c3 * sh(6, channel);
        b[3] = -c2 * sh(7, channel);
    }
    float* c = vectors[index[6]];
    // The ninth coefficient finds no room in the two vectors per channel, so its three channels
    // share this one.
    c[0] = c4 * sh(8, 0);
    c[1] = c4 * sh(8, 1);
    c[2] = c4 * sh(8, 2);
    c[3] = 1.0f;
}
