#pragma once

// A device that records the pass-state calls it receives, in order, and accepts every set of
// texture stages; its renderer is the null device's (4), which keeps every program variant.
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <string>
#include <vector>

// A program of no API, so that the programs a pass hands the device can be told apart.
class RecordedGpuProgram : public GpuProgram
{
public:
    void ApplyGpuProgram(ShaderPropertySource*) override {}
};

class RecordingShaderDevice : public FakeGfxDevice
{
public:
    std::vector<std::string> passCalls;
    int stencilRef = 0;
    const void* shaders[kShaderTypeCount] = {};
    // Sub-programs made while set get a recorded program of their own.
    bool makePrograms = false;

    // The descriptions the builder made state objects from, in order.
    std::vector<GfxStencilState> stencilDescriptions;
    std::vector<GfxRasterState> rasterDescriptions;

    RecordingShaderDevice() { m_Renderer = 4; }

    std::unique_ptr<GpuProgram> CreateGpuProgram(const std::string& text, std::vector<std::string>& errors,
                                                 GpuProgramParameters* sets, ChannelBindings* channels) override
    {
        if (makePrograms)
            return std::make_unique<RecordedGpuProgram>();
        return FakeGfxDevice::CreateGpuProgram(text, errors, sets, channels);
    }
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override
    {
        stencilDescriptions.push_back(state);
        return nullptr;
    }
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override
    {
        rasterDescriptions.push_back(state);
        return nullptr;
    }

    void EnableFog(const GfxFogParams& fog) override
    {
        FakeGfxDevice::EnableFog(fog);
        passCalls.push_back("Fog " + std::to_string(int(fog.mode)));
    }
    void DisableFog() override { passCalls.push_back("DisableFog"); }
    void SetShaders(GpuProgram* const programs[kShaderTypeCount], ShaderPropertySource*) override
    {
        passCalls.push_back("SetShaders");
        for (int i = 0; i < kShaderTypeCount; ++i)
            shaders[i] = programs[i];
    }
    void SetFFLighting(bool on, bool, ColorMaterialMode) override { passCalls.push_back(on ? "Lighting on" : "Lighting off"); }
    void SetMaterial(const float*, const float*, const float*, const float*, float) override { passCalls.push_back("Material"); }
    void SetColor(const float*) override { passCalls.push_back("Color"); }
    void SetBlendState(const DeviceBlendState*, float) override { passCalls.push_back("Blend"); }
    void SetDepthState(const DeviceDepthState*) override { passCalls.push_back("Depth"); }
    void SetRasterState(const DeviceRasterState*) override { passCalls.push_back("Raster"); }
    void SetStencilState(const DeviceStencilState*, int ref) override
    {
        passCalls.push_back("Stencil");
        stencilRef = ref;
    }
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages, bool, bool) override
    {
        return new TextureCombiners{count, stages};
    }
    void SetTextureCombiners(TextureCombiners*, const ShaderPropertySource*) override { passCalls.push_back("Combiners"); }
};
