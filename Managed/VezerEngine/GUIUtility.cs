using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // How immediate-mode controls talk to the GUI core: control IDs, the hot control (owner of the
    // mouse) and the keyboard control, the GUI pass around every OnGUI call (BeginGUI, EndGUI and
    // EndGUIFromException, which the engine calls by name), and conversions between GUI and
    // screen space. Main thread, inside GUI passes.
    public sealed class GUIUtility
    {
        // The skin mode of the last BeginGUI (0: the game skin) and the behaviour whose OnGUI runs.
        internal static int s_SkinMode;
        internal static int s_OriginalID;

        public static int GetControlID(FocusType focus)
        {
            return GetControlID(0, focus);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetControlID(int hint, FocusType focus);

        public static int GetControlID(GUIContent contents, FocusType focus)
        {
            return GetControlID(contents.GetHashCode(), focus);
        }

        public static int GetControlID(FocusType focus, Rect position)
        {
            return Internal_GetNextControlID2(0, focus, position);
        }

        public static int GetControlID(int hint, FocusType focus, Rect position)
        {
            return Internal_GetNextControlID2(hint, focus, position);
        }

        public static int GetControlID(GUIContent contents, FocusType focus, Rect position)
        {
            return Internal_GetNextControlID2(contents.GetHashCode(), focus, position);
        }

        private static int Internal_GetNextControlID2(int hint, FocusType focusType, Rect rect)
        {
            return INTERNAL_CALL_Internal_GetNextControlID2(hint, focusType, ref rect);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetNextControlID2(int hint, FocusType focusType, ref Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetPermanentControlID();

        public static object GetStateObject(Type t, int controlID)
        {
            return GUIStateObjectCache.GetStateObject(t, controlID);
        }

        public static object QueryStateObject(Type t, int controlID)
        {
            return GUIStateObjectCache.QueryStateObject(t, controlID);
        }

        public static int hotControl
        {
            get { return Internal_GetHotControl(); }
            set { Internal_SetHotControl(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetHotControl();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetHotControl(int value);

        public static extern int keyboardControl
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void UpdateUndoName();

        // Ends the rest of the running OnGUI call without an error.
        public static void ExitGUI()
        {
            throw new GUIExitException();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool value);

        // A text inside the process; nothing is exchanged with the system's pasteboard.
        internal static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        internal static GUISkin GetDefaultSkin()
        {
            return GetDefaultSkinForMode(s_SkinMode);
        }

        internal static GUISkin GetDefaultSkinForMode(int skinMode)
        {
            return Internal_LoadSkin(skinMode, typeof(GUISkin)) as GUISkin;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern object Internal_LoadSkin(int skinMode, Type type);

        // Before a behaviour's OnGUI: its skin mode and ID, the default skin, GUI.changed cleared.
        internal static void BeginGUI(int skinMode, int instanceID, int useGUILayout)
        {
            s_SkinMode = skinMode;
            s_OriginalID = instanceID;
            GUI.skin = null;
            if (useGUILayout != 0)
            {
                GUILayoutUtility.SelectCache(instanceID, false);
                GUILayoutUtility.BeginPass(instanceID);
            }
            GUI.changed = false;
        }

        // After a normal return from OnGUI: in a layout event the behaviour's tree is laid out
        // (layout type 1 against the screen, 2 against the full screen unclamped).
        internal static void EndGUI(int layoutType)
        {
            try
            {
                if (Event.current.type == EventType.Layout)
                {
                    if (layoutType == 1)
                        GUILayoutUtility.LayoutTopLevel();
                    else if (layoutType == 2)
                        GUILayoutUtility.LayoutTopLevelInWindow();
                }
                GUILayoutUtility.SelectCache(s_OriginalID, false);
            }
            finally
            {
                Internal_ExitGUI();
            }
        }

        // After OnGUI threw: true (nothing is logged) for the exit exception, itself or as the
        // direct inner exception.
        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitException) && !(exception.InnerException is GUIExitException))
                return false;
            Internal_ExitGUI();
            return true;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExitGUI();

        // Throws unless a GUI pass is running. Every control checks, in every event: the depth
        // Internal_GetGUIDepth answers is read where the engine keeps it, without a call.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static void CheckInsideOnGUI()
        {
            if (GUIDepth() <= 0)
                ThrowOutsideOnGUI();
        }

        private static void ThrowOutsideOnGUI()
        {
            throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        // The engine's variable holding its GUI state's address (null without a state; the
        // variable itself lives as long as the process) and the depth's byte offset in the state,
        // taken from the engine when first used.
        private static class DepthLocation
        {
            internal static readonly int Offset;
            internal static readonly IntPtr StateSlot = Internal_GetGUIDepthLocation(out Offset);
        }

        // The OnGUI nesting depth, 0 without a GUI state. Main thread.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static int GUIDepth()
        {
            unsafe
            {
                byte* state = *(byte**)DepthLocation.StateSlot;
                return state != null ? *(int*)(state + DepthLocation.Offset) : 0;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int Internal_GetGUIDepth();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr Internal_GetGUIDepthLocation(out int depthOffset);

        internal static extern bool mouseUsed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool hasModalWindow
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static Vector2 GUIToScreenPoint(Vector2 guiPoint)
        {
            return GUIClip.Unclip(guiPoint);
        }

        internal static Rect GUIToScreenRect(Rect guiRect)
        {
            Vector2 point = GUIToScreenPoint(new Vector2(guiRect.x, guiRect.y));
            guiRect.x = point.x;
            guiRect.y = point.y;
            return guiRect;
        }

        public static Vector2 ScreenToGUIPoint(Vector2 screenPoint)
        {
            return GUIClip.Clip(screenPoint);
        }

        public static void RotateAroundPivot(float angle, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            GUI.matrix = Matrix4x4.identity;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(p.x, p.y, 0f);
            Matrix4x4 rotation = Matrix4x4.TRS(pivot, Quaternion.Euler(0f, 0f, angle), Vector3.one) * Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
            GUI.matrix = rotation * matrix;
        }

        public static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
        {
            Matrix4x4 matrix = GUI.matrix;
            Vector2 p = GUIClip.Unclip(pivotPoint);
            Vector3 pivot = new Vector3(p.x, p.y, 0f);
            Matrix4x4 scaling = Matrix4x4.TRS(pivot, Quaternion.identity, new Vector3(scale.x, scale.y, 1f)) * Matrix4x4.TRS(-pivot, Quaternion.identity, Vector3.one);
            GUI.matrix = scaling * matrix;
        }
    }
}
