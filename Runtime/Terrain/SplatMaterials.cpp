/*
 * Builds and caches the materials that draw a terrain: one pass per four splats, plus a single
 * material showing the base map for GetBaseMapMaterial. Both getters first call LoadSplatShaders,
 * which takes the shaders from the template material or falls back to built-in ones, and drops the
 * cached materials when the template changes. The getters then refresh textures and copied
 * properties on the cached materials at every call.
 */
#include "Runtime/Terrain/SplatMaterials.h"

#include <cstdio>

#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{

Shader* FindBuiltinShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}

// Built on first use, so no property name is created during static initialisation.
const FastPropertyName& MainTex()
{
    static const FastPropertyName name("_MainTex");
    return name;
}
} // namespace

// Looked up by ID at every call instead of keeping a pointer, so callers must handle null.
TerrainData* SplatMaterials::GetTerrainData() const { return FindObjectByInstanceIDAs<TerrainData>(m_TerrainData); }

// Destroys the materials made here but merely forgets the template, which belongs to someone else.
// Pointers are cleared, so it can be called repeatedly.
void SplatMaterials::Cleanup()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Material*& pass : m_Passes)
    {
        if (pass != nullptr)
            DestroyObjectNow(pass);
        pass = nullptr;
    }
    if (m_BaseMapMaterial != nullptr)
        DestroyObjectNow(m_BaseMapMaterial);
    m_BaseMapMaterial = nullptr;
    m_Template = nullptr;
}

void SplatMaterials::LoadSplatShaders(Material* templateMaterial)
{
    // A base map shader that is set marks the load as done for this template; Cleanup clears it.
    if (templateMaterial == m_Template && m_BaseMapShader != nullptr)
        return;
    if (templateMaterial != m_Template)
    {
        // The cached materials use the old template's shaders, so they must go. Cleanup also
        // clears m_Template, hence the assignment after it.
        Cleanup();
        m_Template = templateMaterial;
    }
    if (m_Template != nullptr)
    {
        m_FirstPassShader = m_Template->GetShader();
        if (m_FirstPassShader != nullptr)
        {
            m_AddPassShader = m_FirstPassShader->GetDependency("AddPassShader");
            m_BaseMapShader = m_FirstPassShader->GetDependency("BaseMapShader");
        }
    }
    // Fills in whatever the template did not supply, shader by shader, so a template may provide
    // only some of the three.
    if (m_BaseMapShader == nullptr)
        m_BaseMapShader = FindBuiltinShader("Diffuse");
    if (m_FirstPassShader == nullptr)
        m_FirstPassShader = FindBuiltinShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (m_AddPassShader == nullptr)
        m_AddPassShader = FindBuiltinShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // Diffuse stands in for a missing splat shader so that the terrain can still be drawn, with an
    // error logged.
    if (m_FirstPassShader == nullptr || m_AddPassShader == nullptr)
    {
        if (m_FirstPassShader == nullptr)
            m_FirstPassShader = FindBuiltinShader("Diffuse");
        if (m_AddPassShader == nullptr)
            m_AddPassShader = FindBuiltinShader("Diffuse");
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader in Graphics settings.");
    }
}

Material* SplatMaterials::Create(Shader* shader)
{
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kTerrainObjectHideFlags);
    if (material != nullptr)
        material->SetName(shader->GetName());
    return material;
}

// Walks the splats and sets up a pass when the index reaches a new group of four. Only the first
// passCount entries are meant for drawing; later ones may still hold materials from a longer splat
// list.
const std::array<Material*, kMaxSplatPasses>& SplatMaterials::GetSplatMaterials(Material* templateMaterial, int& passCount)
{
    LoadSplatShaders(templateMaterial);
    passCount = 0;
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return m_Passes;
    SplatDatabase& splats = data->GetSplatDatabase();
    // A terrain without splats still gets one pass, whose first slot SetSplatTextures clears.
    int n = std::max(1, int(splats.GetSplatPrototypes().size()));
    if (n > 4 * kMaxSplatPasses)
    {
        char message[160];
        std::snprintf(message, sizeof(message), "Terrain '%s' has %d splats; only the first %d are drawn", data->GetName(), n, 4 * kMaxSplatPasses);
        WarningStringObject(message, data->GetInstanceID());
        n = 4 * kMaxSplatPasses;
    }
    static const FastPropertyName kControl("_Control");
    int lastPass = -1;
    for (int i = 0; i < n; ++i)
    {
        const int b = i / 4;
        Material*& pass = m_Passes[size_t(b)];
        if (b != lastPass)
        {
            lastPass = b;
            if (pass == nullptr)
            {
                // The first group uses the first-pass shader and the following ones the add-pass
                // shader, which layers them on top.
                pass = Create(b == 0 ? m_FirstPassShader : m_AddPassShader);
                if (pass == nullptr)
                    break;
                if (pass->GetShader() != nullptr)
                    pass->SetCustomRenderQueue(pass->GetShader()->GetRenderQueue() + b);
            }
            // Copied at every call to pick up template edits. It has to come before the textures
            // are set, which it could otherwise overwrite.
            if (m_Template != nullptr)
                pass->CopyPropertiesFromMaterial(*m_Template);
            if (pass->HasProperty(MainTex()))
                pass->SetTexture(MainTex(), splats.GetBasemap());
            // A shader without this tag value takes no splat textures, so the loop ends with this
            // pass, showing the base map if it has a main texture.
            if (pass->GetTag("SplatCount", false, "") != "4")
                break;
        }
        pass->SetTexture(kControl, splats.GetAlphamapTexture(b));
        SetSplatTextures(*pass, i - 4 * b, i, true);
    }
    // With 6 splats the last pass is 1 and the count 2.
    passCount = lastPass + 1;
    return m_Passes;
}

