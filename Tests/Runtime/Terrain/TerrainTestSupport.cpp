#include "TerrainTestSupport.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"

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
