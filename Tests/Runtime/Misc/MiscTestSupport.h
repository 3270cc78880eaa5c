#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/DelayedCallManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/TimeManager.h"

// The object model of this binary is set up on first use by EnsureEngineForTests (not by a global
// environment, so that a re-executed death test starts from a process that has not started the
// engine): engine classes and the test classes below are registered, the message registry is
// built and the manager class IDs are filled, as engine start does.

enum MiscTestClassID
{
    kClassTestBehaviour = 200,      // Behaviour: records its passes, uses the managers it is told to
    kClassTestReceiver = 201,       // Component: records OnLevelWasLoaded, OnApplicationPause, OnApplicationQuit
    kClassTestGameManager = 202,    // GlobalGameManager: records the GameManager hooks
};

void EnsureEngineForTests();
// Registers the test classes' callbacks only, for a process that starts the engine itself.
void RegisterMiscTestClasses();

// What the test objects and hooks saw, in order.
std::vector<std::string>& Events();
void Record(const std::string& line);
// Runs before every recorded line (none: nothing), so that a test can record what it observes
// changing between two lines.
void SetBeforeRecord(std::function<void()> observer);
// A second observer, the recording subsystems' own, called before the test's; null for none.
void SetSubsystemRecordObserver(void (*observer)());
int IndexOf(const std::vector<std::string>& events, const std::string& line, int from = 0);
int CountOf(const std::vector<std::string>& events, const std::string& line);

// Bits of TestBehaviour::managers.
enum TestBehaviourManagers
{
    kUsesUpdate = 1,
    kUsesFixedUpdate = 2,
    kUsesLateUpdate = 4,
    kUsesUpdateManager = 8,
    kUsesGUI = 16,  // in the GUI event dispatcher's ring, without automatic layout
};

// Records "<who> Update", "<who> FixedUpdate", "<who> LateUpdate" (the UpdateManager's pass records
// "<who> Update" too), then runs the matching callback.
class TestBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = kClassTestBehaviour;
    TestBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Records "<who> OnGUI(<event type>)"; onGUI answers whether the event ended used.
    bool CallOnGUI(int layoutFlag, int skinMode) override;
    bool GetUseGUILayout() const override { return false; }

    std::string who = "b";
    int executionOrder = 0;
    unsigned managers = kUsesUpdate | kUsesFixedUpdate | kUsesLateUpdate;
    std::function<void(TestBehaviour&)> onUpdate;
    std::function<void(TestBehaviour&)> onFixedUpdate;
    std::function<void(TestBehaviour&)> onLateUpdate;
    std::function<bool(TestBehaviour&)> onGUI;

private:
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_FixedUpdateNode{this};
    BehaviourListNode m_LateUpdateNode{this};
    BehaviourListNode m_UpdateManagerNode{this};
    BehaviourListNode m_GUINode{this};
};

// Records "<who> <message>[ <int or bool>]" for the application messages; onMessage runs after.
class TestReceiver : public Component
{
public:
    static constexpr int kClassID = kClassTestReceiver;
    TestReceiver(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    std::string who = "r";
    std::function<void(TestReceiver&, const std::string& message)> onMessage;
};

// Records "<name>::<hook>" for the GameManager hooks the player calls.
class TestGameManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassTestGameManager;
    TestGameManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void NetworkOnApplicationQuit() override { Record(name + "::NetworkOnApplicationQuit"); }
    void NetworkUpdate() override { Record(name + "::NetworkUpdate"); }
    std::string name = "Manager";
};

// The time manager's clock, advanced by hand.
double& FakeNow();
double FakeClock();

// Destroys the game object and its components now (their behaviours leave their managers).
void DestroyGameObjectAndComponents(GameObject* gameObject);

template<class T>
T* NewObject()
{
    auto* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
    AllocateInstanceIDLocked(object);
    return object;
}

// Each test starts with a fresh time manager in slot 7 and delayed-call manager in slot 9 on the
// fake clock (at 100 s), no graphics device, shell, screen manager or seam installed and the
// player's state reset; everything it made goes at the end.
class PlayerFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active game object (destroyed at the end of the test).
    GameObject* MakeGameObject(const char* name, bool active = true);
    TestBehaviour* AddBehaviour(GameObject& gameObject, const char* who, int executionOrder = 0,
                                unsigned managers = kUsesUpdate | kUsesFixedUpdate | kUsesLateUpdate);
    TestReceiver* AddReceiver(GameObject& gameObject, const char* who);
    void DestroyGameObject(GameObject* gameObject) { DestroyGameObjectAndComponents(gameObject); }
    // A recording manager installed in the slot (destroyed at the end of the test).
    TestGameManager* InstallManager(int slot, const char* name);
    // Build settings with these level paths in slot 11: level i's data file is "mainData" for 0,
    // "level<i-1>" after it.
    BuildSettings* InstallBuildSettings(std::vector<std::string> levels = {});
    void Advance(double seconds) { FakeNow() += seconds; }

    TimeManager& Time() { return GetTimeManager(); }
    DelayedCallManager& Calls() { return GetDelayedCallManager(); }

    std::vector<int> m_Made;
    std::vector<int> m_Managers;
};
