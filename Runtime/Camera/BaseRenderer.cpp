/*
 * Caches a renderer's transform info behind two dirty flags, stores its lightmap settings and lays
 * per-renderer property overrides over a shared material. The dirty setters do no work beyond
 * raising flags and marking the scene node; the recomputation waits for GetTransformInfo, which
 * GetWorldAABB also goes through. ApplyCustomProperties writes straight into the material's sheet,
 * so a caller that wants the material back passes a record and calls Restore on it after drawing.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

BaseRenderer::BaseRenderer(RendererKind kind)
    : m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f}, m_RendererKind(kind), m_LightmapIndex(kNoLightmapIndex),
      m_CastShadows(true), m_ReceiveShadows(true), m_IsVisibleInScene(false), m_TransformDirty(true), m_BoundsDirty(true),
      m_CustomProperties(nullptr), m_SceneHandle(-1)
{
    // The info is all zero bytes until the first refresh; both dirty flags start true, so the
    // first GetTransformInfo computes it.
    std::memset(&m_TransformInfo, 0, sizeof(m_TransformInfo));
}

void BaseRenderer::GetWorldAABB(AABB& result)
{
    result = GetTransformInfo().worldAABB;
}

void BaseRenderer::SetTransformDirty()
{
    m_TransformDirty = true;
    SetBoundsDirty();
}

void BaseRenderer::SetBoundsDirty()
{
    m_BoundsDirty = true;
    if (m_SceneHandle != -1)
        if (RendererScene* scene = GetRendererScenePtr())
            scene->MarkBoundsDirty(m_SceneHandle);
}

const TransformInfo& BaseRenderer::GetTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        // The flags drop after the update, so a dirty mark raised while UpdateTransformInfo runs
        // is cleared along with them.
        UpdateTransformInfo();
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
        m_LightmapIndex = kNoLightmapIndex;
    else if (index >= 0 && index <= 255)
        m_LightmapIndex = uint8_t(index);
    else
    {
        m_LightmapIndex = kNoLightmapIndex;
        ErrorString("Lightmap index must be less than 256");
    }
}

void BaseRenderer::SetLightmapTilingOffset(const float value[4])
{
    std::memcpy(m_LightmapTilingOffset, value, sizeof(m_LightmapTilingOffset));
}

void BaseRenderer::SavedMaterialValues::Restore()
{
    // Goes newest first: if a block held one name twice, the second saved value would be the first
    // override, and undoing backwards still ends on the material's own value.
    if (sheet != nullptr)
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            sheet->RestoreValue(*it);
    sheet = nullptr;
    values.clear();
}

bool BaseRenderer::ApplyCustomProperties(PropertySheet& materialProperties,
                                         const std::vector<FastPropertyName>& subshaderPropertyNames,
                                         SavedMaterialValues* saved) const
{
    if (m_CustomProperties == nullptr)
        return false;
    if (subshaderPropertyNames.empty())
        return true;

    const dynamic_array<float>& buffer = m_CustomProperties->GetBuffer();
    for (const MaterialPropertyBlock::Property& property : m_CustomProperties->GetProperties())
    {
        const bool used = std::any_of(subshaderPropertyNames.begin(), subshaderPropertyNames.end(),
                                      [&](const FastPropertyName& name) { return name.index == property.name.index; });
        // A range that leaves the buffer is skipped: 16 floats at offset 8 end at 24 and do not
        // fit a buffer of 20.
        if (!used || property.offset < 0 || size_t(property.offset) + size_t(property.FloatCount()) > buffer.size())
            continue;
        const float* values = buffer.data() + property.offset;
        // The old value has to be read before the setters below overwrite it.
        if (saved != nullptr)
        {
            saved->sheet = &materialProperties;
            saved->values.push_back(materialProperties.SaveValue(property.name));
        }
        // Shapes other than 1x1, 1x4 and 4x4 are not written. A matrix array goes over as 16
        // floats per element.
        if (property.rows == 1 && property.columns == 1)
            materialProperties.SetFloat(property.name, values[0]);
        else if (property.rows == 1 && property.columns == 4)
            materialProperties.SetVector(property.name, values);
        else if (property.rows == 4 && property.columns == 4)
            materialProperties.SetMatrix(property.name, 16 * property.arraySize, values);
    }
    GetGfxDevice().ResetTextureCombinerCache();
    return true;
}

void SetupObjectMatrix(const Matrix4x4f& worldMatrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(worldMatrix.GetPtr(), transformType);
}
