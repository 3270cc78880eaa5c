#pragma once

// A device that records the pass-state calls it receives, in order, and accepts every set of
// texture stages; its renderer is the null device's (4), which keeps every program variant.
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Shaders/FloatValue.h"
#include "Runtime/Shaders/VectorValue.h"

#include <string>
#include <vector>

class RecordingShaderDevice : public FakeGfxDevice
{
public:
    std::vector<std::string> passCalls;
    int stencilRef = 0;
    const void* shaders[kShaderTypeCount] = {};

    // The descriptions the builder made state objects from, in order.
    std::vector<GfxStencilState> stencilDescriptions;
    std::vector<GfxRasterState> rasterDescriptions;

    RecordingShaderDevice() { m_Renderer = 4; }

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

    void SetFogFromValues(FogMode mode, const ShaderScript::FloatValue&, const ShaderScript::FloatValue&,
                          const ShaderScript::FloatValue&, const ShaderScript::VectorValue&, const PropertySheet*) override
    {
        passCalls.push_back("Fog " + std::to_string(int(mode)));
    }
    void DisableFog() override { passCalls.push_back("DisableFog"); }
    void SetShaders(ShaderScript::SubProgram* const programs[kShaderTypeCount], const PropertySheet*) override
    {
        passCalls.push_back("SetShaders");
        for (int i = 0; i < kShaderTypeCount; ++i)
            shaders[i] = programs[i];
    }
    void SetFFLighting(bool on, bool, ColorMaterialMode) override { passCalls.push_back(on ? "Lighting on" : "Lighting off"); }
    void SetMaterialFromValues(const ShaderScript::VectorValue&, const ShaderScript::VectorValue&,
                               const ShaderScript::VectorValue&, const ShaderScript::VectorValue&,
                               const ShaderScript::FloatValue&, const PropertySheet*) override
    {
        passCalls.push_back("Material");
    }
    void SetColorFromValue(const ShaderScript::VectorValue&, const PropertySheet*) override { passCalls.push_back("Color"); }
    void SetBlendStateWithRef(const DeviceBlendState*, const ShaderScript::FloatValue&, const PropertySheet*) override
    {
        passCalls.push_back("Blend");
    }
    void SetDepthState(const DeviceDepthState*) override { passCalls.push_back("Depth"); }
    void SetRasterState(const DeviceRasterState*) override { passCalls.push_back("Raster"); }
    void SetStencilState(const DeviceStencilState*, int ref) override
    {
        passCalls.push_back("Stencil");
        stencilRef = ref;
    }
    TextureCombiners* CreateTextureCombiners(int count, const PassTextureStage* stages, const PropertySheet*, bool, bool) override
    {
        return new TextureCombiners{count, stages};
    }
    void SetTextureCombiners(TextureCombiners*, const PropertySheet*) override { passCalls.push_back("Combiners"); }
};
