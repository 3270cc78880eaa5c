#include <cstdlib>

#include "RecordingHooks.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
using Events_t = std::vector<std::string>;

// A stand-in for the serialized-data subsystem, programmable per test.
struct FakeLoader
{
    bool initializeEngineResult = true;
    bool initializeGraphicsResult = true;
    std::string preloadError;
    std::string loadError;
    std::set<std::string> loadedFiles;
    // Instance IDs the collect hook adds for a kept object (instance ID -> extra IDs).
    std::map<int, std::vector<int>> references;
    bool collectHook = false;
    // The game objects of the "previous level" that the unload may destroy.
    std::vector<int> sceneObjects;
    std::vector<int> destroyedByUnload;
    // What the waiting loop integrates: the level load's end.
    int firstLevelValues[2] = {1, 2};
    std::function<void()> onWaitForAll;
};

FakeLoader& Loader()
{
    static FakeLoader loader;
    return loader;
}

// The level load's operation; records when the player's release destroys it.
class FakeOperation : public AsyncOperation
{
public:
    ~FakeOperation() override { Record("operation destroyed"); }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
};

const LoadingHooks kFakeLoading = {
    [] { Record("PathNamePersistentManager"); },
    [](const std::string& from, const std::string& to) { Record("SetPathRemap(" + from + " -> " + to + ")"); },
    [] {
        Record("InitializeEngine");
        return Loader().initializeEngineResult;
    },
    [] {
        Record("InitializeEngineGraphics");
        return Loader().initializeGraphicsResult;
    },
    [](const char* file) {
        Record(std::string("PreloadGlobalManagers(") + file + ")");
        return Loader().preloadError;
    },
    [](const char* file) {
        Record(std::string("PlayerLoadGlobalManagers(") + file + ")");
        return Loader().loadError;
    },
    [] { Record("AwakeLoadedManagers"); },
    [](const std::string& level, const std::string& shared, int index, int mode, bool mustComplete) -> AsyncOperation* {
        Record("LoadLevelAsync(" + level + ", " + shared + ", " + std::to_string(index) + ", " + std::to_string(mode) + ", " +
               std::to_string(int(mustComplete)) + ")");
        return new FakeOperation();
    },
    [](void* first, void* second) {
        Record("LoadLevelObjects(" + std::to_string(*static_cast<int*>(first)) + ", " + std::to_string(*static_cast<int*>(second)) + ")");
    },
    [] {
        Record("UnloadUnusedAssetsAndTime");
        for (int instanceID : Loader().sceneObjects)
        {
            Object* object = FindObjectByInstanceID(instanceID);
            if (object != nullptr && (object->GetHideFlags() & kDontSave) == 0)
            {
                Loader().destroyedByUnload.push_back(instanceID);
                if (auto* gameObject = DynamicObjectCast<GameObject>(object))
                    DestroyGameObjectAndComponents(gameObject);
                else
                    DestroyObjectNow(object);
            }
        }
    },
    nullptr,  // collectReferencedIds: installed by tests that want it
    [](const std::string& path) { return Loader().loadedFiles.count(path) != 0; },
    [] { Record("VezerWebStream::UpdateAll"); },
    [] { Record("PreloadScheduler::UpdateMainThread"); },
    [] {
        Record("PreloadScheduler::WaitForAll");
        if (Loader().onWaitForAll)
            Loader().onWaitForAll();
    },
    [] { return true; },
    [] { Record("PreloadScheduler::Stop"); },
    [] { Record("PreloadScheduler::Destroy"); },
    [] { Record("ShutdownEngineManagers"); },
    [] { Record("PersistentManager::Destroy"); },
};

LoadingHooks WithCollectHook()
{
    LoadingHooks hooks = kFakeLoading;
    hooks.collectReferencedIds = [](int instanceID, std::set<int>& ids) {
        ids.insert(instanceID);
        for (int extra : Loader().references[instanceID])
            ids.insert(extra);
    };
    return hooks;
}
const LoadingHooks kFakeLoadingWithCollect = WithCollectHook();

bool gRunInBackground = false;
const PlayerSettingsHooks kPlayerSettings = {
    [] { return gRunInBackground; },
    [](bool value) {
        gRunInBackground = value;
        Record(std::string("PlayerSettings::SetRunInBackground(") + (value ? "1" : "0") + ")");
    },
};

