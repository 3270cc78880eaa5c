using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The lines a stand-in wrote, in order; with skipRepeats a line equal to the last one is left out
    // (the music: asking for the music that plays changes nothing).
    public class LineRecorder : IStandInOutput
    {
        public readonly List<string> lines = new List<string>();
        public bool skipRepeats;

        public void Write(string line)
        {
            if (!skipRepeats || lines.Count == 0 || lines[lines.Count - 1] != line)
                lines.Add(line);
        }

        public int Count(string line)
        {
            int count = 0;
            foreach (string written in lines)
                if (written == line)
                    ++count;
            return count;
        }
    }

    // Floating texts, with " @<position>" after each line when withPositions is set.
    public class FloatingTextRecorder : IFloatingTextOutput
    {
        public readonly List<string> lines = new List<string>();
        public bool withPositions;

        public void Show(string line, Vector3 position)
        {
            lines.Add(withPositions ? line + " @" + position.ToString() : line);
        }
    }

    // The device's secure storage, holding the secret a case signs in with (or none).
    public class FakeCredentialStorage : ICredentialStorage
    {
        public string secret;

        public string ReadSecret(string key)
        {
            return key == AccountCredentials.AccountSecretKey ? secret : null;
        }
    }

    // The fakes the game's tables install in the stand-ins (Assembly-CSharp's Neighbours): a recorder
    // on each output and the credential storage. The fixture attaches them before each test; Reset
    // starts a case afresh: new recorders, and the stand-ins' own state as a new game has it.
    public static class NeighbourFakes
    {
        public static LineRecorder sounds;
        public static LineRecorder music;
        public static LineRecorder popups;
        public static FloatingTextRecorder floatingTexts;
        public static LineRecorder diceRolls;
        public static LineRecorder chat;
        public static LineRecorder scores;
        public static LineRecorder rewards;
        public static LineRecorder eventRewards;
        public static LineRecorder battles;
        public static LineRecorder inventoryScreen;
        public static readonly FakeCredentialStorage credentials = new FakeCredentialStorage();

        static NeighbourFakes()
        {
            NewRecorders();
            Attach();
        }

        private static void NewRecorders()
        {
            sounds = new LineRecorder();
            music = new LineRecorder { skipRepeats = true };
            NewGameUtilRecorders();
            chat = new LineRecorder();
            scores = new LineRecorder();
            rewards = new LineRecorder();
            eventRewards = new LineRecorder();
            battles = new LineRecorder();
            inventoryScreen = new LineRecorder();
        }

        private static void NewGameUtilRecorders()
        {
            popups = new LineRecorder();
            floatingTexts = new FloatingTextRecorder();
            diceRolls = new LineRecorder();
        }

        // Puts the current recorders and the credential storage into the stand-ins.
        public static void Attach()
        {
            GameUtil.popupOutput = popups;
            GameUtil.floatingTextOutput = floatingTexts;
            TitleLabelScreen.output = diceRolls;
            ChatFeed.output = chat;
            GameCenterLogin.output = scores;
            RewardScreen.output = rewards;
            EventRewardPanel.output = eventRewards;
            ListPanelBuilder.battleOutput = battles;
            InventoryScreen.output = inventoryScreen;
            AccountCredentials.storage = credentials;
        }

        // The sounds and the music the sound player was asked for, from its log lines: it logs each
        // effect it plays, each track it changes to, and each clip it lacks (the tables' host
        // has none).
        public static void OnLog(string condition, string stackTrace, LogType type)
        {
            if (condition == null)
                return;
            foreach (string prefix in new[] { SoundPlayer.PlayingLog, SoundPlayer.MissingClipError })
                if (condition.StartsWith(prefix, System.StringComparison.Ordinal))
                    sounds.Write(condition.Substring(prefix.Length));
            foreach (string prefix in new[] { SoundPlayer.MusicLog, SoundPlayer.MissingMusicError })
                if (condition.StartsWith(prefix, System.StringComparison.Ordinal))
                    music.Write(condition.Substring(prefix.Length));
        }

        // The fixture's call: attaches the fakes and makes the hub and the interface root when
        // there are none; returns "" for the table runner.
        public static string AttachForTest()
        {
            Attach();
            // The log goes to the sound recorder from the test's start; a table's own log capture
            // takes it over while it is open.
            Application.RegisterLogCallback(OnLog);
            if (GameHub.instance == null)
                NewHub();
            if (SceneObjectRegistry.instance == null)
                NewInterfaceRoot();
            if (EventTracker.instance == null)
                NewTracker();
            return "";
        }

        public const string HubObjectName = "Test Hub";
        public const string InterfaceRootName = "Test Interface";

        // A hub that holds state without running its engine callbacks (its object is inactive),
        // replacing the hub of the last case.
        public static GameHub NewHub()
        {
            if (GameHub.instance != null)
                Object.DestroyImmediate(GameHub.instance.gameObject);
            var holder = new GameObject(HubObjectName);
            holder.SetActive(false);
            GameHub hub = holder.AddComponent<GameHub>();
            GameHub.instance = hub;
            hub.saveSlot = 0;
            return hub;
        }

        // A tracker that records without sending (no endpoint) and without its start batch (its
        // object is inactive).
        public static EventTracker NewTracker()
        {
            if (EventTracker.instance != null)
                Object.DestroyImmediate(EventTracker.instance.gameObject);
            var holder = new GameObject("Test Tracker");
            holder.SetActive(false);
            EventTracker tracker = holder.AddComponent<EventTracker>();
            tracker.events = new JsonList();
            EventTracker.instance = tracker;
            return tracker;
        }

        // The tracker's waiting records as "<name> <value>".
        public static List<string> Events()
        {
            var lines = new List<string>();
            if (EventTracker.instance == null || EventTracker.instance.events == null)
                return lines;
            foreach (JSONValue record in EventTracker.instance.events)
                foreach (KeyValuePair<string, JSONValue> member in record.map)
                    if (member.Key != EventTracker.TimeKey && member.Key != EventTracker.TypeKey)
                        lines.Add(member.Key + " " + member.Value.text);
            return lines;
        }

        public static void ClearEvents()
        {
            if (EventTracker.instance != null && EventTracker.instance.events != null)
                EventTracker.instance.events.Clear();
        }

        // The interface root: a scene object registry over the title banner.
        public static SceneObjectRegistry NewInterfaceRoot()
        {
            if (SceneObjectRegistry.instance != null)
                Object.DestroyImmediate(SceneObjectRegistry.instance.gameObject);
            var root = new GameObject(InterfaceRootName);
            root.SetActive(false);
            var banner = new GameObject(GameUtil.BannerObject);
            banner.AddComponent<TitleLabelScreen>();
            banner.transform.parent = root.transform;
            banner.SetActive(false);
            SceneObjectRegistry registry = root.AddComponent<SceneObjectRegistry>();
            root.SetActive(true);
            return registry;
        }

        // Registers an object under a name in the interface root's registry.
        public static void Register(string name, GameObject target)
        {
            if (SceneObjectRegistry.instance == null)
                NewInterfaceRoot();
            SceneObjectRegistry.instance.objects[name] = target;
        }

        // New recorders and the stand-ins' state of a new game: a new hub, no open panel, no listed
        // fighters, a new interface root.
        public static void Reset()
        {
            NewRecorders();
            Attach();
            NewHub();
            NewTracker();
            TweenEngine.tweenRegistry.Clear();
            if (TweenEngine.fadeObject)
                Object.DestroyImmediate(TweenEngine.fadeObject);
            NoticePopup.openCount = 0;
            ConfirmPopup.openCount = 0;
            ItemDragHandler.isDragging = false;
            SlotPanel.instance = null;
            SlotPanel.selectedSlot = 0;
            PanelController.openPanel = null;
            PanelController.menuEnabled = true;
            PanelController.inBattle = false;
            PanelController.fled = false;
            PanelController.detailView = false;
            if (SoundPlayer.instance != null)
                Object.DestroyImmediate(SoundPlayer.instance.gameObject);
            ListPanelBuilder.CreateEntries();
            ListPanelBuilder.turnStarting = null;
            ListPanelBuilder.turnEnded = null;
            ListPanelBuilder.roundLimit = ListPanelBuilder.MaxRounds;
            NewInterfaceRoot();
        }

        // The hub saves into slot 0.
        public static void ResetSaver()
        {
            if (GameHub.instance == null)
                NewHub();
            GameHub.instance.saveSlot = 0;
        }

        // No popups, floating texts or dice shown, no notice open.
        public static void ResetGameUtil()
        {
            NewGameUtilRecorders();
            Attach();
            NoticePopup.openCount = 0;
        }

        // The reporter before any scene made one: no instance, no achievements.
        public static void ResetAchievements()
        {
            AchievementReporter.instance = null;
            AchievementReporter.currentIds = new List<string>();
            AchievementReporter.currentProgress = new List<int>();
            AchievementReporter.currentTargets = new List<int>();
            AchievementReporter.currentReported = new List<bool>();
            AchievementReporter.currentStartupPrefabs = new List<GameObject>();
        }
    }
}
