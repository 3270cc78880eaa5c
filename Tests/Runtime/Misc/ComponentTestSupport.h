#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "MiscTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/GameObjectUtility.h"

// Stand-ins for engine component classes whose code lives in later subsystems (renderers, mesh
// filters, colliders, rigidbodies, joints, audio, cameras), registered at their own class IDs with
// the names, bases and abstract flags of the class table, so that the requirement table and the
// add and destroy operations meet the real class tree. Each records what happens to it in
// ComponentEvents() as "<game object>.<class> <event>".

std::vector<std::string>& ComponentEvents();

// A behaviour of no engine class, registered with the stand-ins under this test class ID and the
// name "StandInBehaviour".
constexpr int kClassStandInBehaviour = 203;
// A plain component of no engine class, "StandInComponent".
constexpr int kClassStandInComponent = 204;
// Called after every event a stand-in records, with the stand-in and the event; cleared after each test.
std::function<void(Component&, const std::string&)>& StandInCallback();

// Registers the stand-ins once (after the engine classes) and rebuilds the requirement table.
void EnsureStandInComponents();

template<int ID, class Base>
class StandIn : public Base
{
public:
    static constexpr int kClassID = ID;
    StandIn(MemoryLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    ~StandIn() override { Record("deleted"); }
    int GetClassID() const override { return ID; }
    void Reset() override
    {
        Base::Reset();
        Record("Reset");
    }
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        Base::AwakeAfterLoad(mode);
        Record("Awake " + std::to_string(int(mode)));
    }
    void OnBeforeDestroy() override { Record("OnBeforeDestroy"); }
    void Deactivate(DeactivateOperation operation) override
    {
        Base::Deactivate(operation);
        Record("Deactivate " + std::to_string(int(operation)));
    }

private:
    void Record(const std::string& what)
    {
        GameObject* gameObject = this->GetGameObjectPtr();
        ComponentEvents().push_back(std::string(gameObject != nullptr ? gameObject->GetName() : "-") + "." + ObjectClassName(this) + " " + what);
        if (StandInCallback())
            StandInCallback()(*this, what);
    }
};

// Behaviour stand-ins use no manager.
class StandInBehaviourBase : public Behaviour
{
public:
    StandInBehaviourBase(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// Game objects made by a test, destroyed (with their hierarchies) at its end when still alive;
// "<label> deleted" is recorded when an object watched with Watch is deleted.
class ComponentFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object (active unless told otherwise) with a Transform, under parent when given.
    GameObject* Make(const char* name, GameObject* parent = nullptr, bool active = true);
    // A game object with no components at all.
    GameObject* MakeEmpty(const char* name);
    Component* Add(GameObject& gameObject, int classID);
    void Watch(Object& object, const std::string& label);
    Transform* TransformOf(GameObject& gameObject) { return GetTransformOf(gameObject); }
    // The class names of the game object's components, in order.
    static std::vector<std::string> ClassNames(GameObject& gameObject);

    std::vector<int> m_Made;
    std::deque<std::string> m_WatchLabels;
};
