/*
 * Gives the render loop's tests renderers they can control and a log to judge draw order by. A
 * test builds materials through ShaderObjects, hands their instance IDs to a QuadRenderer, and
 * wraps it with NodeOf into the visible node the loop takes. When the loop draws it, Render
 * appends to the shared DrawLog, which tests clear between runs. Nodes point at their renderer, so
 * the renderer must outlive them.
 */
#pragma once

// Renderers for the render loop's tests: each logs its draws by name and, on a device with a
// dynamic buffer, draws a quad over its bounds (facing +z, texture coordinates 0..1); shaders and
// materials made from shader text.

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace RenderLoopTest
{
// A static inside an inline function is one object for the whole program, so every source file
// including this header sees the same log.
inline std::vector<std::string>& DrawLog()
{
    static std::vector<std::string> log;
    return log;
}

// Materials are held as instance IDs, and each material index is also a subset index. The public
// fields may be changed between frames; NodeOf then has to be called again.
class QuadRenderer : public BaseRenderer
{
public:
    QuadRenderer(const char* name, const AABB& bounds, std::vector<int> materials, int layer = 0)
        : BaseRenderer(kRendererIntermediate), name(name), bounds(bounds), materials(std::move(materials)), layer(layer)
    {
    }
    void Render(int subset, const ChannelBindings& channels) override
    {
        // Subset 0 logs the bare name, others add their number, as in "split:1". Logging comes
        // before the buffer check, so draws also count on a device without a dynamic buffer.
        DrawLog().push_back(name + (subset != 0 ? ":" + std::to_string(subset) : std::string()));
        DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
        if (vbo == nullptr)
            return;
        // Position and one texture coordinate: the loop below must write exactly five floats per
        // vertex, in this order.
        const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        void* memory = nullptr;
        void* indices = nullptr;
        if (!vbo->GetChunk(mask, 4, 0, kDrawQuads, &memory, &indices))
            return;
        const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
        // Corner signs scale the extent for positions, and (sign + 1) / 2 turns -1 and 1 into
        // texture coordinates 0 and 1.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        float* v = static_cast<float*>(memory);
        for (const auto& corner : corners)
        {
            *v++ = c.x + corner[0] * e.x;
            *v++ = c.y + corner[1] * e.y;
            *v++ = c.z;
            *v++ = (corner[0] + 1.0f) * 0.5f;
            *v++ = (corner[1] + 1.0f) * 0.5f;
        }
        vbo->ReleaseChunk(4, 0);
        vbo->DrawChunk(channels);
    }
    void UpdateTransformInfo() override
    {
        // With an identity matrix the local and world bounds are the same box.
        m_TransformInfo.worldMatrix.SetIdentity();
        m_TransformInfo.worldAABB = bounds;
        m_TransformInfo.localAABB = bounds;
        m_TransformInfo.invScale = invScale;
        m_TransformInfo.transformType = 0;
    }
    int GetLayer() const override { return layer; }
    float GetSortOffset() const override { return sortOffset; }
    int GetMaterialCount() const override { return int(materials.size()); }
    int GetMaterial(int index) const override { return materials[size_t(index)]; }

    std::string name;
    AABB bounds;
    std::vector<int> materials;
    int layer;
    float invScale = 1.0f;
    float sortOffset = 0.0f;
};

inline VisibleNode NodeOf(QuadRenderer& renderer)
{
    VisibleNode node;
    // Marks the transform as changed first, so GetTransformInfo runs UpdateTransformInfo again and
    // picks up a new invScale or bounds.
    renderer.SetTransformDirty();
    node.transformInfo = renderer.GetTransformInfo();
    node.renderer = &renderer;
    // The fade value at which the loop's LOD fade keyword stays off.
    node.lodFade = 0.999f;
    return node;
}

// Shaders and materials made from text, destroyed with the owner.
class ShaderObjects
{
public:
    ~ShaderObjects() { Clear(); }
    void Clear()
    {
        // Backwards, so a material goes before the shader it was made from.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = FindObjectByInstanceID(*it))
                DestroyObjectNow(object);
        m_Objects.clear();
    }
    Shader& MakeShader(const std::string& text)
    {
        auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
        shader->Reset();
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void; the shader text
        // is printed on failure.
        EXPECT_TRUE(shader->SetScript(text)) << text;
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        m_Objects.push_back(shader->GetInstanceID());
        return *shader;
    }
    Material& MakeMaterial(Shader& shader, int queue = -1)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        // A negative queue leaves the material at its shader's own queue.
        if (queue >= 0)
            material->SetCustomRenderQueue(queue);
        m_Objects.push_back(material->GetInstanceID());
        return *material;
    }
    Material& MakeMaterial(const std::string& text, int queue = -1) { return MakeMaterial(MakeShader(text), queue); }

private:
    std::vector<int> m_Objects;
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
} // namespace RenderLoopTest
