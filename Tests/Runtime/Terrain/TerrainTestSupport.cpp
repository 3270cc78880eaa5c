#include "TerrainTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/GameObjectUtility.h"

namespace
{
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
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
    {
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
    Texture2DSetPixels32(*texture, 0, colors.data(), int(colors.size()));
    texture->RebuildMipsAndUpload();
    m_Made.push_back(texture->GetInstanceID());
    return *texture;
}

GameObject& TerrainTest::MakeUser(TerrainData& data, const char* name)
{
    GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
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
    m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
    SetManagerInSlot(kScriptMapperSlot, m_Mapper);
}

void TerrainShaderTest::TearDown()
{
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
