using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The lines a fake noted, in order; with skipRepeats a line equal to the last one is left out
    // (the music: asking for the music that plays changes nothing).
    public class LineRecorder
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

    // An inventory screen that only notes what the item drag handler asks of it, one line each:
    // "Refresh <slot>" (which selects the slot), "ShowSlot", "BuildGrid", "ShowDetails",
    // "ShowPrice <item>".
    public class InventoryScreenRecorder : InventoryScreen
    {
        private static void Write(string line)
        {
            NeighbourFakes.inventoryScreen.Write(line);
        }

        public override void Refresh(int n)
        {
            selectedSlot = n;
            Write("Refresh " + n.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }

        public override void ShowSlot() { Write("ShowSlot"); }
        public override void BuildGrid() { Write("BuildGrid"); }
        public override void ShowDetails() { Write("ShowDetails"); }
        public override void ShowPrice(Item item) { Write("ShowPrice " + (item != null ? item.name : "none")); }
    }

    // What was shown, one line per object, each as it was when first seen.
    public sealed class SeenLines
    {
        public readonly List<string> lines = new List<string>();
        private readonly HashSet<int> m_Seen = new HashSet<int>();

        // The object's line (null: not one of these objects) unless it was seen before.
        public void See(GameObject shown, System.Func<GameObject, string> lineOf)
        {
            if (shown == null || m_Seen.Contains(shown.GetInstanceID()))
                return;
            string line = lineOf(shown);
            if (line == null)
                return;
            m_Seen.Add(shown.GetInstanceID());
            lines.Add(line);
        }

        public void Clear()
        {
            lines.Clear();
            m_Seen.Clear();
        }
    }

    // The fakes the game's tables install around the services and screens: a recorder for each
    // kind of effect, and the game's leaderboards known to the leaderboard reporter. The fixture
    // attaches them before each test; Reset starts a case afresh: new recorders, and the services'
    // own state as a new game has it.
    public static class NeighbourFakes
    {
        public static LineRecorder sounds;
        public static LineRecorder music;
        public static LineRecorder diceRolls;
        // One line per fight: its opponents' names in slot order, taken at its first turn.
        public static LineRecorder battles;
        private static LineRecorder s_Scores;
        public static LineRecorder results;
        public static LineRecorder inventoryScreen;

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
            s_Scores = new LineRecorder();
            GameCenterCalls.Take();
            battles = new LineRecorder();
            results = new LineRecorder();
            inventoryScreen = new LineRecorder();
        }

        private static void NewGameUtilRecorders()
        {
            diceRolls = new LineRecorder();
        }

        // The game's leaderboards, when no reporter of a scene knows its own.
        public static void Attach()
        {
            if (LeaderboardReporter.Instance == null)
                LeaderboardReporter.knownLeaderboards = new List<string> { GameConstants.LevelLeaderboard, ServiceTexts.MoneyLeaderboard, ServiceTexts.DefeatedLeaderboard };
        }

        // The scores reported to Game Center since the recorders were made, "<board> <score>" each.
        public static LineRecorder Scores()
        {
            foreach (string call in GameCenterCalls.Take().Split('|'))
            {
                string[] fields = call.Split(' ');
                if (fields.Length == 4 && fields[0] == "ReportScore")
                    s_Scores.Write(fields[3] + " " + fields[1]);
            }
            return s_Scores;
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
            ClearFloatingTexts();
            ClosePopups();
            // The log goes to the sound recorder from the test's start; a table's own log capture
            // takes it over while it is open.
            Application.RegisterLogCallback(OnLog);
            if (GameHub.instance == null)
                NewHub();
            if (SceneObjectRegistry.instance == null)
                NewInterfaceRoot();
            if (EventTracker.instance == null)
                NewTracker();
            if (FightController.instance == null || PanelController.instance == null)
                NewControllers();
            // The popup prefabs of the last test lost their scripts with it: new ones.
            foreach (GameObject prefab in s_PopupPrefabs.Values)
                if (prefab != null)
                    Object.DestroyImmediate(prefab);
            s_PopupPrefabs.Clear();
            NewSoundPlayer();
            ClearChat();
            NewChatFeed();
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

        private static List<Character> s_LastTurnOrder;

        private static void RecordFight(Character fighter)
        {
            FightController fights = FightController.instance;
            if (fights == null || fights.turnOrder == s_LastTurnOrder || GameHub.instance == null)
                return;
            s_LastTurnOrder = fights.turnOrder;
            var slots = new List<int>(GameHub.instance.opponents.Keys);
            slots.Sort();
            var names = new List<string>();
            foreach (int slot in slots)
                names.Add(GameHub.instance.opponents[slot] != null ? GameHub.instance.opponents[slot].name : "(none)");
            battles.Write(string.Join(" ", names.ToArray()));
        }

        // The panel controller as it starts, without its engine callbacks (its object is
        // inactive), and a fight controller whose fights the battle recorder follows; both replace
        // the last case's.
        public static void NewControllers()
        {
            if (PanelController.instance != null)
                Object.DestroyImmediate(PanelController.instance.gameObject);
            if (FightController.instance != null)
                Object.DestroyImmediate(FightController.instance.gameObject);
            var holder = new GameObject("Test Panel Controller");
            holder.SetActive(false);
            PanelController panel = holder.AddComponent<PanelController>();
            PanelController.instance = panel;
            panel.menuAvailable = true;
            panel.slotDetailsEnabled = true;
            FightController fights = new GameObject("Test Fight Controller").AddComponent<FightController>();
            FightController.instance = fights;
            fights.turnStarting = RecordFight;
            s_LastTurnOrder = null;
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

        // The interface root: a scene object registry over the title banner and the results window.
        public static SceneObjectRegistry NewInterfaceRoot()
        {
            if (SceneObjectRegistry.instance != null)
                Object.DestroyImmediate(SceneObjectRegistry.instance.gameObject);
            var root = new GameObject(InterfaceRootName);
            root.SetActive(false);
            var banner = new GameObject(GameUtil.BannerObject);
            banner.AddComponent<DiceRollRecorder>();
            banner.transform.parent = root.transform;
            banner.SetActive(false);
            var results = new GameObject(ServiceTexts.ResultsWindowObject);
            results.AddComponent<ResultsPanelRecorder>();
            results.transform.parent = root.transform;
            results.SetActive(false);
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

        // New recorders and the services' state of a new game: a new hub, new panel and fight
        // controllers, a new interface root.
        public static void Reset()
        {
            ClearFloatingTexts();
            ClosePopups();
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
            NewSoundPlayer();
            ClearChat();
            NewChatFeed();
            NewControllers();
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
            ClosePopups();
            ClearFloatingTexts();
            NoticePopup.openCount = 0;
            ConfirmPopup.openCount = 0;
        }

        // A sound player (replacing the last case's) holding the popup prefabs.
        public static SoundPlayer NewSoundPlayer()
        {
            if (SoundPlayer.instance != null)
                Object.DestroyImmediate(SoundPlayer.instance.gameObject);
            SoundPlayer player = new GameObject("Test Sound Player").AddComponent<SoundPlayer>();
            player.noticePrefab = PopupPrefab(NoticeKind, false);
            player.shortNoticePrefab = PopupPrefab(ShortNoticeKind, false);
            player.spriteNoticePrefab = PopupPrefab(SpriteNoticeKind, false);
            player.confirmPopupPrefab = PopupPrefab(ConfirmKind, true);
            player.chatBubblePrefab = ChatPrefab(BubbleKind);
            player.dialoguePrefabA = ChatPrefab(DialogueAKind);
            player.dialoguePrefabB = ChatPrefab(DialogueBKind);
            return player;
        }

        public const string BubbleKind = "Bubble";
        public const string DialogueAKind = "DialogueA";
        public const string DialogueBKind = "DialogueB";

        // A chat line prefab: a bubble (its sprite tappable, the tap forwarded to the bubble) or a
        // dialogue panel (its background tappable likewise), with its label (and portrait) on
        // children.
        private static GameObject ChatPrefab(string kind)
        {
            GameObject prefab;
            if (s_PopupPrefabs.TryGetValue(kind, out prefab) && prefab != null)
                return prefab;
            prefab = new GameObject(kind);
            prefab.SetActive(false);
            prefab.AddComponent<ChatProbe>();
            UILabel label = Child(prefab, "Text").AddComponent<UILabel>();
            if (kind == BubbleKind)
            {
                ScreenLayout199 bubble = prefab.AddComponent<ScreenLayout199>();
                bubble.textLabel = label;
                bubble.bubble = TapForwarder(Child(prefab, "Frame"), prefab).transform;
                // A kind the bubble places no further than over its anchor.
                bubble.bubbleKind = 2;
            }
            else
            {
                ScreenToggle200 panel = prefab.AddComponent<ScreenToggle200>();
                panel.textLabel = label;
                panel.background = TapForwarder(Child(prefab, "Background"), prefab).transform;
                panel.portrait = Child(prefab, "Portrait").AddComponent<UISprite>();
            }
            s_PopupPrefabs[kind] = prefab;
            return prefab;
        }

        // A feed (replacing the last case's) whose every category holds one narrator's line,
        // "line <category number>"; the level-up and low-health lines are the party's.
        public static ChatFeed NewChatFeed()
        {
            if (ChatFeed.instance != null)
                Object.DestroyImmediate(ChatFeed.instance.gameObject);
            ChatFeed feed = new GameObject("Test Chat Feed").AddComponent<ChatFeed>();
            foreach (KeyValuePair<ChatCategory, List<Chat>> entry in feed.linesByCategory)
            {
                bool spoken = entry.Key == ChatCategory.LevelUp || entry.Key == ChatCategory.LowHealth;
                entry.Value.Clear();
                entry.Value.Add(new Chat { text = "line " + (int)entry.Key, category = entry.Key, kind = spoken ? ChatKind.PartyMember : ChatKind.Narrator });
            }
            return feed;
        }

        // A sprite whose unit box collider (it covers the sprite at any scale) passes its taps on to
        // the target.
        private static UISprite TapForwarder(GameObject holder, GameObject target)
        {
            UISprite sprite = holder.AddComponent<UISprite>();
            BoxCollider box = holder.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = new Vector3(1f, 1f, 0f);
            UIEventForwarder forwarder = holder.AddComponent<UIEventForwarder>();
            forwarder.forwardTarget = target;
            forwarder.forwardClick = true;
            return sprite;
        }

        // A chat line's description: its text, " @<slot>" for a bubble over a party slot, " [A]" or
        // " [B]" for a dialogue panel; null for no chat line.
        private static string ChatLine(GameObject shown)
        {
            ScreenLayout199 bubble = shown.GetComponent<ScreenLayout199>();
            if (bubble != null)
                return bubble.textLabel.GetText() + (bubble.slot >= 0 ? " @" + bubble.slot : "");
            ScreenToggle200 panel = shown.GetComponent<ScreenToggle200>();
            return panel != null ? panel.textLabel.GetText() + " [" + KindOf(shown).Substring(KindOf(shown).Length - 1) + "]" : null;
        }

        private static readonly SeenLines s_Chat = new SeenLines();

        public static void SeeChat(GameObject shown)
        {
            s_Chat.See(shown, ChatLine);
        }

        // The chat lines shown since the last clearing, each as it was when first seen, then the
        // texts of those waiting in the feed's queue.
        public static List<string> ChatLines()
        {
            foreach (Transform child in UnderInterfaceRoot())
                SeeChat(child.gameObject);
            var lines = new List<string>(s_Chat.lines);
            if (ChatFeed.instance != null)
                foreach (Chat waiting in ChatFeed.instance.pendingLines)
                    lines.Add(waiting.text + (waiting.speakerSlot >= 0 ? " @" + waiting.speakerSlot : ""));
            return lines;
        }

        public static string ChatJoined()
        {
            return string.Join("|", ChatLines().ToArray());
        }

        // Forgets the lines shown, empties the feed's queue and takes the lines on screen away (the
        // feed then shows nothing until the next request).
        public static void ClearChat()
        {
            foreach (Transform child in UnderInterfaceRoot())
                if (ChatLine(child.gameObject) != null)
                    Object.DestroyImmediate(child.gameObject);
            s_Chat.Clear();
            if (ChatFeed.instance != null)
            {
                ChatFeed.instance.StopAllCoroutines();
                ChatFeed.instance.pendingLines.Clear();
                ChatFeed.instance.isShowing = false;
                ChatFeed.instance.questLinesLeft = 0;
            }
        }

        public const string NoticeKind = "Notice";
        public const string NoButtonKind = "NoticeNoButton";
        public const string ShortNoticeKind = "ShortNotice";
        public const string SpriteNoticeKind = "SpriteNotice";
        public const string ConfirmKind = "Confirm";
        // The colour of the floating text prefab's label.
        public static readonly Color FloatingTextColour = Color.white;

        private static readonly Dictionary<string, GameObject> s_PopupPrefabs = new Dictionary<string, GameObject>();

        // A popup prefab as the game's are made: inactive, its labels (and icon and button) on
        // children; named after its kind.
        private static GameObject PopupPrefab(string kind, bool confirm)
        {
            GameObject prefab;
            if (s_PopupPrefabs.TryGetValue(kind, out prefab) && prefab != null)
                return prefab;
            prefab = new GameObject(kind);
            prefab.SetActive(false);
            prefab.AddComponent<PopupProbe>();
            UILabel title = Child(prefab, "Title").AddComponent<UILabel>();
            UILabel body = Child(prefab, "Body").AddComponent<UILabel>();
            if (confirm)
            {
                ConfirmPopup popup = prefab.AddComponent<ConfirmPopup>();
                popup.titleLabel = title;
                popup.bodyLabel = body;
            }
            else
            {
                NoticePopup popup = prefab.AddComponent<NoticePopup>();
                popup.titleLabel = title;
                popup.bodyLabel = body;
                popup.buttonObject = Child(prefab, "Button");
                if (kind == SpriteNoticeKind)
                    popup.iconSprite = Child(prefab, "Icon").AddComponent<UISprite>();
            }
            s_PopupPrefabs[kind] = prefab;
            return prefab;
        }

        private static GameObject Child(GameObject parent, string name)
        {
            var child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        private static IEnumerable<Transform> UnderInterfaceRoot()
        {
            var found = new List<Transform>();
            if (SceneObjectRegistry.instance != null)
                foreach (Transform child in SceneObjectRegistry.instance.transform)
                    found.Add(child);
            return found;
        }

        private static string KindOf(GameObject popup)
        {
            int clone = popup.name.IndexOf('(');
            return (clone < 0 ? popup.name : popup.name.Substring(0, clone)).Trim();
        }

        // A popup's line: "<kind> <title>: <text>", the kind of a notice without its button
        // "NoticeNoButton", a sprite notice's line ending in " <sprite>"; null for no popup.
        private static string PopupLine(GameObject popup)
        {
            NoticePopup notice = popup.GetComponent<NoticePopup>();
            if (notice != null)
            {
                string kind = KindOf(popup);
                if (kind == NoticeKind && notice.buttonObject != null && !notice.buttonObject.activeSelf)
                    kind = NoButtonKind;
                return kind + " " + notice.titleText + ": " + notice.bodyText + (kind == SpriteNoticeKind ? " " + notice.spriteName : "");
            }
            ConfirmPopup choice = popup.GetComponent<ConfirmPopup>();
            return choice != null ? ConfirmKind + " " + choice.titleText + ": " + choice.bodyText : null;
        }

        // The popups shown, in order, each as it was when first seen (by a query, or when it
        // started or went).
        private static readonly SeenLines s_Popups = new SeenLines();

        public static void SeePopup(GameObject popup)
        {
            s_Popups.See(popup, PopupLine);
        }

        // The popups open now under the interface root.
        public static List<string> OpenPopups()
        {
            var lines = new List<string>();
            foreach (Transform child in UnderInterfaceRoot())
            {
                string line = PopupLine(child.gameObject);
                if (line != null)
                    lines.Add(line);
            }
            return lines;
        }

        // Every popup shown since the last clearing.
        public static List<string> Popups()
        {
            foreach (Transform child in UnderInterfaceRoot())
                SeePopup(child.gameObject);
            return new List<string>(s_Popups.lines);
        }

        public static string PopupsJoined()
        {
            return string.Join("|", Popups().ToArray());
        }

        // A notice without its button (a wait notice) is open.
        public static bool WaitNoticeOpen()
        {
            foreach (string line in OpenPopups())
                if (line.StartsWith(NoButtonKind + " ", System.StringComparison.Ordinal))
                    return true;
            return false;
        }

        // Forgets the popups shown, and every open popup goes at once, as if its scene ended.
        public static void ClosePopups()
        {
            PopupProbe.opened = null;
            foreach (Transform child in UnderInterfaceRoot())
                if (child.GetComponent<NoticePopup>() != null || child.GetComponent<ConfirmPopup>() != null)
                    Object.DestroyImmediate(child.gameObject);
            s_Popups.Clear();
        }

        // The player closes every open notice (as Escape does).
        public static void CloseNotices()
        {
            foreach (Transform child in UnderInterfaceRoot())
            {
                NoticePopup notice = child.GetComponent<NoticePopup>();
                if (notice != null)
                    notice.Close();
            }
        }

        // The open two-choice popup, or none.
        public static ConfirmPopup OpenChoice()
        {
            foreach (Transform child in UnderInterfaceRoot())
            {
                ConfirmPopup choice = child.GetComponent<ConfirmPopup>();
                if (choice != null)
                    return choice;
            }
            return null;
        }

        // The player's answer to the open two-choice popup, which then goes at once; false when
        // none is open.
        public static bool Choose(bool confirm)
        {
            ConfirmPopup choice = OpenChoice();
            if (choice == null)
                return false;
            if (confirm)
                choice.Confirm();
            else
                choice.Cancel();
            Object.DestroyImmediate(choice.gameObject);
            return true;
        }

        // The floating texts shown, in order, each as it was when first seen (by a query or when
        // it started: it moves and fades afterwards): the label's text, then " <colour>" when it is
        // not the prefab's, then " @<world position>".
        private static readonly SeenLines s_FloatingTexts = new SeenLines();

        private static string FloatingTextLine(GameObject shown)
        {
            if (shown.GetComponent<FadeAndDestroy>() == null)
                return null;
            UILabel label = shown.GetComponent<UILabel>();
            string line = label != null ? label.GetText() : "";
            if (label != null && label.GetColor() != FloatingTextColour)
                line += " " + label.GetColor().ToString();
            return line + " @" + shown.transform.position.ToString();
        }

        public static void SeeFloatingText(FadeAndDestroy text)
        {
            s_FloatingTexts.See(text != null ? text.gameObject : null, FloatingTextLine);
        }

        private static void SeeLiveFloatingTexts()
        {
            foreach (Transform child in UnderInterfaceRoot())
                SeeFloatingText(child.GetComponent<FadeAndDestroy>());
        }

        // The lines, with or without their positions.
        public static List<string> FloatingTexts(bool withPositions = false)
        {
            SeeLiveFloatingTexts();
            var lines = new List<string>();
            foreach (string line in s_FloatingTexts.lines)
                lines.Add(withPositions ? line : line.Substring(0, line.LastIndexOf(" @", System.StringComparison.Ordinal)));
            return lines;
        }

        // The newest floating text still shown, or null.
        public static FadeAndDestroy LastFloatingText()
        {
            FadeAndDestroy last = null;
            foreach (Transform child in UnderInterfaceRoot())
                if (child.GetComponent<FadeAndDestroy>() != null)
                    last = child.GetComponent<FadeAndDestroy>();
            return last;
        }

        public static string FloatingTextsJoined(string separator)
        {
            return string.Join(separator, FloatingTexts().ToArray());
        }

        // Forgets what was shown and takes the floating texts away.
        public static void ClearFloatingTexts()
        {
            s_FloatingTexts.Clear();
            foreach (Transform child in UnderInterfaceRoot())
                if (child.GetComponent<FadeAndDestroy>() != null)
                    Object.DestroyImmediate(child.gameObject);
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
