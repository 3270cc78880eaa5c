using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The timed sequences as a player meets them, on the screen fixture: the completion panel and
    // its confirmation by tap, the ending's parade, colours, fades and its 155 s wait under a
    // larger time scale, the backdrop swap tile by tile, the overlay and the tween flip.
    public static class EndingSequenceTables
    {
        private static Mismatches M
        {
            get { return ScreenFixture.m; }
        }

        private static string X(float value)
        {
            return value.ToString("0.###", System.Globalization.CultureInfo.InvariantCulture);
        }

        public static IEnumerator CompletionPanel()
        {
            Dictionary<string, Dictionary<string, string>> tables = LanguageTables.tables;
            LanguageTables.tables = ScreenLanguage.Tables();
            GameHub hub = ScreenFixture.world.hub;
            hub.stepCount = 465;
            GameObject panel = ScreenFixture.Node("Completion", null, Vector3.zero);
            panel.SetActive(false);
            ProgressScreen screen = panel.AddComponent<ProgressScreen>();
            screen.banner = ScreenFixture.Sprite("Banner", panel, ScreenFixture.AtlasSprite, new Vector3(0f, 150f, 0f), new Vector2(10f, 10f)).gameObject;
            screen.counterLabel = ScreenFixture.Label("Counter", panel, new Vector3(0f, 50f, 0f));
            screen.secondLabel = ScreenFixture.Label("Second", panel, new Vector3(0f, 0f, 0f));
            GameObject confirm = ScreenFixture.Button("Confirm", panel, new Vector3(0f, -150f, 0f), new Vector2(120f, 40f), panel, "Confirm");
            panel.SetActive(true);
            M.Expect("the banner's size", "(270.0, 60.0, 1.0)", screen.banner.transform.localScale.ToString());
            M.Expect("the banner swells and kicks", "scale/tovalue delay=0.6 duration=25 islocal=True looptype=None scale=(297.0, 66.0, 1.1) | " +
                                                   "kick/scale amount=(54.0, 12.0, 0.2) duration=0.5 easing=Kick islocal=True",
                     TweenRecords.Describe(screen.banner));
            M.Expect("the counter, its unit in the player's language", "465 " + ScreenTexts.StepsUnitKey + " text", screen.counterLabel.GetText());
            LanguageTables.tables = tables;
            M.Expect("both lines hidden", "False False", screen.counterLabel.gameObject.activeSelf + " " + screen.secondLabel.gameObject.activeSelf);
            yield return ScreenFixture.Wait(1.05f);
            M.Expect("the counter pops in after 1 s", "True False", screen.counterLabel.gameObject.activeSelf + " " + screen.secondLabel.gameObject.activeSelf);
            yield return ScreenFixture.Wait(1.2f);
            M.Expect("the second line after 1.1 s more", true, screen.secondLabel.gameObject.activeSelf);
            yield return ScreenFixture.Tap(confirm);
            M.Expect("a tap before 2.35 s does nothing", true, panel.activeSelf);
            M.Expect("nothing stored yet", false, ScreenFixture.world.store.HasKey(GameSaverKeys.SlotKey(1, GameSaverKeys.RoundFinishedKey)));

            screen.shownTime = ProgressScreen.MinimumSeconds;
            screen.Confirm();
            M.Expect("at 2.35 s exactly still nothing", true, panel.activeSelf);
            yield return ScreenFixture.Tap(confirm);
            M.Expect("then the tap completes: the slot's round is finished", GameSaverKeys.FlagValue,
                     ScreenFixture.world.store.GetString(GameSaverKeys.SlotKey(1, GameSaverKeys.RoundFinishedKey)));
            M.Expect("reported", "campaignCompleted 1|campaignSteps 465", string.Join("|", NeighbourFakes.Events().ToArray()));
            M.Expect("told", 1, NeighbourFakes.Popups().Count);
            M.Expect("and closed", false, panel.activeSelf);
            using (var log = new LogCapture())
            {
                screen.SaveAndLoadLevel();
                M.Expect("the completion level loads", 1, log.Count("log", LevelLoader.LoadingLog + ScreenTexts.CompletionLevel));
            }
            M.Expect("saved first", GameSaverKeys.TrueText, ScreenFixture.world.store.GetString(GameSaverKeys.SavedGameKey));
        }

        // The notices' follow-up at the campaign's end, notice by notice: nothing before the final
        // quest is done; the completion panel once the last reward is dismissed; the ending once
        // the panel was confirmed; and, in a game continued after its ending (a new panel, the round
        // finished), nothing again: any later notice, such as a fled fight's, leaves the game be.
        public static IEnumerator CompletionFollowUp()
        {
            GameHub hub = ScreenFixture.world.hub;
            Quest final = SaverTables.Template<Quest>("Final");
            ScreenFixture.world.campaign.finalQuest = final;
            GameObject reward = ScreenFixture.Node("Reward", null, Vector3.zero);
            reward.SetActive(false);
            GameObject holder = ScreenFixture.Node("FollowUp", null, Vector3.zero);
            holder.SetActive(false);
            CampaignEndFollowUp followUp = holder.AddComponent<CampaignEndFollowUp>();
            followUp.rewardPanel = reward;
            ProgressScreen panel = null;
            // step, what happens before the notice's button is tapped, what follows it
            object[][] rows = {
                new object[] { "the hunt's notice", "", "nothing" },
                new object[] { "the campaign's notice over the reward", "final done, reward shown", "waits" },
                new object[] { "the reward dismissed", "reward dismissed", "panel" },
                new object[] { "the panel's own notice", "panel confirmed", "ending" },
                new object[] { "a notice in the game continued after the ending", "game continued", "nothing" },
                new object[] { "a second one", "", "nothing" },
            };
            foreach (object[] row in rows)
            {
                switch ((string)row[1])
                {
                    case "final done, reward shown":
                        hub.completedQuests.Add(final.name);
                        reward.SetActive(true);
                        break;
                    case "reward dismissed":
                        reward.SetActive(false);
                        break;
                    case "panel confirmed":
                        panel.shownTime = ProgressScreen.MinimumSeconds + 1f;
                        panel.Confirm();
                        break;
                    case "game continued":
                        panel = null;
                        break;
                }
                if (panel == null)
                {
                    GameObject node = ScreenFixture.Node("Completion", null, Vector3.zero);
                    node.SetActive(false);
                    panel = node.AddComponent<ProgressScreen>();
                    followUp.completionPanel = panel;
                }
                string outcome;
                using (var log = new LogCapture())
                {
                    holder.SetActiveRecursively(true);
                    yield return ScreenFixture.Frames(2);
                    bool ending = log.Count("log", LevelLoader.LoadingLog + ScreenTexts.CompletionLevel) > 0;
                    outcome = ending ? "ending" : panel.gameObject.activeSelf ? "panel" : holder.activeSelf ? "waits" : "nothing";
                }
                M.Expect((string)row[0], (string)row[2], outcome);
                if (outcome == "waits")
                    continue;
                M.Expect((string)row[0] + ": the follow-up is put away", false, holder.activeSelf);
            }
        }

        // A character template whose sprite child shows a look of the fixture's atlas.
        private static Character Look(string name, string spriteBase, int level)
        {
            Character c = CharacterSupport.New<Character>(name);
            c.gameObject.SetActive(false);
            c.spritePrefix = spriteBase;
            c.level = level;
            GameObject child = new GameObject(ScreenTexts.FigureSpriteChild);
            child.transform.parent = c.transform;
            child.AddComponent<UISprite>().SetAtlas(ScreenFixture.atlas);
            return c;
        }

        public static IEnumerator EndingParade()
        {
            ContentRegistry registry = ScreenFixture.world.registry;
            registry.characterTemplates.Clear();
            registry.characterTemplates.Add(Look("Wolf", "wolf", 5));
            registry.characterTemplates.Add(Look("Bat", "bat", 2));
            registry.characterTemplates.Add(Look("Old Wolf", "wolf", 9));
            registry.characterTemplates.Add(Look("Dragon", ScreenTexts.SpecialFigureName, 20));
            foreach (string look in new[] { "bat", "wolf", ScreenTexts.SpecialFigureName })
                ScreenFixture.AddSprite(look + ScreenTexts.PortraitSuffix, 12, 20);

            GameObject figure = ScreenFixture.Template("Figure");
            figure.transform.position = new Vector3(-1f, 0.2f, 0f);
            GameObject figureSprite = new GameObject(ScreenTexts.FigureSpriteChild);
            figureSprite.transform.parent = figure.transform;
            figureSprite.AddComponent<UISprite>();
            figureSprite.AddComponent<UIFlipbook>();

            GameObject scene = ScreenFixture.Node("Ending", null, Vector3.zero);
            scene.SetActive(false);
            MusicScreen202 ending = scene.AddComponent<MusicScreen202>();
            ending.figurePrefab = figure;
            ending.parade = ScreenFixture.Node("Parade", scene, Vector3.zero);
            ending.tintWidget = ScreenFixture.Sprite("Tint", scene, ScreenFixture.AtlasSprite, new Vector3(0f, -200f, 0f), new Vector2(50f, 20f));
            ending.colourList = new List<Color> { Color.red, Color.green, Color.blue };
            float paradeX = ending.parade.transform.position.x;
            scene.SetActive(true);
            yield return ScreenFixture.Frames(1);

            UISprite twin = ScreenFixture.Sprite("Twin", null, "bat" + ScreenTexts.PortraitSuffix, Vector3.zero, Vector2.one);
            twin.MakePixelPerfect();
            string snapped = twin.transform.localScale.ToString();
            Transform parade = ending.parade.transform;
            var figures = new List<string>();
            for (int i = 0; i < parade.childCount; ++i)
            {
                Transform copy = parade.GetChild(i);
                UISprite sprite = copy.Find(ScreenTexts.FigureSpriteChild).GetComponent<UISprite>();
                figures.Add(sprite.GetSpriteName() + " " + sprite.GetComponent<UIFlipbook>().GetNamePrefix() + " x=" + X(copy.position.x - figure.transform.position.x) +
                            " scale=" + X(copy.localScale.x) + (sprite.GetAtlas() == ScreenFixture.atlas ? " atlas" : " no atlas") + " " + sprite.transform.localScale);
            }
            M.Expect("one figure per look, lowest level first, the special one shifted", 
                     "bat" + ScreenTexts.PortraitSuffix + " bat_walk x=0 scale=3 atlas " + snapped + "|wolf" + ScreenTexts.PortraitSuffix + " wolf_walk x=1.2 scale=3 atlas " + snapped +
                     "|dragon" + ScreenTexts.PortraitSuffix + " dragon_walk x=6.4 scale=3 atlas " + snapped, string.Join("|", figures.ToArray()));
            M.Expect("the parade travels past the figures", "translation/byamount duration=150 easing=Linear x=-8.6", TweenRecords.Describe(ending.parade));
            M.ExpectTrue("the screen fades in from black", TweenEngine.fadeObject != null);
            if (TweenEngine.fadeObject != null)
            {
                var fadeTexture = TweenEngine.fadeObject.GetComponent<GUITexture>().texture as Texture2D;
                M.Expect("over a one-pixel black texture", "1x1 RGBA(0.000, 0.000, 0.000, 1.000)",
                         fadeTexture == null ? "none" : fadeTexture.width + "x" + fadeTexture.height + " " + fadeTexture.GetPixel(0, 0));
            }
            M.Expect("the first colour for the first 12 s", Color.red.ToString(), ending.tintWidget.GetColor().ToString());

            yield return ScreenFixture.LongWait(24.5f);
            M.Expect("after 24 s the second colour leads", 1, ending.colourIndex);
            yield return ScreenFixture.LongWait(125.5f);
            M.Expect("after 150 s the parade has travelled", X(paradeX - 8.6f), X(ending.parade.transform.position.x));
            using (var log = new LogCapture())
            {
                yield return ScreenFixture.LongWait(5.2f);
                M.Expect("no level before 155 s and the fade-out", 0, log.Count("log", LevelLoader.LoadingLog));
                M.ExpectTrue("the fade-out runs", TweenEngine.fadeObject != null && TweenRecords.Describe(TweenEngine.fadeObject).Contains("color/tovalue"));
                yield return ScreenFixture.LongWait(5.2f);
                M.Expect("then the first level loads, once", 1, log.Count("log", LevelLoader.LoadingLog + "0"));
            }
        }

        public static IEnumerator EmptyColourList()
        {
            GameObject scene = ScreenFixture.Node("Ending", null, Vector3.zero);
            scene.SetActive(false);
            MusicScreen202 ending = scene.AddComponent<MusicScreen202>();
            ending.tintWidget = ScreenFixture.Sprite("Tint", scene, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(50f, 20f));
            ending.tintWidget.SetColor(Color.yellow);
            ending.colourList = new List<Color>();
            using (var log = new LogCapture())
            {
                scene.SetActive(true);
                yield return ScreenFixture.LongWait(30f);
                M.Expect("no errors", 0, log.Count("error", ""));
            }
            M.Expect("an empty colour list tints nothing", Color.yellow.ToString(), ending.tintWidget.GetColor().ToString());
        }

        public static IEnumerator BackdropSwap()
        {
            GameHub hub = ScreenFixture.world.hub;
            hub.atMainMenu = true;
            Place forest = ScreenFixture.world.registry.FindByName("Forest");
            forest.pictureName = "forest";
            GameObject holder = ScreenFixture.Node("Backdrop Holder", null, Vector3.zero);
            GameObject old = ScreenFixture.Node(ScreenTexts.BackdropChild, holder, Vector3.zero);
            ScreenFixture.Sprite(ScreenTexts.BackdropSpriteChild, old, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one);
            UISprite twin = ScreenFixture.Sprite("Twin", null, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one);
            NeighbourFakes.Register(ScreenTexts.BackdropHolderObject, holder);
            GameObject tile = ScreenFixture.Template("Tile");
            GameObject cover = ScreenFixture.Node("Cover", null, Vector3.zero);
            cover.SetActive(false);
            TextureScreen204 swapper = cover.AddComponent<TextureScreen204>();
            swapper.tilePrefab = tile;
            cover.SetActive(true);
            yield return ScreenFixture.Frames(1);
            M.Expect("the default backdrop at the menu", ScreenTexts.DefaultBackdrop, TextureScreen204.currentBackdropName);
            twin.MakePixelPerfect();
            Vector3 snapped = twin.transform.localScale;
            M.Expect("its sprite snapped and tripled", new Vector2(snapped.x * 3f, snapped.y * 3f).ToString(), ((Vector2)old.transform.Find(ScreenTexts.BackdropSpriteChild).localScale).ToString());
            M.Expect("no tiles", 0, cover.transform.childCount);

            hub.atMainMenu = false;
            hub.currentPlaceName = "Forest";
            yield return ScreenFixture.Frames(10);
            M.Expect("the swap starts", "forest", TextureScreen204.currentBackdropName);
            M.Expect("the menu is held", false, PanelController.instance.menuAvailable);
            M.Expect("a tile a frame", 10, cover.transform.childCount);
            Transform seventh = cover.transform.GetChild(6);
            M.Expect("tiles in five columns (320 x 480 is narrow)", "(-96.0, 229.0, -6.8) (101.0, 101.0, 1.0)", seventh.localPosition + " " + seventh.localScale);
            // The template is inactive, as the level's is: a cover of inactive copies hides nothing.
            M.Expect("the tiles show", true, seventh.gameObject.activeInHierarchy);
            yield return ScreenFixture.Frames(25);
            M.Expect("35 tiles cover the screen", 35, cover.transform.childCount);
            M.Expect("the old backdrop is still there", false, old == null);
            yield return ScreenFixture.Frames(1);
            M.Expect("then it goes", true, old == null);
            Transform swapped = holder.transform.childCount == 1 ? holder.transform.GetChild(0) : null;
            M.Expect("the place's backdrop comes", "ForestBackdrop(Clone) (0.0, -35.0, 10.0)", swapped == null ? "none" : swapped.name + " " + swapped.localPosition);
            M.Expect("and the first tile with it", 34, cover.transform.childCount);
            yield return ScreenFixture.Frames(34);
            M.Expect("the tiles go one a frame", 0, cover.transform.childCount);
            M.Expect("the menu is still held", false, PanelController.instance.menuAvailable);
            yield return ScreenFixture.Frames(1);
            M.Expect("the menu is back", true, PanelController.instance.menuAvailable);

            TextureScreen204.currentBackdropName = "";
            yield return ScreenFixture.Frames(2);
            M.Expect("an emptied name swaps again", "forest", TextureScreen204.currentBackdropName);
            M.Expect("with tiles", 2, cover.transform.childCount);
            yield return ScreenFixture.Frames(72);

            string[][] shapes = { new[] { "600", "500", "False" }, new[] { "601", "500", "True" }, new[] { "320", "480", "False" }, new[] { "480", "320", "True" }, new[] { "5", "0", "False" } };
            foreach (string[] shape in shapes)
                M.Expect("wide " + shape[0] + "x" + shape[1], shape[2], TextureScreen204.IsWide(int.Parse(shape[0]), int.Parse(shape[1])).ToString());
        }

        // The music asked for: played, or missing its clip (the tables' host has none).
        private static int Music(LogCapture log, string name)
        {
            return log.Count("log", SoundPlayer.MusicLog + name) + log.Count("error", SoundPlayer.MissingMusicError + name);
        }

        public static IEnumerator OverlayAndTweenFlip()
        {
            Place home = ScreenFixture.world.registry.FindByName("Home");
            home.musicName = "homeTune";
            ScreenFixture.world.hub.currentPlace = home;
            GameObject panel = ScreenFixture.Node("Reward Panel", null, Vector3.zero);
            TweenScreen201 screen = panel.AddComponent<TweenScreen201>();
            GameObject overlay = ScreenFixture.Template("Overlay");
            var log = new LogCapture();
            screen.StartCoroutine(screen.PlayOverlay(overlay));
            M.Expect("the overlay's music", 1, Music(log, ScreenTexts.OverlayMusic));
            M.Expect("the overlay sits on the panel", "Overlay(Clone) (0.0, 0.0, 0.0) (1.0, 1.0, 1.0)",
                     panel.transform.childCount == 1 ? panel.transform.GetChild(0).name + " " + panel.transform.GetChild(0).localPosition + " " + panel.transform.GetChild(0).localScale : "none");
            yield return ScreenFixture.Frames(5);
            M.Expect("the panel stays while the overlay lives", true, panel.activeSelf);
            M.Expect("no place music yet", 0, Music(log, "homeTune"));
            Object.Destroy(panel.transform.GetChild(0).gameObject);
            yield return ScreenFixture.Frames(1);
            M.Expect("the frame after the overlay went the panel closes", false, panel.activeSelf);
            M.Expect("and the place's music comes back", 1, Music(log, "homeTune"));
            log.Dispose();

            panel.SetActive(true);
            screen.StartCoroutine(screen.PlayOverlay(null));
            yield return ScreenFixture.Frames(1);
            M.Expect("without an overlay the panel closes at once", false, panel.activeSelf);

            GameObject flips = ScreenFixture.Node("Flips", null, Vector3.zero);
            TweenScreen201 flipper = flips.AddComponent<TweenScreen201>();
            flipper.tweenA = UITweenBase.Begin<UIScaleTween>(ScreenFixture.Node("A", flips, Vector3.zero), 1f);
            flipper.tweenB = UITweenBase.Begin<UIScaleTween>(ScreenFixture.Node("B", flips, Vector3.zero), 1f);
            yield return ScreenFixture.Frames(6);
            flipper.ToggleTweens();
            M.Expect("both tweens run back", "PlayBackward PlayBackward", flipper.tweenA.Direction + " " + flipper.tweenB.Direction);
            float factor = flipper.tweenA.factor;
            yield return ScreenFixture.Frames(3);
            M.ExpectTrue("from where they were", flipper.tweenA.factor < factor && flipper.tweenA.factor > 0f);
        }
    }
}
