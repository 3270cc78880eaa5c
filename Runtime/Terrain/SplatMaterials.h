#pragma once

// The materials one terrain renderer draws with: one pass material per four splats near the camera
// (the first from the first-pass shader, the others from the add-pass shader, one queue step later
// each) with the control map and splat textures of the terrain's splat database, and one base-map
// material far away. Shaders come from a template material and its dependencies "AddPassShader" and
// "BaseMapShader", else from the built-in names. The materials (hide flags 13, named after their
// shader) are made on first use, kept, and destroyed here. Main thread.

#include <array>

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

class TerrainData;

// 32 passes of four splats: a terrain's first 128 splats are drawn, the rest left out with a warning.
constexpr int kMaxSplatPasses = 32;

class SplatMaterials
{
public:
    explicit SplatMaterials(int terrainDataInstanceID) : m_TerrainData(terrainDataInstanceID) {}
    ~SplatMaterials() { Cleanup(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    void Cleanup();
    void LoadSplatShaders(Material* templateMaterial);
    // The pass materials and how many of them draw.
    const std::array<Material*, kMaxSplatPasses>& GetSplatMaterials(Material* templateMaterial, int& passCount);
    Material* GetBaseMapMaterial(Material* templateMaterial);
    void SetSplatTextures(Material& material, int slot, int splatIndex, bool withNormals);

    Shader* GetFirstPassShader() const { return m_FirstPassShader; }
    Shader* GetAddPassShader() const { return m_AddPassShader; }
    Shader* GetBaseMapShader() const { return m_BaseMapShader; }

private:
    TerrainData* GetTerrainData() const;
    Material* Create(Shader* shader);

    int m_TerrainData;
    Shader* m_BaseMapShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    std::array<Material*, kMaxSplatPasses> m_Passes = {};
    Material* m_BaseMapMaterial = nullptr;
    Material* m_Template = nullptr;
};
