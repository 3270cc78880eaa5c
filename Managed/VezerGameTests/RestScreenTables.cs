using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Resting by touch: at a safe place without a roll, the recovery per second, the music turned
    // down and back, the overlays, the stop button and Escape; elsewhere the d20 and its limit of 7,
    // which breaks the rest off into an encounter.
    public static class RestScreenTables
    {
        private sealed class Rest
        {
            public RestScreen screen;
            public GameObject stop;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.RestSafeTitleKey, "Camp", ScreenTexts.RestWildTitleKey, "Wilds", ScreenTexts.RestInterruptedTitleKey, "Ambush",
                ScreenTexts.RestInterruptedKey, "Foes in the night");
        }

        private static Rest NewRest()
        {
            ScreenFixture.AddSprite(ScreenTexts.RestSafeSprite, 16, 16);
            ScreenFixture.AddSprite(ScreenTexts.RestWildSprite, 16, 16);
            GameObject holder = ScreenFixture.Node("Rest", null, Vector3.zero);
            holder.SetActive(false);
            var r = new Rest { screen = holder.AddComponent<RestScreen>() };
            RestScreen s = r.screen;
            s.restBackground = ScreenFixture.Sprite("Backdrop", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 2f), new Vector2(300f, 300f));
            UISprite fire = ScreenFixture.Sprite("Fire", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 40f, 1f), new Vector2(32f, 32f));
            s.restFlipbook = fire.gameObject.AddComponent<UIFlipbook>();
            s.restFlipbook.targetSprite = fire;
            s.restTitleLabel = ScreenFixture.Label("Title", holder, new Vector3(0f, 130f, 0f));
            s.restOverlay = ScreenFixture.Sprite("Overlay", holder, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 1f), new Vector2(300f, 300f));
            s.restFlickerA = ScreenFixture.Sprite("FlickerA", holder, ScreenFixture.AtlasSprite, new Vector3(-60f, 40f, 0.5f), new Vector2(40f, 40f));
            s.restFlickerB = ScreenFixture.Sprite("FlickerB", holder, ScreenFixture.AtlasSprite, new Vector3(60f, 40f, 0.5f), new Vector2(40f, 40f));
            r.stop = ScreenFixture.Button("Stop", holder, new Vector3(0f, -120f, -1f), new Vector2(90f, 36f), holder, "StopResting");
            s.restStopButton = r.stop;
            return r;
        }

        private static Place Here(bool safe)
        {
            Place place = ScreenFixture.Track(new GameObject(safe ? "Inn" : "Moor")).AddComponent<Place>();
            place.flags.safeRest = safe;
            GameHub hub = ScreenFixture.world.hub;
            hub.currentPlace = place;
            hub.currentPlaceName = place.name;
            return place;
        }

        // A party member with health and energy at 1 and 0.
        private static Character Member(int slot)
        {
            Character c = SaverTables.Hero(ScreenFixture.world, slot, 3);
            c.health = 1;
            c.energy = 0;
            ScreenFixture.world.hub.party[slot] = c;
            return c;
        }

        // What one tick at the rate gives a member at 1 health and 0 energy: "<health> <energy>".
        private static string AfterOneTick(Character c, float rate)
        {
            int health = Mathf.ClampInt(1 + Mathf.Max(1, Mathf.RoundToInt((float)(c.GetMaxHealth() * (double)(0.1f * rate)))), 0, c.GetMaxHealth());
            int energy = Mathf.ClampInt(Mathf.Max(1, Mathf.RoundToInt((float)(c.GetMaxEnergy() * (double)(0.1f * rate)))), 0, c.GetMaxEnergy());
            return health + " " + energy;
        }

        private static string Pools(Character c)
        {
            return c.health + " " + c.energy;
        }

        private static string Alpha(UIWidget widget)
        {
            return widget.GetColor().a.ToString("0.00", CultureInfo.InvariantCulture);
        }

        public static IEnumerator SafePlaceRestsAtOnceAndStops()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            GameHub hub = ScreenFixture.world.hub;
            Here(true);
            Character ann = Member(2);
            Character bob = Member(3);
            bob.dead = true;
            SoundPlayer.Instance.SetMusicVolume(0.6f);
            int steps = hub.stepCount;
            Rest r = NewRest();
            RestScreen s = r.screen;
            s.gameObject.SetActive(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("the safe place's picture, fire and title", "restSafe restSafe Camp",
                     s.restBackground.GetSpriteName() + " " + s.restFlipbook.GetNamePrefix() + " " + s.restTitleLabel.GetText());
            m.Expect("three times as fast; one step on", "3 " + (steps + 1), s.recoveryRate.ToString(CultureInfo.InvariantCulture) + " " + hub.stepCount);
            m.Expect("the steps saved", (steps + 1).ToString(CultureInfo.InvariantCulture), SaveLocation.instance.GetString(GameSaverKeys.SlotKey(hub.saveSlot, GameSaverKeys.StepsKey)));
            m.Expect("the ambient loop asked for", 1, NeighbourFakes.sounds.Count(ScreenTexts.RestAmbientSound));
            m.Expect("no stop button at first", false, r.stop.activeSelf);
            s.EscapePressed();
            yield return ScreenFixture.Wait(0.5f);
            m.Expect("Escape before the button does nothing", "True False", s.gameObject.activeSelf + " " + r.stop.activeSelf);
            yield return ScreenFixture.Wait(0.6f);
            m.Expect("no roll at a safe place", 0, NeighbourFakes.diceRolls.lines.Count);
            m.Expect("the stop button after 1 s", "True True", r.stop.activeSelf + " " + s.canStop);
            m.Expect("one tick: 0.3 of each maximum", AfterOneTick(ann, 3f), Pools(ann));
            m.Expect("a member who is down recovers nothing", "1 0", Pools(bob));
            // The dip is heard, not stored: a game left in the middle of a rest keeps the player's music.
            m.Expect("music down to 0.1, the setting kept at 0.6, the overlay at 0.8", "0.10 0.60 0.80",
                     SoundPlayer.Instance.musicVolume.ToString("0.00", CultureInfo.InvariantCulture) + " " +
                     PlayerPrefs.GetFloat(SoundPlayer.MusicVolumeKey, 1f).ToString("0.00", CultureInfo.InvariantCulture) + " " + Alpha(s.restOverlay));
            float a = s.restFlickerA.GetColor().a;
            m.ExpectTrue("the flickers cross-fade: A " + a + " B " + s.restFlickerB.GetColor().a,
                         a >= 0.3f && a <= 1f && Mathf.Abs(s.restFlickerB.GetColor().a - (1.3f - a)) < 1e-4f);
            yield return ScreenFixture.Wait(1f);
            m.ExpectTrue("the flicker keeps going: " + s.restFlickerA.GetColor().a, Mathf.Abs(s.restFlickerA.GetColor().a - a) > 0.05f);
            m.ExpectTrue("ticking every second: " + Pools(ann), ann.health > int.Parse(AfterOneTick(ann, 3f).Split(' ')[0]) || ann.health == ann.GetMaxHealth());

            NeighbourFakes.ClearChat();
            yield return ScreenFixture.Tap(r.stop);
            yield return ScreenFixture.Frames(1);
            string pools = Pools(ann);
            m.Expect("stopped: the button gone, the rest-ended line", "False line " + (int)ChatCategory.RestEnded, r.stop.activeSelf + " " + NeighbourFakes.ChatJoined());
            s.EscapePressed();
            yield return ScreenFixture.Wait(0.55f);
            m.Expect("the music back, the overlay gone, still open", "0.60 0.00 True",
                     SoundPlayer.Instance.musicVolume.ToString("0.00", CultureInfo.InvariantCulture) + " " + Alpha(s.restOverlay) + " " + s.gameObject.activeSelf);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("closed after 0.65 s, no more ticks, one line only", "False " + pools + " line " + (int)ChatCategory.RestEnded,
                     s.gameObject.activeSelf + " " + Pools(ann) + " " + NeighbourFakes.ChatJoined());
            m.Expect("no tween left on the screen", 0, s.GetComponents<TweenEngine>().Length);

            // Again, with a rest bonus and quiet music: the volume stays where it is.
            hub.totals.restBonus = 0.5f;
            SoundPlayer.Instance.SetMusicVolume(0.05f);
            s.gameObject.SetActive(true);
            yield return ScreenFixture.Wait(1.1f);
            m.Expect("the bonus speeds the rate", "4.5", s.recoveryRate.ToString(CultureInfo.InvariantCulture));
            m.Expect("music below 0.1 unchanged", "0.05", SoundPlayer.Instance.musicVolume.ToString("0.00", CultureInfo.InvariantCulture));
            s.EscapePressed();
            s.EscapePressed();
            yield return ScreenFixture.Wait(0.8f);
            m.Expect("Escape ends it, once", "False 0.05 line " + (int)ChatCategory.RestEnded + "|line " + (int)ChatCategory.RestEnded,
                     s.gameObject.activeSelf + " " + SoundPlayer.Instance.musicVolume.ToString("0.00", CultureInfo.InvariantCulture) + " " + NeighbourFakes.ChatJoined());
            QuestTables.ForgetTexts();
            // The volumes set above are stored settings: later tests start from the default.
            PlayerPrefs.DeleteKey(SoundPlayer.MusicVolumeKey);
        }

        // Frames until the level clock is in the first half of a second, so that the whole second
        // the rest seeds with is known; then the party bonus that brings the roll to `total`.
        private static IEnumerator AimRoll(int total)
        {
            while (Time.timeSinceLevelLoad % 1f > 0.5f)
                yield return ScreenFixture.Frames(1);
            Random.seed = (int)Time.timeSinceLevelLoad;
            int roll = Random.Range(1, 21);
            ScreenFixture.world.hub.totals.fleeBonus = total - roll;
        }

        private static string Bonus()
        {
            return ScreenFixture.world.hub.totals.fleeBonus.ToString(CultureInfo.InvariantCulture);
        }

        public static IEnumerator ARollBelowSevenBreaksTheRestOff()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Place moor = Here(false);
            moor.enemyNames.Add("Wolf");
            Character wolf = CharacterSupport.New<Character>("Wolf");
            wolf.characterClass = CharacterSupport.NewClass(0);
            wolf.gameObject.SetActive(false);
            ScreenFixture.world.registry.characterTemplates.Add(wolf);
            ScreenFixture.world.registry.Awake();
            Character ann = Member(2);
            Rest r = NewRest();
            RestScreen s = r.screen;

            // A total of 7 rests on.
            yield return AimRoll(RestScreen.NeededRoll);
            s.gameObject.SetActive(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("the wild place's picture and title, the plain rate", "restWild restWild Wilds 1",
                     s.restBackground.GetSpriteName() + " " + s.restFlipbook.GetNamePrefix() + " " + s.restTitleLabel.GetText() + " " +
                     s.recoveryRate.ToString(CultureInfo.InvariantCulture));
            m.Expect("no stop button while rolling", false, r.stop.activeSelf);
            yield return ScreenFixture.Wait(1.1f);
            m.Expect("resting while rolling: 0.1 of each maximum", AfterOneTick(ann, 1f), Pools(ann));
            yield return ScreenFixture.Wait(2.3f);
            int roll = RestScreen.NeededRoll - ScreenFixture.world.hub.totals.fleeBonus;
            m.Expect("the roll shown against 7 with the party's bonus", roll + " 7 " + Bonus(), string.Join("|", NeighbourFakes.diceRolls.lines.ToArray()));
            m.Expect("7 is enough: the stop button", "True True", r.stop.activeSelf + " " + s.canStop);
            m.Expect("no notice, no fight", "0 0", NeighbourFakes.Popups().Count + " " + NeighbourFakes.battles.lines.Count);
            s.StopResting();
            yield return ScreenFixture.Wait(0.7f);
            m.Expect("stopped", false, s.gameObject.activeSelf);

            // A total of 6 does not.
            NeighbourFakes.ClearChat();
            NeighbourFakes.diceRolls.lines.Clear();
            yield return AimRoll(RestScreen.NeededRoll - 1);
            s.gameObject.SetActive(true);
            yield return ScreenFixture.Wait(3.4f);
            m.Expect("the roll of 6 in all", (RestScreen.NeededRoll - 1 - ScreenFixture.world.hub.totals.fleeBonus) + " 7 " + Bonus(),
                     string.Join("|", NeighbourFakes.diceRolls.lines.ToArray()));
            m.Expect("broken off: the notice and the rest-ended line", "Notice Ambush: Foes in the night line " + (int)ChatCategory.RestEnded,
                     NeighbourFakes.PopupsJoined() + " " + NeighbourFakes.ChatJoined());
            m.Expect("no stop button, Escape gone", "False False", r.stop.activeSelf + " " + s.canStop);
            yield return ScreenFixture.Wait(0.7f);
            var foes = new List<string>();
            foreach (Character foe in ScreenFixture.world.hub.opponents.Values)
                foes.Add(foe != null ? foe.name : "(none)");
            m.ExpectTrue("closed, and the place's foes met: " + string.Join(" ", foes.ToArray()),
                         !s.gameObject.activeSelf && foes.Count > 0 && foes.TrueForAll(name => name.StartsWith("Wolf")));
            ScreenFixture.world.hub.totals.fleeBonus = 0;
            QuestTables.ForgetTexts();
        }
    }
}
