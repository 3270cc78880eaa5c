/*
 * Runs the player's larger steps, namely level loading, pausing, quitting and loading the global
 * managers, and checks their effects and their order. Recording subsystems append a text line for
 * calls they receive, and the tests compare that shared event list, clearing it whenever earlier
 * lines would be in the way. Each test works in a temporary folder of its own, holding just the
 * data files it writes. Level tests either queue a load with the preload scheduler or call the
 * player's finish step directly with an empty object queue. The final test writes a manager's raw
 * bytes to a file and loads them back.
 */
#include <cstdlib>

#include "RecordingSubsystems.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Dynamics/ClothRandom.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/KeptObjects.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/PreloadManager.h"
#include "Runtime/Serialize/SaveAndLoadHelper.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
using Events_t = std::vector<std::string>;

// Compares whole lines, so an event with other arguments does not count as a match.
bool Has(const Events_t& events, const std::string& line) { return IndexOf(events, line) != -1; }

// Every subsystem recording, a data folder of its own. The engine's start itself runs in a process
// of its own (PlayerProcessTests): it builds the class tables again.
class PlayerStartTest : public PlayerFixture
{
protected:
    // The base fixture comes first, then the recorders, and the event list is cleared last so that
    // a test begins with none of the set-up's own lines.
    void SetUp() override
    {
        PlayerFixture::SetUp();
        InstallRecordingSubsystems();
        m_SavedDirectory = GetCurrentDirectory();
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char folder[] = "/tmp/vezer-player-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        Events().clear();
    }

    // The scheduler goes before the persistent manager, so that the loading thread has stopped
    // when the files it reads from are closed. Tests that quit have already removed both. The old
    // working directory is restored before the folder is deleted, since some tests move into it.
    void TearDown() override
    {
        PreloadScheduler::Destroy();
        PersistentManager::Destroy();
        SetCurrentDirectory(m_SavedDirectory);
        DeleteTree(m_Folder);
        PlayerFixture::TearDown();
    }

    // The single byte is no valid level. It serves where a file only has to be present and
    // readable, as in resolving level paths.
    std::string MakeFile(const char* name)
    {
        const std::string path = JoinPath(m_Folder, name);
        EXPECT_TRUE(WriteBytesToFile("x", 1, path));
        return path;
    }

    // The player settings in slot 0, which the quit asks before the scripts.
    PlayerSettings& InstallPlayerSettings()
    {
        auto* settings = static_cast<PlayerSettings*>(CreateObjectOfClass(kClassPlayerSettings, 0, kMemManager, kCreateObjectDefault));
        SetManagerInSlot(kPlayerSettingsSlot, settings);
        return *settings;
    }

    // A replacing load's finish, as the preload scheduler runs it, of a level without objects.
    void FinishEmptyLevel(int levelIndex, const std::string& levelPath = "level9")
    {
        LoadedObjectQueue queue(kMemSerialization);
        PlayerFinishLoadingLevel(levelIndex, levelPath, queue);
    }

    // A loaded file under the path name of a streamed level (an empty data file of the folder).
    void LoadStreamedLevelFile(const std::string& pathName)
    {
        // Created only when missing, so the helper also works after a test has set up its own
        // persistent manager, and calling it twice keeps files loaded earlier.
        if (GetPersistentManagerPtr() == nullptr)
            InitPersistentManager(2);
        SerializedFileWriter writer;
        const std::string path = JoinPath(m_Folder, pathName);
        ASSERT_TRUE(writer.WriteToFile(path));
        // Registered under the bare path name and not the full path, because level lookup searches
        // the loaded files for that name.
        ASSERT_TRUE(GetPersistentManager().LoadExternalStream(pathName, path));
    }

    std::string m_Folder;
    std::string m_SavedDirectory;
};
}

// ---------------------------------------------------------------------------------------------
// Levels

