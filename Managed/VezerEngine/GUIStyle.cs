using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A style of the immediate-mode GUI: how a control looks in each state and how big it wants to
    // be. Its data lives in a native style record that the GUI draws and measures with; m_Ptr (the
    // first field, read by the engine at its runtime offset) points to it. States and offsets
    // obtained from a style are views into that record, made once per slot.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class GUIStyle
    {
        [NonSerialized]
        internal IntPtr m_Ptr;
        [NonSerialized]
        private GUIStyleState m_Normal;
        [NonSerialized]
        private GUIStyleState m_Hover;
        [NonSerialized]
        private GUIStyleState m_Active;
        [NonSerialized]
        private GUIStyleState m_Focused;
        [NonSerialized]
        private GUIStyleState m_OnNormal;
        [NonSerialized]
        private GUIStyleState m_OnHover;
        [NonSerialized]
        private GUIStyleState m_OnActive;
        [NonSerialized]
        private GUIStyleState m_OnFocused;
        [NonSerialized]
        private RectOffset m_Border;
        [NonSerialized]
        private RectOffset m_Padding;
        [NonSerialized]
        private RectOffset m_Margin;
        [NonSerialized]
        private RectOffset m_Overflow;
        // Keeps the font referenced from script memory; reads go to the record.
        [NonSerialized]
        private Font m_FontInternal;

        // The layout's last measurement with this style, kept while everything it was read from
        // stays: the content's text (the same string) and image (by its instance ID), the record's
        // fixed sizes, image position and padding (by their bits) and the engine's texture size
        // count. Kept only when the engine's measurement read nothing else (no text, font or line
        // height).
        [NonSerialized]
        private bool m_LayoutSizeKept;
        [NonSerialized]
        private string m_LayoutSizeText;
        [NonSerialized]
        private int m_LayoutSizeImage;
        [NonSerialized]
        private uint m_LayoutSizeTextures;
        [NonSerialized]
        private int m_LayoutSizeImagePosition;
        [NonSerialized]
        private long m_LayoutSizeFixed;
        [NonSerialized]
        private long m_LayoutSizePaddingLeftRight;
        [NonSerialized]
        private long m_LayoutSizePaddingTopBottom;
        [NonSerialized]
        private float m_LayoutWidth;
        [NonSerialized]
        private float m_LayoutHeight;

        // Byte offsets in the style record of the fields the automatic layout reads for every
        // control, which it reads there without a call (scripts' reads stay the properties' calls).
        // Taken from the engine when first used; the flags are bytes holding 0 or 1.
        private static class RecordLayout
        {
            internal static readonly int FixedWidth = GetRecordFieldOffset(0);
            internal static readonly int FixedHeight = GetRecordFieldOffset(1);
            internal static readonly int StretchWidth = GetRecordFieldOffset(2);
            internal static readonly int StretchHeight = GetRecordFieldOffset(3);
            internal static readonly int WordWrap = GetRecordFieldOffset(4);
            internal static readonly int ImagePosition = GetRecordFieldOffset(5);
            // Four ints: left, right, top, bottom.
            internal static readonly int Padding = GetRecordFieldOffset(6);
        }

        // The engine's count of texture size changes (four bytes), taken when first used.
        private static class TextureSizeCount
        {
            internal static readonly IntPtr Address = Internal_GetTextureSizeCountAddress();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetRecordFieldOffset(int field);

        // The layout's reads of the record; a style without a record takes the property's call,
        // which raises.
        internal float layoutFixedWidth
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? *(float*)(record + RecordLayout.FixedWidth) : fixedWidth; } }
        }

        internal float layoutFixedHeight
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? *(float*)(record + RecordLayout.FixedHeight) : fixedHeight; } }
        }

        internal bool layoutStretchWidth
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? record[RecordLayout.StretchWidth] != 0 : stretchWidth; } }
        }

        internal bool layoutStretchHeight
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? record[RecordLayout.StretchHeight] != 0 : stretchHeight; } }
        }

        private bool layoutWordWrap
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? record[RecordLayout.WordWrap] != 0 : wordWrap; } }
        }

        private ImagePosition layoutImagePosition
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { unsafe { byte* record = (byte*)m_Ptr; return record != null ? (ImagePosition)(*(int*)(record + RecordLayout.ImagePosition)) : imagePosition; } }
        }

        private static GUIStyle s_None;
        // Lets text-selection drawing show keyboard focus.
        internal static bool keyboardFocusVisible = true;

        public GUIStyle()
        {
            Init();
        }

        public GUIStyle(GUIStyle other)
        {
            InitCopy(other);
        }

        ~GUIStyle()
        {
            Cleanup();
        }

        public static GUIStyle none
        {
            get
            {
                if (s_None == null)
                    s_None = new GUIStyle();
                return s_None;
            }
        }

        // Refreshes the managed caches (font, every state's background) after the record changed
        // underneath the style; the engine calls it after reading a style.
        internal void Apply()
        {
            m_FontInternal = GetFontInternal();
            normal.RefreshBackground();
            hover.RefreshBackground();
            active.RefreshBackground();
            focused.RefreshBackground();
            onNormal.RefreshBackground();
            onHover.RefreshBackground();
            onActive.RefreshBackground();
            onFocused.RefreshBackground();
        }

        private GUIStyleState StateView(ref GUIStyleState cache, int index)
        {
            if (cache == null)
                cache = new GUIStyleState(this, GetStyleStatePtr(index));
            return cache;
        }

        private RectOffset OffsetView(ref RectOffset cache, int index)
        {
            if (cache == null)
                cache = new RectOffset(this, GetRectOffsetPtr(index));
            return cache;
        }

        public GUIStyleState normal { get { return StateView(ref m_Normal, 0); } set { AssignStyleState(0, value.m_Ptr); } }
        public GUIStyleState hover { get { return StateView(ref m_Hover, 1); } set { AssignStyleState(1, value.m_Ptr); } }
        public GUIStyleState active { get { return StateView(ref m_Active, 2); } set { AssignStyleState(2, value.m_Ptr); } }
        public GUIStyleState focused { get { return StateView(ref m_Focused, 3); } set { AssignStyleState(3, value.m_Ptr); } }
        public GUIStyleState onNormal { get { return StateView(ref m_OnNormal, 4); } set { AssignStyleState(4, value.m_Ptr); } }
        public GUIStyleState onHover { get { return StateView(ref m_OnHover, 5); } set { AssignStyleState(5, value.m_Ptr); } }
        public GUIStyleState onActive { get { return StateView(ref m_OnActive, 6); } set { AssignStyleState(6, value.m_Ptr); } }
        public GUIStyleState onFocused { get { return StateView(ref m_OnFocused, 7); } set { AssignStyleState(7, value.m_Ptr); } }

        public RectOffset border { get { return OffsetView(ref m_Border, 0); } set { AssignRectOffset(0, value.m_Ptr); } }

        // Read for every control by the layout's passes: the view made once inlines to a field read.
        public RectOffset margin
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { RectOffset view = m_Margin; return view != null ? view : OffsetView(ref m_Margin, 1); }
            set { AssignRectOffset(1, value.m_Ptr); }
        }

        public RectOffset padding
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { RectOffset view = m_Padding; return view != null ? view : OffsetView(ref m_Padding, 2); }
            set { AssignRectOffset(2, value.m_Ptr); }
        }

        public RectOffset overflow { get { return OffsetView(ref m_Overflow, 3); } set { AssignRectOffset(3, value.m_Ptr); } }

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public Font font
        {
            get { return GetFontInternal(); }
            set
            {
                SetFontInternal(value);
                m_FontInternal = value;
            }
        }

        public extern ImagePosition imagePosition
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern TextAnchor alignment
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool wordWrap
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern TextClipping clipping
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public Vector2 contentOffset
        {
            get
            {
                Vector2 value;
                INTERNAL_get_contentOffset(out value);
                return value;
            }
            set { INTERNAL_set_contentOffset(ref value); }
        }

        public Vector2 clipOffset
        {
            get { return Internal_clipOffset; }
            set { Internal_clipOffset = value; }
        }

        internal Vector2 Internal_clipOffset
        {
            get
            {
                Vector2 value;
                INTERNAL_get_Internal_clipOffset(out value);
                return value;
            }
            set { INTERNAL_set_Internal_clipOffset(ref value); }
        }

        public extern float fixedWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern float fixedHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool stretchWidth
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool stretchHeight
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern int fontSize
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern FontStyle fontStyle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool richText
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The line height of the style's font (or the default font) at its size, rounded.
        public float lineHeight
        {
            get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); }
        }

        // Whether the height can change with the width; asked for every control of the layout.
        public bool heightDependsOnWidth
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return layoutFixedHeight == 0f && layoutWordWrap && layoutImagePosition != ImagePosition.ImageOnly; }
        }

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.TempContent(text), isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, Texture image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Draw(position, GUIContent.TempContent(image), isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, GUIContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.isHover = isHover ? 1 : 0;
            arguments.isActive = isActive ? 1 : 0;
            arguments.on = on ? 1 : 0;
            arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
            Internal_Draw(content, ref arguments);
        }

        public void Draw(Rect position, GUIContent content, int controlID)
        {
            Draw(position, content, controlID, false);
        }

        // Hover, active and keyboard focus follow from the control ID.
        public void Draw(Rect position, GUIContent content, int controlID, bool on)
        {
            if (content == null)
            {
                Debug.LogError("Style.Draw may not be called with GUIContent that is null.");
                return;
            }
            INTERNAL_CALL_Internal_Draw2(m_Ptr, ref position, content, controlID, on);
        }

        // The colour the cursor shows now: the skin's cursor colour during the first half of every
        // flash period (always with a period of 0), else transparent.
        private static Color CursorColor()
        {
            GUISettings settings = GUISkin.CurrentSettings();
            float speed = settings.cursorFlashSpeed;
            double elapsed = (double)Time.realtimeSinceStartup - (double)Internal_GetCursorFlashOffset();
            if (speed == 0f || (elapsed % (double)speed) / (double)speed < 0.5)
                return settings.cursorColor;
            return new Color(0f, 0f, 0f, 0f);
        }

        // The text cursor before the character, in repaint events only.
        public void DrawCursor(Rect position, GUIContent content, int controlID, int character)
        {
            Event evt = Event.current;
            if (evt == null || evt.type != EventType.Repaint)
                return;
            Color color = CursorColor();
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content, character, ref color);
        }

        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }

        internal void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter, bool drawSelectionAsComposition)
        {
            Event evt = Event.current;
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.target = m_Ptr;
            arguments.position = position;
            arguments.firstPos = firstSelectedCharacter;
            arguments.lastPos = lastSelectedCharacter;
            arguments.cursorColor = CursorColor();
            arguments.selectionColor = GUISkin.CurrentSettings().selectionColor;
            arguments.isHover = evt != null && position.Contains(evt.mousePosition) ? 1 : 0;
            arguments.isActive = controlID == GUIUtility.hotControl ? 1 : 0;
            arguments.on = 0;
            arguments.hasKeyboardFocus = controlID == GUIUtility.keyboardControl && keyboardFocusVisible ? 1 : 0;
            arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
            Internal_DrawWithTextSelection(content, ref arguments);
        }

        public Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int cursorStringIndex)
        {
            Vector2 result;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content, cursorStringIndex, out result);
            return result;
        }

        public int GetCursorStringIndex(Rect position, GUIContent content, Vector2 cursorPixelPosition)
        {
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content, ref cursorPixelPosition);
        }

        internal int GetNumCharactersThatFitWithinWidth(string text, float width)
        {
            return Internal_GetNumCharactersThatFitWithinWidth(m_Ptr, text, width);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public Vector2 CalcSize(GUIContent content)
        {
            Vector2 result;
            Internal_CalcSize(m_Ptr, content, out result);
            return result;
        }

        // CalcSize for the automatic layout: the size kept from the last measurement while what it
        // was read from stays, else measured again. The two floats come out apart: a Vector2 copied
        // out of the kept fields reaches the caller through a stall on the stack.
        internal void LayoutSize(GUIContent content, out float width, out float height)
        {
            unsafe
            {
                byte* record = (byte*)m_Ptr;
                if (record == null || content == null)
                {
                    Vector2 measured = CalcSize(content);
                    width = measured.x;
                    height = measured.y;
                    return;
                }
                string text = content.text;
                Texture image = content.image;
                int imageID = ReferenceEquals(image, null) ? 0 : image.GetInstanceID();
                uint textures = *(uint*)TextureSizeCount.Address;
                long fixedSize = *(long*)(record + RecordLayout.FixedWidth);
                long* padding = (long*)(record + RecordLayout.Padding);
                long paddingLeftRight = padding[0];
                long paddingTopBottom = padding[1];
                int imagePosition = *(int*)(record + RecordLayout.ImagePosition);
                if (m_LayoutSizeKept && ReferenceEquals(text, m_LayoutSizeText) && imageID == m_LayoutSizeImage && textures == m_LayoutSizeTextures &&
                    fixedSize == m_LayoutSizeFixed && paddingLeftRight == m_LayoutSizePaddingLeftRight &&
                    paddingTopBottom == m_LayoutSizePaddingTopBottom && imagePosition == m_LayoutSizeImagePosition)
                {
                    width = m_LayoutWidth;
                    height = m_LayoutHeight;
                    return;
                }
                m_LayoutSizeKept = false;
                Vector2 size;
                bool keep = Internal_CalcLayoutSize(m_Ptr, content, out size);
                m_LayoutSizeText = text;
                m_LayoutSizeImage = imageID;
                m_LayoutSizeTextures = textures;
                m_LayoutSizeFixed = fixedSize;
                m_LayoutSizePaddingLeftRight = paddingLeftRight;
                m_LayoutSizePaddingTopBottom = paddingTopBottom;
                m_LayoutSizeImagePosition = imagePosition;
                m_LayoutWidth = size.x;
                m_LayoutHeight = size.y;
                m_LayoutSizeKept = keep;
                width = size.x;
                height = size.y;
            }
        }

        // The content size grown by the padding, or the fixed sizes where they are set.
        public Vector2 CalcPaddedSize(Vector2 contentSize)
        {
            RectOffset pad = padding;
            float fixedW = layoutFixedWidth;
            float fixedH = layoutFixedHeight;
            float width = fixedW != 0f ? fixedW : Mathf.Ceil(contentSize.x + (float)pad.leftEdge + (float)pad.rightEdge);
            float height = fixedH != 0f ? fixedH : Mathf.Ceil(contentSize.y + (float)pad.topEdge + (float)pad.bottomEdge);
            return new Vector2(width, height);
        }

        public float CalcHeight(GUIContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content, width);
        }

        public void CalcMinMaxWidth(GUIContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content, out minWidth, out maxWidth);
        }

        // The font of styles without one; null selects the built-in font.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);

        public override string ToString()
        {
            return "GUIStyle '" + name + "'";
        }

        // The current skin's style of that name.
        public static implicit operator GUIStyle(string str)
        {
            if (GUISkin.current == null)
            {
                Debug.LogError("Unable to use a named GUIStyle without a current skin. Most likely you need to move your GUIStyle initialization code to OnGUI");
                return GUISkin.error;
            }
            return GUISkin.current.GetStyle(str);
        }

        // Gives the style a new default record.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitCopy(GUIStyle other);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetStyleStatePtr(int idx);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void AssignStyleState(int idx, IntPtr srcStyleState);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetRectOffsetPtr(int idx);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void AssignRectOffset(int idx, IntPtr srcRectOffset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_contentOffset(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_contentOffset(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_Internal_clipOffset(out Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_Internal_clipOffset(ref Vector2 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetFontInternal(Font value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Font GetFontInternal();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Draw(GUIContent content, ref Internal_DrawArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_Draw2(IntPtr style, ref Rect position, GUIContent content, int controlID, bool on);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, GUIContent content, int pos, ref Color cursorColor);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_DrawWithTextSelection(GUIContent content, ref Internal_DrawWithTextSelectionArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position, GUIContent content, int cursorStringIndex, out Vector2 result);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position, GUIContent content, ref Vector2 cursorPixelPosition);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Internal_GetNumCharactersThatFitWithinWidth(IntPtr target, string text, float width);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetLineHeight(IntPtr target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcSize(IntPtr target, GUIContent content, out Vector2 result);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool Internal_CalcLayoutSize(IntPtr target, GUIContent content, out Vector2 result);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr Internal_GetTextureSizeCountAddress();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_CalcHeight(IntPtr target, GUIContent content, float width);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcMinMaxWidth(IntPtr target, GUIContent content, out float minWidth, out float maxWidth);
    }
}
