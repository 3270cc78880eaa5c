using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The small scene behaviours, started by the test and stepped frame by frame.
    public static class SceneBehaviourTables
    {
        private static readonly List<Character> s_Members = new List<Character>();
        private static GameObject s_Moved, s_Hidden, s_Blast;

        public static string StartBlast()
        {
            s_Members.Clear();
            int[] shown = { 5, 1, 0, 8 };
            for (int slot = 0; slot < shown.Length; ++slot)
            {
                Character member = CharacterSupport.NewCharacter("Member" + slot, CharacterSupport.NewClass(0), 2, true);
                member.slot = slot;
                member.health = member.displayedHealth = shown[slot];
                GameHub.instance.party[slot] = member;
                s_Members.Add(member);
            }
            s_Moved = new GameObject("Rock");
            s_Hidden = new GameObject("Fuse");
            TimedEffect blast = CharacterSupport.New<TimedEffect>("Blast");
            blast.movedObject = s_Moved;
            blast.hiddenObject = s_Hidden;
            s_Blast = blast.gameObject;
            return "";
        }

        // The fade object's depth and alpha.
        private static string FadeState()
        {
            if (!TweenEngine.fadeObject)
                return "none";
            return TweenEngine.fadeObject.transform.position.z + " " + TweenEngine.fadeObject.GetComponent<GUITexture>().color.a;
        }

        private static string Healths()
        {
            return string.Join(" ", s_Members.ConvertAll(c => c.health.ToString()).ToArray());
        }

        public static string BlastAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "waiting":
                    m.Expect("the fade object made at depth -1, clear", "-1 0", FadeState());
                    m.Expect("no damage yet", "5 1 0 8", Healths());
                    break;
                case "struck":
                    m.Expect("halved shown health: 5 takes 2, 1 takes 0, 8 takes 4", "3 1 0 4", Healths());
                    m.Expect("sounds", "blast impact", string.Join(" ", NeighbourFakes.sounds.lines.ToArray()));
                    m.Expect("the screen still clear", "-1 0", FadeState());
                    m.Expect("the drop", "translation/byamount amount=(0.0, -3.4, 0.0) duration=0.2", TweenRecords.Describe(s_Moved));
                    m.ExpectTrue("the blast text in red", NeighbourFakes.FloatingTexts().Count > 0 && NeighbourFakes.FloatingTexts()[0] == "BOOM RGBA(1.000, 0.000, 0.000, 1.000)");
                    break;
                case "rising":
                    m.Expect("flashed to half and cleared again", "-1 0", FadeState());
                    m.Expect("the rise after the drop", "translation/byamount amount=(0.0, 7.0, 0.0) duration=0.2", TweenRecords.Describe(s_Moved));
                    m.Expect("still there", true, s_Blast != null && s_Moved.activeSelf);
                    break;
                case "done":
                    Color cover = TweenEngine.fadeObject.GetComponent<GUITexture>().color;
                    m.ExpectTrue("covered, and uncovering over 1.5 s: " + cover.a, cover.a > 0.8f && cover.a < 1f);
                    m.Expect("the last fade", "color/tovalue amount=0 duration=1.5 easing=Linear", TweenRecords.Describe(TweenEngine.fadeObject));
                    m.Expect("objects hidden", "False False", s_Moved.activeSelf + " " + s_Hidden.activeSelf);
                    m.Expect("the rock dropped by 3.4 and rose by 7", "(0.0, 3.6, 0.0)", s_Moved.transform.position.ToString());
                    m.Expect("the party taken to the place", GameConstants.BlastPlaceName, GameHub.instance.currentPlaceName);
                    m.Expect("the blast is gone", true, s_Blast == null);
                    Object.DestroyImmediate(s_Moved);
                    Object.DestroyImmediate(s_Hidden);
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        private static GameObject s_Gate, s_OpenGate, s_Window, s_Sound, s_Flipbook, s_Tween, s_Idle;

        public static string StartOthers()
        {
            GameHub.instance.visitedPlaces.Add(GameConstants.HubActivatorKey);
            s_Gate = CharacterSupport.New<HubActivator>("Gate").gameObject;
            s_Sound = CharacterSupport.New<DelayedSound>("Bell").gameObject;
            UIFlipbook flipbook = CharacterSupport.New<UIFlipbook>("Flag");
            FlipbookStarter starter = flipbook.gameObject.AddComponent<FlipbookStarter>();
            starter.namePrefix = "wave";
            starter.delay = 0.5f;
            starter.loop = true;
            s_Flipbook = flipbook.gameObject;
            TweenOnStart tween = CharacterSupport.New<TweenOnStart>("Cloud");
            tween.duration = 1.5f;
            tween.amount = new Vector3(1f, 0f, 0f);
            s_Tween = tween.gameObject;
            UIFlipbook idleBook = CharacterSupport.New<UIFlipbook>("Idler");
            idleBook.gameObject.AddComponent<UISprite>().transform.localScale = Unsnapped;
            idleBook.gameObject.AddComponent<CoroutineHost>();
            s_Idle = idleBook.gameObject;
            Window window = CharacterSupport.New<Window>("Window");
            new GameObject("Pane").transform.parent = window.transform;
            s_Window = window.gameObject;
            return "";
        }

        // A widget size off whole pixels: a pixel snap shows as its rounding.
        private static readonly Vector3 Unsnapped = new Vector3(10.4f, 20.6f, 1f);

        private static string Snapped(UISprite sprite)
        {
            bool snapped = sprite.transform.localScale == new Vector3(10f, 21f, 1f);
            sprite.transform.localScale = Unsnapped;
            return snapped ? "snapped" : "not snapped";
        }

        public static string StartOpenGate()
        {
            GameHub.instance.visitedPlaces.Clear();
            s_OpenGate = CharacterSupport.New<HubActivator>("OpenGate").gameObject;
            return "";
        }

        public static string OthersAt(string stage)
        {
            var m = new Mismatches();
            UIFlipbook idle = s_Idle.GetComponent<UIFlipbook>();
            UISprite idleSprite = s_Idle.GetComponent<UISprite>();
            switch (stage)
            {
                case "started":
                    m.Expect("the gate hides once its step is done", false, s_Gate.activeSelf);
                    m.Expect("the open gate stays", true, s_OpenGate.activeSelf);
                    m.Expect("the tween", "translation/byamount amount=(1.0, 0.0, 0.0) duration=1.5 easing=Linear", TweenRecords.Describe(s_Tween));
                    m.Expect("no flipbook yet", "", s_Flipbook.GetComponent<UIFlipbook>().GetNamePrefix());
                    m.Expect("the host found its widgets", true, s_Idle.GetComponent<CoroutineHost>().flipbook == idle && s_Idle.GetComponent<CoroutineHost>().sprite == idleSprite);
                    m.Expect("idle waits", "", idle.GetNamePrefix());
                    s_Window.GetComponent<Window>().Close();
                    m.Expect("the window closed with its children", "False False", s_Window.activeSelf + " " + s_Window.transform.GetChild(0).gameObject.activeSelf);
                    break;
                case "0.6s":
                    m.Expect("the flipbook started", "wave True", s_Flipbook.GetComponent<UIFlipbook>().namePrefix + " " + s_Flipbook.GetComponent<UIFlipbook>().loop);
                    m.Expect("idle pose A", "idleA True idleA snapped", idle.GetNamePrefix() + " " + idle.loop + " " + idleSprite.GetSpriteName() + " " + Snapped(idleSprite));
                    m.Expect("no sound yet", 0, NeighbourFakes.sounds.lines.Count);
                    break;
                case "0.9s":
                    m.Expect("idle pose B", "idleB idleB0 snapped", idle.GetNamePrefix() + " " + idleSprite.GetSpriteName() + " " + Snapped(idleSprite));
                    break;
                case "4.2s":
                    m.Expect("the delayed sound", GameConstants.DelayedSoundName, string.Join(" ", NeighbourFakes.sounds.lines.ToArray()));
                    m.Expect("idle still B", "idleB", idle.GetNamePrefix());
                    break;
                case "4.9s":
                    m.Expect("idle pose A again", "idleA", idle.GetNamePrefix());
                    m.Expect("the sound once", 1, NeighbourFakes.sounds.lines.Count);
                    CharacterSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
