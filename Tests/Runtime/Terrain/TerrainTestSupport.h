#pragma once

// Terrain data made for a test and destroyed at its end, and a recorder of "OnTerrainChanged".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainData.h"

enum TerrainTestClassID
{
    kClassTerrainChangeRecorder = 219,
};

// Registers the test classes; the object model started with them, once per process.
void StartTerrainTestEngine();

// Records every "OnTerrainChanged" flags value its game object receives into Changes().
class TerrainChangeRecorder : public Component
{
public:
    static constexpr int kClassID = kClassTerrainChangeRecorder;
    TerrainChangeRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

std::vector<std::string>& Changes();

// The first value of the named record of a property block, or null.
const float* FindBlockValue(const MaterialPropertyBlock& block, const char* name);
// A tree at a normalised position, scale 1, white, of the prototype.
TreeInstance MakeTreeInstance(float x, float y, float z, int index);

class TerrainTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A terrain data with a height map of the requested resolution (a fresh one is 0 × 0).
    TerrainData& MakeTerrainData(int resolution = 33, const char* name = "Terrain");
    // A game object with a change recorder, a user of the data.
    GameObject& MakeUser(TerrainData& data, const char* name);
    // A w × h RGBA32 texture with mips, texel (x, y) from the function.
    template<class F>
    Texture2D& MakeTexture(int w, int h, F texel)
    {
        std::vector<ColorRGBA32> colors(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                colors[size_t(y * w + x)] = texel(x, y);
        return MakeTexture(w, h, colors);
    }
    Texture2D& MakeTexture(int w, int h, const std::vector<ColorRGBA32>& colors);
    std::vector<int> m_Made;
};

// A device on which shaders' passes run (fixed-function combiners), so shaders made from text are
// supported.
class CombinerDevice : public FakeGfxDevice
{
public:
    CombinerDevice() { m_Renderer = 4; }
    TextureCombiners* CreateTextureCombiners(int count, const TextureStage* stages, bool, bool) override { return new TextureCombiners{count, stages}; }
};

// Terrain tests with that device and a script mapper of their own that finds the shaders they
// make by name.
class TerrainShaderTest : public TerrainTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A material on a new shader of the text, the shader entered in the mapper.
    Material& MakeMaterial(const char* source);
    // A tree prefab: a mesh of the given bounds with one single-triangle submesh per material and
    // a mesh renderer with the materials.
    GameObject& MakeTreePrefab(const char* name, const AABB& bounds, std::vector<Material*> materials);

    CombinerDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedMapper = nullptr;
};
