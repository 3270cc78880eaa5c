using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Records which slider spoke while its change message is delivered.
    public class SliderWatcher : MonoBehaviour
    {
        public static readonly List<string> seen = new List<string>();

        private void OnSliderChange(float value)
        {
            UIProgressSlider speaker = UIProgressSlider.lastChangedSlider;
            seen.Add((speaker != null ? speaker.name : "none") + " " + value.ToString("0.###"));
        }
    }

    // The progress slider's values, steps, keys, foregrounds and knob, and the slider tint.
    public static class WidgetSliderTables
    {
        private static UIProgressSlider Slider(string name, int steps, Vector3 barScale, UIWidget bar)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            go.AddComponent<ToolkitMessageLog>();
            if (bar == null)
            {
                bar = WidgetToolkitSupport.NewObject(name + "Bar", go).AddComponent<TestQuadWidget>();
                bar.transform.localScale = barScale;
            }
            else
            {
                bar.transform.parent = go.transform;
                bar.transform.localScale = barScale;
            }
            UIProgressSlider slider = go.AddComponent<UIProgressSlider>();
            slider.barForeground = bar.transform;
            slider.knob = WidgetToolkitSupport.NewObject(name + "Knob", go).transform;
            slider.stepCount = steps;
            slider.valueReceiver = go;
            return slider;
        }

        public static string Values()
        {
            var m = new Mismatches();
            ToolkitMessageLog.log.Clear();
            UIProgressSlider five = Slider("Five", 5, new Vector3(100f, 10f, 1f), null);
            five.SetValue(0.6f);
            five.SetValue(0.625f);
            five.SetValue(0.875f);
            m.Expect("steps of a quarter, halves to even: 0.6 and 0.625 show 0.5, 0.875 shows 1", "Five.OnSliderChange(0.5)|Five.OnSliderChange(1)", ToolkitMessageLog.Take());
            m.Expect("the foreground is scaled and the knob at its end", "100 100", five.barForeground.localScale.x + " " + five.knob.localPosition.x);
            five.SetValue(1f);
            m.Expect("the same value sends nothing", "", ToolkitMessageLog.Take());
            five.Refresh();
            m.Expect("a refresh always does", "Five.OnSliderChange(1)", ToolkitMessageLog.Take());

            UIProgressSlider plain = Slider("Plain", 0, new Vector3(100f, 10f, 1f), null);
            plain.SetValue(0.0005f);
            UIWidget bar = plain.barForeground.GetComponent<UIWidget>();
            m.Expect("0.0005 shows 0 and hides the bar", "0 False", plain.GetValue() + " " + bar.enabled);
            plain.SetValue(0.002f);
            m.Expect("0.002 shows it", "0.002 True", plain.GetValue() + " " + bar.enabled);
            plain.SetValue(0.5f);
            plain.SendMessage("OnNavigationKey", KeyCode.RightArrow);
            m.Expect("a key steps 0.125 without steps", 0.625f, plain.GetValue());
            UIProgressSlider eleven = Slider("Eleven", 11, new Vector3(100f, 10f, 1f), null);
            eleven.SetValue(0.5f);
            eleven.SendMessage("OnNavigationKey", KeyCode.LeftArrow);
            m.Expect("and 0.1 with 11 steps", 0.4f, eleven.GetValue());
            eleven.SendMessage("OnNavigationKey", KeyCode.UpArrow);
            m.Expect("other axes' keys do nothing", 0.4f, eleven.GetValue());

            // A fill sprite carries the value in its fill amount; a right-to-left fill puts the
            // knob at the full width minus the filled width.
            GameObject fillObject = WidgetToolkitSupport.NewObject("Fill", null);
            UIFillSprite fill = fillObject.AddComponent<UIFillSprite>();
            fill.SetFillMode(UIFillSprite.FillMode.RightToLeft);
            UIProgressSlider filled = Slider("Filled", 0, new Vector3(80f, 10f, 1f), fill);
            filled.SetValue(0.25f);
            m.Expect("never scaled or hidden; the knob from the right", "0.25 80 True 60", fill.GetFillAmount() + " " + fill.transform.localScale.x + " " + fill.enabled + " " + filled.knob.localPosition.x);

            // The speaker is known inside the message only.
            UIProgressSlider watched = Slider("Watched", 0, Vector3.one, null);
            watched.valueReceiver = WidgetToolkitSupport.NewObject("Watcher", null);
            watched.valueReceiver.AddComponent<SliderWatcher>();
            SliderWatcher.seen.Clear();
            watched.SetValue(0.3f);
            m.Expect("inside the message", "Watched 0.3", string.Join("|", SliderWatcher.seen.ToArray()));
            m.Expect("and after it", true, UIProgressSlider.lastChangedSlider == null);

            // Red, yellow, green.
            UIProgressSlider tinted = Slider("Tinted", 0, Vector3.one, null);
            TestQuadWidget shade = WidgetToolkitSupport.NewObject("Shade", null).AddComponent<TestQuadWidget>();
            shade.color = new Color(0f, 0f, 0f, 0.5f);
            UISliderTint tint = tinted.gameObject.AddComponent<UISliderTint>();
            tint.tintedWidget = shade;
            tint.GetType().GetField("tintSlider", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance).SetValue(tint, tinted);
            var tints = new List<string>();
            foreach (float v in new[] { 0f, 0.5f, 0.75f, 1f })
            {
                tinted.SetValue(v);
                tint.ApplyTint();
                Color c = shade.color;
                tints.Add(c.r.ToString("0.###") + "," + c.g.ToString("0.###") + "," + c.b.ToString("0.###") + "," + c.a);
            }
            m.Expect("tints keep the alpha", "1,0,0,0.5|1,0.922,0.016,0.5|0.5,0.961,0.008,0.5|0,1,0,0.5", string.Join("|", tints.ToArray()));

            using (var log = new LogCapture())
            {
                UIProgressSlider bare = WidgetToolkitSupport.NewObject("Bare", null).AddComponent<UIProgressSlider>();
                bare.SetValue(0.5f);
                m.Expect("neither a foreground nor a collider: one warning", 1, log.Count("warning", UIToolkitTexts.SliderWithoutBar));
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }
    }
}
