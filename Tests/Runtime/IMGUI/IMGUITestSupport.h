#pragma once

// The immediate-mode GUI's tests: C++ "OnGUI" probes in the real dispatcher's ring, a scripting
// host whose window delegates are C++ functions, and a log both write into.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ScriptingHost.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Misc/BehaviourManager.h"

std::vector<std::string>& GUILog();
std::string JoinGUILog();

// The object model with these tests' own classes (GUIProbe). The first fixture to run starts the
// object model for the whole program, so every fixture of the GUI tests starts it this way.
void StartIMGUIObjectModelForTests();

// A behaviour whose "OnGUI" is a C++ function, bracketed as script behaviours are: the clip stack
// and the IMGUI state are begun and ended around it, the wanted depth is set first. Logs
// "<name>(<event type>)" at each call.
class GUIProbe : public Behaviour
{
public:
    static constexpr int kClassID = 210;
    GUIProbe(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    void AddToManager() override { GUIEventDispatcherAddBehaviour(m_Node); }
    void RemoveFromManager() override { m_Node.RemoveFromList(); }
    bool CallOnGUI(int layoutFlag, int skinMode) override;
    bool GetUseGUILayout() const override { return useLayout; }
    ObjectGUIState* GetObjectGUIState() override { return &guiState; }

    std::string name = "probe";
    bool useLayout = true;
    int depth = 1;
    std::function<void(GUIProbe&, IMGUIState&)> onGUI;
    ObjectGUIState guiState;
    int calls = 0;

private:
    BehaviourListNode m_Node{this};
};

// Window functions by handle; counts the handles it gives and frees.
class GUITestHost : public ScriptingHost
{
public:
    using WindowFunction = std::function<void(int id, IMGUIState& state)>;
    uint32_t Pin(WindowFunction function)
    {
        functions[++m_Next] = std::move(function);
        return m_Next;
    }
    void FreeGCHandle(uint32_t handle) override
    {
        functions.erase(handle);
        ++freed;
    }
    void MakeMasterEventCurrent() override { ++masterEvents; }
    void CallWindowDelegate(uint32_t windowFunction, int id, uint32_t skin, int forceRect, float width, float height, uint32_t style) override
    {
        const auto found = functions.find(windowFunction);
        if (found != functions.end())
            found->second(id, GetIMGUIState());
    }

    std::map<uint32_t, WindowFunction> functions;
    int freed = 0;
    int masterEvents = 0;

private:
    uint32_t m_Next = 0;
};

// The object model with the probe's class, a fresh dispatcher and IMGUI state, the test host.
class IMGUITest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A probe linked into the ring (no game object needed).
    GUIProbe& MakeProbe(const std::string& name, int depth = 1, bool useLayout = true);
    void Destroy(GUIProbe& probe);
    static GUIEventRecord Event(int type, float x = 0, float y = 0);
    // Queues and processes one input event.
    static void Send(const GUIEventRecord& event);
    static DispatcherGUIState& Saved() { return GetGUIEventDispatcher().GetSavedState(); }

    GUITestHost m_Host;
    ScriptingHost* m_PreviousHost = nullptr;
    std::vector<int> m_Probes;
};
