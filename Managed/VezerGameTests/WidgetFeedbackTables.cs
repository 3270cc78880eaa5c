using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The toolkit's feedback without code over frames: click-triggered tweens and the hover and
    // press effects, driven by the pointer messages the event camera sends.
    public static class WidgetFeedbackTables
    {
        private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();

        private static string V(Vector3 v) { return v.x.ToString("0.###") + "," + v.y.ToString("0.###") + "," + v.z.ToString("0.###"); }

        // The object's turn about z in degrees, to a thousandth.
        private static float TurnOf(string name) { return Mathf.Round(s_Objects[name].transform.localEulerAngles.z * 1000f) / 1000f; }

        private static GameObject Make(string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            s_Objects[name] = go;
            return go;
        }

        private static T Tween<T>(GameObject go, float duration, int group) where T : UITweenBase
        {
            T tween = go.AddComponent<T>();
            tween.tweenDuration = duration;
            tween.tweenGroup = group;
            tween.enabled = false;
            return tween;
        }

        private static UIClickTween Clicker(string name, GameObject target, UIPlayTrigger on, UIDisableCondition after)
        {
            UIClickTween click = Make(name).AddComponent<UIClickTween>();
            click.tweenTarget = target;
            click.playOn = on;
            click.afterFinish = after;
            return click;
        }

        private static void Send(string name, string message, object argument)
        {
            if (argument == null)
                s_Objects[name].SendMessage(message, SendMessageOptions.DontRequireReceiver);
            else
                s_Objects[name].SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
        }

        public static string Start()
        {
            s_Objects.Clear();
            var m = new Mismatches();
            // A target without tweens goes to sleep at once.
            GameObject bare = Make("Bare");
            Clicker("ClickBare", bare, UIPlayTrigger.PlayOnClick, UIDisableCondition.DeactivateAfterForward);
            Send("ClickBare", "OnPointerClick", null);
            m.Expect("a target without tweens is put to sleep at once", false, bare.active);

            // Group 0 plays; the running group-1 tween still holds the deactivation back.
            GameObject grouped = Make("Grouped");
            Tween<UIMoveTween>(grouped, 0.1f, 0).toPosition = new Vector3(1f, 0f, 0f);
            UIScaleTween other = Tween<UIScaleTween>(grouped, 0.6f, 1);
            other.fromScale = other.toScale = Vector3.one;
            other.enabled = true;
            Clicker("ClickGrouped", grouped, UIPlayTrigger.PlayOnClick, UIDisableCondition.DeactivateAfterForward);

            // Released before the tweens end: they run back and the target stays.
            GameObject held = Make("Held");
            Tween<UIMoveTween>(held, 0.5f, 0).toPosition = new Vector3(5f, 0f, 0f);
            Clicker("PressHeld", held, UIPlayTrigger.PlayOnPressChange, UIDisableCondition.DeactivateAfterForward);

            GameObject sleeping = Make("Sleeping");
            Tween<UIMoveTween>(sleeping, 0.1f, 0);
            sleeping.active = false;
            Clicker("SkipSleeping", sleeping, UIPlayTrigger.PlayOnClick, UIDisableCondition.StayActive);
            GameObject woken = Make("Woken");
            Tween<UIMoveTween>(woken, 0.1f, 0).toPosition = new Vector3(0f, 3f, 0f);
            woken.active = false;
            Clicker("WakeWoken", woken, UIPlayTrigger.PlayOnClick, UIDisableCondition.StayActive).whenInactive = UIEnableCondition.ActivateAndPlay;

            GameObject halfway = Make("Halfway");
            Tween<UIMoveTween>(halfway, 1f, 0).factor = 0.5f;
            Clicker("Restart", halfway, UIPlayTrigger.PlayOnHoverStart, UIDisableCondition.StayActive).restartOnPlay = true;
            GameObject flipped = Make("Flipped");
            Tween<UIMoveTween>(flipped, 1f, 0).factor = 0.5f;
            Clicker("Flip", flipped, UIPlayTrigger.PlayOnRelease, UIDisableCondition.StayActive).directionOnPlay = UIPlayDirection.PlayToggle;

            // Hover and press effects.
            GameObject grown = Make("Grown");
            grown.transform.localScale = new Vector3(2f, 2f, 2f);
            grown.AddComponent<UIHoverScale>();
            GameObject nothing = Make("Nothing");
            nothing.AddComponent<UIHoverColor>();
            TestQuadWidget tinted = Make("Tinted").AddComponent<TestQuadWidget>();
            tinted.color = new Color(0.2f, 0.4f, 0.6f, 1f);
            UIHoverColor colour = tinted.gameObject.AddComponent<UIHoverColor>();
            colour.enabled = false;
            GameObject moved = Make("Moved");
            moved.AddComponent<UIHoverOffset>().enabled = false;
            GameObject snapped = Make("Snapped");
            snapped.transform.localPosition = new Vector3(1f, 1f, 0f);
            snapped.AddComponent<UIHoverOffset>();
            // Turned from a rest of 10 degrees about z: 90 more hovered, 45 more pressed.
            GameObject turned = Make("Turned");
            turned.transform.localRotation = Quaternion.Euler(0f, 0f, 10f);
            UIHoverRotation rotation = turned.AddComponent<UIHoverRotation>();
            rotation.hoverAngles = new Vector3(0f, 0f, 90f);
            rotation.pressedAngles = new Vector3(0f, 0f, 45f);
            GameObject halted = Make("Halted");
            halted.transform.localRotation = Quaternion.Euler(0f, 0f, 20f);
            halted.AddComponent<UIHoverRotation>().hoverAngles = new Vector3(0f, 0f, 90f);
            return m.ToString();
        }

        public static string At(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "1":
                    Send("ClickGrouped", "OnPointerClick", null);
                    Send("PressHeld", "OnPointerPress", true);
                    Send("SkipSleeping", "OnPointerClick", null);
                    m.Expect("an inactive target is skipped", "False False", s_Objects["Sleeping"].active + " " + s_Objects["Sleeping"].GetComponent<UIMoveTween>().enabled);
                    Send("WakeWoken", "OnPointerClick", null);
                    m.Expect("or woken and played", "True True", s_Objects["Woken"].active + " " + s_Objects["Woken"].GetComponent<UIMoveTween>().enabled);
                    Send("Restart", "OnPointerHover", true);
                    m.Expect("restartOnPlay rewinds a halfway tween", 0f, s_Objects["Halfway"].GetComponent<UIMoveTween>().factor);
                    Send("Flip", "OnPointerPress", false);
                    m.Expect("a toggle flips a tween that has moved", UIPlayDirection.PlayBackward, s_Objects["Flipped"].GetComponent<UIMoveTween>().Direction);

                    Send("Grown", "OnPointerHover", true);
                    using (var log = new LogCapture())
                    {
                        Send("Nothing", "OnPointerHover", true);
                        Send("Nothing", "OnPointerHover", false);
                        m.Expect("nothing to tint: one warning", 1, log.Count("warning", "\"Nothing\"" + UIToolkitTexts.NothingToTint));
                    }
                    m.Expect("and it switches itself off", false, s_Objects["Nothing"].GetComponent<UIHoverColor>().enabled);
                    Send("Tinted", "OnPointerHover", true);
                    m.Expect("a disabled colour effect starts no tween", true, s_Objects["Tinted"].GetComponent<UIColorTween>() == null);
                    Send("Moved", "OnPointerHover", true);
                    s_Objects["Moved"].GetComponent<UIHoverOffset>().enabled = true;
                    s_Objects["Moved"].transform.localPosition = new Vector3(0f, 10f, 0f);
                    Send("Moved", "OnPointerPress", true);
                    Send("Snapped", "OnPointerPress", true);
                    Send("Turned", "OnPointerHover", true);
                    Send("Halted", "OnPointerHover", true);
                    break;
                case "4":
                    m.Expect("group 0 ended, group 1 still runs: the target stays", true, s_Objects["Grouped"].active);
                    Send("PressHeld", "OnPointerPress", false);
                    // Captured while disabled: the colour it had then is the one it returns to.
                    TestQuadWidget tinted = s_Objects["Tinted"].GetComponent<TestQuadWidget>();
                    tinted.color = Color.red;
                    tinted.GetComponent<UIHoverColor>().enabled = true;
                    Send("Tinted", "OnPointerHover", false);
                    // Disabling halfway snaps the target back to where it rested and stops.
                    s_Objects["Snapped"].GetComponent<UIHoverOffset>().enabled = false;
                    m.Expect("snapped back", "1,1,0 False", V(s_Objects["Snapped"].transform.localPosition) + " " + s_Objects["Snapped"].GetComponent<UIMoveTween>().enabled);
                    m.ExpectTrue("the rotation is on its way", TurnOf("Halted") > 25f);
                    s_Objects["Halted"].GetComponent<UIHoverRotation>().enabled = false;
                    m.Expect("a rotation disabled halfway turns back to its rest and stops", "20 False",
                             TurnOf("Halted") + " " + s_Objects["Halted"].GetComponent<UIRotateTween>().enabled);
                    break;
                case "12":
                    m.Expect("the hover scale", "2.2,2.2,2.2", V(s_Objects["Grown"].transform.localScale));
                    m.Expect("the hover turn, from its rest", 100f, TurnOf("Turned"));
                    Send("Turned", "OnPointerPress", true);
                    Send("Grown", "OnPointerPress", true);
                    m.Expect("back to the colour captured while disabled", new Color(0.2f, 0.4f, 0.6f, 1f), s_Objects["Tinted"].GetComponent<TestQuadWidget>().color);
                    // The disabled offset captured nothing: its rest is where it was when enabled.
                    m.Expect("pressed from where it was enabled", "2,8,0", V(s_Objects["Moved"].transform.localPosition));
                    m.Expect("the played-back tweens ended backward, the target stays", "True 0,0,0", s_Objects["Held"].active + " " + V(s_Objects["Held"].transform.localPosition));
                    break;
                case "24":
                    m.Expect("the pressed scale", "2.1,2.1,2.1", V(s_Objects["Grown"].transform.localScale));
                    m.Expect("the pressed turn, from its rest", 55f, TurnOf("Turned"));
                    Send("Turned", "OnPointerPress", false);
                    Send("Grown", "OnPointerPress", false);
                    m.Expect("every tween ended forward: the target sleeps", false, s_Objects["Grouped"].active);
                    break;
                case "36":
                    m.Expect("a release while hovering goes back to rest", "2,2,2", V(s_Objects["Grown"].transform.localScale));
                    m.Expect("and turns back to rest", 10f, TurnOf("Turned"));
                    s_Objects["Grown"].transform.localScale = new Vector3(5f, 5f, 5f);
                    Send("Grown", "OnPointerHover", false);
                    break;
                case "48":
                    m.Expect("the rest was captured once", "2,2,2", V(s_Objects["Grown"].transform.localScale));
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
