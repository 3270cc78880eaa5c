using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Records the handlers its object's buttons reach, and the drags it gets.
    public class HandlerProbe : MonoBehaviour
    {
        public readonly List<string> calls = new List<string>();

        public void Pressed() { calls.Add("Pressed"); }
        public void Other() { calls.Add("Other"); }
        private void OnPointerDrag(Vector2 delta) { calls.Add("drag " + Mathf.RoundToInt(delta.x) + "," + Mathf.RoundToInt(delta.y)); }

        public string Take()
        {
            string text = string.Join(" ", calls.ToArray());
            calls.Clear();
            return text;
        }
    }

    // The screen fixture's own road: a tap reaches the handler of the button under the finger
    // only, a drag reaches the object pressed, the clock seeds rolls, long waits pass game time.
    public static class ScreenFixtureTables
    {
        public static IEnumerator TapsDragsClockAndWaits()
        {
            Mismatches m = ScreenFixture.m;
            GameObject screen = ScreenFixture.Node("Screen", null, Vector3.zero);
            HandlerProbe probe = screen.AddComponent<HandlerProbe>();
            GameObject pressed = ScreenFixture.Button("Press", screen, new Vector3(-80f, 100f, 0f), new Vector2(100f, 40f), screen, "Pressed");
            GameObject other = ScreenFixture.Button("Other", screen, new Vector3(80f, 100f, 0f), new Vector2(100f, 40f), screen, "Other");
            yield return ScreenFixture.Frames(1);
            m.Expect("the button's place on the view", "(80.0, 140.0)", ScreenFixture.ViewPoint(pressed).ToString());
            yield return ScreenFixture.Tap(pressed);
            m.Expect("a tap on the first button", "Pressed", probe.Take());
            yield return ScreenFixture.Tap(other);
            yield return ScreenFixture.Tap(other);
            m.Expect("two taps on the second", "Other Other", probe.Take());
            other.GetComponent<UIClickMessage>().enabled = false;
            yield return ScreenFixture.Tap(other);
            m.Expect("its tap behaviour switched off", "", probe.Take());

            GameObject pad = ScreenFixture.Sprite("Pad", screen, ScreenFixture.AtlasSprite, new Vector3(0f, -100f, 0f), new Vector2(200f, 100f)).gameObject;
            ScreenFixture.Collider(pad, new Vector2(200f, 100f));
            pad.AddComponent<UIEventForwarder>().forwardDrag = true;
            pad.GetComponent<UIEventForwarder>().forwardTarget = screen;
            yield return ScreenFixture.Drag(pad, new Vector2(60f, 0f), 3);
            m.Expect("the pad forwards the finger's three moves", "drag 20,0 drag 20,0 drag 20,0", probe.Take());

            ScreenFixture.SetClock(41.25);
            m.Expect("the clock reads what was set", 41, (int)Time.realtimeSinceStartup);
            float before = Time.time;
            yield return ScreenFixture.LongWait(60f);
            m.ExpectTrue("a long wait of 60 s passed 60 to 61 s of game time: " + (Time.time - before), Time.time - before > 59.9f && Time.time - before < 61f);
            m.ExpectTrue("in few frames: " + Time.realtimeSinceStartup, Time.realtimeSinceStartup < 41.25f + 5f);
            yield return ScreenFixture.Frames(1);
            m.Expect("the scale is back after it", 1f, Time.timeScale);
        }
    }
}
