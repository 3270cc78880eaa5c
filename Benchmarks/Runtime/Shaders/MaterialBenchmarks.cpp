// Material::SetPass on the ES 2.0 device (headless), alternating two materials of the standard
// "Unlit/Texture" shader with different colours and textures, against sending the same states,
// programs, textures, material and colour values to the device directly. Both pay for the
// device's own work; the difference is what the material, shader and pass layers add.
#include <benchmark/benchmark.h>

#include "../GfxDevice/GLES20BenchmarkScene.h"
#include "Common/EngineTestBoot.h"
#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/Program.h"
#include "External/ShaderScript/ShaderState.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"

namespace
{
// Builds two materials on one shader and times two ways of switching between them. MaterialScene
// owns the device objects, the shader and the materials; each benchmark makes its own scene and
// must see Create succeed before reading any member. The first benchmark alternates SetPass
// between the materials. The second takes the pass state, programs and property sheets out of the
// same scene before its loop, then sends them to the device by hand. Both count two switches per
// iteration, so their items per second compare directly.
struct MaterialScene : GLES20BenchmarkScene
{
    // Engine-side texture IDs. The GL names in textures are generated at run time and tied to
    // these IDs in Create.
    static constexpr TextureID kTextures[2] = {4301, 4302};
    GLuint textures[2] = {};
    Shader* shader = nullptr;
    Material* materials[2] = {};

    bool Create()
    {
        StartObjectModelForTests();
        if (!CreateDevice())
            return false;
        for (int i = 0; i < 2; ++i)
        {
            glGenTextures(1, &textures[i]);
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            // One texel is enough to tell the textures apart: i = 0 gives (0, 255, 255, 255) and i
            // = 1 gives (255, 255, 255, 255).
            const uint8_t texel[4] = {uint8_t(255 * i), 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
            // Ties the engine ID to the GL name before the device is asked for the texture by that
            // ID on the next line.
            GetNativeTextureNameMap().Set(int32_t(kTextures[i]), int32_t(textures[i]));
            device->SetTextureParams(kTextures[i], kTexDim2D, kTexFilterNearest, kTexWrapClamp, 1, false);
        }
        std::string text;
        // The shader is read from the source tree when the benchmark runs, so a build moved away
        // from that tree ends here with false.
        if (!ReadTextFile(text, std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/builtin/shaders/Unlit-Texture.shader"))
            return false;
        shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        if (!shader->SetScript(text))
            return false;
        const ColorRGBAf colors[2] = {ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 1)};
        for (int i = 0; i < 2; ++i)
        {
            materials[i] = Material::CreateMaterial(*shader, 0);
            materials[i]->SetColor(FastPropertyName("_Color"), colors[i]);
            materials[i]->GetProperties()->SetTexture(FastPropertyName("_MainTex"), kTextures[i], kTexDim2D);
        }
        return true;
    }

    // Also runs after Create has failed part way, hence the null checks. Materials go before the
    // shader they were created from. The base class is destroyed after this body, so its device
    // can still be used here.
    ~MaterialScene()
    {
        for (Material* material : materials)
            if (material != nullptr)
                DestroyObjectNow(material);
        if (shader != nullptr)
            DestroyObjectNow(shader);
        if (device != nullptr)
            for (TextureID texture : kTextures)
                device->DeleteTexture(texture);
    }
};

void MaterialSetPassAlternating(benchmark::State& state)
{
    MaterialScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no headless ES 2.0 context or no standard shader");
        return;
    }
    // Looked up once outside the loop, so that the timing holds SetPass alone.
    const int subShader = scene.shader->GetShader()->GetPathSubShader(ShaderScript::kPathForward);
    for (auto _ : state)
    {
        // Each call switches away from the other material, so colour and texture differ from those
        // of the call before.
        benchmark::DoNotOptimize(scene.materials[0]->SetPass(0, subShader));
        benchmark::DoNotOptimize(scene.materials[1]->SetPass(0, subShader));
    }
    // Waits for the queued GL work before the scene is destroyed. It comes after the loop, so it
    // is not part of the measured time.
    glFinish();
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(MaterialSetPassAlternating);

void DeviceStatesAlternating(benchmark::State& state)
{
    MaterialScene scene;
    if (!scene.Create())
    {
        state.SkipWithError("no headless ES 2.0 context or no standard shader");
        return;
    }
    const int subShader = scene.shader->GetShader()->GetPathSubShader(ShaderScript::kPathForward);
    const ShaderState& pass = scene.shader->GetShader()->GetSubShader(subShader).GetPass(0)->GetState();
    // Indexed by device shader type, not by pass slot. A slot without a program leaves its entry
    // null.
    ShaderScript::SubProgram* programs[kShaderTypeCount] = {};
    for (int slot = 1; slot < ShaderState::kProgramSlotCount; ++slot)
        if (ShaderScript::Program* program = pass.GetProgram(slot))
            programs[ShaderState::DeviceShaderType(slot)] = program->GetCurrentSubProgram();
    const PropertySheet* sheets[2] = {scene.materials[0]->GetProperties(), scene.materials[1]->GetProperties()};
    // The pass's material and colour values, worked out once: a renderer that sets its states
    // itself sends the same values without looking them up.
    struct Colours
    {
        // Rows 0 to 3 are ambient, diffuse, specular and emission, the order in which SetMaterial
        // takes them below.
        float material[4][4];
        float shininess;
        float color[4];
    } colours[2];
    for (int i = 0; i < 2; ++i)
    {
        // Each value is resolved against the material's own sheet, since a pass value may depend
        // on a property that differs between the two.
        pass.ambient.Resolve(colours[i].material[0], sheets[i]);
        pass.diffuse.Resolve(colours[i].material[1], sheets[i]);
        pass.specular.Resolve(colours[i].material[2], sheets[i]);
        pass.emission.Resolve(colours[i].material[3], sheets[i]);
        colours[i].shininess = pass.shininess.Resolve(sheets[i]);
        pass.color.Resolve(colours[i].color, sheets[i]);
    }
    GfxDevice& device = *scene.device;
    const ShaderScript::FloatValue noReference;
    for (auto _ : state)
    {
        // One iteration sends the full set of states for both materials, matching the two SetPass
        // calls of the other benchmark.
        for (int i = 0; i < 2; ++i)
        {
            const PropertySheet* sheet = sheets[i];
            const Colours& c = colours[i];
            device.DisableFog();
            SetShaders(device, programs, sheet); // binds the program's textures from the sheet
            device.SetFFLighting(false, false, kColorMatDisabled);
            device.SetMaterial(c.material[0], c.material[1], c.material[2], c.material[3], c.shininess);
            device.SetColor(c.color);
            SetBlendStateWithRef(device, pass.blendState, noReference, sheet);
            device.SetDepthState(pass.depthState);
            device.SetRasterState(pass.rasterState);
            device.SetStencilState(pass.stencilState, 0);
        }
    }
    glFinish();
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(DeviceStatesAlternating);
} // namespace