TEST_F(PlayerStartTest, TheFirstLevelIsLoadedAndWaitedForThenTheClockStartsAtZero)
{
    InitPersistentManager(2);
    // The folder holds no level files. The load still has to end, and level 0 still has to become
    // the loaded level.
    SetCurrentDirectory(m_Folder);
    InstallBuildSettings();
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    // Frames run first so that the clock and the frame count have moved; otherwise the zeros
    // checked at the end would prove nothing.
    for (int i = 0; i < 3; ++i)
        PlayerLoop(false, true, nullptr);
    Events().clear();
    // Overwritten before the load, so the two words checked below are those the load puts in.
    SetClothRandomState(XorshiftState{});

    {
        ConsoleOutput console;  // the missing level files' lines
        PlayerLoadFirstLevel();
    }
    NoteLegacyParticles();
    const Events_t seeds = {
        "Emitter seed 0: 2 1186267769", "Emitter seed 1: 3 2976521750", "Emitter seed 2: 4 471808435", "Emitter seed 3: 5 2262062416",
    };
    const Events_t& events = Events();
    const int first = IndexOf(events, seeds[0]);
    ASSERT_NE(-1, first) << "the generators start the first level from their seeds";
    // Takes four lines from the first match on and so requires the seeds to be consecutive. The
    // min stops at the end of the list, and a log that breaks off early fails the comparison
    // instead of being read past its end.
    EXPECT_EQ(seeds, Events_t(events.begin() + first, events.begin() + std::min(events.size(), size_t(first) + seeds.size())));
    EXPECT_EQ(1u, GetClothRandomState().x);
    EXPECT_EQ(3690981084u, GetClothRandomState().w);
    EXPECT_FALSE(Has(events, "r OnLevelWasLoaded 0")) << "the first level sends no OnLevelWasLoaded";
    EXPECT_FALSE(Has(events, "HideTouchScreenKeyboard")) << "the first level is no replacing load";
    EXPECT_EQ(0, ApplicationGetLoadedLevel());
    EXPECT_FALSE(ApplicationGetIsLoadingLevel()) << "the load was waited for";
    EXPECT_EQ(0, GetTimeManager().GetFrameCount()) << "the clock was reset after the level loaded";
    PlayerLoop(false, true, nullptr);
    // The first frame after the reset takes the clock's starting point and adds no time.
    EXPECT_EQ(0.0, GetTimeManager().GetCurTime());
}

TEST_F(PlayerStartTest, KeptObjectsSurviveALevelChangeAndHearOfIt)
{
    InstallBuildSettings({"Assets/Menu.scene", "Assets/Town.scene", "Assets/Castle.scene"});
    GameObject* kept = MakeGameObject("Kept");
    TestReceiver* keptComponent = AddReceiver(*kept, "kept");
    // Carries the flag on its own account and is never passed to DontDestroyOnLoad. It shows that
    // the clean-up takes back only the flags it lent.
    GameObject* alreadyDontSave = MakeGameObject("Hidden");
    alreadyDontSave->SetHideFlags(kDontSave);
    GameObject* scene = MakeGameObject("Scene");
    AddReceiver(*scene, "scene");
    // The ID is kept because the object will be gone after the load, when its pointer must no
    // longer be used.
    const int sceneID = scene->GetInstanceID();
    GameObject* destroyedKept = MakeGameObject("Gone");

    // Three entries go in: an object that is destroyed before the load, one that survives, and a
    // null stored as ID 0. DontDestroyOnLoad filters nothing itself; the finish of the next level
    // drops the first and third, leaving the kept object at index 0.
    DontDestroyOnLoad(destroyedKept);
    DontDestroyOnLoad(kept);
    DontDestroyOnLoad(nullptr);
    ASSERT_EQ(3, GetKeptObjectCount());
    EXPECT_EQ(0, GetKeptObjectAt(2));
    DestroyGameObject(destroyedKept);

    {
        ConsoleOutput console;  // the unload's and the clean-up's lines
        FinishEmptyLevel(2);
        EXPECT_TRUE(console.Contains("UnloadTime: ")) << "the previous level was unloaded";
    }
    NoteLegacyParticles();

    EXPECT_EQ(nullptr, FindObjectByInstanceID(sceneID)) << "the scene went with the level";
    ASSERT_EQ(1, GetKeptObjectCount()) << "destroyed and none entries are dropped";
    EXPECT_EQ(kept->GetInstanceID(), GetKeptObjectAt(0));
    // Objects are carried over by lending them kDontSave during the unload. If it stayed set, they
    // would survive later level changes without being asked to.
    EXPECT_EQ(0, kept->GetHideFlags() & kDontSave) << "the lent flag is taken back";
    EXPECT_EQ(0, keptComponent->GetHideFlags() & kDontSave);
    EXPECT_EQ(kDontSave, alreadyDontSave->GetHideFlags() & kDontSave) << "an object flagged before keeps its flag";
    EXPECT_EQ(2, ApplicationGetLoadedLevel());
    EXPECT_EQ(1, CountOf(Events(), "kept OnLevelWasLoaded 2"));
    EXPECT_EQ(0, CountOf(Events(), "scene OnLevelWasLoaded 2"));

    // The order of the finish around the unload and the loaded level's integration.
    const Events_t& events = Events();
    EXPECT_EQ(0, IndexOf(events, "HideTouchScreenKeyboard"));
    // These comparisons chain the steps together: keyboard, video textures, the clean-up after the
    // load, the message to the scripts, and finally the random seeds. IndexOf gives -1 for a line
    // that is absent, which would pass as the smaller side, but the first line is pinned to 0
    // above and the rest each appear as the larger side once.
    EXPECT_LT(IndexOf(events, "HideTouchScreenKeyboard"), IndexOf(events, "PauseVideoTextures"));
    // The clean-up's particle frame runs ParticleSystemBeginUpdateAll and ParticleSystemEndUpdateAll
    // and then the legacy emitters' update, which is recorded.
    EXPECT_LT(IndexOf(events, "PauseVideoTextures"), IndexOf(events, "UpdateAllParticleEmitters")) << "the clean-up after the load";
    EXPECT_LT(IndexOf(events, "UpdateAllParticleEmitters"), IndexOf(events, "kept OnLevelWasLoaded 2"));
    EXPECT_LT(IndexOf(events, "kept OnLevelWasLoaded 2"), IndexOf(events, "Emitter seed 0: 2 1186267769"));
    EXPECT_EQ(IndexOf(events, "Emitter seed 3: 5 2262062416"), int(events.size()) - 1);
}

