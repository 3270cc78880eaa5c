/*
 * Gathers draws in an array until the channel bindings or renderer kind change, then issues them
 * together. Add decides between collecting and drawing at once, and Flush empties the array
 * through the single or the merged path. The array is either owned or borrowed, which the top bit
 * of m_Capacity records. Neither the destructor nor the Init methods flush, so pending draws are
 * dropped unless the caller flushes first.
 */
#include "Runtime/Camera/DrawBatcher.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/MemoryManager.h"

#include <cstring>

DrawBatcher::~DrawBatcher() { Release(); }

void DrawBatcher::Release()
{
    if (m_Items != nullptr && OwnsStorage())
        VEZER_FREE(kMemRenderer, m_Items);
    // Zero capacity also clears the borrowed mark.
    m_Items = nullptr;
    m_Capacity = 0;
}

void DrawBatcher::Init()
{
    Release();
    m_Count = 0;
    m_Channels = nullptr;
    m_RendererKind = 0;
    Reserve(128);
}

void DrawBatcher::InitWithStorage(BatchInstanceData* storage, size_t capacity)
{
    Release();
    m_Items = storage;
    // Set after Release, which reads the old mark to decide whether to free the old array.
    m_Capacity = (capacity & ~kNotOwnedBit) | kNotOwnedBit;
    m_Count = 0;
    m_Channels = nullptr;
    m_RendererKind = 0;
}

void DrawBatcher::Reserve(size_t count)
{
    if (GetCapacity() >= count)
        return;
    // Borrowed storage cannot be reallocated, so its entries are copied to a new block. The plain
    // count stored below carries no mark, which makes the batcher the owner.
    if (!OwnsStorage() || m_Items == nullptr)
    {
        auto* grown = static_cast<BatchInstanceData*>(VEZER_MALLOC_ALIGNED(kMemRenderer, count * sizeof(BatchInstanceData), 16));
        if (m_Items != nullptr && m_Count > 0)
            std::memcpy(static_cast<void*>(grown), m_Items, m_Count * sizeof(BatchInstanceData));
        m_Items = grown;
    }
    else
        m_Items = static_cast<BatchInstanceData*>(
            VEZER_REALLOC_ALIGNED(kMemRenderer, m_Items, count * sizeof(BatchInstanceData), 16));
    m_Capacity = count;
}

void DrawBatcher::Add(BaseRenderer& renderer, int subsetIndex, const ChannelBindings* channels,
                      const TransformInfo& transform, int transformType)
{
    Add(renderer, renderer.GetRendererKind(), subsetIndex, channels, transform, transformType);
}

void DrawBatcher::Add(BaseRenderer& renderer, int kind, int subsetIndex, const ChannelBindings* channels,
                      const TransformInfo& transform, int transformType)
{
    // Flush draws with the old bindings and kind and then clears both, so it has to run before the
    // new ones are stored.
    if (channels != m_Channels || kind != m_RendererKind)
        Flush();
    m_Channels = channels;
    m_RendererKind = kind;

    GfxDevice& device = GetGfxDevice();
    // Null channels never batch, so Flush can dereference m_Channels whenever entries exist. The
    // kind is tested before the renderer is asked for its particle mode.
    const bool batchable =
        channels != nullptr && !device.AnyTexGenNeedsPosition() && !device.AnyTexGenNeedsNormal() &&
        (channels->GetTargetMask() & (1u << 1)) != 0 &&
        (kind == kRendererMesh ||
         (kind == kRendererParticleSystem && renderer.GetParticleRenderMode() != kParticleRenderModeMesh));
    if (!batchable)
    {
        device.SetWorldMatrixAndType(transform.worldMatrix.m_Data, transformType);
        if (channels != nullptr)
            renderer.Render(subsetIndex, *channels);
        return;
    }
    // Doubles when full, 128 to 256 for example. The entry is taken afterwards because growing can
    // move the array.
    if (m_Count == GetCapacity())
        Reserve(m_Count == 0 ? 1 : m_Count * 2);
    BatchInstanceData& item = m_Items[m_Count++];
    // The matrix is copied, but the renderer is kept by pointer and must live until the flush.
    item.worldMatrix = transform.worldMatrix;
    item.renderer = &renderer;
    item.subsetIndex = subsetIndex;
    item.transformType = transformType;
}

void DrawBatcher::Flush()
{
    // A lone draw gains nothing from merging and takes the ordinary path.
    if (m_Count == 1)
    {
        const BatchInstanceData& item = m_Items[0];
        GetGfxDevice().SetWorldMatrixAndType(item.worldMatrix.m_Data, item.transformType);
        item.renderer->Render(item.subsetIndex, *m_Channels);
    }
    else if (m_Count > 1)
    {
        if (m_RendererKind == kRendererMesh)
            MeshRendererDrawBatch(m_Items, int(m_Count), *m_Channels);
        else if (m_RendererKind == kRendererParticleSystem)
            m_Items[0].renderer->RenderMultiple(m_Items, int(m_Count), *m_Channels);
    }
    m_Count = 0;
    m_Channels = nullptr;
    m_RendererKind = 0;
}
