#pragma once

// A physics manager in slot 10 over the process's physics kit, and game objects with transforms
// and physics components destroyed at each test's end.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/EngineTestBoot.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"

// The object model with the engine's classes and the message recorder below; once per process.
void StartDynamicsTestEngine();

enum DynamicsTestClassID
{
    kClassMessageRecorder = 218,
};

// Records the trigger, collision, joint-break and controller-hit messages its game object receives
// into Messages() as "<game object> <message> <other game object>" (a controller hit: "hit" for a
// hit object, else "null"; collisions add " contacts <n> this <collider's game
// object>" of the first contact), then runs onMessage.
class MessageRecorder : public Component
{
public:
    static constexpr int kClassID = kClassMessageRecorder;
    MessageRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    uint32_t GetWantedMessageFlags() override { return kWantsCollisionStay | kWantsCollisionEnterExit; }

    static std::vector<std::string>& Messages();
    std::function<void(MessageRecorder&, const std::string& message)> onMessage;
};

class DynamicsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartDynamicsTestEngine(); }

    void SetUp() override
    {
        m_Manager = static_cast<PhysicsManager*>(CreateObjectOfClass(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        m_Manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
        SetManagerInSlot(kPhysicsManagerSlot, m_Manager);
    }

    void TearDown() override
    {
        for (int instanceID : m_Made)
            if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(instanceID)))
                DestroyGameObjectHierarchy(*gameObject);
        m_Made.clear();
        MessageRecorder::Messages().clear();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectNow(m_Manager);
        m_Manager = nullptr;
    }

    // An active game object with a transform at the position (under the parent when given).
    GameObject& Make(const char* name, const Vector3f& position, GameObject* parent = nullptr)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", nullptr);
        m_Made.push_back(gameObject.GetInstanceID());
        if (parent != nullptr)
            GetTransformOf(gameObject)->SetParent(GetTransformOf(*parent), false);
        GetTransformOf(gameObject)->SetPosition(position);
        return gameObject;
    }

    template <class T>
    T& Add(GameObject& gameObject)
    {
        Component* component = AddComponentToGameObject(gameObject, T::kClassID);
        EXPECT_NE(nullptr, component);
        return *static_cast<T*>(component);
    }

    // A box collider of the size around the object's position.
    BoxCollider& AddBox(GameObject& gameObject, const Vector3f& size, bool trigger = false)
    {
        BoxCollider& box = Add<BoxCollider>(gameObject);
        box.SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    PhysicsManager& Manager() { return *m_Manager; }

    MessageRecorder& Record(GameObject& gameObject) { return Add<MessageRecorder>(gameObject); }

    // Fixed steps of 0.02 s through the manager, as the player loop runs them.
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Manager().SimulateFixedStep();
    }

    PhysicsManager* m_Manager = nullptr;
    std::vector<int> m_Made;
};

// The log lines while it lives (kept off the console).
class PhysicsLog
{
public:
    PhysicsLog()
    {
        Lines().clear();
        SetLogHandler(&Record, false);
    }
    ~PhysicsLog() { SetLogHandler(nullptr, false); }
    bool Contains(const std::string& text) const
    {
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Record(const char* message, const char*, int) { Lines().push_back(message); }
};
