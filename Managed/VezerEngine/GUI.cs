using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The immediate-mode controls scripts draw from OnGUI. Each control is called once per GUI
    // event: it takes its control ID in the same order in every event of a pass, reacts to
    // Event.current and draws itself in repaint events through its style. Labels, buttons and
    // toggles run in the GUI core; the others here. Main thread, inside GUI passes.
    public partial class GUI
    {
        public delegate void WindowFunction(int id);

        internal static float scrollStepSize = 10f;
        internal static int scrollControlID;
        internal static int hotTextField = -1;
        private static GUISkin s_Skin;
        private static Rect s_StoredRect;
        private static readonly int s_BoxHash = HintOf("Box");
        private static readonly int s_RepeatButtonHash = HintOf("repeatButton");
        private static readonly int s_ToggleHash = HintOf("Toggle");
        private static readonly int s_ButtonGridHash = HintOf("ButtonGrid");
        private static readonly int s_SliderHash = HintOf("Slider");
        private static readonly int s_BeginGroupHash = HintOf("BeginGroup");
        private static readonly int s_ScrollviewHash = HintOf("scrollView");
        internal static GUIStack s_ScrollViewStates = new GUIStack();
        private static DateTime s_NextScrollStepTime = GUIClock.now;
        private static int s_ScrollTroughSide;

        // The string hash of the control-ID hints: 31 h + c over the UTF-16 units, wrapping.
        private static int HintOf(string text)
        {
            int h = 0;
            for (int i = 0; i < text.Length; i++)
                h = unchecked(31 * h + text[i]);
            return h;
        }

        internal static int boxHint { get { return s_BoxHash; } }
        internal static int repeatButtonHint { get { return s_RepeatButtonHash; } }
        internal static int toggleHint { get { return s_ToggleHash; } }
        internal static int buttonGridHint { get { return s_ButtonGridHash; } }
        internal static int sliderHint { get { return s_SliderHash; } }
        internal static int groupHint { get { return s_BeginGroupHash; } }
        internal static int scrollViewHint { get { return s_ScrollviewHash; } }

        // The skin the controls draw with; null (or a destroyed skin) installs the default skin.
        public static GUISkin skin
        {
            get
            {
                GUIUtility.CheckInsideOnGUI();
                return s_Skin;
            }
            set
            {
                GUIUtility.CheckInsideOnGUI();
                if (!value)
                    value = GUIUtility.GetDefaultSkin();
                s_Skin = value;
                if (value != null)
                    value.MakeCurrent();
            }
        }

        // The stored skin without the inside-OnGUI check: the default styles of the controls.
        internal static GUISkin storedSkin { get { return s_Skin; } }

        public static Color color
        {
            get
            {
                Color value;
                INTERNAL_get_color(out value);
                return value;
            }
            set { INTERNAL_set_color(ref value); }
        }

        public static Color backgroundColor
        {
            get
            {
                Color value;
                INTERNAL_get_backgroundColor(out value);
                return value;
            }
            set { INTERNAL_set_backgroundColor(ref value); }
        }

        public static Color contentColor
        {
            get
            {
                Color value;
                INTERNAL_get_contentColor(out value);
                return value;
            }
            set { INTERNAL_set_contentColor(ref value); }
        }

        public static extern bool changed
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Never null.
        public static string tooltip
        {
            get
            {
                string text = Internal_GetTooltip();
                return text != null ? text : "";
            }
            set { Internal_SetTooltip(value); }
        }

        internal static string mouseTooltip { get { return Internal_GetMouseTooltip(); } }

        public static Matrix4x4 matrix
        {
            get { return GUIClip.GetMatrix(); }
            set { GUIClip.SetMatrix(value); }
        }

        internal static Rect storedRect { get { return s_StoredRect; } set { s_StoredRect = value; } }
        internal static DateTime nextScrollStepTime { get { return s_NextScrollStepTime; } set { s_NextScrollStepTime = value; } }
        internal static int scrollTroughSide { get { return s_ScrollTroughSide; } set { s_ScrollTroughSide = value; } }

        internal static extern bool usePageScrollbars
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern Material blendMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        internal static extern Material blitMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetNextControlName(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetNameOfFocusedControl();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusControl(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();

        // ---- Labels and boxes

        public static void Label(Rect position, string text) { Label(position, GUIContent.TempContent(text), s_Skin.label); }
        public static void Label(Rect position, Texture image) { Label(position, GUIContent.TempContent(image), s_Skin.label); }
        public static void Label(Rect position, GUIContent content) { Label(position, content, s_Skin.label); }
        public static void Label(Rect position, string text, GUIStyle style) { Label(position, GUIContent.TempContent(text), style); }
        public static void Label(Rect position, Texture image, GUIStyle style) { Label(position, GUIContent.TempContent(image), style); }

        public static void Label(Rect position, GUIContent content, GUIStyle style)
        {
            DoLabel(position, content, style.m_Ptr);
        }

        internal static void DoLabel(Rect position, GUIContent content, IntPtr style)
        {
            INTERNAL_CALL_DoLabel(ref position, content, style);
        }

        public static void Box(Rect position, string text) { Box(position, GUIContent.TempContent(text), s_Skin.box); }
        public static void Box(Rect position, Texture image) { Box(position, GUIContent.TempContent(image), s_Skin.box); }
        public static void Box(Rect position, GUIContent content) { Box(position, content, s_Skin.box); }
        public static void Box(Rect position, string text, GUIStyle style) { Box(position, GUIContent.TempContent(text), style); }
        public static void Box(Rect position, Texture image, GUIStyle style) { Box(position, GUIContent.TempContent(image), style); }

        // Drawn in repaints; never uses the event.
        public static void Box(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideOnGUI();
            int id = GUIUtility.GetControlID(s_BoxHash, FocusType.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id);
        }

        // ---- Buttons and toggles

        public static bool Button(Rect position, string text) { return Button(position, GUIContent.TempContent(text), s_Skin.button); }
        public static bool Button(Rect position, Texture image) { return Button(position, GUIContent.TempContent(image), s_Skin.button); }
        public static bool Button(Rect position, GUIContent content) { return Button(position, content, s_Skin.button); }
        public static bool Button(Rect position, string text, GUIStyle style) { return Button(position, GUIContent.TempContent(text), style); }
        public static bool Button(Rect position, Texture image, GUIStyle style) { return Button(position, GUIContent.TempContent(image), style); }

        // True on the click.
        public static bool Button(Rect position, GUIContent content, GUIStyle style)
        {
            return DoButton(position, content, style.m_Ptr);
        }

        internal static bool DoButton(Rect position, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoButton(ref position, content, style);
        }

        public static bool RepeatButton(Rect position, string text) { return DoRepeatButton(position, GUIContent.TempContent(text), s_Skin.button, FocusType.Normal); }
        public static bool RepeatButton(Rect position, Texture image) { return DoRepeatButton(position, GUIContent.TempContent(image), s_Skin.button, FocusType.Normal); }
        public static bool RepeatButton(Rect position, GUIContent content) { return DoRepeatButton(position, content, s_Skin.button, FocusType.Normal); }
        public static bool RepeatButton(Rect position, string text, GUIStyle style) { return DoRepeatButton(position, GUIContent.TempContent(text), style, FocusType.Normal); }
        public static bool RepeatButton(Rect position, Texture image, GUIStyle style) { return DoRepeatButton(position, GUIContent.TempContent(image), style, FocusType.Normal); }
        public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style) { return DoRepeatButton(position, content, style, FocusType.Normal); }

        // True in every repaint while held with the mouse over it, and on the release inside it.
        internal static bool DoRepeatButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
        {
            GUIUtility.CheckInsideOnGUI();
            int id = GUIUtility.GetControlID(s_RepeatButtonHash, focusType, position);
            Event evt = Event.current;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(evt.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        evt.Use();
                    }
                    return false;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl != id)
                        return false;
                    GUIUtility.hotControl = 0;
                    evt.Use();
                    return position.Contains(evt.mousePosition);
                case EventType.Repaint:
                    style.Draw(position, content, id);
                    return id == GUIUtility.hotControl && position.Contains(evt.mousePosition);
                default:
                    return false;
            }
        }

        public static bool Toggle(Rect position, bool value, string text) { return Toggle(position, value, GUIContent.TempContent(text), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, Texture image) { return Toggle(position, value, GUIContent.TempContent(image), s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, GUIContent content) { return Toggle(position, value, content, s_Skin.toggle); }
        public static bool Toggle(Rect position, bool value, string text, GUIStyle style) { return Toggle(position, value, GUIContent.TempContent(text), style); }
        public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style) { return Toggle(position, value, GUIContent.TempContent(image), style); }

        // The new value.
        public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
        {
            return DoToggle(position, GUIUtility.GetControlID(s_ToggleHash, FocusType.Normal, position), value, content, style.m_Ptr);
        }

        internal static bool DoToggle(Rect position, int id, bool value, GUIContent content, IntPtr style)
        {
            return INTERNAL_CALL_DoToggle(ref position, id, value, content, style);
        }

        // ---- Textures

        public static void DrawTexture(Rect position, Texture image) { DrawTexture(position, image, ScaleMode.StretchToFill); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode) { DrawTexture(position, image, scaleMode, true); }
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend) { DrawTexture(position, image, scaleMode, alphaBlend, 0f); }

        // In repaints only; an image aspect of 0 takes the image's own.
        public static void DrawTexture(Rect position, Texture image, ScaleMode scaleMode, bool alphaBlend, float imageAspect)
        {
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            if (Event.current.type != EventType.Repaint)
                return;
            if (image == null)
            {
                Debug.LogWarning("null texture passed to GUI.DrawTexture");
                return;
            }
            if (imageAspect == 0f)
                imageAspect = (float)image.width / (float)image.height;
            Material material = alphaBlend ? blendMaterial : blitMaterial;
            float destAspect = position.width / position.height;
            arguments.texture = image;
            arguments.color = color;
            arguments.material = material;
            if (!ScaledTextureRects(position, scaleMode, imageAspect, destAspect, ref arguments.screenRect, ref arguments.sourceRect))
                return;
            Graphics.DrawTexture(ref arguments);
        }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords) { DrawTextureWithTexCoords(position, image, texCoords, true); }

        public static void DrawTextureWithTexCoords(Rect position, Texture image, Rect texCoords, bool alphaBlend)
        {
            InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
            if (Event.current.type != EventType.Repaint)
                return;
            arguments.material = alphaBlend ? blendMaterial : blitMaterial;
            arguments.texture = image;
            arguments.color = color;
            arguments.screenRect = position;
            arguments.sourceRect = texCoords;
            Graphics.DrawTexture(ref arguments);
        }

        internal static bool CalculateScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, ref Rect outScreenRect, ref Rect outSourceRect)
        {
            return ScaledTextureRects(position, scaleMode, imageAspect, position.width / position.height, ref outScreenRect, ref outSourceRect);
        }

        private static bool ScaledTextureRects(Rect position, ScaleMode scaleMode, float imageAspect, float destAspect, ref Rect screenRect, ref Rect sourceRect)
        {
            switch (scaleMode)
            {
                case ScaleMode.StretchToFill:
                    screenRect = position;
                    sourceRect = new Rect(0f, 0f, 1f, 1f);
                    return true;
                case ScaleMode.ScaleAndCrop:
                    screenRect = position;
                    if (imageAspect < destAspect)
                    {
                        float s = imageAspect / destAspect;
                        sourceRect = new Rect(0f, (1f - s) * 0.5f, 1f, s);
                    }
                    else
                    {
                        float s = destAspect / imageAspect;
                        sourceRect = new Rect(0.5f - s * 0.5f, 0f, s, 1f);
                    }
                    return true;
                case ScaleMode.ScaleToFit:
                    sourceRect = new Rect(0f, 0f, 1f, 1f);
                    if (imageAspect < destAspect)
                    {
                        float s = imageAspect / destAspect;
                        screenRect = new Rect(position.x + position.width * (1f - s) * 0.5f, position.y, s * position.width, position.height);
                    }
                    else
                    {
                        float s = destAspect / imageAspect;
                        screenRect = new Rect(position.x, position.y + position.height * (1f - s) * 0.5f, position.width, s * position.height);
                    }
                    return true;
                default:
                    return false;
            }
        }

        // ---- Windows

        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text) { return DoWindow(id, clientRect, func, GUIContent.TempContent(text), skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image) { return DoWindow(id, clientRect, func, GUIContent.TempContent(image), skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent content) { return DoWindow(id, clientRect, func, content, skin.window, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return DoWindow(id, clientRect, func, GUIContent.TempContent(text), style, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return DoWindow(id, clientRect, func, GUIContent.TempContent(image), style, true); }
        public static Rect Window(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style) { return DoWindow(id, clientRect, func, title, style, true); }

        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text) { return DoModalWindow(id, clientRect, func, GUIContent.TempContent(text), skin.window); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image) { return DoModalWindow(id, clientRect, func, GUIContent.TempContent(image), skin.window); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content) { return DoModalWindow(id, clientRect, func, content, skin.window); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, string text, GUIStyle style) { return DoModalWindow(id, clientRect, func, GUIContent.TempContent(text), style); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, Texture image, GUIStyle style) { return DoModalWindow(id, clientRect, func, GUIContent.TempContent(image), style); }
        public static Rect ModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style) { return DoModalWindow(id, clientRect, func, content, style); }

        // The stored rectangle: the dragged one when the user moved the window since the last
        // declaration.
        private static Rect DoWindow(int id, Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, bool forceRectOnLayout)
        {
            return INTERNAL_CALL_DoWindow(id, ref clientRect, func, title, style, skin, forceRectOnLayout);
        }

        private static Rect DoModalWindow(int id, Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style)
        {
            return INTERNAL_CALL_DoModalWindow(id, ref clientRect, func, content, style, skin);
        }

        // The whole window as the drag handle.
        public static void DragWindow() { DragWindow(new Rect(0f, 0f, 10000f, 10000f)); }

        public static void DragWindow(Rect position) { INTERNAL_CALL_DragWindow(ref position); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToFront(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void BringWindowToBack(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FocusWindow(int windowID);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnfocusWindow();

        // Runs a window's function for the GUI core, which has set up the window's clip and state,
        // with the skin of the window's declaration current.
        private static void CallWindowDelegate(WindowFunction func, int id, GUISkin windowSkin, int forceRect, float width, float height, GUIStyle style)
        {
            GUILayoutUtility.SelectCache(id, true);
            GUISkin saved = skin;
            bool layout = Event.current.type == EventType.Layout;
            if (layout)
            {
                if (forceRect != 0)
                    GUILayoutUtility.BeginWindow(id, style, new GUILayoutConstraint[] { GUIAutoLayout.Width(width), GUIAutoLayout.Height(height) });
                else
                    GUILayoutUtility.BeginWindow(id, style, null);
            }
            skin = windowSkin;
            func(id);
            if (layout)
                GUILayoutUtility.LayoutTopLevel();
            skin = saved;
        }

        // The window functions select their own layout caches; the caller's layout state is put
        // back after the window pass.
        internal static void BeginWindows(int skinMode, int editorWindowInstanceID)
        {
            GUILayoutUtility.LayoutCache kept = new GUILayoutUtility.LayoutCache(GUILayoutUtility.current);
            Matrix4x4 saved = matrix;
            Internal_BeginWindows();
            matrix = saved;
            GUILayoutUtility.RestoreCurrent(kept);
        }

        internal static void EndWindows()
        {
            GUILayoutUtility.LayoutCache kept = new GUILayoutUtility.LayoutCache(GUILayoutUtility.current);
            Internal_EndWindows();
            GUILayoutUtility.RestoreCurrent(kept);
        }

        // ---- Internal calls

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_color(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_color(ref Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_backgroundColor(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_backgroundColor(ref Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_get_contentColor(out Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_set_contentColor(ref Color value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetTooltip();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string Internal_GetMouseTooltip();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetTooltip(string value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, IntPtr style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, IntPtr style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content, IntPtr style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent title, GUIStyle style, GUISkin skin, bool forceRectOnLayout);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_DoModalWindow(int id, ref Rect clientRect, WindowFunction func, GUIContent content, GUIStyle style, GUISkin skin);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DragWindow(ref Rect position);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_BeginWindows();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_EndWindows();
    }
}