TEST_F(PlayerStartTest, AKeptGameObjectKeepsItsChildrenAndComponents)
{
    GameObject* kept = MakeGameObject("Kept");
    TestReceiver* component = AddReceiver(*kept, "kept");
    auto* keptTransform = static_cast<Transform*>(AddComponentInternal(*kept, kClassTransform));
    GameObject* child = MakeGameObject("Child");
    AddReceiver(*child, "child");
    auto* childTransform = static_cast<Transform*>(AddComponentInternal(*child, kClassTransform));
    ASSERT_NE(nullptr, keptTransform);
    ASSERT_NE(nullptr, childTransform);
    // The parent link is the only tie between the two objects. The child is never passed to
    // DontDestroyOnLoad, so it survives only because the transform hierarchy is followed.
    childTransform->SetParent(keptTransform);
    // Collected before the load, so that the check afterwards needs no pointer to an object that
    // may have been destroyed.
    const int ids[] = {kept->GetInstanceID(), component->GetInstanceID(), child->GetInstanceID(), childTransform->GetInstanceID()};
    DontDestroyOnLoad(kept);

    ConsoleOutput console;
    FinishEmptyLevel(1);
    for (int instanceID : ids)
        EXPECT_NE(nullptr, FindObjectByInstanceID(instanceID)) << instanceID;
    EXPECT_EQ(1, CountOf(Events(), "child OnLevelWasLoaded 1"));
}

TEST_F(PlayerStartTest, LevelsResolveAsStreamedLevelsOrBuildSettingsFiles)
{
    // Data files "mainData", "level0" and, missing, "level1", found from the data folder.
    InstallBuildSettings({"Assets/First.scene", "Assets/Second.scene", "Assets/Third.scene"});
    // The first scene's data is named mainData and later ones count from zero again: scene 1 is
    // level0 and scene 2 is level1. The shared assets files use the scene's own index, so scene 1
    // pairs level0 with sharedassets1.assets.
    MakeFile("mainData");
    MakeFile("level0");
    SetCurrentDirectory(m_Folder);
    LoadStreamedLevelFile("BuildPlayer-Streamed");

    // One lookup with the results expected from it. An index of -1 asks for a search by name, and
    // a resolved index of -1 stands for a streamed level or for none.
    struct Case
    {
        const char* name;
        int index;
        bool found;
        std::string levelPath;
        std::string assetPath;
        int resolved;
    };
    // The fourth case gives both a streamed level's name and index 0, and the index wins. The
    // fifth is listed in the build settings but its file is missing, so it fails like an unknown
    // name.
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
        // Stale values go in so that a failed lookup has to clear them: both paths become empty
        // and the index becomes -1.
        std::string levelPath = "old", assetPath = "old";
        int resolved = 99;
        ConsoleOutput console;
        EXPECT_EQ(c.found, GetLevelPathAndAssetPath(c.name, c.index, levelPath, assetPath, resolved));
        EXPECT_EQ(c.levelPath, levelPath);
        EXPECT_EQ(c.assetPath, assetPath);
        EXPECT_EQ(c.resolved, resolved);
        // The number in the message is the one asked for, except for a listed scene whose file is
        // missing: there the name was found first, so 2 is printed instead of -1.
        const std::string error = std::string("Level '") + c.name + "' (" + std::to_string(c.name == std::string("Third") ? 2 : c.index) +
                                  ") couldn't be loaded because it has not been added to the build settings.\n"
                                  "To add a level to the build settings use the menu File->Build Settings...";
        EXPECT_EQ(!c.found, console.Contains(error)) << console.Text();
        // A level the build settings list, whose file is missing: its file and the cause beside.
        EXPECT_EQ(c.name == std::string("Third"),
                  console.Contains(error + "\nThe build settings list it as 'level1', which cannot be read: No such file or directory"))
            << console.Text();
    }
}

