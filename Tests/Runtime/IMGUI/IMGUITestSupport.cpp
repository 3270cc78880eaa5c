/*
 * Runs the GUI tests against the real event dispatcher, with C++ probes in place of scripts.
 * Set-up starts the object model, installs the test host and builds a fresh dispatcher. A test
 * then makes probes and sends events, and each probe call adds an entry to a shared log that can
 * be joined and compared as text. Tear-down destroys the probes first, then the dispatcher, and
 * puts the earlier host back last.
 */
#include "IMGUITestSupport.h"

#include "Common/EngineTestBoot.h"
#include "Runtime/IMGUI/GUIClipState.h"

namespace
{
void RegisterIMGUITestClasses()
{
    RegisterClassCallbacks(GUIProbe::kClassID, [] {
        RegisterObjectClass(GUIProbe::kClassID, kClassBehaviour, "GUIProbe", int(sizeof(GUIProbe)), &ProduceObject<GUIProbe>, false);
    }, nullptr, nullptr, nullptr);
}
} // namespace

void StartIMGUIObjectModelForTests() { StartObjectModelForTests(&RegisterIMGUITestClasses); }

std::vector<std::string>& GUILog()
{
    static std::vector<std::string> log;
    return log;
}

std::string JoinGUILog()
{
    std::string text;
    for (const std::string& line : GUILog())
        text += (text.empty() ? "" : " ") + line;
    return text;
}

bool GUIProbe::CallOnGUI(int layoutFlag, int skinMode)
{
    IMGUIState& state = GetIMGUIState();
    ++calls;
    GUILog().push_back(name + "(" + std::to_string(state.GetCurrentEvent().type) + ")");
    // The clip state is begun before the IMGUI state and ended after it, so the two pairs stay
    // nested around the callback.
    GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
    IMGUIStateBeginOnGUI(state, guiState);
    state.depth = depth;
    if (onGUI)
        onGUI(*this, state);
    IMGUIStateEndOnGUI(state);
    GUIClipEndOnGUI(state.clipState, state.GetCurrentEvent());
    return state.GetCurrentEvent().type == GUIEventRecord::kUsed;
}

void IMGUITest::SetUp()
{
    StartIMGUIObjectModelForTests();
    m_PreviousHost = GetInstalledScriptingHost();
    SetScriptingHost(&m_Host);
    DestroyGUIEventDispatcher();
    CreateGUIEventDispatcher();
    GetGUIPersistentState() = GUIPersistentState();
    GUILog().clear();
}

void IMGUITest::TearDown()
{
    // Probes are looked up by id because a test may already have destroyed one, and a kept pointer
    // would dangle.
    for (int id : m_Probes)
        if (Object* probe = FindObjectByInstanceID(id))
            DestroyObjectNow(probe);
    m_Probes.clear();
    DestroyGUIEventDispatcher();
    // The test host is a member of the fixture and dies with it, so it must not stay installed.
    SetScriptingHost(m_PreviousHost);
}

GUIProbe& IMGUITest::MakeProbe(const std::string& name, int depth, bool useLayout)
{
    auto* probe = static_cast<GUIProbe*>(CreateObjectOfClass(GUIProbe::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    probe->name = name;
    probe->depth = depth;
    probe->useLayout = useLayout;
    probe->AddToManager();
    m_Probes.push_back(probe->GetInstanceID());
    return *probe;
}

void IMGUITest::Destroy(GUIProbe& probe) { DestroyObjectNow(&probe); }

GUIEventRecord IMGUITest::Event(int type, float x, float y)
{
    GUIEventRecord event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    return event;
}

void IMGUITest::Send(const GUIEventRecord& event)
{
    QueueGUIEvent(event);
    GUIEventDispatcherProcessQueue();
}
