#pragma once

// What culling and the render loops see of a drawable object: its kind, lightmap index and
// shadow flags, its transform info (refreshed on demand), its materials and subsets, its layer and
// sort offset, and the draw of one mesh subset with the channel bindings a material pass returned.
// The renderer components derive from it when they are built; the draw-mesh renderer derives from
// it directly.

#include "Runtime/Camera/TransformInfo.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cstdint>
#include <vector>

class ChannelBindings;
struct BatchInstanceData;
class Material;
class MaterialPropertyBlock;

enum RendererKind : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererLegacyParticle = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// The particle-system render mode that is never batched.
constexpr int kParticleRenderModeMesh = 4;

// The stored lightmap index of a renderer without a lightmap, and the one below it that also
// counts as not lightmapped.
constexpr uint8_t kNoLightmapIndex = 255;
constexpr uint8_t kLightmapIndexNotLightmapped = 254;

class BaseRenderer
{
public:
    explicit BaseRenderer(RendererKind kind);
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one mesh subset with the channel bindings a material pass gave.
    virtual void Render(int subsetIndex, const ChannelBindings& channels) = 0;
    // The draw batcher's routine for a run of renderers of this one's kind that share a material
    // pass, called on the run's first item (its items name every renderer of the run).
    virtual void RenderMultiple(const BatchInstanceData* items, int count, const ChannelBindings& channels) {}
    // Refreshes the transform info from the owner's transform and mesh bounds.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    // 0..31.
    virtual int GetLayer() const = 0;
    virtual float GetSortOffset() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    // Instance ID of the material in that slot (0 for none; it may not resolve).
    virtual int GetMaterial(int index) const = 0;
    // The material in that slot, loaded if needed; none when the slot is empty or its ID names no
    // material. Main thread.
    virtual Material* GetResolvedMaterial(int index) const;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchIndex() const { return 0; }
    // The 16-bit mesh batching key (0: none).
    virtual uint32_t GetMeshValue() const { return 0; }
    // The render mode of a particle-system renderer (0 for every other kind).
    virtual int GetParticleRenderMode() const { return 0; }
    // Asks the cache for the renderer's own lines that culling's users and drawing read: its fields
    // and those a mesh renderer adds after them. For loops over scattered renderers, a few steps
    // before they reach the renderer.
    void Prefetch() const { PrefetchLines(this, kPrefetchBytes); }
    // Asks the cache for what drawing reads beyond the renderer's own lines (its material slots),
    // for a loop that fetched the renderer itself a few steps earlier.
    virtual void PrefetchDrawState() const {}

    RendererKind GetRendererKind() const { return RendererKind(m_RendererKind); }

    // Refreshes the transform info when the transform or the bounds are dirty, then gives the
    // world bounds.
    void GetWorldAABB(AABB& result);
    // The transform info, refreshed the same way.
    const TransformInfo& GetTransformInfo();
    // The stored info without a refresh.
    const TransformInfo& GetTransformInfoUnchecked() const { return m_TransformInfo; }
    // Both also mark the renderer's scene node dirty, so the scene takes the new info before its
    // next cull.
    void SetTransformDirty();
    void SetBoundsDirty();
    bool IsTransformInfoValid() const { return !m_TransformDirty && !m_BoundsDirty; }

    // -1 for the stored 255.
    int GetLightmapIndex() const { return m_LightmapIndex == kNoLightmapIndex ? -1 : m_LightmapIndex; }
    // -1 stores 255; 0..255 are stored; anything else stores 255 with an error.
    void SetLightmapIndex(int index);
    // The raw stored index.
    uint8_t GetLightmapIndexInt() const { return m_LightmapIndex; }
    bool IsLightmapped() const { return m_LightmapIndex < kLightmapIndexNotLightmapped; }
    bool HasLightmapIndex() const { return m_LightmapIndex != kNoLightmapIndex; }
    const float* GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const float value[4]);

    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }

    // The per-renderer property overrides (not owned; null for none).
    const MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    void SetCustomProperties(const MaterialPropertyBlock* block) { m_CustomProperties = block; }
    // The material values a property block replaced. The block is the renderer's and the material
    // every renderer's that shares it, so they go back once this renderer's passes are drawn.
    struct SavedMaterialValues
    {
        PropertySheet* sheet = nullptr;
        std::vector<PropertySheet::SavedValue> values;
        bool IsEmpty() const { return sheet == nullptr; }
        // Puts the values back (nothing when empty) and empties the record.
        void Restore();
    };
    // Copies the overrides whose names the subshader about to draw uses into the material's
    // property sheet, then has the device forget its cached combiners. False without overrides;
    // true otherwise (also when the subshader uses no properties, which leaves the sheet alone).
    // With saved, the values replaced are recorded there.
    bool ApplyCustomProperties(PropertySheet& materialProperties, const std::vector<FastPropertyName>& subshaderPropertyNames,
                               SavedMaterialValues* saved = nullptr) const;

    // The renderer's node in the renderer scene (-1: not in it). The scene rewrites it whenever it
    // moves the node.
    int GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int handle) { m_SceneHandle = handle; }

    static constexpr size_t kPrefetchBytes = 344;

protected:
    float m_LightmapTilingOffset[4];
    uint8_t m_RendererKind;
    uint8_t m_LightmapIndex;
    bool m_CastShadows;
    bool m_ReceiveShadows;
    bool m_IsVisibleInScene;
    bool m_TransformDirty;
    bool m_BoundsDirty;
    TransformInfo m_TransformInfo;
    const MaterialPropertyBlock* m_CustomProperties;
    int m_SceneHandle;
};

// Sets the device world matrix and normalization state for a renderer's transform info.
void SetupObjectMatrix(const Matrix4x4f& worldMatrix, int transformType);
