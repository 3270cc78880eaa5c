#pragma once

// Collects consecutive renderer draws that can be merged (same channel bindings, same renderer
// kind, kinds that have a batch routine) and hands them to the kind's batch routine; other draws
// are drawn at once. Callers flush before changing device state the collected draws depend on,
// and at the end of their lists. Lives inside one render-loop run; main thread.

#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
class ChannelBindings;
struct TransformInfo;

struct BatchInstanceData
{
    Matrix4x4f worldMatrix;
    BaseRenderer* renderer;
    int subsetIndex;
    int transformType;
};

class DrawBatcher
{
public:
    DrawBatcher() = default;
    ~DrawBatcher();
    DrawBatcher(const DrawBatcher&) = delete;
    DrawBatcher& operator=(const DrawBatcher&) = delete;

    // Empty, with room for 128 entries.
    void Init();
    // Empty, collecting into the caller's storage of capacity entries (kept while it suffices).
    void InitWithStorage(BatchInstanceData* storage, size_t capacity);
    void Add(BaseRenderer& renderer, int subsetIndex, const ChannelBindings* channels, const TransformInfo& transform,
             int transformType);
    // The same with the renderer's kind already known, which leaves the renderer untouched until
    // the batch draws (or a renderer that does not batch draws at once).
    void Add(BaseRenderer& renderer, int kind, int subsetIndex, const ChannelBindings* channels, const TransformInfo& transform,
             int transformType);
    void Flush();

    size_t GetCount() const { return m_Count; }
    size_t GetCapacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool OwnsStorage() const { return (m_Capacity & kNotOwnedBit) == 0; }

private:
    // The top bit of the capacity marks storage the batcher does not own.
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    void Reserve(size_t count);
    void Release();

    BatchInstanceData* m_Items = nullptr;
    size_t m_Count = 0;
    size_t m_Capacity = 0;
    const ChannelBindings* m_Channels = nullptr;
    int m_RendererKind = 0;
};
