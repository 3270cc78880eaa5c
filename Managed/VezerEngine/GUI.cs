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

        // The step of a scrollbar's arrow buttons.
        internal static float arrowStepSize = 10f;
        // The scrollbar whose arrow button repeats.
        internal static int repeatingScrollerId;
        // The text field that last opened the on-screen keyboard.
        internal static int keyboardFieldId = -1;
        private static GUISkin s_Skin;
        private static Rect s_StoredRect;
        // The control-ID hints.
        internal static readonly int boxHint = HintOf("Box");
        internal static readonly int repeatButtonHint = HintOf("repeatButton");
        internal static readonly int toggleHint = HintOf("Toggle");
        internal static readonly int buttonGridHint = HintOf("ButtonGrid");
        internal static readonly int sliderHint = HintOf("Slider");
        internal static readonly int groupHint = HintOf("BeginGroup");
        internal static readonly int scrollViewHint = HintOf("scrollView");
        // The states of the open scroll views, innermost on top.
        internal static GUIStack openScrollViews = new GUIStack();
        // When a held scroll button or slider trough steps next, and on which side of the thumb
        // the trough was pressed (+1, -1, 0 for none).
        internal static DateTime nextRepeatTime = GUIClock.now;
        internal static int troughSide;

        // The string hash of the control-ID hints: 31 h + c over the UTF-16 units, wrapping.
        private static int HintOf(string text)
        {
            int h = 0;
            for (int i = 0; i < text.Length; i++)
                h = unchecked(31 * h + text[i]);
            return h;
        }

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
            int id = GUIUtility.GetControlID(boxHint, FocusType.Passive);
            if (Event.current.type == EventType.Repaint)
                style.Draw(position, content, id);
        }

        // ---- Buttons and toggles

        public static bool Button(Rect position, string text) { return Button(position, GUIContent.TempContent(text), s_Skin.button); }
        public static bool Button(Rect position, Texture image) { return Button(position, GUIContent.TempContent(image), s_Skin.button); }
        public static bool Button(Rect position, GUIContent content) { return Button(position, content, s_Skin.button); }
        public static bool Button(Rect position, string text, GUIStyle style) { return Button(position, GUIContent.TempContent(text), style); }
        public static bool Button(Rect position, Texture image, GUIStyle style) { return Button(position, GUIContent.TempContent(image), style); }

        // True on the click. Inlined with DoButton: the automatic layout's buttons pass their
        // rectangle straight to the call.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool Button(Rect position, GUIContent content, GUIStyle style)
        {
            return DoButton(position, content, style.m_Ptr);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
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
            int id = GUIUtility.GetControlID(repeatButtonHint, focusType, position);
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
            return DoToggle(position, GUIUtility.GetControlID(toggleHint, FocusType.Normal, position), value, content, style.m_Ptr);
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

        // ---- Sliders and scrollbars

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
        {
            return HorizontalSlider(position, value, leftValue, rightValue, skin.horizontalSlider, skin.horizontalSliderThumb);
        }

        public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0f, leftValue, rightValue, slider, thumb, true, GUIUtility.GetControlID(sliderHint, FocusType.Normal, position));
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
        {
            return VerticalSlider(position, value, topValue, bottomValue, skin.verticalSlider, skin.verticalSliderThumb);
        }

        public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb)
        {
            return Slider(position, value, 0f, topValue, bottomValue, slider, thumb, false, GUIUtility.GetControlID(sliderHint, FocusType.Normal, position));
        }

        public static float Slider(Rect position, float value, float size, float start, float end, GUIStyle slider, GUIStyle thumb, bool horiz, int id)
        {
            GUIUtility.CheckInsideOnGUI();
            return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
        }

        // The suffixes of a styled scrollbar's part styles.
        private const string kThumbSuffix = "thumb";
        private const string kLeftButtonSuffix = "leftbutton";
        private const string kRightButtonSuffix = "rightbutton";
        private const string kUpButtonSuffix = "upbutton";
        private const string kDownButtonSuffix = "downbutton";

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, leftValue, rightValue, current.horizontalScrollbar, current.horizontalScrollbarThumb,
                            current.horizontalScrollbarLeftButton, current.horizontalScrollbarRightButton, true);
        }

        public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, leftValue, rightValue, style, current.GetStyle(style.name + kThumbSuffix),
                            current.GetStyle(style.name + kLeftButtonSuffix), current.GetStyle(style.name + kRightButtonSuffix), true);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, topValue, bottomValue, current.verticalScrollbar, current.verticalScrollbarThumb,
                            current.verticalScrollbarUpButton, current.verticalScrollbarDownButton, false);
        }

        public static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle style)
        {
            GUISkin current = skin;
            return Scroller(position, value, size, topValue, bottomValue, style, current.GetStyle(style.name + kThumbSuffix),
                            current.GetStyle(style.name + kUpButtonSuffix), current.GetStyle(style.name + kDownButtonSuffix), false);
        }

        // True when a held arrow button steps: at once, after 250 ms, then every 30 ms.
        internal static bool ScrollerRepeatButton(int scrollerID, Rect rect, GUIStyle style)
        {
            bool step = false;
            if (DoRepeatButton(rect, GUIContent.none, style, FocusType.Passive))
            {
                bool first = repeatingScrollerId != scrollerID;
                repeatingScrollerId = scrollerID;
                DateTime now = GUIClock.now;
                if (first)
                {
                    step = true;
                    nextRepeatTime = now.AddMilliseconds(250.0);
                }
                else if (now >= nextRepeatTime)
                {
                    step = true;
                    nextRepeatTime = now.AddMilliseconds(30.0);
                }
                if (Event.current.type == EventType.Repaint)
                    InternalRepaintEditorWindow();
            }
            return step;
        }

        internal static float Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb,
                                       GUIStyle leftButton, GUIStyle rightButton, bool horiz)
        {
            GUIUtility.CheckInsideOnGUI();
            int id = GUIUtility.GetControlID(sliderHint, FocusType.Passive, position);
            Rect track;
            Rect leftRect;
            Rect rightRect;
            if (horiz)
            {
                track = new Rect(position.x + leftButton.fixedWidth, position.y, position.width - leftButton.fixedWidth - rightButton.fixedWidth, position.height);
                leftRect = new Rect(position.x, position.y, leftButton.fixedWidth, position.height);
                rightRect = new Rect(position.xMax - rightButton.fixedWidth, position.y, rightButton.fixedWidth, position.height);
            }
            else
            {
                track = new Rect(position.x, position.y + leftButton.fixedHeight, position.width, position.height - leftButton.fixedHeight - rightButton.fixedHeight);
                leftRect = new Rect(position.x, position.y, position.width, leftButton.fixedHeight);
                rightRect = new Rect(position.x, position.yMax - rightButton.fixedHeight, position.width, rightButton.fixedHeight);
            }
            value = Slider(track, value, size, leftValue, rightValue, slider, thumb, horiz, id);
            bool wasMouseUp = Event.current.type == EventType.MouseUp;
            float sign = leftValue < rightValue ? 1f : -1f;
            if (ScrollerRepeatButton(id, leftRect, leftButton))
                value -= arrowStepSize * sign;
            if (ScrollerRepeatButton(id, rightRect, rightButton))
                value += arrowStepSize * sign;
            if (wasMouseUp && Event.current.type == EventType.Used)
                repeatingScrollerId = 0;
            if (leftValue < rightValue)
                value = Mathf.Clamp(value, leftValue, rightValue - size);
            else
                value = Mathf.Clamp(value, rightValue, leftValue - size);
            return value;
        }

        // ---- Toolbars and selection grids

        // The suffixes of a toolbar's first, middle and last button styles.
        internal const string kFirstSuffix = "left";
        internal const string kMidSuffix = "mid";
        internal const string kLastSuffix = "right";

        public static int Toolbar(Rect position, int selected, string[] texts) { return Toolbar(position, selected, GUIContent.TempContent(texts), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, Texture[] images) { return Toolbar(position, selected, GUIContent.TempContent(images), s_Skin.button); }
        public static int Toolbar(Rect position, int selected, GUIContent[] content) { return Toolbar(position, selected, content, s_Skin.button); }
        public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style) { return Toolbar(position, selected, GUIContent.TempContent(texts), style); }
        public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style) { return Toolbar(position, selected, GUIContent.TempContent(images), style); }

        // The new selected index.
        public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
        {
            GUIStyle first;
            GUIStyle mid;
            GUIStyle last;
            FindStyles(ref style, out first, out mid, out last, kFirstSuffix, kMidSuffix, kLastSuffix);
            return DoButtonGrid(position, selected, contents, contents.Length, style, first, mid, last);
        }

        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount) { return SelectionGrid(position, selected, GUIContent.TempContent(texts), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount) { return SelectionGrid(position, selected, GUIContent.TempContent(images), xCount, null); }
        public static int SelectionGrid(Rect position, int selected, GUIContent[] content, int xCount) { return SelectionGrid(position, selected, content, xCount, null); }
        public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.TempContent(texts), xCount, style); }
        public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style) { return SelectionGrid(position, selected, GUIContent.TempContent(images), xCount, style); }

        public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style)
        {
            if (style == null)
                style = s_Skin.button;
            return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
        }

        // The first, middle and last button styles of a style: the skin's styles named after it with
        // the suffixes; the style itself for a missing middle, the middle for a missing end.
        internal static void FindStyles(ref GUIStyle style, out GUIStyle firstStyle, out GUIStyle midStyle, out GUIStyle lastStyle, string first, string mid, string last)
        {
            if (style == null)
                style = skin.button;
            string name = style.name;
            GUISkin current = skin;
            midStyle = current.FindStyle(name + mid);
            if (midStyle == null)
                midStyle = style;
            firstStyle = current.FindStyle(name + first);
            if (firstStyle == null)
                firstStyle = midStyle;
            lastStyle = current.FindStyle(name + last);
            if (lastStyle == null)
                lastStyle = midStyle;
        }

        // The margins between neighbours of a row, each pair collapsed to the larger.
        internal static int CalcTotalHorizSpacing(int xCount, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            if (xCount < 2)
                return 0;
            if (xCount == 2)
                return Mathf.Max(firstStyle.margin.right, lastStyle.margin.left);
            int between = Mathf.Max(midStyle.margin.left, midStyle.margin.right);
            return Mathf.Max(firstStyle.margin.right, midStyle.margin.left) + Mathf.Max(midStyle.margin.right, lastStyle.margin.left) + between * (xCount - 3);
        }

        internal static int DoButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
        {
            GUIUtility.CheckInsideOnGUI();
            int count = contents.Length;
            if (count == 0)
                return selected;
            int id = GUIUtility.GetControlID(buttonGridHint, FocusType.Normal, position);
            int rows = count / xCount;
            if (count % xCount != 0)
                rows++;
            float spacing = (float)CalcTotalHorizSpacing(xCount, style, firstStyle, midStyle, lastStyle);
            float rowSpacing = (float)Mathf.Max(style.margin.top, style.margin.bottom);
            float elemWidth = (position.width - spacing) / (float)xCount;
            float elemHeight = (position.height - rowSpacing * (float)(rows - 1)) / (float)rows;
            if (style.fixedWidth != 0f)
                elemWidth = style.fixedWidth;
            if (style.fixedHeight != 0f)
                elemHeight = style.fixedHeight;
            Event evt = Event.current;
            switch (evt.GetTypeForControl(id))
            {
                case EventType.MouseDown:
                    if (position.Contains(evt.mousePosition))
                    {
                        Rect[] rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, false);
                        if (GetButtonGridMouseSelection(rects, evt.mousePosition, true) != -1)
                        {
                            GUIUtility.hotControl = id;
                            evt.Use();
                        }
                    }
                    break;
                case EventType.MouseDrag:
                    if (GUIUtility.hotControl == id)
                        evt.Use();
                    break;
                case EventType.MouseUp:
                    if (GUIUtility.hotControl == id)
                    {
                        GUIUtility.hotControl = 0;
                        evt.Use();
                        GUI.changed = true;
                        Rect[] rects = CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, false);
                        return GetButtonGridMouseSelection(rects, evt.mousePosition, true);
                    }
                    break;
                case EventType.Repaint:
                    DrawButtonGrid(position, selected, contents, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, id);
                    break;
            }
            return selected;
        }

        private static void DrawButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, float elemWidth, float elemHeight, GUIStyle style,
                                           GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle, int id)
        {
            int count = contents.Length;
            Event evt = Event.current;
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
            Rect local = new Rect(0f, 0f, position.width, position.height);
            Rect[] rects = CalcMouseRects(local, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, false);
            bool held = GUIUtility.hotControl == id;
            int hovered = GetButtonGridMouseSelection(rects, evt.mousePosition, held);
            bool inside = local.Contains(evt.mousePosition);
            GUIUtility.mouseUsed = GUIUtility.mouseUsed || inside;
            bool hoverAllowed = (enabled || held) && (held || GUIUtility.hotControl == 0);
            GUIStyle selectedStyle = null;
            for (int i = 0; i < count; i++)
            {
                GUIStyle buttonStyle = i == 0 ? firstStyle : midStyle;
                if (i == count - 1)
                    buttonStyle = lastStyle;
                if (count == 1)
                    buttonStyle = style;
                if (i == selected)
                {
                    selectedStyle = buttonStyle;
                    continue;
                }
                buttonStyle.Draw(rects[i], contents[i], i == hovered && hoverAllowed, held && enabled, false, false);
            }
            if (selected >= 0 && selected < count)
                selectedStyle.Draw(rects[selected], contents[selected], selected == hovered && hoverAllowed, held, true, false);
            GUIClip.Pop();
        }

        // The buttons' rectangles, left to right and top to bottom, their edges on whole pixels.
        internal static Rect[] CalcMouseRects(Rect position, int count, int xCount, float elemWidth, float elemHeight, GUIStyle style, GUIStyle firstStyle,
                                              GUIStyle midStyle, GUIStyle lastStyle, bool addBorders)
        {
            int column = 0;
            float x = position.xMin;
            float y = position.yMin;
            GUIStyle current = count > 1 ? firstStyle : style;
            Rect[] rects = new Rect[count];
            for (int i = 0; i < count; i++)
            {
                Rect r = new Rect(x, y, elemWidth, elemHeight);
                if (addBorders)
                    r = current.margin.Add(r);
                r.width = Mathf.Round(r.x + r.width) - Mathf.Round(r.x);
                r.x = Mathf.Round(r.x);
                rects[i] = r;
                GUIStyle next = i == count - 2 ? lastStyle : midStyle;
                x += elemWidth + (float)Mathf.Max(current.margin.right, next.margin.left);
                column++;
                if (column >= xCount)
                {
                    column = 0;
                    y += elemHeight + (float)Mathf.Max(style.margin.top, style.margin.bottom);
                    x = position.xMin;
                }
            }
            return rects;
        }

        // The button under the point; with findNearest the nearest one within about 3,162 pixels.
        internal static int GetButtonGridMouseSelection(Rect[] buttonRects, Vector2 mousePos, bool findNearest)
        {
            for (int i = 0; i < buttonRects.Length; i++)
            {
                if (buttonRects[i].Contains(mousePos))
                    return i;
            }
            if (!findNearest)
                return -1;
            float best = 10000000f;
            int nearest = -1;
            for (int i = 0; i < buttonRects.Length; i++)
            {
                Rect r = buttonRects[i];
                Vector2 clamped = new Vector2(Mathf.Clamp(mousePos.x, r.xMin, r.xMax), Mathf.Clamp(mousePos.y, r.yMin, r.yMax));
                float distance = (mousePos - clamped).sqrMagnitude;
                if (distance < best)
                {
                    nearest = i;
                    best = distance;
                }
            }
            return nearest;
        }

        // ---- Groups and scroll views

        public static void BeginGroup(Rect position) { BeginGroup(position, GUIContent.none, GUIStyle.none); }
        public static void BeginGroup(Rect position, string text) { BeginGroup(position, GUIContent.TempContent(text), GUIStyle.none); }
        public static void BeginGroup(Rect position, Texture image) { BeginGroup(position, GUIContent.TempContent(image), GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIContent content) { BeginGroup(position, content, GUIStyle.none); }
        public static void BeginGroup(Rect position, GUIStyle style) { BeginGroup(position, GUIContent.none, style); }
        public static void BeginGroup(Rect position, string text, GUIStyle style) { BeginGroup(position, GUIContent.TempContent(text), style); }
        public static void BeginGroup(Rect position, Texture image, GUIStyle style) { BeginGroup(position, GUIContent.TempContent(image), style); }

        // Moves the origin to the position and clips to it until EndGroup.
        public static void BeginGroup(Rect position, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideOnGUI();
            int id = GUIUtility.GetControlID(groupHint, FocusType.Passive);
            if (content != GUIContent.none || style != GUIStyle.none)
            {
                if (Event.current.type == EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(Event.current.mousePosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position, Vector2.zero, Vector2.zero, false);
        }

        public static void EndGroup()
        {
            GUIClip.Pop();
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical, skin.horizontalScrollbar, skin.verticalScrollbar, skin.scrollView);
        }

        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar, skin.scrollView);
        }

        // Without a background.
        public static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollView(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, null);
        }

        // The new scroll position; the content is shown through the position until EndScrollView.
        internal static Vector2 BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                                GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background)
        {
            GUIUtility.CheckInsideOnGUI();
            int id = GUIUtility.GetControlID(scrollViewHint, FocusType.Passive);
            ScrollViewState state = (ScrollViewState)GUIUtility.GetStateObject(typeof(ScrollViewState), id);
            if (state.apply)
            {
                scrollPosition = state.scrollPosition;
                state.apply = false;
            }
            state.position = position;
            state.scrollPosition = scrollPosition;
            state.visibleRect = state.viewRect = viewRect;
            state.visibleRect.width = position.width;
            state.visibleRect.height = position.height;
            openScrollViews.Push(state);
            Rect clip = new Rect(position);
            switch (Event.current.type)
            {
                case EventType.Layout:
                    ReserveScrollbarIDs();
                    ReserveScrollbarIDs();
                    break;
                case EventType.Used:
                    break;
                default:
                {
                    bool needsH = alwaysShowHorizontal;
                    bool needsV = alwaysShowVertical;
                    if (needsH || viewRect.width > clip.width)
                    {
                        state.visibleRect.height = position.height - horizontalScrollbar.fixedHeight + (float)horizontalScrollbar.margin.top;
                        clip.height -= horizontalScrollbar.fixedHeight + (float)horizontalScrollbar.margin.top;
                        needsH = true;
                    }
                    if (needsV || viewRect.height > clip.height)
                    {
                        state.visibleRect.width = position.width - verticalScrollbar.fixedWidth + (float)verticalScrollbar.margin.left;
                        clip.width -= verticalScrollbar.fixedWidth + (float)verticalScrollbar.margin.left;
                        needsV = true;
                        if (!needsH && viewRect.width > clip.width)
                        {
                            state.visibleRect.height = position.height - horizontalScrollbar.fixedHeight + (float)horizontalScrollbar.margin.top;
                            clip.height -= horizontalScrollbar.fixedHeight + (float)horizontalScrollbar.margin.top;
                            needsH = true;
                        }
                    }
                    Event evt = Event.current;
                    if (evt.type == EventType.Repaint && background != null && background != GUIStyle.none)
                        background.Draw(position, position.Contains(evt.mousePosition), false, needsH && needsV, false);
                    if (needsH && horizontalScrollbar != GUIStyle.none)
                    {
                        scrollPosition.x = HorizontalScrollbar(new Rect(position.x, position.yMax - horizontalScrollbar.fixedHeight, clip.width, horizontalScrollbar.fixedHeight),
                                                               scrollPosition.x, clip.width, 0f, viewRect.width, horizontalScrollbar);
                    }
                    else
                    {
                        ReserveScrollbarIDs();
                        scrollPosition.x = horizontalScrollbar != GUIStyle.none ? 0f : Mathf.Clamp(scrollPosition.x, 0f, Mathf.Max(viewRect.width - position.width, 0f));
                    }
                    if (needsV && verticalScrollbar != GUIStyle.none)
                    {
                        scrollPosition.y = VerticalScrollbar(new Rect(clip.xMax + (float)verticalScrollbar.margin.left, clip.y, verticalScrollbar.fixedWidth, clip.height),
                                                             scrollPosition.y, clip.height, 0f, viewRect.height, verticalScrollbar);
                    }
                    else
                    {
                        ReserveScrollbarIDs();
                        scrollPosition.y = verticalScrollbar != GUIStyle.none ? 0f : Mathf.Clamp(scrollPosition.y, 0f, Mathf.Max(viewRect.height - position.height, 0f));
                    }
                    break;
                }
            }
            GUIClip.Push(clip, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x), Mathf.Round(-scrollPosition.y - viewRect.y)), Vector2.zero, false);
            return scrollPosition;
        }

        // The IDs one scrollbar takes, so that the IDs after a scroll view stay stable.
        private static void ReserveScrollbarIDs()
        {
            GUIUtility.GetControlID(sliderHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
            GUIUtility.GetControlID(repeatButtonHint, FocusType.Passive);
        }

        public static void EndScrollView() { EndScrollView(true); }

        // With handleScrollWheel the wheel over the view moves it 20 pixels a step from the next
        // frame on.
        public static void EndScrollView(bool handleScrollWheel)
        {
            ScrollViewState state = (ScrollViewState)openScrollViews.Peek();
            GUIUtility.CheckInsideOnGUI();
            GUIClip.Pop();
            openScrollViews.Pop();
            Event evt = Event.current;
            if (handleScrollWheel && evt.type == EventType.ScrollWheel && state.position.Contains(evt.mousePosition))
            {
                state.scrollPosition.x = Mathf.Clamp(state.scrollPosition.x + evt.delta.x * 20f, 0f, state.viewRect.width - state.visibleRect.width);
                state.scrollPosition.y = Mathf.Clamp(state.scrollPosition.y + evt.delta.y * 20f, 0f, state.viewRect.height - state.visibleRect.height);
                state.apply = true;
                evt.Use();
            }
        }

        internal static ScrollViewState GetTopScrollView()
        {
            return openScrollViews.Count != 0 ? (ScrollViewState)openScrollViews.Peek() : null;
        }

        public static void ScrollTo(Rect position)
        {
            ScrollViewState top = GetTopScrollView();
            if (top != null)
                top.ScrollTo(GUIClip.Unclip(position));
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
