using System;
using System.Runtime.CompilerServices;
using VezerEngine;

namespace VezerTests
{
    // Brackets GUI code the way the engine brackets a behaviour's OnGUI: the event made current,
    // the clip stack and the OnGUI state begun natively for one of two object states (their control
    // IDs persist between passes), BeginGUI, the code, EndGUI.
    public static class GUIPass
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void BeginNative(int objectState);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EndNative();

        // A skin of its own when the built-in one is not loaded.
        private static GUISkin s_Skin;
        private static bool s_SkinTried;

        public static Event Make(EventType type, float x, float y)
        {
            Event evt = new Event();
            evt.type = type;
            evt.mousePosition = new Vector2(x, y);
            return evt;
        }

        public static Event Run(Event evt, Action onGUI) { return Run(evt, 0, onGUI); }

        public static Event Run(Event evt, int objectState, Action onGUI) { return Run(evt, objectState, 0, onGUI); }

        // layoutType 1: the code uses the automatic layout (behaviour instance ID 1).
        public static Event Run(Event evt, int objectState, int layoutType, Action onGUI)
        {
            Event.current = evt;
            BeginNative(objectState);
            try
            {
                GUIUtility.BeginGUI(0, 1, layoutType);
                if (GUI.skin == null)
                {
                    // Made once: without the skin's script (a test's bare runtime) the code
                    // runs without a skin and gives its styles.
                    if (s_Skin == null && !s_SkinTried)
                        s_Skin = ScriptableObject.CreateInstance<GUISkin>();
                    s_SkinTried = true;
                    GUI.skin = s_Skin;
                }
                try
                {
                    onGUI();
                    GUIUtility.EndGUI(layoutType);
                }
                catch (Exception e)
                {
                    if (!GUIUtility.EndGUIFromException(e))
                        throw;
                }
            }
            finally
            {
                EndNative();
            }
            return evt;
        }

        public static Event Run(EventType type, float x, float y, Action onGUI) { return Run(Make(type, x, y), onGUI); }
    }
}
