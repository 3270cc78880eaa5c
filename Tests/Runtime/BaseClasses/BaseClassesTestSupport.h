#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"

// The whole binary shares one object model, set up once by the environment in
// BaseClassesTestSupport.cpp the way engine start does it: engine classes and the test classes
// below are registered, the message registry is built and the manager class IDs are filled.

// Test classes, at class IDs the engine leaves free.
enum TestClassID
{
    kClassTestRecorder = 200,        // Component: records awakes, deactivations, destroys and messages
    kClassTestHandlerBase = 201,     // Component: handles "OnLayersChanged" and "OnDidAddComponent"
    kClassTestHandlerDerived = 202,  // TestHandlerBase: own "OnDidAddComponent" only
    kClassTestMismatch = 203,        // Component: "OnTransformChanged" with the wrong type, "ForceRecreateCollider" unchecked
    kClassTestScriptLike = 204,      // Component: catch-all handler, like the script behaviour class
    kClassTestAbstractComponent = 206,
    kClassTestGlobalManager = 210,   // GlobalGameManager
    kClassTestLateComponent = 211,   // Component: registered by its test, after the start
};

// What test components saw, in order, as "<who> <what>" lines.
std::vector<std::string>& TestEvents();

class TestRecorder : public Component
{
public:
    static constexpr int kClassID = kClassTestRecorder;
    TestRecorder(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void OnBeforeDestroy() override;
    uint32_t GetWantedMessageFlags() override { return wantedFlags; }
    void SetGameObjectMessageFlags(uint32_t flags) override;

    std::string who = "recorder";
    uint32_t wantedFlags = 0;
    uint32_t receivedFlags = 0;
    int flagUpdates = 0;
    // Called from Deactivate and AwakeAfterLoad, once each, when set.
    void (*onDeactivate)(TestRecorder& self) = nullptr;
    void (*onAwake)(TestRecorder& self) = nullptr;
};

class TestHandlerBase : public Component
{
public:
    static constexpr int kClassID = kClassTestHandlerBase;
    TestHandlerBase(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    std::string who = "base";
};

class TestHandlerDerived : public TestHandlerBase
{
public:
    static constexpr int kClassID = kClassTestHandlerDerived;
    TestHandlerDerived(MemoryLabel label, ObjectCreationMode mode) : TestHandlerBase(label, mode) { who = "derived"; }
    int GetClassID() const override { return kClassID; }
};

class TestMismatch : public Component
{
public:
    static constexpr int kClassID = kClassTestMismatch;
    TestMismatch(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

class TestScriptLike : public Component
{
public:
    static constexpr int kClassID = kClassTestScriptLike;
    TestScriptLike(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool hasMethods = true;  // what the can-handle check answers
};

class TestGlobalManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassTestGlobalManager;
    TestGlobalManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
};

// The instance ID of the first object the process made (the environment makes it first).
int FirstRunTimeInstanceID();

// Object factories for the tests: registered, run-time instance IDs.
GameObject* NewGameObject(const char* name);
template<class T>
T* NewComponent()
{
    auto* component = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    AllocateInstanceIDLocked(component);
    return component;
}
// A Transform whose awake sends nothing, so activation tests see their components' events alone.
class QuietTransform : public Transform
{
public:
    QuietTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override {}
};

// Adds a QuietTransform to the game object and, when parent is given, links it as the parent's
// last child, with nothing sent (the links alone, as loading leaves them).
Transform* AddLinkedTransform(GameObject& gameObject, GameObject* parent = nullptr);
// Destroys the game object, its components and its descendants.
void DestroyGameObjectTree(GameObject* gameObject);

// Rebuilds the message registry with the test classes' handlers, as engine start does.
void RebuildMessageRegistry();

