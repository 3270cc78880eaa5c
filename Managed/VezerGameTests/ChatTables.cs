using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The chat feed: its lines from the chat table, the chance, the queue, the holds of 1.5 and
    // 2.2 s, the speakers, and a quest's lines waiting for the player's tap, read as the bubbles and
    // panels under the interface root.
    public static class ChatTables
    {
        private static Dictionary<string, string> Table(params string[] pairs)
        {
            var table = new Dictionary<string, string>();
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                table[pairs[i]] = pairs[i + 1];
            return table;
        }

        // Lines up to the first missing key; the kind column marks a member's lines; categories
        // without lines, and the unregistered 43, hold none.
        public static string Loading()
        {
            var m = new Mismatches();
            var english = new Dictionary<string, Dictionary<string, string>> {
                { ChatFeed.TableName, Table(ChatFeed.LineKey(ChatCategory.Idle, 1), "Nice day", ChatFeed.LineKey(ChatCategory.Idle, 2), "I am tired",
                                            ChatFeed.LineKey(ChatCategory.Idle, 4), "never read", ChatFeed.LineKey(ChatCategory.LevelUp, 1), "Stronger!",
                                            ChatFeed.LineKey(ChatCategory.Unused43, 1), "not registered", "other", "kept") } };
            LanguageTables.cache = new Dictionary<LanguageCode, Dictionary<string, Dictionary<string, string>>> { { LanguageCode.en, english } };
            LanguageTables.currentLanguage = LanguageCode.en;
            LanguageTables.tables = english;
            LanguageTables.columns = new Dictionary<string, Dictionary<string, Dictionary<string, string>>> {
                { ChatFeed.KindColumn, new Dictionary<string, Dictionary<string, string>> { { ChatFeed.TableName, Table(
                    ChatFeed.LineKey(ChatCategory.Idle, 2), ChatFeed.MemberMarker, ChatFeed.LineKey(ChatCategory.LevelUp, 1), "someone") } } },
            };
            ChatFeed feed = CharacterSupport.New<ChatFeed>("Feed");
            var lines = new List<string>();
            foreach (Chat line in feed.linesByCategory[ChatCategory.Idle])
                lines.Add(line.text + "/" + line.kind + "/" + line.category);
            m.Expect("to the first missing key, the marked line a member's", "Nice day/Narrator/Idle I am tired/PartyMember/Idle", string.Join(" ", lines.ToArray()));
            m.Expect("another category, its own column text no marker", "Stronger! Narrator", feed.linesByCategory[ChatCategory.LevelUp][0].text + " " +
                     feed.linesByCategory[ChatCategory.LevelUp][0].kind);
            m.Expect("63 categories, 43 and 60 not among them", "63 False False 0", feed.linesByCategory.Count + " " +
                     feed.linesByCategory.ContainsKey(ChatCategory.Unused43) + " " + feed.linesByCategory.ContainsKey(ChatCategory.ShortAbsence) + " " +
                     feed.linesByCategory[ChatCategory.PartyWell].Count);
            m.Expect("registered 1, 0, 2, 9 first", "Idle PartyWell PartyWorn Travel", string.Join(" ", new List<ChatCategory>(feed.linesByCategory.Keys).GetRange(0, 4).ConvertAll(c => c.ToString()).ToArray()));
            m.Expect("the language is back", "kept", LanguageTables.GetText("other", ChatFeed.TableName));
            LanguageTables.tables = null;
            LanguageTables.columns = null;
            LanguageTables.cache = null;
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static Chat Only(ChatCategory category, string text, ChatKind kind)
        {
            List<Chat> lines = ChatFeed.instance.linesByCategory[category];
            lines.Clear();
            var line = new Chat { text = text, category = category, kind = kind };
            lines.Add(line);
            return line;
        }

        // Chance 0 never, chance 1 always; an unregistered category nothing; a line waiting in the
        // queue is not queued again; the shared generator is left alone.
        public static string ChanceAndQueue()
        {
            var m = new Mismatches();
            Only(ChatCategory.Idle, "idle", ChatKind.Narrator);
            Random.seed = 7;
            float[] expected = { Random.value, Random.value };
            Random.seed = 7;
            for (int i = 0; i < 200; ++i)
                ChatFeed.ShowLine(ChatCategory.Idle, 0f);
            ChatFeed.ShowLine(ChatCategory.Unused43, 1f);
            m.Expect("chance 0 and an unregistered category show nothing", "", NeighbourFakes.ChatJoined());
            m.Expect("the shared generator's draws are as before", expected[0] + " " + expected[1], Random.value + " " + Random.value);
            ChatFeed.ShowLine(ChatCategory.Idle, 1f);
            ChatFeed.ShowLine(ChatCategory.Idle, 1f);
            ChatFeed.ShowLine(ChatCategory.Idle, 1f);
            m.Expect("chance 1: shown, queued once more while it shows, then not again", "idle|idle", NeighbourFakes.ChatJoined());
            m.Expect("showing, one waiting", "True 1", ChatFeed.instance.isShowing + " " + ChatFeed.instance.pendingLines.Count);
            int shown = 0;
            Chat half = Only(ChatCategory.Visit, "visit", ChatKind.Narrator);
            for (int i = 0; i < 400; ++i)
            {
                ChatFeed.instance.pendingLines.Clear();
                ChatFeed.ShowLine(ChatCategory.Visit, 0.5f);
                if (ChatFeed.instance.pendingLines.Contains(half))
                    ++shown;
            }
            m.ExpectTrue("chance 0.5 about half the time (" + shown + " of 400)", shown > 140 && shown < 260);
            NeighbourFakes.ClearChat();
            return m.ToString();
        }

        private static string OnScreen()
        {
            var lines = new List<string>();
            foreach (Transform child in SceneObjectRegistry.instance.transform)
            {
                ScreenLayout199 bubble = child.GetComponent<ScreenLayout199>();
                if (bubble != null)
                    lines.Add(bubble.textLabel.GetText());
            }
            return string.Join("|", lines.ToArray());
        }

        private const string Short = "exactly twenty-five chars";
        private const string Long = "exactly twenty-six chars!!";

        // A 25-character line, then a 26-character one.
        public static string StartHolds()
        {
            var m = new Mismatches();
            m.Expect("the lines' lengths", "25 26", Short.Length + " " + Long.Length);
            Only(ChatCategory.Idle, Short, ChatKind.Narrator);
            Only(ChatCategory.Visit, Long, ChatKind.Narrator);
            ChatFeed.ShowLine(ChatCategory.Idle, 1f);
            ChatFeed.ShowLine(ChatCategory.Visit, 1f);
            m.Expect("the first up, the second waiting", Short + " 1", OnScreen() + " " + ChatFeed.instance.pendingLines.Count);
            return m.ToString();
        }

        // Seconds since the start, at frames of 0.1 s.
        public static string HoldsAt(string seconds)
        {
            var m = new Mismatches();
            switch (seconds)
            {
                case "1.4":
                    m.Expect("25 characters: still up", Short, OnScreen());
                    break;
                case "1.7":
                    m.Expect("held 1.5 s, then the next", Long, OnScreen());
                    break;
                case "3.4":
                    m.Expect("26 characters: still up after 1.8 s or more", Long, OnScreen());
                    break;
                case "4.0":
                    m.Expect("held 2.2 s", "False ", ChatFeed.instance.isShowing + " " + OnScreen());
                    NeighbourFakes.ClearChat();
                    break;
            }
            return m.ToString();
        }

        private static CharacterClass s_Class;

        private static Character Member(int slot, bool member)
        {
            Character character = CharacterSupport.NewCharacter("Member" + slot, s_Class ?? (s_Class = CharacterSupport.NewClass(0)), 1, member);
            character.transform.position = new Vector3(slot, 0f, 0f);
            if (member)
                GameHub.instance.party[slot] = character;
            else
                GameHub.instance.opponents[slot] = character;
            return character;
        }

        private static ScreenLayout199 Bubble()
        {
            foreach (Transform child in SceneObjectRegistry.instance.transform)
                if (child.GetComponent<ScreenLayout199>() != null)
                    return child.GetComponent<ScreenLayout199>();
            return null;
        }

        // Who speaks a line and where its bubble is anchored.
        public static string Speakers()
        {
            var m = new Mismatches();
            s_Class = null;
            GameHub.instance.party.Clear();
            GameHub.instance.opponents.Clear();
            Chat spoken = Only(ChatCategory.LevelUp, "me", ChatKind.PartyMember);
            ChatFeed.ShowRandomLine(ChatCategory.LevelUp, 1f, 3);
            m.Expect("no party: the bubble keeps its place", "me -1 (0.0, 0.0, 0.0)", Bubble().textLabel.GetText() + " " + Bubble().slot + " " + Bubble().bubblePosition);
            NeighbourFakes.ClearChat();
            foreach (int slot in new[] { 0, 2, 3 })
                Member(slot, true);
            ChatFeed.ShowRandomLine(ChatCategory.LevelUp, 1f, 3);
            m.Expect("the named member, over its head", "3 (3.0, 0.5, 0.0) 3", Bubble().slot + " " + Bubble().bubblePosition + " " + ChatFeed.instance.lastSpeakerSlot);
            int last = 3;
            bool repeated = false;
            for (int i = 0; i < 30; ++i)
            {
                NeighbourFakes.ClearChat();
                ChatFeed.ShowRandomLine(ChatCategory.LevelUp, 1f, i % 2 == 0 ? -1 : 4);
                repeated |= Bubble().slot == last;
                last = Bubble().slot;
            }
            m.Expect("anyone (or a slot nobody holds): never the last speaker twice", false, repeated);
            foreach (int slot in new[] { 0, 2 })
                GameHub.instance.party.Remove(slot);
            NeighbourFakes.ClearChat();
            ChatFeed.ShowRandomLine(ChatCategory.LevelUp, 1f, -1);
            m.Expect("the only member speaks again", 3, Bubble().slot);
            m.Expect("the line keeps the slot it was asked for", -1, spoken.speakerSlot);

            NeighbourFakes.ClearChat();
            Only(ChatCategory.Guard, "grr", ChatKind.Opponent);
            var marker = CharacterSupport.NewObject("Marker4");
            marker.transform.position = new Vector3(-2.5f, 9f, 0f);
            GameHub.instance.opponentSlotMarkers = new List<Component> { null, null, null, null, marker.transform };
            Member(4, false);
            ChatFeed.ShowLine(ChatCategory.Guard, 1f);
            m.Expect("an opponent's line over its marker's x, at the fixed height", "(-2.5, 267.0, 0.0) -1", Bubble().bubblePosition + " " + Bubble().slot);

            NeighbourFakes.ClearChat();
            Only(ChatCategory.Welcome, "hello", ChatKind.Narrator);
            GameHub.instance.atMainMenu = true;
            ChatFeed.ShowLine(ChatCategory.Welcome, 1f);
            m.Expect("the narrator at the main menu: the centre", "(0.0, 0.0, 0.0) -1", Bubble().bubblePosition + " " + Bubble().slot);
            GameHub.instance.atMainMenu = false;
            NeighbourFakes.ClearChat();
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        private static Quest s_Quest;
        private static MessageProbe s_Progress;
        private static GameObject s_Window;
        private static GameObject s_Hint;

        // A quest's two lines, a dialogue panel's with its portrait and a bubble's, behind a table
        // line already up.
        public static string StartQuestLines()
        {
            var m = new Mismatches();
            s_Quest = CharacterSupport.New<Quest>("Errand");
            s_Progress = s_Quest.gameObject.AddComponent<MessageProbe>();
            s_Window = CharacterSupport.NewObject("Journal");
            s_Window.AddComponent<Window>();
            s_Window.transform.parent = SceneObjectRegistry.instance.transform;
            s_Hint = CharacterSupport.NewObject(ChatFeed.HintObject);
            NeighbourFakes.Register(ChatFeed.HintObject, s_Hint);
            Only(ChatCategory.Idle, "idle", ChatKind.Narrator);
            ChatFeed.ShowLine(ChatCategory.Idle, 1f);
            var lines = new List<Chat> {
                new Chat { text = "Listen.", kind = ChatKind.DialogueB, portraitSprite = "elder", speakerSlot = 2 },
                new Chat { text = "Go!", kind = ChatKind.Narrator },
            };
            ChatFeed.PlayQuestChat(lines, s_Quest.gameObject);
            m.Expect("marked, speakers cleared, queued behind the table line", "True -1 2 2", lines[0].isQuestLine + " " + lines[0].speakerSlot + " " +
                     ChatFeed.instance.questLinesLeft + " " + ChatFeed.instance.pendingLines.Count);
            return m.ToString();
        }

        public static string QuestLinesAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "first":
                    m.Expect("after the table line: the dialogue panel, its portrait, the next waiting", "idle|Listen. [B]|Go! elder", NeighbourFakes.ChatJoined() + " " +
                             SceneObjectRegistry.instance.GetComponentInChildren<ScreenToggle200>().portrait.GetSpriteName());
                    m.Expect("windows closed, the menu closed", "False False", s_Window.activeSelf + " " + PanelController.instance.menuAvailable);
                    break;
                case "waiting":
                    m.Expect("a quest line waits for the tap", "idle|Listen. [B]|Go! 0", NeighbourFakes.ChatJoined() + " " + s_Progress.received.Count);
                    ChatFeed.Advance();
                    break;
                case "second":
                    m.Expect("the tap: the countdown to the quest, the hint gone, the next line", "OnChatLine 2 False idle|Listen. [B]|Go!",
                             string.Join("|", s_Progress.received.ToArray()) + " " + s_Hint.activeSelf + " " + NeighbourFakes.ChatJoined());
                    m.Expect("not over yet", false, s_Quest.chatPlayed);
                    ChatFeed.Advance();
                    break;
                case "done":
                    m.Expect("the last line ends the quest's chat", "OnChatLine 2|OnChatLine 1 True 0 False",
                             string.Join("|", s_Progress.received.ToArray()) + " " + s_Quest.chatPlayed + " " + ChatFeed.instance.questLinesLeft + " " +
                             ChatFeed.instance.isShowing);
                    m.Expect("the menu open again", true, PanelController.instance.menuAvailable);
                    s_Quest.chatPlayed = false;
                    break;
                case "after":
                    m.Expect("the quest's chat ended once", false, s_Quest.chatPlayed);
                    NeighbourFakes.ClearChat();
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
