/*
 * Starts the object model with an extra component class for tests, and builds the terrains,
 * textures, materials and prefabs that terrain tests use. The Make functions put the instance IDs
 * of what they create into m_Made, and TearDown walks that list backwards to destroy what still
 * exists. A terrain change sent to a user object reaches RecordChange and ends as a string in
 * Changes(), which SetUp and TearDown clear. The shader fixture adds a device and a script mapper
 * after the base SetUp and takes them away only after the base TearDown.
 */
#include "TerrainTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
// The cast to Component holds because the handler is registered for the recorder class alone. An
// entry is the object's name, a space and the flags in decimal, such as "User 8".
void RecordChange(Object* receiver, int, MessageData& data)
{
    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObjectPtr();
    Changes().push_back(std::string(gameObject != nullptr ? gameObject->GetName() : "-") + " " + std::to_string(data.GetInt()));
}

void RegisterTerrainTestClasses()
{
    RegisterClassCallbacks(kClassTerrainChangeRecorder, [] {
        RegisterObjectClass(kClassTerrainChangeRecorder, kClassComponent, "TerrainChangeRecorder", int(sizeof(TerrainChangeRecorder)),
                            &ProduceObject<TerrainChangeRecorder>, false);
    }, [] { RegisterMessageHandler(kClassTerrainChangeRecorder, kOnTerrainChanged, RecordChange, kMessageParamInt); }, nullptr, nullptr);
}
} // namespace

std::vector<std::string>& Changes()
{
    // Built on first use, so the list exists for whoever calls first, whatever the order of static
    // initialisation.
    static std::vector<std::string> changes;
    return changes;
}

void StartTerrainTestEngine() { StartObjectModelForTests(&RegisterTerrainTestClasses); }

void TerrainTest::SetUp()
{
    StartTerrainTestEngine();
    Changes().clear();
}

void TerrainTest::TearDown()
{
    // Newest first: a prefab goes before its mesh, and a material before its shader, because they
    // were entered in the opposite order.
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
    {
        // Holding IDs instead of pointers lets a test destroy an object itself: the lookup then
        // gives null and the entry is skipped.
        Object* object = FindObjectByInstanceID(*it);
        if (object == nullptr)
            continue;
        if (object->GetClassID() == kClassGameObject)
            DestroyObjectChecked(object);
        else
            DestroyObjectNow(object);
    }
    Changes().clear();
}

TerrainData& TerrainTest::MakeTerrainData(int resolution, const char* name)
{
    auto* data = static_cast<TerrainData*>(CreateObjectOfClass(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    data->SetName(name);
    if (resolution > 0)
        data->GetHeightmap().SetResolution(resolution);
    m_Made.push_back(data->GetInstanceID());
    return *data;
}

Texture2D& TerrainTest::MakeTexture(int w, int h, const std::vector<ColorRGBA32>& colors)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ResizeTexture2D(*texture, w, h, kTexFormatRGBA32, true);
    // Fills level 0 only; the rebuild that follows derives the smaller levels from it, so it has
    // to come second.
    Texture2DSetPixels32(*texture, 0, colors.data(), int(colors.size()));
    texture->RebuildMipsAndUpload();
    m_Made.push_back(texture->GetInstanceID());
    return *texture;
}

GameObject& TerrainTest::MakeUser(TerrainData& data, const char* name)
{
    GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
    // Attached before the object becomes a user, so no change sent to it goes unrecorded.
    AddComponentToGameObject(gameObject, kClassTerrainChangeRecorder);
    m_Made.push_back(gameObject.GetInstanceID());
    data.AddUser(&gameObject);
    return gameObject;
}

void TerrainShaderTest::SetUp()
{
    TerrainTest::SetUp();
    SetGfxDevice(&m_Device);
    m_Mapper = static_cast<ScriptMapper*>(CreateObjectOfClass(kClassScriptMapper, 0, kMemBaseObject, kCreateObjectDefault));
    // Kept for TearDown, because the slot outlives this test and the object model is started only
    // once per process.
    m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
}

void TerrainShaderTest::TearDown()
{
    // The made objects go while this test's mapper and device are still installed. The old mapper
    // then returns to the slot before this one is destroyed, so the slot never holds a dead
    // object.
    TerrainTest::TearDown();
    SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
    DestroyObjectNow(m_Mapper);
    SetGfxDevice(nullptr);
}

Material& TerrainShaderTest::MakeMaterial(const char* source)
{
    Material* material = Material::CreateWithShaderSource(source, 0);
    m_Mapper->AddShader(*material->GetShader(), material->GetShader()->GetName());
    m_Made.push_back(material->GetShader()->GetInstanceID());
    m_Made.push_back(material->GetInstanceID());
    return *material;
}

GameObject& TerrainShaderTest::MakeTreePrefab(const char* name, const AABB& bounds, std::vector<Material*> materials)
{
    Mesh* mesh = static_cast<Mesh*>(CreateObjectOfClass(kClassMesh, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    MeshResizeVertices(*mesh, 3, 1u << kShaderChannelVertex);
    StridedChannelIterator<Vector3f> positions = GetVector3ChannelIterator(mesh->m_VertexData, kShaderChannelVertex);
    // These three corners touch all six faces of the box. Centre (0, 2, 0) with extents (1, 2,
    // 0.5) gives (-1, 0, -0.5), (1, 0, 0.5) and (1, 4, 0.5).
    positions[0] = bounds.GetMin();
    positions[1] = Vector3f(bounds.GetMax().x, bounds.GetMin().y, bounds.GetMax().z);
    positions[2] = bounds.GetMax();
    const uint16_t triangle[3] = {0, 1, 2};
    // Submesh i goes with material i, so both counts come from the same vector; the submeshes
    // share one triangle.
    MeshSetSubMeshCount(*mesh, uint32_t(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i)
        MeshSetIndicesChecked(*mesh, triangle, 3, uint32_t(i), kPrimitiveTriangles, kMeshIndices16Bit);
    MeshSetBounds(*mesh, bounds);
    m_Made.push_back(mesh->GetInstanceID());
    GameObject& tree = CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
    m_Made.push_back(tree.GetInstanceID());
    GetComponent<MeshFilter>(tree)->SetSharedMesh(PPtr<Mesh>(mesh));
    MeshRenderer* renderer = GetComponent<MeshRenderer>(tree);
    renderer->SetMaterialCount(int(materials.size()));
    for (size_t i = 0; i < materials.size(); ++i)
        renderer->SetMaterialPPtr(int(i), PPtr<Material>(materials[i]));
    return tree;
}

// The result points into the block's own buffer and lives no longer than that. For a vector
// property the caller may index on to [3].
const float* FindBlockValue(const MaterialPropertyBlock& block, const char* name)
{
    const FastPropertyName wanted(name);
    for (const MaterialPropertyBlock::Property& p : block.GetProperties())
        if (p.name == wanted)
            return block.GetBuffer().data() + p.offset;
    return nullptr;
}

// The index is stored unchecked, so tests can pass ones that are out of range, such as 9 or -4.
TreeInstance MakeTreeInstance(float x, float y, float z, int index)
{
    TreeInstance tree = {};
    tree.position = Vector3f(x, y, z);
    tree.widthScale = tree.heightScale = 1.0f;
    tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
    tree.index = index;
    return tree;
}
