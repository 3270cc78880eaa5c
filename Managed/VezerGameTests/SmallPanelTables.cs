using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The small panel behaviours on the screen fixture: text bubbles sized to their printed text
    // and placed by kind, text panels by length, the chat feed's quest lines on them advanced by
    // tap, the pulsing banners, the four-way choice, and the retreat after a defeat asked and
    // confirmed by tap.
    public static class SmallPanelTables
    {
        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        private static string X(float value)
        {
            return value.ToString("0.###", System.Globalization.CultureInfo.InvariantCulture);
        }

        private static ScreenLayout199 Bubble(string name, UITextFont font, string text, int kind, bool backdrop)
        {
            GameObject holder = ScreenFixture.Node(name, null, Vector3.zero);
            holder.SetActive(false);
            ScreenLayout199 layout = holder.AddComponent<ScreenLayout199>();
            layout.bubble = ScreenFixture.Sprite("Bubble", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 20f, 0f), Vector2.one).transform;
            layout.textLabel = ScreenFixture.Label("Text", holder, Vector3.zero);
            layout.textLabel.SetFont(font);
            layout.textLabel.SetLineWidth(200);
            layout.textLabel.SetText(text);
            layout.bubblePosition = new Vector3(0.3f, 0.4f, 0f);
            layout.bubbleKind = kind;
            layout.showBackdrop = backdrop;
            holder.SetActive(true);
            return layout;
        }

        public static IEnumerator BubblesAndPanels()
        {
            float[][] sizes =
            {
                new[] { 40f, 200f, 55f, 35f },
                new[] { 200f, 200f, 215f, 35f },
                new[] { 450f, 200f, 215f, 55f },
                new[] { 0f, 200f, 15f, 25f },
                new[] { 30f, 0f, 45f, 35f },
            };
            foreach (float[] row in sizes)
                M.Expect("bubble for " + row[0] + " in lines of " + row[1], new Vector2(row[2], row[3]).ToString(), ScreenLayout199.BubbleSize(row[0], (int)row[1]).ToString());

            GameObject dim = ScreenFixture.Node("Dim", null, Vector3.zero);
            NeighbourFakes.Register(ScreenTexts.TextBackdropObject, dim);
            UITextFont font = WidgetTextTables.NewFont("Bubble Font");
            ScreenLayout199 left = Bubble("Left", font, "abcd", 0, false);
            ScreenLayout199 wideKind = Bubble("Wide", font, "abcd", 1, false);
            ScreenLayout199 right = Bubble("Right", font, "abcd", 4, true);
            ScreenLayout199 plain = Bubble("Plain", font, "abcd", 2, true);
            yield return ScreenFixture.Frames(1);
            M.Expect("the holder sits at its position, a little forward", "0.3 0.4 -0.01",
                     X(left.transform.position.x) + " " + X(left.transform.position.y) + " " + X(left.transform.position.z));
            // "abcd" prints 37 pixels wide in the test font (10 a letter, "b" kerned -3 after "a").
            M.Expect("a short text: printed width + 15 by 35", "(52.0, 35.0, 1.0)", left.bubble.localScale.ToString());
            M.Expect("kind 0 on a narrow screen: left", "-1.42 6 -1.3 3", X(left.bubble.position.x) + " " + left.bubble.GetComponent<UIWidget>().GetDepth() + " " +
                                                                         X(left.textLabel.transform.position.x) + " " + left.textLabel.GetDepth());
            M.Expect("the text over the bubble's middle", X(left.bubble.localPosition.y + 17.5f), X(left.textLabel.transform.localPosition.y));
            M.Expect("kind 1: at least 260 wide", "(260.0, 35.0, 1.0) 4", wideKind.bubble.localScale + " " + wideKind.textLabel.GetDepth());
            M.Expect("kind 4: right", "1.42 8 1.3 5", X(right.bubble.position.x) + " " + right.bubble.GetComponent<UIWidget>().GetDepth() + " " +
                                                    X(right.textLabel.transform.position.x) + " " + right.textLabel.GetDepth());
            M.Expect("another kind: centred", "0 0 4", X(plain.bubble.position.x) + " " + X(plain.textLabel.transform.position.x) + " " + plain.textLabel.GetDepth());
            M.Expect("the last bubble's backdrop wish holds", true, dim.activeSelf);

            object[][] heights = { new object[] { 0, 80f }, new object[] { 75, 152.5f }, new object[] { 150, 225f }, new object[] { 300, 225f } };
            foreach (object[] row in heights)
                M.Expect("panel height for " + row[0] + " characters", X((float)row[1]), X(ScreenToggle200.PanelHeight((int)row[0])));
            GameObject panelHolder = ScreenFixture.Node("Text Panel", null, Vector3.zero);
            panelHolder.SetActive(false);
            ScreenToggle200 panel = panelHolder.AddComponent<ScreenToggle200>();
            panel.textLabel = ScreenFixture.Label("Text", panelHolder, Vector3.zero);
            panel.textLabel.SetText(new string('a', 150));
            panel.background = ScreenFixture.Sprite("Background", panelHolder, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one).transform;
            panelHolder.SetActive(true);
            yield return ScreenFixture.Frames(1);
            M.Expect("150 characters: the full height", "(242.0, 225.0, 1.0)", panel.background.localScale.ToString());
            M.Expect("no backdrop for it", false, dim.activeSelf);
        }

        // The chat feed's lines on the bubbles and panels above, shown under an interface root in
        // pixels: a quest's lines wait until the player taps the one on screen.
        public static IEnumerator QuestChatByTap()
        {
            SceneObjectRegistry.instance.transform.localScale = ScreenFixture.root.transform.localScale;
            Quest quest = ScreenFixture.Node("Errand", null, Vector3.zero).AddComponent<Quest>();
            var lines = new List<Chat> {
                new Chat { text = "Listen.", kind = ChatKind.DialogueB, portraitSprite = "elder" },
                new Chat { text = "Go!", kind = ChatKind.Narrator },
            };
            ChatFeed.PlayQuestChat(lines, quest.gameObject);
            yield return ScreenFixture.Wait(ChatFeed.HoldSeconds + 1f);
            ScreenToggle200 panel = SceneObjectRegistry.instance.GetComponentInChildren<ScreenToggle200>();
            M.Expect("the quest's first line: a dialogue panel with its portrait, waiting", "Listen. elder True 2",
                     panel.textLabel.GetText() + " " + panel.portrait.GetSpriteName() + " " + panel.isQuestLine + " " + ChatFeed.instance.questLinesLeft);
            yield return ScreenFixture.Tap(panel.background.gameObject);
            yield return ScreenFixture.Frames(1);
            ScreenLayout199 bubble = SceneObjectRegistry.instance.GetComponentInChildren<ScreenLayout199>();
            M.Expect("the panel's tap: its line gone, the next on a bubble", "False Go! True 1",
                     (panel != null) + " " + bubble.textLabel.GetText() + " " + bubble.isQuestLine + " " + ChatFeed.instance.questLinesLeft);
            M.Expect("the quest's chat not over yet", false, quest.chatPlayed);
            yield return ScreenFixture.Wait(ChatFeed.HoldSeconds + 1f);
            M.Expect("the bubble waits too", true, bubble != null && ChatFeed.instance.isShowing);
            yield return ScreenFixture.Tap(bubble.bubble.gameObject);
            yield return ScreenFixture.Frames(1);
            M.Expect("the bubble's tap ends the quest's chat", "False False True 0", (bubble != null) + " " + ChatFeed.instance.isShowing + " " +
                     quest.chatPlayed + " " + ChatFeed.instance.questLinesLeft);
            M.Expect("the lines shown", "Listen. [B]|Go!", NeighbourFakes.ChatJoined());
        }

        public static IEnumerator BannersAndChoice()
        {
            GameObject holder = ScreenFixture.Node("Flee Banner", null, Vector3.zero);
            holder.SetActive(false);
            LoopTweenScreen loop = holder.AddComponent<LoopTweenScreen>();
            loop.banner = ScreenFixture.Sprite("Banner", holder, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(10f, 10f)).gameObject;
            GameObject close = ScreenFixture.Button("Close", holder, new Vector3(0f, -100f, 0f), new Vector2(100f, 40f), holder, "Close");
            holder.SetActive(true);
            M.Expect("the banner pops in and swells back and forth", "kick/scale amount=(130.0, 35.0, 0.5) duration=1 easing=Kick islocal=True | " +
                     "scale/tovalue delay=1 duration=50 looptype=PingPong scale=(312.0, 84.0, 1.2)", TweenRecords.Describe(loop.banner));
            yield return ScreenFixture.Tap(close);
            M.Expect("closed by tap", false, holder.activeSelf);

            GameObject choices = ScreenFixture.Node("Choices", null, Vector3.zero);
            choices.SetActive(false);
            SpriteScreen205 choice = choices.AddComponent<SpriteScreen205>();
            foreach (string name in new[] { ScreenTexts.ChoiceNormalSprite, ScreenTexts.ChoiceSelectedSprite })
                ScreenFixture.AddSprite(name, 10, 10);
            for (int i = 0; i < 4; ++i)
                choice.choiceSprites[i] = ScreenFixture.Sprite("Choice" + i, choices, ScreenTexts.ChoiceSelectedSprite, new Vector3(-90f + 60f * i, 0f, 0f), new Vector2(40f, 40f));
            choice.choiceMarker = ScreenFixture.Sprite("Marker", choices, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(8f, 8f));
            choices.SetActive(true);
            M.Expect("all plain, no marker", "choice choice choice choice False", Names(choice) + " " + choice.choiceMarker.gameObject.activeSelf);
            choice.ShowChoice(ScreenTexts.ChoiceNames[1]);
            M.Expect("the second name marks B", "choice choiceSelected choice choice True", Names(choice) + " " + choice.choiceMarker.gameObject.activeSelf);
            M.Expect("the marker just above it", X(choice.choiceSprites[1].transform.position.y + 0.1f) + " " + X(choice.choiceSprites[1].transform.position.x),
                     X(choice.choiceMarker.transform.position.y) + " " + X(choice.choiceMarker.transform.position.x));
            choices.SetActive(false);
            choices.SetActive(true);
            choice.ShowChoice("anything else");
            M.Expect("any other name marks D", "choice choice choice choiceSelected", Names(choice));
            yield return ScreenFixture.Frames(1);
        }

        private static string Names(SpriteScreen205 choice)
        {
            var names = new List<string>();
            foreach (UISprite sprite in choice.choiceSprites)
                names.Add(sprite.GetSpriteName());
            return string.Join(" ", names.ToArray());
        }

        private static Character Fighter(string name, int slot, bool member, bool down)
        {
            Character c = CharacterSupport.New<Character>(name);
            c.slot = slot;
            c.isPartyMember = member;
            c.dead = down;
            return c;
        }

        // Badges over each side's slots, each a label on a badge object.
        private static List<UILabel> Badges(ListScreen195 screen, string side, float y)
        {
            var labels = new List<UILabel>();
            for (int i = 0; i < 5; ++i)
            {
                GameObject badge = ScreenFixture.Node(side + i, screen.gameObject, new Vector3(-120f + 60f * i, y, 0f));
                labels.Add(ScreenFixture.Label("Number", badge, Vector3.zero));
            }
            return labels;
        }

        private static string Shown(List<UILabel> labels)
        {
            var shown = new List<string>();
            foreach (UILabel label in labels)
                shown.Add(label.transform.parent.gameObject.activeSelf ? label.GetText() : "-");
            return string.Join(" ", shown.ToArray());
        }

        public static IEnumerator TurnBadges()
        {
            GameObject holder = ScreenFixture.Node("Turn Order", null, Vector3.zero);
            ListScreen195 screen = holder.AddComponent<ListScreen195>();
            screen.firstSideLabels = Badges(screen, "Party", -100f);
            screen.secondSideLabels = Badges(screen, "Foe", 100f);
            Character wolf = Fighter("Wolf", 2, false, false);
            FightController.instance.turnOrder = new List<Character>
            {
                wolf, Fighter("Knight", 0, true, false), Fighter("Bat", 1, false, true), Fighter("Mage", 3, true, false), Fighter("Rat", 4, false, false),
            };
            screen.ShowOrder();
            M.Expect("the party's places in the turn order", "2 - - 3 -", Shown(screen.firstSideLabels));
            M.Expect("the foes', a down one skipped so the numbers stay consecutive", "- - 1 - 4", Shown(screen.secondSideLabels));
            wolf.dead = true;
            screen.HideDownBadges();
            M.Expect("a foe going down loses its badge", "- - - - 4", Shown(screen.secondSideLabels));
            M.Expect("the others keep theirs", "2 - - 3 -", Shown(screen.firstSideLabels));
            yield return ScreenFixture.Frames(1);
        }

        private static TweenScreen209 RetreatPanel(out GameObject ask, out GameObject followUpButton)
        {
            GameObject holder = ScreenFixture.Node("Retreat", null, Vector3.zero);
            holder.SetActive(false);
            TweenScreen209 retreat = holder.AddComponent<TweenScreen209>();
            retreat.banner = ScreenFixture.Sprite("Banner", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 120f, 0f), new Vector2(10f, 10f)).gameObject;
            ask = ScreenFixture.Button("Ask", holder, new Vector3(-70f, -100f, 0f), new Vector2(100f, 40f), holder, "AskRetreat");
            followUpButton = ScreenFixture.Button("Other", holder, new Vector3(70f, -100f, 0f), new Vector2(100f, 40f), holder, "OpenFollowUp");
            holder.SetActive(true);
            return retreat;
        }

        // One frame of the given length in game time (the fixture's frames are of FrameSeconds).
        private static string FrameOf(float seconds)
        {
            Time.timeScale = seconds / ScreenFixture.FrameSeconds;
            return ScreenFixture.Frames(1);
        }

        // The retreat banner under three frame timings: steady 60 and 17 frames a second, and 30 with
        // the second frame after the panel opens taking 0.6 s, which ends the swell's delay while the
        // kick still stands at its first, widest swing. Its sizes where the timing could show: the
        // widest after the kick, at the top of the swell and back at the bottom (each held while the
        // swell waits its delay before turning).
        public static IEnumerator RetreatBannerUnderFrameTimings()
        {
            var seen = new List<string>();
            foreach (float[] timing in new[] { new[] { 60f, 0f }, new[] { 17f, 0f }, new[] { 30f, 0.6f } })
            {
                float steady = 1f / timing[0];
                Time.timeScale = 1f;
                GameObject ask, other;
                TweenScreen209 retreat = RetreatPanel(out ask, out other);
                float widest = 0f, top = 0f;
                int frame = 0;
                for (float t = 0f; t < 101.25f; ++frame)
                {
                    float length = frame == 1 && timing[1] > 0f ? timing[1] : steady;
                    yield return FrameOf(length);
                    t += length;
                    float width = retreat.banner.transform.localScale.x;
                    if (t > 1.05f)
                        widest = Mathf.Max(widest, width);
                    if (t < 50.8f)
                        top = width;
                }
                seen.Add(timing[0] + "/" + timing[1] + ": widest " + X(widest) + ", top " + X(top) + ", bottom " + retreat.banner.transform.localScale);
                retreat.Close();
            }
            Time.timeScale = 1f;
            M.Expect("1.2 times the banner at most and at the top, its own size at the bottom (a widget keeps its depth scale), whatever the frame timing",
                     "60/0: widest 324, top 324, bottom (270.0, 70.0, 1.0)|17/0: widest 324, top 324, bottom (270.0, 70.0, 1.0)|" +
                     "30/0.6: widest 324, top 324, bottom (270.0, 70.0, 1.0)", string.Join("|", seen.ToArray()));
        }

        public static IEnumerator RetreatAfterDefeat()
        {
            SaverTables.World w = ScreenFixture.world;
            w.campaign.returnPlaceName = "Home";
            w.hub.EnterPlace("Forest");
            Character hero = CharacterSupport.NewCharacter("Hero", w.fighter, 3, true);
            hero.slot = 0;
            hero.dead = true;
            hero.health = 0;
            hero.experience = 50;
            w.hub.party[0] = hero;
            GameObject ask, other;
            TweenScreen209 retreat = RetreatPanel(out ask, out other);
            M.Expect("the banner", "(270.0, 70.0, 1.0)", retreat.banner.transform.localScale.ToString());
            M.Expect("pops in and swells", "kick/scale amount=(135.0, 35.0, 0.5) duration=1 easing=Kick | valuecallback/vector3value delay=0.5 duration=50 easing=OutExpo fromvalue=(270.0, 70.0, 1.0) looptype=PingPong " +
                     "tovalue=(324.0, 84.0, 1.2) updatecallback=SwellBanner updatecallbacktarget=Retreat (VezerEngine.GameObject)",
                     TweenRecords.Describe(retreat.banner));
            yield return ScreenFixture.Tap(ask);
            M.Expect("asked", 1, NeighbourFakes.Popups().Count);
            M.Expect("nothing done before the answer", "True 50", hero.dead + " " + hero.experience);
            NeighbourFakes.Choose(true);
            M.Expect("the party stands up with 1 health and no experience", "False 1 0", hero.dead + " " + hero.health + " " + hero.experience);
            M.Expect("saved", "Hero", w.store.GetString(GameSaverKeys.CharacterKey(1, 0, "")));
            M.Expect("no campaign runs: back to the return place, saved", "Home Home", w.hub.currentPlaceName + " " + w.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.PlaceKey)));
            M.Expect("closed", false, retreat.gameObject.activeSelf);
            retreat.gameObject.SetActive(true);
            M.Expect("opened again after a later defeat: the banner pops in and swells from its own size, the last swell gone",
                     "(270.0, 70.0, 1.0) kick/scale amount=(135.0, 35.0, 0.5) duration=1 easing=Kick | valuecallback/vector3value delay=0.5 duration=50 easing=OutExpo fromvalue=(270.0, 70.0, 1.0) looptype=PingPong " +
                     "tovalue=(324.0, 84.0, 1.2) updatecallback=SwellBanner updatecallbacktarget=Retreat (VezerEngine.GameObject)",
                     retreat.banner.transform.localScale + " " + TweenRecords.Describe(retreat.banner));
            retreat.Close();

            w.store.SetString(GameSaverKeys.SlotKey(1, GameSaverKeys.CampaignRunningKey), GameSaverKeys.FlagValue);
            w.hub.EnterPlace("Forest");
            NeighbourFakes.ResetGameUtil();
            retreat = RetreatPanel(out ask, out other);
            yield return ScreenFixture.Tap(ask);
            NeighbourFakes.Choose(true);
            M.Expect("a running campaign stays where it is", "Forest", w.hub.currentPlaceName);

            GameObject followUp = ScreenFixture.Node("Game Over", null, Vector3.zero);
            followUp.SetActive(false);
            NeighbourFakes.Register(ScreenTexts.RetreatFollowUpObject, followUp);
            retreat = RetreatPanel(out ask, out other);
            yield return ScreenFixture.Tap(other);
            M.Expect("the other way opens the follow-up and closes", "True False", followUp.activeSelf + " " + retreat.gameObject.activeSelf);
        }
    }
}
