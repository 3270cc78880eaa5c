using System.Runtime.CompilerServices;
using VezerEngine;

namespace VezerTests
{
    // Engine calls of the GUI tests.
    public static class GUINatives
    {
        // The type of the GUI event being dispatched.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int EventType();

        // The native content of a managed one: "text|tooltip|image instance ID".
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Convert(GUIContent content);
    }

    // Journals "label(event type)" at each OnGUI call; its first call destroys the victim at once.
    public class GUIRecorder : MonoBehaviour
    {
        public string label = "";
        public MonoBehaviour victim;

        void OnGUI()
        {
            Journal.Add(label + "(" + GUINatives.EventType() + ")");
            if (victim != null)
            {
                MonoBehaviour doomed = victim;
                victim = null;
                ScriptHostNatives.DestroyNow(doomed);
            }
        }
    }

    // Stands in for the engine's authorization dialog script, which the GUI library provides.
    public class UserAuthorizationDialog : MonoBehaviour
    {
        void OnGUI()
        {
            Journal.Add("dialog(" + GUINatives.EventType() + ")");
        }
    }

    public static class GUIContentCalls
    {
        public static string Converted(string text, Texture image, string tooltip)
        {
            return GUINatives.Convert(new GUIContent(text, image, tooltip));
        }

        public static string ConvertedNull()
        {
            return GUINatives.Convert(null);
        }
    }
}

namespace VezerTests
{
    // Stands in for GUI.CallWindowDelegate: every window function it runs throws.
    public static class GUIWindowThrower
    {
        public static void CallWindowDelegate(object function, int id, object skin, int forceRect, float width, float height, object style)
        {
            Journal.Add("window " + id + " " + function);
            throw new System.InvalidOperationException("the window function failed");
        }
    }
}

namespace VezerTests
{
    // Runs one automatic-layout scenario in each GUI pass and journals "type: rectangles" (or what
    // a replay threw). The scenario is a static, chosen by the test.
    public class GUILayoutProbe : MonoBehaviour
    {
        public static string scenario = "";

        private static string Show(Rect r)
        {
            return r.x + "," + r.y + "," + r.width + "," + r.height;
        }

        void OnGUI()
        {
            EventType type = Event.current.type;
            try
            {
                Journal.Add(type + ": " + Run(type == EventType.Layout));
            }
            catch (System.ArgumentException e)
            {
                Journal.Add(type + " threw: " + e.Message);
            }
        }

        private static string Run(bool layout)
        {
            switch (scenario)
            {
                case "replay":
                {
                    GUIAutoLayout.BeginHorizontal();
                    Rect a = GUILayoutUtility.GetRect(30f, 10f);
                    Rect b = GUILayoutUtility.GetRect(40f, 10f);
                    GUIAutoLayout.EndHorizontal();
                    Rect c = GUILayoutUtility.GetRect(50f, 20f);
                    return Show(a) + " " + Show(b) + " " + Show(c) + " last " + Show(GUILayoutUtility.GetLastRect());
                }
                case "skipped begin":
                    // The replay leaves out the group the layout event had.
                    if (layout)
                        GUIAutoLayout.BeginHorizontal();
                    Rect first = GUILayoutUtility.GetRect(30f, 10f);
                    Rect second = GUILayoutUtility.GetRect(40f, 10f);
                    if (layout)
                        GUIAutoLayout.EndHorizontal();
                    return Show(first) + " " + Show(second);
                case "begin where a control was":
                    if (layout)
                        GUILayoutUtility.GetRect(30f, 10f);
                    GUIAutoLayout.BeginHorizontal();
                    GUILayoutUtility.GetRect(40f, 10f);
                    GUIAutoLayout.EndHorizontal();
                    return "no mismatch";
                case "centred":
                {
                    GUIAutoLayout.BeginHorizontal(GUIAutoLayout.Width(120f));
                    GUIAutoLayout.FlexibleSpace();
                    Rect button = GUILayoutUtility.GetRect(20f, 10f);
                    GUIAutoLayout.FlexibleSpace();
                    GUIAutoLayout.EndHorizontal();
                    GUIAutoLayout.Space(7f);
                    Rect below = GUILayoutUtility.GetRect(5f, 5f);
                    return Show(button) + " below " + Show(below);
                }
            }
            return "no scenario";
        }
    }
}
