using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The title menu by touch: shown from its captured positions (twice), its entries' taps, the
    // hide with its entries switched off, the links, achievements and quitting; the menu without a
    // stored game; the platform variants as a function of the platform's code.
    public static class MainMenuScreenTables
    {
        private static readonly Vector2 s_EntrySize = new Vector2(160f, 30f);
        private static readonly Vector2 s_SmallSize = new Vector2(60f, 24f);

        private static MainMenuScreen NewMenu(GameObject receiver)
        {
            ScreenFixture.AddSprite(ScreenTexts.MenuHeaderSprite, 100, 30);
            GameObject menu = ScreenFixture.Node("Menu", null, Vector3.zero);
            menu.SetActive(false);
            MainMenuScreen screen = menu.AddComponent<MainMenuScreen>();
            screen.header = ScreenFixture.Sprite("Header", menu, ScreenFixture.AtlasSprite, new Vector3(0f, 170f, 0f), new Vector2(200f, 60f)).gameObject;
            screen.entry1 = ScreenFixture.Button("Continue", menu, new Vector3(0f, 80f, 0f), s_EntrySize, receiver, "Pressed");
            screen.entry2 = ScreenFixture.Button("NewGame", menu, new Vector3(0f, 40f, 0f), s_EntrySize, receiver, "Other");
            screen.entry3 = ScreenFixture.Node("Settings", menu, new Vector3(0f, 0f, 0f));
            screen.entry4 = ScreenFixture.Node("Scores", menu, new Vector3(0f, -40f, 0f));
            foreach (string variant in new[] { ScreenTexts.MenuDesktopVariant, ScreenTexts.MenuOtherVariant })
                ScreenFixture.Node(variant, screen.entry3, Vector3.zero);
            foreach (string variant in new[] { ScreenTexts.MenuPhoneVariant, ScreenTexts.MenuOtherPlatformVariant })
                ScreenFixture.Node(variant, screen.entry4, Vector3.zero);
            string[] handlers = { "OpenFirstLink", "OpenSecondLink", "OpenThirdLink", "ShowAchievements", "QuitGame", "HideMenu" };
            for (int i = 0; i < handlers.Length; ++i)
                ScreenFixture.Button(handlers[i], menu, new Vector3(-100f + 100f * (i % 3), -120f - 40f * (i / 3), 0f), s_SmallSize, menu, handlers[i]);
            return screen;
        }

        private static GameObject Find(MainMenuScreen screen, string name)
        {
            return screen.transform.Find(name).gameObject;
        }

        // Each object's place: "home" at its captured position, "up" or "down" where the tweens
        // send it, else "moving".
        private static string Places(MainMenuScreen screen)
        {
            GameObject[] objects = { screen.header, screen.entry1, screen.entry2, screen.entry3, screen.entry4 };
            var places = new List<string>();
            for (int i = 0; i < objects.Length; ++i)
            {
                Vector3 at = objects[i].transform.position;
                places.Add((at - screen.startPositions[i]).magnitude < 1e-4f ? "home" : (at - new Vector3(0f, 5f, 0f)).magnitude < 1e-4f ? "up" :
                           (at - new Vector3(0f, -5f, 0f)).magnitude < 1e-4f ? "down" : "moving");
            }
            return string.Join(" ", places.ToArray());
        }

        private static string Children(GameObject entry)
        {
            var names = new List<string>();
            foreach (Transform child in entry.transform)
                names.Add(child.name);
            return string.Join(" ", names.ToArray());
        }

        public static IEnumerator ShownTwiceHiddenAndItsActions()
        {
            Mismatches m = ScreenFixture.m;
            HandlerProbe probe = ScreenFixture.Node("Probe", null, Vector3.zero).AddComponent<HandlerProbe>();
            ScreenFixture.world.hub.hasSavedGame = true;
            MainMenuScreen screen = NewMenu(probe.gameObject);
            screen.gameObject.SetActive(true);
            m.Expect("captured at wake-up", "(0.0, 0.7, 0.0) (0.0, 0.3, 0.0) (0.0, 0.2, 0.0) (0.0, 0.0, 0.0) (0.0, -0.2, 0.0)",
                     string.Join(" ", System.Array.ConvertAll(screen.startPositions, p => p.ToString())));
            m.Expect("shown: all placed off the screen at once", "up down down down down", Places(screen));
            yield return ScreenFixture.Frames(1);
            m.Expect("the header's sprite", ScreenTexts.MenuHeaderSprite, screen.headerSprite.GetSpriteName());
            m.Expect("the phone keeps entry 3's other variant", ScreenTexts.MenuOtherVariant, Children(screen.entry3));
            m.Expect("and entry 4's phone variant", ScreenTexts.MenuPhoneVariant, Children(screen.entry4));
            yield return ScreenFixture.Wait(0.67f);
            m.Expect("at 0.7 s the header and the first entry are on their way", "moving moving down down down", Places(screen));
            yield return ScreenFixture.Wait(1.1f);
            m.Expect("at 1.8 s all are in", "home home home home home", Places(screen));
            yield return ScreenFixture.Tap(screen.entry1);
            yield return ScreenFixture.Tap(screen.entry2);
            m.Expect("both entries answer", "Pressed Other", probe.Take());
            yield return ScreenFixture.Wait(3f);
            m.Expect("the header left upward after the entries came in", "up home home home home", Places(screen));

            yield return ScreenFixture.Tap(Find(screen, "HideMenu"));
            yield return ScreenFixture.Tap(screen.entry1);
            yield return ScreenFixture.Tap(screen.entry2);
            m.Expect("hiding: the entries take no taps", "", probe.Take());
            m.Expect("while they leave", "up moving moving moving moving", Places(screen));
            yield return ScreenFixture.Wait(0.5f);
            m.Expect("0.5 s after the hide the menu is off", false, screen.gameObject.active);

            screen.gameObject.SetActiveRecursively(true);
            m.Expect("shown again: off the screen", "up down down down down", Places(screen));
            yield return ScreenFixture.Wait(2f);
            m.Expect("and back at the captured positions, not where the hide left them", "home home home home home", Places(screen));
            yield return ScreenFixture.Tap(screen.entry1);
            m.Expect("the entries answer again", "Pressed", probe.Take());

            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { ScreenTexts.ScreenTable, ScreenFixture.TextTable(ScreenTexts.LinkOpenedTitleKey, "Opened", ScreenTexts.LinkOpenedKey, "At {address}") },
            };
            NeighbourFakes.ClosePopups();
            foreach (string handler in new[] { "OpenFirstLink", "OpenSecondLink", "OpenThirdLink", "ShowAchievements", "QuitGame" })
                yield return ScreenFixture.Tap(Find(screen, handler));
            m.Expect("the three links", ScreenTexts.MenuFirstLink + "|" + ScreenTexts.MenuSecondLink + "|" + ScreenTexts.MenuThirdLink, ScreenFixture.TakeOpenedLinks());
            m.Expect("each with a notice naming its address", "Notice Opened: At " + ScreenTexts.MenuFirstLink + "|Notice Opened: At " + ScreenTexts.MenuSecondLink +
                     "|Notice Opened: At " + ScreenTexts.MenuThirdLink, NeighbourFakes.PopupsJoined());
            LanguageTables.tables = null;
            m.Expect("the achievements view", "ShowAchievements", GameCenterCalls.Take());
            m.Expect("quitting", true, ScreenFixture.TakeQuitRequest());
        }

        public static IEnumerator WithoutAStoredGame()
        {
            Mismatches m = ScreenFixture.m;
            ScreenFixture.world.hub.hasSavedGame = false;
            MainMenuScreen screen = NewMenu(ScreenFixture.Node("Receiver", null, Vector3.zero));
            screen.gameObject.SetActive(true);
            m.Expect("the first entry is off at once", false, screen.entry1.active);
            m.Expect("placed off the screen first", "up down down down down", Places(screen));
            yield return ScreenFixture.Wait(1.2f);
            m.Expect("at 1.2 s: entry 2 in, 3 on its way, 4 waiting", "home down home moving down", Places(screen));
            yield return ScreenFixture.Wait(0.6f);
            m.Expect("at 1.8 s all in", "home down home home home", Places(screen));
        }

        // The two variant children each platform code removes.
        public static IEnumerator VariantsByPlatform()
        {
            Mismatches m = ScreenFixture.m;
            int[] codes = { 1, 2, 8, 13, 7, 0 };
            string[] kept = { "desktop other", "desktop other", "other phone", "desktop other", "other other", "other other" };
            for (int i = 0; i < codes.Length; ++i)
            {
                string[] removed = MainMenuScreen.VariantsToRemove(codes[i]);
                string keeps = (removed[0] == ScreenTexts.MenuOtherVariant ? "desktop" : "other") + " " +
                               (removed[1] == ScreenTexts.MenuOtherPlatformVariant ? "phone" : "other");
                m.Expect("platform " + codes[i] + " keeps entry 3's and entry 4's", kept[i], keeps);
            }
            yield break;
        }
    }
}
