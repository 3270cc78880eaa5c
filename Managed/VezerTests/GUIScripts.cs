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

        // The native content of a managed one: "text|tooltip|image instance ID|drawn image's ID".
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

        public static string ConvertedDerived(string text, Texture image, string tooltip)
        {
            return GUINatives.Convert(new DerivedContent(text, image, tooltip));
        }

        public static string ConvertedNull()
        {
            return GUINatives.Convert(null);
        }

        private sealed class DerivedContent : GUIContent
        {
            public DerivedContent(string text, Texture image, string tooltip) : base(text, image, tooltip) {}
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