TEST_F(PlayerStartTest, TheLoadedLevelNameComesFromTheBuildSettingsOrTheStreamedLevel)
{
    InstallBuildSettings({"Assets/Menu.scene", "Assets/Town.scene"});
    LoadStreamedLevelFile("BuildPlayer-Dungeon");
    EXPECT_EQ("", ApplicationGetLoadedLevelName()) << "before any level";

    ConsoleOutput console;
    FinishEmptyLevel(1);
    // The name is the scene path without folder and extension.
    EXPECT_EQ("Town", ApplicationGetLoadedLevelName());

    std::string levelPath, assetPath;
    int index = 0;
    // For a streamed level the lookup writes -1 over the index, and the loaded level's name then
    // has to come from the path, less its BuildPlayer- prefix.
    ASSERT_TRUE(GetLevelPathAndAssetPath("Dungeon", -1, levelPath, assetPath, index));
    FinishEmptyLevel(index, levelPath);
    EXPECT_EQ(-1, ApplicationGetLoadedLevel());
    EXPECT_EQ("Dungeon", ApplicationGetLoadedLevelName());
    // Counts the scenes of the build settings; the streamed level is not among them.
    EXPECT_EQ(2, ApplicationGetLevelCount());
    EXPECT_TRUE(ApplicationCanStreamedLevelBeLoadedByName("Dungeon"));
    EXPECT_FALSE(ApplicationCanStreamedLevelBeLoadedByName("Town"));

    EXPECT_FALSE(ApplicationGetIsLoadingLevel()) << "nothing queued";
    // Only queues the load, which is why the next line sees it pending. The finisher passed here
    // is what makes the player take over the new level index once the scheduler is done.
    PreloadLevelOperation* operation = LoadLevelAsync("level0", "sharedassets1.assets", 1, kLoadLevelReplacing, false, GetPlayerLevelLoadFinisher());
    EXPECT_TRUE(ApplicationGetIsLoadingLevel());
    PreloadScheduler::Get().WaitForAll();
    EXPECT_FALSE(ApplicationGetIsLoadingLevel());
    EXPECT_EQ(1, ApplicationGetLoadedLevel()) << "the queued load ended in the player's finish";
    // The caller holds its own reference to the operation, which stays valid after the load and
    // has to be given back.
    operation->Release();
}

// ---------------------------------------------------------------------------------------------
// Pause, quit and settings

TEST_F(PlayerStartTest, PausingAndResumingTellAudioTimeCursorAndScripts)
{
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    // Without build settings the call returns early and leaves the state at 0, so the same request
    // can take effect later.
    SetPlayerPause(2);
    EXPECT_TRUE(Events().empty()) << "nothing before the build settings exist";
    EXPECT_EQ(0, GetPlayerPauseState());

    InstallBuildSettings();
    for (int i = 0; i < 3; ++i)
        PlayerLoop(false, true, nullptr);
    Events().clear();
    SetPlayerPause(2);
    EXPECT_EQ((Events_t{"ScreenManager::SetCursorInsideWindow(0)", "r OnApplicationPause 1"}), Events());
    EXPECT_TRUE(GetAudioManager().IsAudioPaused());
    EXPECT_FALSE(GetScreenManager().GetAllowCursorLock());
    EXPECT_EQ(2, GetPlayerPauseState());

    Events().clear();
    SetPlayerPause(2);
    EXPECT_TRUE(Events().empty()) << "the current state again does nothing";

    // Read while paused. After 30 seconds of real time and a resume, the next frame adds 0.02 to
    // this value, so the gap is left out and not merely capped.
    const double before = GetTimeManager().GetCurTime();
    Advance(30.0);  // paused for half a minute
    SetPlayerPause(0);
    EXPECT_EQ((Events_t{"r OnApplicationPause 0"}), Events());
    EXPECT_FALSE(GetAudioManager().IsAudioPaused());
    PlayerLoop(false, true, nullptr);
    EXPECT_NEAR(before + 0.02, GetTimeManager().GetCurTime(), 1e-6) << "the paused time never reaches the game clock";
}