bool Has(const Events_t& events, const std::string& line) { return IndexOf(events, line) != -1; }

class PlayerStartTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        InstallRecordingHooks();
        Loader() = FakeLoader{};
        gRunInBackground = false;
        SetPlayerHooks(&kFakeLoading);
        SetPlayerHooks(&kPlayerSettings);
        m_SavedDirectory = GetCurrentDirectory();
        char folder[] = "/tmp/vezer-player-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        Events().clear();
    }

    void TearDown() override
    {
        SetCurrentDirectory(m_SavedDirectory);
        DeleteTree(m_Folder);
        PlayerFixture::TearDown();
    }

    std::string MakeFile(const char* name)
    {
        const std::string path = JoinPath(m_Folder, name);
        EXPECT_TRUE(WriteBytesToFile("x", 1, path));
        return path;
    }

    std::string m_Folder;
    std::string m_SavedDirectory;
};
}

// ---------------------------------------------------------------------------------------------
// Start-up

TEST_F(PlayerStartTest, StartWithoutGraphicsPreparesTheDataFolderThenInitializesAndPreloads)
{
    MakeFile("mainData");
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder, "/Applications/Game.app"));
    EXPECT_EQ((Events_t{"PathNamePersistentManager",
                        "SetPathRemap(library/vezer default resources -> /Applications/Game.app/Data/vezer default resources)",
                        "SetPathRemap(resources/vezer_builtin_extra -> Resources/vezer_builtin_extra)", "InitializeEngine",
                        "PreloadGlobalManagers(mainData)"}),
              Events());
    EXPECT_EQ(m_Folder, GetCurrentDirectory());
}

TEST_F(PlayerStartTest, StartWithGraphicsInitializesSendsTheReportAndLoadsTheGlobalManagers)
{
    ASSERT_TRUE(PlayerInitEngineGraphics(false));
    EXPECT_EQ((Events_t{"InitializeEngineGraphics", "SendHardwareStats", "PlayerLoadGlobalManagers(mainData)"}), Events());
}

