#include "ComponentTestSupport.h"

#include "Runtime/BaseClasses/EventManager.h"
#include "Runtime/Misc/ComponentRequirement.h"

namespace
{
class StandInAssetBundle : public EditorExtension
{
public:
    static constexpr int kClassID = kClassAssetBundle;
    StandInAssetBundle(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

// T must provide kClassID and a form that ProduceObject can create.
template<class T>
void RegisterStandIn()
{
    RegisterEngineClass(T::kClassID, int(sizeof(T)), &ProduceObject<T>);
}

template<int ID>
using ComponentStandIn = StandIn<ID, Component>;
template<int ID>
using BehaviourStandIn = StandIn<ID, StandInBehaviourBase>;

void RegisterStandIns()
{
    RegisterStandIn<BehaviourStandIn<kClassAudioListener>>();
    RegisterStandIn<BehaviourStandIn<kClassAudioSource>>();
    RegisterStandIn<ComponentStandIn<kClassTextMesh>>();
    RegisterObjectClass(kClassStandInBehaviour, kClassBehaviour, "StandInBehaviour", int(sizeof(BehaviourStandIn<kClassStandInBehaviour>)),
                        &ProduceObject<BehaviourStandIn<kClassStandInBehaviour>>, false);
    RegisterObjectClass(kClassStandInComponent, kClassComponent, "StandInComponent", int(sizeof(ComponentStandIn<kClassStandInComponent>)),
                        &ProduceObject<ComponentStandIn<kClassStandInComponent>>, false);
    RegisterStandIn<StandInAssetBundle>();
    RegisterStandIn<BehaviourStandIn<kClassAudioLowPassFilter>>();
    RegisterStandIn<BehaviourStandIn<kClassMonoBehaviour>>();
}

void RecordDeletion(void* userData, Object*, int eventType)
{
    // Other event types are ignored, so a watched object adds one line when it is about to be
    // destroyed.
    if (eventType == kWillDestroyEvent)
        ComponentEvents().push_back(*static_cast<std::string*>(userData) + " deleted");
}
}

std::vector<std::string>& ComponentEvents()
{
    static std::vector<std::string> events;
    return events;
}

std::function<void(Component&, const std::string&)>& StandInCallback()
{
    static std::function<void(Component&, const std::string&)> callback;
    return callback;
}

void EnsureStandInComponents()
{
    static bool done = false;
    EnsureEngineForTests();
    if (done)
        return;
    // Set before registration, so a nested call returns early.
    done = true;
    RegisterClassCallbacks(kClassMeshRenderer, RegisterStandIns, nullptr, nullptr, nullptr);
    RunClassRegistration();
    CleanupComponentRequirements();
}

void ComponentFixture::SetUp()
{
    EnsureStandInComponents();
    ComponentEvents().clear();
}

void ComponentFixture::TearDown()
{
    // Cleared before anything is destroyed: the callback may hold references to locals of the
    // finished test, and destruction would trigger it.
    StandInCallback() = nullptr;
    SetImmediateDestroyForbidden(0);
    // Looked up by ID, since the test or a parent's destruction may already have removed the
    // object.
    for (int instanceID : m_Made)
        if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(instanceID)))
            DestroyGameObjectHierarchy(*gameObject);
    m_Made.clear();
    SetScriptingHost(nullptr);
    ComponentEvents().clear();
}

GameObject* ComponentFixture::MakeEmpty(const char* name)
{
    auto* gameObject = static_cast<GameObject*>(CreateObjectOfClass(kClassGameObject, 0, kMemBaseObject, kCreateObjectDefault));
    // Objects created directly need this call before use.
    gameObject->Reset();
    gameObject->SetName(name);
    m_Made.push_back(gameObject->GetInstanceID());
    return gameObject;
}

GameObject* ComponentFixture::Make(const char* name, GameObject* parent, bool active)
{
    GameObject* gameObject = MakeEmpty(name);
    AddComponentInternal(*gameObject, kClassTransform);
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent), false);
    // Activation comes last, once the Transform and parent are in place.
    if (active)
        ActivateGameObject(*gameObject);
    return gameObject;
}

Component* ComponentFixture::Add(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponentToGameObject(gameObject, classID, nullptr, &error);
    // A failure is reported but doesn't stop the test, so null can be returned.
    EXPECT_NE(nullptr, component) << error;
    return component;
}

void ComponentFixture::Watch(Object& object, const std::string& label)
{
    m_WatchLabels.push_back(label);
    // The callback keeps this address, so labels must not move or vanish while the object lives.
    AddEventCallback(&object, RecordDeletion, &m_WatchLabels.back());
}

std::vector<std::string> ComponentFixture::ClassNames(GameObject& gameObject)
{
    std::vector<std::string> names;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        names.push_back(ClassNameOfID(gameObject.GetComponentClassIDAtIndex(i)));
    return names;
}