// The quit with the engine's shut-down: PlayerProcessTests.
TEST_F(PlayerStartTest, QuittingAsksTheScriptsThenStopsLoadingAndReleasesTheShell)
{
    // Needed for the scripts to be asked at all; the quit skips that step when slot 0 is empty.
    InstallPlayerSettings();
    InstallManager(kNetworkManagerSlot, "NetworkManager");
    InstallManager(kMasterServerInterfaceSlot, "MasterServerInterface");
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    InitPersistentManager(2);
    // Creates the scheduler, so that finding none after the quit shows it was taken down.
    PreloadScheduler::Get();

    // The first argument asks for the engine's shut-down and the second forces the quit. Here the
    // engine stays up, so the objects can still be inspected afterwards.
    ASSERT_TRUE(QuitEngine(0, 1));
    EXPECT_EQ((Events_t{"InputManager::SetQuitRequested(1)", "r OnApplicationQuit", "ReloadVideoTextures", "NetworkManager::NetworkOnApplicationQuit",
                        "MasterServerInterface::NetworkOnApplicationQuit", "ScreenManager::SetCursorInsideWindow(0)", "ResetTouchesAndAcceleration",
                        "ReleaseStatsRequest"}),
              Events());
    EXPECT_FALSE(GetScreenManager().GetAllowCursorLock());
    EXPECT_EQ(nullptr, PreloadScheduler::GetIfExists()) << "the loading thread is stopped and the scheduler gone";
    EXPECT_EQ(nullptr, GetPersistentManagerPtr());
    EXPECT_EQ(2, GetPlayerPauseState());
    EXPECT_NE(nullptr, FindObjectByInstanceID(gameObject->GetInstanceID())) << "the engine stays up without the shut-down flag";
}

TEST_F(PlayerStartTest, AScriptMayCancelAQuitThatIsNotForced)
{
    InstallPlayerSettings();
    GameObject* gameObject = MakeGameObject("Listener");
    TestReceiver* receiver = AddReceiver(*gameObject, "r");
    // Withdraws the request from inside the quit message, the point at which a script gets its
    // say.
    receiver->onMessage = [](TestReceiver&, const std::string& message) {
        if (message == "OnApplicationQuit")
            GetInputManager().SetShouldQuit(false);
    };

    EXPECT_FALSE(QuitEngine(1, 0));
    EXPECT_EQ(0, GetPlayerPauseState()) << "the player runs on";
    // The request flag is taken back and nothing after the question runs: no cursor change, no
    // touch reset.
    EXPECT_EQ((Events_t{"InputManager::SetQuitRequested(1)", "r OnApplicationQuit", "InputManager::SetQuitRequested(0)"}), Events());

    Events().clear();
    // The receiver still withdraws the request, but with the force argument set the quit carries
    // on past it.
    EXPECT_TRUE(QuitEngine(0, 1)) << "a forced quit ignores the cancel";
    EXPECT_TRUE(Has(Events(), "ResetTouchesAndAcceleration"));
}

TEST_F(PlayerStartTest, WithoutPlayerSettingsQuitSkipsTheScriptsQuestion)
{
    GameObject* gameObject = MakeGameObject("Listener");
    AddReceiver(*gameObject, "r");
    ASSERT_TRUE(QuitEngine(0, 1));
    // With settings installed the first line would be the input manager's quit request; here the
    // quit starts directly with the later steps.
    EXPECT_EQ("ResetTouchesAndAcceleration", Events().front());
    EXPECT_FALSE(Has(Events(), "r OnApplicationQuit"));
}