TEST_F(PlayerStartTest, AFailedStartStepAnswersFalseWithItsConsoleLine)
{
    struct Case
    {
        const char* name;
        bool withMainData;
        void (*arrange)();
        bool graphics;
        const char* line;
        const char* lastStep;
    };
    const Case cases[] = {
        {"no main data", false, [] {}, false, "No mainData file was found, quitting player!\n", nullptr},
        {"engine initialisation", true, [] { Loader().initializeEngineResult = false; }, false,
         "PlayerInitEngineNoGraphics: InitializeEngine failed\n", "InitializeEngine"},
        {"preloading the settings", true, [] { Loader().preloadError = "Could not preload global game manager #3"; }, false,
         "PlayerInitEngineNoGraphics settings: Could not preload global game manager #3\n", "PreloadGlobalManagers(mainData)"},
        {"graphics initialisation", true, [] { Loader().initializeGraphicsResult = false; }, true,
         "PlayerInitEngineGraphics: InitializeEngineGraphics failed\n", "InitializeEngineGraphics"},
        {"loading the global managers", true, [] { Loader().loadError = "Could not load global game manager #12\n"; }, true,
         "PlayerInitEngineGraphics: Could not load global game manager #12\n\n", "PlayerLoadGlobalManagers(mainData)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Loader() = FakeLoader{};
        Events().clear();
        if (c.withMainData)
            MakeFile("mainData");
        else
            std::remove(JoinPath(m_Folder, "mainData").c_str());
        c.arrange();
        ConsoleOutput console;
        const bool started = c.graphics ? PlayerInitEngineGraphics(false) : PlayerInitEngineNoGraphics(m_Folder, m_Folder);
        EXPECT_FALSE(started);
        EXPECT_EQ(c.line, console.Text());
        if (c.lastStep == nullptr)
            EXPECT_TRUE(Events().empty());
        else
            EXPECT_EQ(c.lastStep, Events().back()) << "nothing runs after the failed step";
    }
}

// ---------------------------------------------------------------------------------------------
// Levels

TEST_F(PlayerStartTest, TheFirstLevelIsLoadedAndWaitedForThenTheClockStartsAtZero)
{
    InstallBuildSettings();
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    Loader().onWaitForAll = [] { PlayerFinishLoadingLevel(0, &Loader().firstLevelValues[0], &Loader().firstLevelValues[1]); };
    for (int i = 0; i < 3; ++i)
        PlayerLoop(false, true, nullptr);
    Events().clear();

    PlayerLoadFirstLevel();
    const Events_t expected = {
        "AwakeLoadedManagers", "LoadLevelAsync(mainData, sharedassets0.assets, 0, 2, 1)", "PreloadScheduler::WaitForAll",
        "HideTouchScreenKeyboard", "PauseVideoTextures", "UnloadUnusedAssetsAndTime", "LoadLevelObjects(1, 2)", "r OnLevelWasLoaded 0",
        "Cloth seed 1 3690981084",
        "Emitter seed 0: 2 1186267769", "Emitter seed 1: 3 2976521750", "Emitter seed 2: 4 471808435", "Emitter seed 3: 5 2262062416",
        "operation destroyed",
    };
    EXPECT_EQ(expected, Events());
    EXPECT_EQ(0, ApplicationGetLoadedLevel());
    EXPECT_EQ(0, GetTimeManager().GetFrameCount()) << "the clock was reset after the level loaded";
    PlayerLoop(false, true, nullptr);
    EXPECT_EQ(0.0, GetTimeManager().GetCurTime());
}

TEST_F(PlayerStartTest, KeptObjectsAndWhatTheyReferenceSurviveALevelChange)
{
    SetPlayerHooks(&kFakeLoadingWithCollect);
    GameObject* kept = MakeGameObject("Kept");
    TestReceiver* keptComponent = AddReceiver(*kept, "kept");
    GameObject* referenced = MakeGameObject("Referenced");
    GameObject* alreadyDontSave = MakeGameObject("Hidden");
    alreadyDontSave->SetHideFlags(kDontSave);
    GameObject* scene = MakeGameObject("Scene");
    AddReceiver(*scene, "scene");
    const int sceneID = scene->GetInstanceID();
    GameObject* destroyedKept = MakeGameObject("Gone");
    Loader().references[kept->GetInstanceID()] = {referenced->GetInstanceID(), alreadyDontSave->GetInstanceID()};
    Loader().sceneObjects = {kept->GetInstanceID(), referenced->GetInstanceID(), alreadyDontSave->GetInstanceID(), scene->GetInstanceID()};

    DontDestroyOnLoad(destroyedKept);
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(nullptr);
    ASSERT_EQ(3, GetKeptObjectCount());
    EXPECT_EQ(0, GetKeptObjectAt(2));
    DestroyGameObject(destroyedKept);

    int values[2] = {7, 8};
    PlayerFinishLoadingLevel(2, &values[0], &values[1]);

    EXPECT_EQ(std::vector<int>{sceneID}, Loader().destroyedByUnload);
    ASSERT_EQ(1, GetKeptObjectCount()) << "destroyed and none entries are dropped";
    EXPECT_EQ(kept->GetInstanceID(), GetKeptObjectAt(0));
    EXPECT_EQ(0, kept->GetHideFlags() & kDontSave) << "the lent flag is taken back";
    EXPECT_EQ(0, keptComponent->GetHideFlags() & kDontSave);
    EXPECT_EQ(0, referenced->GetHideFlags() & kDontSave);
    EXPECT_EQ(kDontSave, alreadyDontSave->GetHideFlags() & kDontSave) << "an object flagged before keeps its flag";
    EXPECT_EQ(2, ApplicationGetLoadedLevel());
    EXPECT_EQ(1, CountOf(Events(), "kept OnLevelWasLoaded 2"));
    EXPECT_EQ(0, CountOf(Events(), "scene OnLevelWasLoaded 2"));
    EXPECT_EQ(1, CountOf(Events(), "LoadLevelObjects(7, 8)"));
}

TEST_F(PlayerStartTest, AKeptGameObjectKeepsItsComponentsWithoutTheLoadersReferenceWalk)
{
    GameObject* kept = MakeGameObject("Kept");
    TestReceiver* component = AddReceiver(*kept, "kept");
    Loader().sceneObjects = {component->GetInstanceID(), kept->GetInstanceID()};
    DontDestroyOnLoad(kept);
    int values[2] = {0, 0};
    PlayerFinishLoadingLevel(1, &values[0], &values[1]);
    EXPECT_TRUE(Loader().destroyedByUnload.empty());
}

TEST_F(PlayerStartTest, LevelsResolveAsStreamedLevelsOrBuildSettingsFiles)
{
    // Data files "mainData", "level0" and, missing, "level1", found from the data folder.
    InstallBuildSettings({"Assets/First.scene", "Assets/Second.scene", "Assets/Third.scene"});
    MakeFile("mainData");
    MakeFile("level0");
    SetCurrentDirectory(m_Folder);
    Loader().loadedFiles = {"BuildPlayer-Streamed"};

    struct Case
    {
        const char* name;
        int index;
        bool found;
        std::string levelPath;
        std::string assetPath;
        int resolved;
    };
    const Case cases[] = {
        {"Streamed", -1, true, "BuildPlayer-Streamed", "BuildPlayer-Streamed.sharedAssets", -1},
        {"Second", -1, true, "level0", "sharedassets1.assets", 1},
        {"", 1, true, "level0", "sharedassets1.assets", 1},
        {"Streamed", 0, true, "mainData", "sharedassets0.assets", 0},
        {"Third", -1, false, "", "", -1},
        {"Nowhere", -1, false, "", "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        std::string levelPath = "old", assetPath = "old";
        int resolved = 99;
        ConsoleOutput console;
        EXPECT_EQ(c.found, GetLevelPathAndAssetPath(c.name, c.index, levelPath, assetPath, resolved));
        EXPECT_EQ(c.levelPath, levelPath);
        EXPECT_EQ(c.assetPath, assetPath);
        EXPECT_EQ(c.resolved, resolved);
        const std::string error = std::string("Level '") + c.name + "' (" + std::to_string(c.name == std::string("Third") ? 2 : c.index) +
                                  ") couldn't be loaded because it has not been added to the build settings.\n"
                                  "To add a level to the build settings use the menu File->Build Settings...";
        EXPECT_EQ(!c.found, console.Contains(error)) << console.Text();
    }
}

TEST_F(PlayerStartTest, TheLoadedLevelNameComesFromTheBuildSettingsOrTheStreamedLevel)
{
    InstallBuildSettings({"Assets/Menu.scene", "Assets/Town.scene"});
    Loader().loadedFiles = {"BuildPlayer-Dungeon"};
    int values[2] = {0, 0};
    EXPECT_EQ("", ApplicationGetLoadedLevelName()) << "before any level";

    PlayerFinishLoadingLevel(1, &values[0], &values[1]);
    EXPECT_EQ("Town", ApplicationGetLoadedLevelName());

    std::string levelPath, assetPath;
    int index = 0;
    ASSERT_TRUE(GetLevelPathAndAssetPath("Dungeon", -1, levelPath, assetPath, index));
    PlayerFinishLoadingLevel(index, &values[0], &values[1]);
    EXPECT_EQ(-1, ApplicationGetLoadedLevel());
    EXPECT_EQ("Dungeon", ApplicationGetLoadedLevelName());
    EXPECT_EQ(2, ApplicationGetLevelCount());
    EXPECT_TRUE(ApplicationGetIsLoadingLevel());
    EXPECT_TRUE(ApplicationCanStreamedLevelBeLoadedByName("Dungeon"));
    EXPECT_FALSE(ApplicationCanStreamedLevelBeLoadedByName("Town"));
}

// ---------------------------------------------------------------------------------------------
// Pause, quit and settings

TEST_F(PlayerStartTest, PausingAndResumingTellAudioTimeCursorAndScripts)
{
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    SetPlayerPause(2);
    EXPECT_TRUE(Events().empty()) << "nothing before the build settings exist";
    EXPECT_EQ(0, GetPlayerPauseState());

    InstallBuildSettings();
    for (int i = 0; i < 3; ++i)
        PlayerLoop(false, true, nullptr);
    Events().clear();
    SetPlayerPause(2);
    EXPECT_EQ((Events_t{"SetAudioPaused(1)", "ScreenManager::SetCursorInsideWindow(0)", "ScreenManager::SetAllowCursorLock(0)",
                        "r OnApplicationPause 1"}),
              Events());
    EXPECT_EQ(2, GetPlayerPauseState());

    Events().clear();
    SetPlayerPause(2);
    EXPECT_TRUE(Events().empty()) << "the current state again does nothing";

    const double before = GetTimeManager().GetCurTime();
    Advance(30.0);  // paused for half a minute
    SetPlayerPause(0);
    EXPECT_EQ((Events_t{"SetAudioPaused(0)", "r OnApplicationPause 0"}), Events());
    PlayerLoop(false, true, nullptr);
    EXPECT_NEAR(before + 0.02, GetTimeManager().GetCurTime(), 1e-6) << "the paused time never reaches the game clock";
}

TEST_F(PlayerStartTest, QuittingAsksTheScriptsThenShutsDownInOrder)
{
    InstallManager(kPlayerSettingsSlot, "PlayerSettings");
    InstallManager(kNetworkManagerSlot, "NetworkManager");
    InstallManager(kMasterServerInterfaceSlot, "MasterServerInterface");
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");

    ASSERT_TRUE(QuitEngine(1, 1));
    EXPECT_EQ((Events_t{"InputManager::SetQuitRequested(1)", "r OnApplicationQuit", "ReloadVideoTextures", "NetworkManager::OnQuit",
                        "MasterServerInterface::OnQuit", "ScreenManager::SetCursorInsideWindow(0)", "ScreenManager::SetAllowCursorLock(0)",
                        "PreloadScheduler::Stop", "PreloadScheduler::Destroy", "PlayerPrefs::Sync", "ShutdownEngineManagers",
                        "ShutdownScriptingRuntime", "ResetTouchesAndAcceleration", "PersistentManager::Destroy", "ReleaseStatsRequest"}),
              Events());
    EXPECT_EQ(2, GetPlayerPauseState());

    Events().clear();
    ASSERT_TRUE(QuitEngine(0, 1));
    EXPECT_FALSE(Has(Events(), "ShutdownEngineManagers") || Has(Events(), "ShutdownScriptingRuntime"))
        << "the runtime stays up without the shut-down flag";
}

TEST_F(PlayerStartTest, AScriptMayCancelAQuitThatIsNotForced)
{
    InstallManager(kPlayerSettingsSlot, "PlayerSettings");
    GameObject* gameObject = MakeGameObject("Listener");
    TestReceiver* receiver = AddReceiver(*gameObject, "r");
    receiver->onMessage = [](TestReceiver&, const std::string& message) {
        if (message == "OnApplicationQuit")
            GetPlayerHooks<InputHooks>()->setQuitRequested(false);
    };

    EXPECT_FALSE(QuitEngine(1, 0));
    EXPECT_EQ(0, GetPlayerPauseState()) << "the player runs on";
    EXPECT_EQ((Events_t{"InputManager::SetQuitRequested(1)", "r OnApplicationQuit", "InputManager::SetQuitRequested(0)"}), Events());

    Events().clear();
    EXPECT_TRUE(QuitEngine(1, 1)) << "a forced quit ignores the cancel";
    EXPECT_TRUE(Has(Events(), "ShutdownEngineManagers"));
}

TEST_F(PlayerStartTest, WithoutPlayerSettingsQuitSkipsTheScriptsQuestion)
{
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    ASSERT_TRUE(QuitEngine(1, 1));
    EXPECT_EQ("PreloadScheduler::Destroy", Events().front());
    EXPECT_FALSE(Has(Events(), "r OnApplicationQuit"));
}

TEST_F(PlayerStartTest, RunInBackgroundAndTargetFrameRateReachTheirOwners)
{
    EXPECT_FALSE(ApplicationGetRunInBackground()) << "no player settings";
    InstallManager(kPlayerSettingsSlot, "PlayerSettings");
    InstallBuildSettings();
    SetPlayerPause(2);
    Events().clear();

    ApplicationSetRunInBackground(false);
    EXPECT_TRUE(Events().empty()) << "unchanged";
    ApplicationSetRunInBackground(true);
    EXPECT_EQ("PlayerSettings::SetRunInBackground(1)", Events().front());
    EXPECT_EQ(0, GetPlayerPauseState()) << "running in the background resumes";
    ApplicationSetRunInBackground(false);
    EXPECT_FALSE(ApplicationGetRunInBackground());
    EXPECT_EQ(0, GetPlayerPauseState());

    EXPECT_EQ(-1, ApplicationGetTargetFrameRate());
    Events().clear();
    ApplicationSetTargetFrameRate(45);
    EXPECT_EQ(45, GetTargetFrameRate());
    EXPECT_EQ((Events_t{"SetFrameIntervalFromTargetFPS(45)"}), Events());
}