// Fills one of a material's four slots from a splat, or clears the slot when that splat does not
// exist.
void SplatMaterials::SetSplatTextures(Material& material, int slot, int splatIndex, bool withNormals)
{
    static const FastPropertyName kSplats[4] = {FastPropertyName("_Splat0"), FastPropertyName("_Splat1"), FastPropertyName("_Splat2"),
                                                FastPropertyName("_Splat3")};
    static const FastPropertyName kNormals[4] = {FastPropertyName("_Normal0"), FastPropertyName("_Normal1"), FastPropertyName("_Normal2"),
                                                 FastPropertyName("_Normal3")};
    if (slot < 0 || slot > 3)
        return;
    TerrainData* data = GetTerrainData();
    const std::vector<SplatPrototype>* prototypes = data != nullptr ? &data->GetSplatDatabase().GetSplatPrototypes() : nullptr;
    const bool exists = prototypes != nullptr && splatIndex >= 0 && splatIndex < int(prototypes->size());
    if (!exists)
    {
        if (material.HasProperty(kSplats[slot]))
            material.SetTexture(kSplats[slot], nullptr);
        if (withNormals && material.HasProperty(kNormals[slot]))
            material.SetTexture(kNormals[slot], nullptr);
        return;
    }
    const SplatPrototype& prototype = (*prototypes)[size_t(splatIndex)];
    const Vector3f size = data->GetHeightmap().GetSize();
    if (material.HasProperty(kSplats[slot]))
    {
        // Repeats across the terrain; the tile's y goes with the terrain's z. 500 units with tiles
        // of 15 give 33.3.
        const Vector2f scale(size.x / prototype.tileSize.x, size.z / prototype.tileSize.y);
        material.SetTexture(kSplats[slot], prototype.texture.Get());
        material.SetTextureScale(kSplats[slot], scale);
        // Reduces to offset / tile size: 7.5 with tiles of 15 shifts by 0.5 of a tile.
        material.SetTextureOffset(kSplats[slot], Vector2f(scale.x * (prototype.tileOffset.x / size.x), scale.y * (prototype.tileOffset.y / size.z)));
    }
    if (withNormals && material.HasProperty(kNormals[slot]))
        material.SetTexture(kNormals[slot], prototype.normalMap.Get());
}

Material* SplatMaterials::GetBaseMapMaterial(Material* templateMaterial)
{
    LoadSplatShaders(templateMaterial);
    TerrainData* data = GetTerrainData();
    Texture2D* basemap = data != nullptr ? data->GetSplatDatabase().GetBasemap() : nullptr;
    // A material whose main texture is gone, or was never set, is made anew.
    if (m_BaseMapMaterial != nullptr && m_BaseMapMaterial->GetTexture(MainTex()) == nullptr)
    {
        DestroyObjectNow(m_BaseMapMaterial);
        m_BaseMapMaterial = nullptr;
    }
    if (m_BaseMapMaterial == nullptr)
    {
        m_BaseMapMaterial = Create(m_BaseMapShader);
        if (m_BaseMapMaterial == nullptr)
            return nullptr;
        m_BaseMapMaterial->SetTexture(MainTex(), basemap);
    }
    // Copying the template's properties can replace the main texture, so the base map is set again
    // afterwards.
    if (m_Template != nullptr)
    {
        m_BaseMapMaterial->CopyPropertiesFromMaterial(*m_Template);
        m_BaseMapMaterial->SetTexture(MainTex(), basemap);
    }
    return m_BaseMapMaterial;
}
