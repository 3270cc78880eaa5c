/*
 * Sets up what immediate-mode GUI scripts need to draw and receive input, and on destruction takes
 * down what it made. GuiScreenForTests owns a BuiltinSkinForTests; if a screen manager is already
 * installed it creates nothing, stays not ready, and its destructor leaves everything alone. Tap
 * only queues events, so a frame has to run before a script can see them.
 */
#include "GuiScreenForTests.h"

#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/IMGUI/GUIEventRecord.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"

// The controls draw with the built-in skin of the build's default resources.
BuiltinSkinForTests::BuiltinSkinForTests()
{
    m_MadePersistentManager = GetPersistentManagerPtr() == nullptr;
    if (m_MadePersistentManager)
        InitPersistentManager(2);
    GetPersistentManager().SetPathRemap("library/vezer default resources", VEZER_BUILD_DIR "/Data/vezer default resources");
    if (!GetBuiltinResourceTable().IsFilled())
        InitializeBuiltinResources();
}

BuiltinSkinForTests::~BuiltinSkinForTests()
{
    // A persistent manager that was there before keeps its loaded skin, and the next instance then
    // finds the table filled and does not load it again.
    if (m_MadePersistentManager)
    {
        // The skin and what it loaded from the file (positive instance IDs) go with the manager.
        std::vector<Object*> loaded;
        FindAllObjectsOfClassAsObjects(kClassObject, &loaded, false);
        for (Object* object : loaded)
            if (object->GetInstanceID() > 0)
                DestroyObjectNow(object);
        GetBuiltinResourceTable().Clear();
        PersistentManager::Destroy();
    }
}

GuiScreenForTests::GuiScreenForTests(int width, int height)
{
    if (GetScreenManagerPtr() != nullptr)
        return;
    InstallScreenManager(new ScreenManager);
    GetScreenManager().SetScreenSize(width, height);
    m_Skin = std::make_unique<BuiltinSkinForTests>();
    // Has to be asked before the call below, after which a dispatcher exists either way.
    m_MadeDispatcher = GetGUIEventDispatcherPtr() == nullptr;
    CreateGUIEventDispatcher();
    m_Ready = true;
}

GuiScreenForTests::~GuiScreenForTests()
{
    if (!m_Ready)
        return;
    if (m_MadeDispatcher)
        DestroyGUIEventDispatcher();
    ReleaseScreenManager();
    m_Skin.reset();
}

void GuiScreenForTests::Tap(float x, float y)
{
    for (int type : {int(GUIEventRecord::kMouseDown), int(GUIEventRecord::kMouseUp)})
    {
        GUIEventRecord event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        QueueGUIEvent(event);
    }
}