TEST_F(PlayerStartTest, RunInBackgroundAndTargetFrameRateReachTheirOwners)
{
    EXPECT_FALSE(ApplicationGetRunInBackground()) << "no player settings";
    PlayerSettings& settings = InstallPlayerSettings();
    InstallBuildSettings();
    // Paused first, so that the resume caused by the flag can be seen.
    SetPlayerPause(2);
    Events().clear();

    ApplicationSetRunInBackground(false);
    EXPECT_TRUE(Events().empty()) << "unchanged";
    ApplicationSetRunInBackground(true);
    EXPECT_TRUE(settings.GetRunInBackground());
    EXPECT_EQ(0, GetPlayerPauseState()) << "running in the background resumes";
    // Turning the flag off does not bring the pause back; only turning it on acts on the pause
    // state.
    ApplicationSetRunInBackground(false);
    EXPECT_FALSE(ApplicationGetRunInBackground());
    EXPECT_FALSE(settings.GetRunInBackground());
    EXPECT_EQ(0, GetPlayerPauseState());

    EXPECT_EQ(-1, ApplicationGetTargetFrameRate());
    Events().clear();
    // The value is kept for the getter and also passed on at once as a frame interval.
    ApplicationSetTargetFrameRate(45);
    EXPECT_EQ(45, GetTargetFrameRate());
    EXPECT_EQ((Events_t{"SetFrameIntervalFromTargetFPS(45)"}), Events());
}

// ---------------------------------------------------------------------------------------------
// Loaded data

// A "Fixed Timestep" of 0 or below read from the data is clamped as the setter clamps, the maximum
// allowed step raised to it, before the manager wakes: the frame after a long stall takes at most
// maximum / fixed steps and returns.
TEST_F(PlayerStartTest, ALoadedFixedTimeStepOfZeroOrBelowIsClampedAndTheFrameEnds)
{
    // Negative zero is tried as well: it compares equal to zero, so a check on the sign alone
    // would treat it differently.
    for (const float fixedStep : {0.0f, -1.0f, -0.0f})
    {
        SCOPED_TRACE(fixedStep);
        // Removes the managers of the fixture or of the previous pass, emptying the slot before
        // destroying its object, so that the time manager found below comes from this load.
        for (int slot = 0; slot < kManagerSlotCount; ++slot)
            if (Object* manager = GetManagerInSlot(slot))
            {
                SetManagerInSlot(slot, nullptr);
                DestroyObjectNow(manager);
            }
        PersistentManager::Destroy();
        // A new persistent manager for each pass, because mainData is rewritten and must be opened
        // again.
        InitPersistentManager(2);
        SetCurrentDirectory(m_Folder);
        // "Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale".
        const float stored[] = {fixedStep, 1.0f / 3.0f, 1.0f};
        SerializedFileWriter writer;
        // A manager is stored under its slot number plus one, which is how the load knows which
        // slot the object belongs in.
        ASSERT_TRUE(writer.AddObjectData(kTimeManagerSlot + 1, kClassTimeManager, reinterpret_cast<const uint8_t*>(stored), sizeof(stored)));
        ASSERT_TRUE(writer.WriteToFile(JoinPath(m_Folder, "mainData")));
        std::string error;
        {
            ConsoleOutput console;  // the managers this data lacks
            PlayerLoadGlobalManagers(error, "mainData");
        }
        TimeManager* time = DynamicObjectCast<TimeManager>(GetManagerInSlot(kTimeManagerSlot));
        ASSERT_NE(time, nullptr);
        // An object read from the file has a positive instance ID, which sets it apart from a
        // manager created to fill an empty slot.
        ASSERT_GT(time->GetInstanceID(), 0) << "the manager of the data, not a default one";
        EXPECT_FLOAT_EQ(1e-4f, time->GetFixedDeltaTime());
        EXPECT_FLOAT_EQ(1.0f / 3.0f, time->GetMaximumDeltaTime());
        // The inverse is stored separately and has to follow the clamp: 1 / 0.0001 is 10000.
        // Derived from the raw value it would be infinite or negative.
        EXPECT_FLOAT_EQ(1e4f, time->GetFixedTimeHolder().m_InvDeltaTime);

        time->ResetTime();
        for (int frame = 0; frame < 3; ++frame)
        {
            // The stall of 5 seconds is cut to the maximum step of a third of a second, so a frame
            // takes about 3333 fixed steps of 0.0001. With a step of zero the fixed clock would
            // never catch up and the loop would not end.
            Advance(5.0);
            PlayerLoop(false, true, nullptr);
        }
        EXPECT_LE(time->GetFixedTime(), time->GetCurTime());
        EXPECT_GT(time->GetFixedTime(), 0.0) << "the fixed clock advanced in bounded steps";
    }
}
