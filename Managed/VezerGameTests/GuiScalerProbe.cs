using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A test screen on the plug-in layer's slot (the REST kit's GUI base): a left column with a
    // toggle and a button, a right column with one button, and bottom-left, bottom-centre and bottom-right
    // buttons of 100, 200 and 100 pixels. What it drew and what was clicked stay in the statics.
    public class GuiScalerProbe : PluginBehaviourSlot
    {
        private static string s_Layout = "";
        private static bool s_Toggle;
        private static readonly SortedDictionary<string, int> s_Clicks = new SortedDictionary<string, int>();

        // The column width, button height, large screen, the rectangles of the toggle, the button
        // below it and the right column's button, and the style after the toggle, as the last
        // repaint drew them.
        public static string Layout() { return s_Layout; }

        // The toggle's state and the clicks since the last call.
        public static string Seen()
        {
            var clicks = new List<string>();
            foreach (KeyValuePair<string, int> pair in s_Clicks)
                clicks.Add(pair.Key + " " + pair.Value);
            s_Clicks.Clear();
            return "toggle " + s_Toggle + (clicks.Count > 0 ? ", " + string.Join(", ", clicks.ToArray()) : "");
        }

        private static string Shown(Rect r) { return r.x + "," + r.y + "," + r.width + "," + r.height; }

        private static void Count(bool clicked, string name)
        {
            if (!clicked)
                return;
            int count;
            s_Clicks.TryGetValue(name, out count);
            s_Clicks[name] = count + 1;
        }

        private void OnGUI()
        {
            bool repaint = Event.current.type == EventType.Repaint;
            BeginColumn();
            s_Toggle = ToggleButton("Sound on", "Sound off");
            string toggleRect = Shown(GUILayoutUtility.GetLastRect());
            string after = GUI.skin.button.fontStyle + " " + (GUI.contentColor == Color.white ? "white" : GUI.contentColor.ToString());
            Count(GUIAutoLayout.Button("Left"), "left column");
            string leftRect = Shown(GUILayoutUtility.GetLastRect());
            EndColumn(true);
            Count(GUIAutoLayout.Button("Right"), "right");
            string rightRect = Shown(GUILayoutUtility.GetLastRect());
            EndColumn();
            Count(BottomLeftButton("Back", 100f), "left");
            Count(BottomCenterButton("Centre", 200f), "centre");
            Count(BottomRightButton("Next", 100f), "bottom right");
            if (repaint)
                s_Layout = columnWidth + " " + buttonHeight + " " + IsRetina() + ", toggle at " + toggleRect + " then " + after + ", next at " + leftRect + ", right at " + rightRect;
        }
    }
}
