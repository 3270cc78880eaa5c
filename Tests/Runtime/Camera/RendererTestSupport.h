/*
 * Lets tests check rendering through text: the fake device and its vertex buffers append a line
 * per recorded call to one shared log, which a test compares as a list of strings. The fixture
 * installs the device and empties that log before each test, then hands out objects and meshes
 * that it destroys afterwards. Pending renderers are flushed on both sides of a test, because the
 * renderer scene outlives the fixture.
 */
#pragma once

// Game objects with mesh renderers over a device that records draws and batches instead of
// drawing, with the renderer scene made for them.

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/ChannelBindings.h"
#include "Runtime/Camera/DrawBatcher.h"
#include "Runtime/GfxDevice/FakeGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Misc/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace RendererTest
{
using Strings = std::vector<std::string>;

// One log serves the device and its buffers, so the order of calls across them is kept. It
// persists between tests until SetUp clears it.
inline Strings& Draws()
{
    static Strings draws;
    return draws;
}

class RecordingVBO : public VBO
{
public:
    void UpdateVertexData(const VertexBufferSource&) override {}
    void UpdateIndexData(const IndexBufferSource&) override {}
    void DrawVBO(const ChannelBindings&, uint32_t firstByte, uint32_t indexCount, GfxPrimitiveType topology, uint32_t,
                 uint32_t) override
    {
        // Start byte 6 with 3 indices logs "draw 6 3 topology " followed by the topology's number.
        Draws().push_back("draw " + std::to_string(firstByte) + " " + std::to_string(indexCount) + " topology " +
                          std::to_string(int(topology)));
    }
    void DrawCustomIndexed(const ChannelBindings&, const uint16_t*, uint32_t, GfxPrimitiveType, int, int, uint32_t) override {}
    bool MapVertexStream(MappedVertexStream&, int) override { return false; }
    void UnmapVertexStream(int) override {}
    bool IsVertexBufferLost() const override { return false; }
    uint32_t GetSourceDataSize() const override { return 0; }
};

// Records the batches the mesh renderer begins and the meshes it adds to them.
class BatchRecordingDevice : public FakeGfxDevice
{
public:
    // The device owns the buffers. Holding them by pointer keeps the addresses CreateVBO returned
    // valid when the vector grows.
    std::vector<std::unique_ptr<RecordingVBO>> buffers;
    VBO* CreateVBO() override
    {
        buffers.push_back(std::make_unique<RecordingVBO>());
        return buffers.back().get();
    }
    // Does nothing because the buffer still belongs to the vector above; deleting it here would
    // free it twice.
    void DeleteVBO(VBO*) override {}

    bool BeginStaticBatching(const ChannelBindings&, GfxPrimitiveType topology) override
    {
        Draws().push_back("static begin topology " + std::to_string(int(topology)));
        return true;
    }
    int StaticBatchMesh(uint32_t, uint32_t, const IndexBufferSource&, uint32_t, uint32_t indexCount) override
    {
        Draws().push_back("static mesh " + std::to_string(indexCount));
        return 0;
    }
    void EndStaticBatching(VBO&, const float*, int) override { Draws().push_back("static end"); }
    void BeginDynamicBatching(const ChannelBindings&, uint32_t, uint32_t maxVertices, uint32_t maxIndices,
                              GfxPrimitiveType) override
    {
        Draws().push_back("dynamic begin " + std::to_string(maxVertices) + " " + std::to_string(maxIndices));
    }
    int DynamicBatchMesh(const float*, const VertexBufferSource&, uint32_t, uint32_t, const IndexBufferSource&, uint32_t,
                         uint32_t) override
    {
        // Dynamic meshes are counted rather than logged one by one, so three of them appear as
        // "dynamic end 3 type ..." when the batch ends.
        ++dynamicMeshes;
        return 0;
    }
    void EndDynamicBatching(int transformType) override
    {
        Draws().push_back("dynamic end " + std::to_string(dynamicMeshes) + " type " + std::to_string(transformType));
        // Without the reset the next batch would include this one's meshes in its count.
        dynamicMeshes = 0;
    }
    int dynamicMeshes = 0;
};

class RendererFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        StartObjectModelForTests();
        // The scene is created by the first test that finds none and reused by later ones, as
        // TearDown leaves it in place.
        if (GetRendererScenePtr() == nullptr)
            CreateRendererScene();
        SetGfxDevice(&device);
        Draws().clear();
        UpdatePendingRenderers();
    }
    void TearDown() override
    {
        // IDs are looked up again because a test may already have destroyed an object; the lookup
        // then gives null and the entry is skipped.
        for (int id : m_Objects)
            if (auto* gameObject = FindObjectByInstanceIDAs<GameObject>(id))
                DestroyGameObjectHierarchy(*gameObject);
        // Meshes go after the game objects whose filters may use them. These are raw pointers, so
        // a test must not destroy a mesh it got from NewMesh or MeshWith.
        for (Mesh* mesh : m_Meshes)
            DestroyObjectNow(mesh);
        UpdatePendingRenderers();
        GetRendererScene().ApplyPendingRemovals();
        // The device is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture dies.
        SetGfxDevice(nullptr);
    }

    GameObject& NewObject(const char* name = "Drawn")
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_Objects.push_back(gameObject.GetInstanceID());
        return gameObject;
    }
    static MeshRenderer& RendererOf(GameObject& gameObject)
    {
        // The object must have this component, since the result is dereferenced unchecked;
        // FilterOf has the same precondition.
        return *dynamic_cast<MeshRenderer*>(GetComponentExact(gameObject, kClassMeshRenderer));
    }
    static MeshFilter& FilterOf(GameObject& gameObject)
    {
        return *dynamic_cast<MeshFilter*>(GetComponentExact(gameObject, kClassMeshFilter));
    }

    Mesh& NewMesh()
    {
        auto* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
        m_Meshes.push_back(mesh);
        return *mesh;
    }
    // vertexCount vertices along x (with normals and UVs when asked), one submesh per index list.
    Mesh& MeshWith(uint32_t vertexCount, const std::vector<std::vector<int32_t>>& submeshes, bool normalsAndUV = true,
                   int topology = kPrimitiveTriangles)
    {
        Mesh& mesh = NewMesh();
        std::vector<Vector3f> positions(vertexCount);
        // Heights cycle through 0, 1, 2, which gives the bounds a y extent that scaling tests can
        // measure: six vertices span x 0..5 and y 0..2.
        for (uint32_t i = 0; i < vertexCount; ++i)
            positions[i] = Vector3f(float(i), float(i % 3), 0.0f);
        MeshSetVertices(mesh, positions.data(), vertexCount);
        if (normalsAndUV)
        {
            std::vector<Vector3f> normals(vertexCount, Vector3f(0, 0, 1));
            std::vector<Vector2f> uvs(vertexCount, Vector2f(0, 0));
            MeshSetNormals(mesh, normals.data(), vertexCount);
            MeshSetUv(mesh, 0, uvs.data(), vertexCount);
        }
        // The submesh count comes first so that each index list below has a slot to go into.
        MeshSetSubMeshCount(mesh, uint32_t(submeshes.size()));
        for (size_t s = 0; s < submeshes.size(); ++s)
            MeshSetIndicesChecked(mesh, submeshes[s].data(), uint32_t(submeshes[s].size()), uint32_t(s), topology,
                                  kMeshIndices32Bit);
        return mesh;
    }

    BatchRecordingDevice device;
    std::vector<int> m_Objects;
    std::vector<Mesh*> m_Meshes;
};

// The event callbacks a renderer sends (0 became visible, 1 became invisible), as text.
struct EventLog
{
    Strings events;
    // Static, with the log passed as self, to fit a plain callback pointer. The log must stay
    // alive until the callback is removed.
    static void Record(void* self, Object*, int eventType)
    {
        static_cast<EventLog*>(self)->events.push_back(eventType == 0 ? "visible" : eventType == 1 ? "invisible" : "other");
    }
};
} // namespace RendererTest
