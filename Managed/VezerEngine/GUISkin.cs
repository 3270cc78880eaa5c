using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The complete look of the immediate-mode GUI, saved as a script asset: the default font, one
    // style for each kind of built-in control, named custom styles and the text-field settings.
    // The serialized fields are stored in this order. Styles are found by name, ignoring case, in
    // a cache rebuilt whenever a slot, the font or the custom styles change.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class GUISkin : ScriptableObject, IEnumerable
    {
        [SerializeField]
        private Font m_Font;

        [SerializeField]
        private GUIStyle m_Box;
        [SerializeField]
        private GUIStyle m_Button;
        [SerializeField]
        private GUIStyle m_Toggle;
        [SerializeField]
        private GUIStyle m_Label;
        [SerializeField]
        private GUIStyle m_TextField;
        [SerializeField]
        private GUIStyle m_TextArea;
        [SerializeField]
        private GUIStyle m_Window;
        [SerializeField]
        private GUIStyle m_HorizontalSlider;
        [SerializeField]
        private GUIStyle m_HorizontalSliderThumb;
        [SerializeField]
        private GUIStyle m_VerticalSlider;
        [SerializeField]
        private GUIStyle m_VerticalSliderThumb;
        [SerializeField]
        private GUIStyle m_HorizontalScrollbar;
        [SerializeField]
        private GUIStyle m_HorizontalScrollbarThumb;
        [SerializeField]
        private GUIStyle m_HorizontalScrollbarLeftButton;
        [SerializeField]
        private GUIStyle m_HorizontalScrollbarRightButton;
        [SerializeField]
        private GUIStyle m_VerticalScrollbar;
        [SerializeField]
        private GUIStyle m_VerticalScrollbarThumb;
        [SerializeField]
        private GUIStyle m_VerticalScrollbarUpButton;
        [SerializeField]
        private GUIStyle m_VerticalScrollbarDownButton;
        [SerializeField]
        private GUIStyle m_ScrollView;

        [SerializeField]
        internal GUIStyle[] m_CustomStyles;

        // Made before the scriptable-object base runs.
        [SerializeField]
        private GUISettings m_Settings = new GUISettings();

        [NonSerialized]
        private Dictionary<string, GUIStyle> m_Styles;

        // The skin the controls draw with (null until one is made current).
        internal static GUISkin current;
        private static GUIStyle s_Error;
        private static GUISettings s_DefaultSettings;

        internal delegate void SkinChangedDelegate();
        // Called by MakeCurrent when set.
        internal static SkinChangedDelegate m_SkinChanged;

        public GUISkin()
        {
            m_CustomStyles = new GUIStyle[1];
        }

        // The shared style of a missing name: red text, stretching in height.
        internal static GUIStyle error
        {
            get
            {
                if (s_Error == null)
                    s_Error = new GUIStyle();
                return s_Error;
            }
        }

        // The current skin's settings, or the defaults without a current skin.
        internal static GUISettings CurrentSettings()
        {
            if (current != null)
                return current.settings;
            if (s_DefaultSettings == null)
                s_DefaultSettings = new GUISettings();
            return s_DefaultSettings;
        }

        private void OnEnable()
        {
            Apply();
            foreach (GUIStyle style in m_Styles.Values)
                style.Apply();
        }

        public Font font
        {
            get { return m_Font; }
            set
            {
                m_Font = value;
                if (current == this)
                    GUIStyle.SetDefaultFont(m_Font);
                Apply();
            }
        }

        public GUIStyle box { get { return m_Box; } set { m_Box = value; Apply(); } }
        public GUIStyle button { get { return m_Button; } set { m_Button = value; Apply(); } }
        public GUIStyle toggle { get { return m_Toggle; } set { m_Toggle = value; Apply(); } }
        public GUIStyle label { get { return m_Label; } set { m_Label = value; Apply(); } }
        public GUIStyle textField { get { return m_TextField; } set { m_TextField = value; Apply(); } }
        public GUIStyle textArea { get { return m_TextArea; } set { m_TextArea = value; Apply(); } }
        public GUIStyle window { get { return m_Window; } set { m_Window = value; Apply(); } }
        public GUIStyle horizontalSlider { get { return m_HorizontalSlider; } set { m_HorizontalSlider = value; Apply(); } }
        public GUIStyle horizontalSliderThumb { get { return m_HorizontalSliderThumb; } set { m_HorizontalSliderThumb = value; Apply(); } }
        public GUIStyle verticalSlider { get { return m_VerticalSlider; } set { m_VerticalSlider = value; Apply(); } }
        public GUIStyle verticalSliderThumb { get { return m_VerticalSliderThumb; } set { m_VerticalSliderThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbar { get { return m_HorizontalScrollbar; } set { m_HorizontalScrollbar = value; Apply(); } }
        public GUIStyle horizontalScrollbarThumb { get { return m_HorizontalScrollbarThumb; } set { m_HorizontalScrollbarThumb = value; Apply(); } }
        public GUIStyle horizontalScrollbarLeftButton { get { return m_HorizontalScrollbarLeftButton; } set { m_HorizontalScrollbarLeftButton = value; Apply(); } }
        public GUIStyle horizontalScrollbarRightButton { get { return m_HorizontalScrollbarRightButton; } set { m_HorizontalScrollbarRightButton = value; Apply(); } }
        public GUIStyle verticalScrollbar { get { return m_VerticalScrollbar; } set { m_VerticalScrollbar = value; Apply(); } }
        public GUIStyle verticalScrollbarThumb { get { return m_VerticalScrollbarThumb; } set { m_VerticalScrollbarThumb = value; Apply(); } }
        public GUIStyle verticalScrollbarUpButton { get { return m_VerticalScrollbarUpButton; } set { m_VerticalScrollbarUpButton = value; Apply(); } }
        public GUIStyle verticalScrollbarDownButton { get { return m_VerticalScrollbarDownButton; } set { m_VerticalScrollbarDownButton = value; Apply(); } }
        public GUIStyle scrollView { get { return m_ScrollView; } set { m_ScrollView = value; Apply(); } }

        public GUIStyle[] customStyles { get { return m_CustomStyles; } set { m_CustomStyles = value; Apply(); } }

        public GUISettings settings { get { return m_Settings; } }

        // Rebuilds the style cache.
        internal void Apply()
        {
            if (m_CustomStyles == null)
                Debug.Log("custom styles is null");
            BuildStyleCache();
        }

        private static void Enter(Dictionary<string, GUIStyle> cache, string key, GUIStyle style)
        {
            cache[key] = style;
            style.name = key;
        }

        private void BuildStyleCache()
        {
            if (m_Box == null)
                m_Box = new GUIStyle();
            if (m_Button == null)
                m_Button = new GUIStyle();
            if (m_Toggle == null)
                m_Toggle = new GUIStyle();
            if (m_Label == null)
                m_Label = new GUIStyle();
            if (m_TextField == null)
                m_TextField = new GUIStyle();
            if (m_TextArea == null)
                m_TextArea = new GUIStyle();
            if (m_Window == null)
                m_Window = new GUIStyle();
            if (m_HorizontalSlider == null)
                m_HorizontalSlider = new GUIStyle();
            if (m_HorizontalSliderThumb == null)
                m_HorizontalSliderThumb = new GUIStyle();
            if (m_VerticalSlider == null)
                m_VerticalSlider = new GUIStyle();
            if (m_VerticalSliderThumb == null)
                m_VerticalSliderThumb = new GUIStyle();
            if (m_HorizontalScrollbar == null)
                m_HorizontalScrollbar = new GUIStyle();
            if (m_HorizontalScrollbarThumb == null)
                m_HorizontalScrollbarThumb = new GUIStyle();
            if (m_HorizontalScrollbarLeftButton == null)
                m_HorizontalScrollbarLeftButton = new GUIStyle();
            if (m_HorizontalScrollbarRightButton == null)
                m_HorizontalScrollbarRightButton = new GUIStyle();
            if (m_VerticalScrollbar == null)
                m_VerticalScrollbar = new GUIStyle();
            if (m_VerticalScrollbarThumb == null)
                m_VerticalScrollbarThumb = new GUIStyle();
            if (m_VerticalScrollbarUpButton == null)
                m_VerticalScrollbarUpButton = new GUIStyle();
            if (m_VerticalScrollbarDownButton == null)
                m_VerticalScrollbarDownButton = new GUIStyle();
            if (m_ScrollView == null)
                m_ScrollView = new GUIStyle();
            Dictionary<string, GUIStyle> cache = new Dictionary<string, GUIStyle>(StringComparer.OrdinalIgnoreCase);
            Enter(cache, "box", m_Box);
            Enter(cache, "button", m_Button);
            Enter(cache, "toggle", m_Toggle);
            Enter(cache, "label", m_Label);
            Enter(cache, "window", m_Window);
            Enter(cache, "textfield", m_TextField);
            Enter(cache, "textarea", m_TextArea);
            Enter(cache, "horizontalslider", m_HorizontalSlider);
            Enter(cache, "horizontalsliderthumb", m_HorizontalSliderThumb);
            Enter(cache, "verticalslider", m_VerticalSlider);
            Enter(cache, "verticalsliderthumb", m_VerticalSliderThumb);
            Enter(cache, "horizontalscrollbar", m_HorizontalScrollbar);
            Enter(cache, "horizontalscrollbarthumb", m_HorizontalScrollbarThumb);
            Enter(cache, "horizontalscrollbarleftbutton", m_HorizontalScrollbarLeftButton);
            Enter(cache, "horizontalscrollbarrightbutton", m_HorizontalScrollbarRightButton);
            Enter(cache, "verticalscrollbar", m_VerticalScrollbar);
            Enter(cache, "verticalscrollbarthumb", m_VerticalScrollbarThumb);
            Enter(cache, "verticalscrollbarupbutton", m_VerticalScrollbarUpButton);
            Enter(cache, "verticalscrollbardownbutton", m_VerticalScrollbarDownButton);
            Enter(cache, "scrollview", m_ScrollView);
            if (m_CustomStyles != null)
            {
                for (int i = 0; i < m_CustomStyles.Length; i++)
                {
                    GUIStyle style = m_CustomStyles[i];
                    if (style != null)
                        cache[style.name] = style;
                }
            }
            m_Styles = cache;
            error.stretchHeight = true;
            error.normal.textColor = Color.red;
        }

        // The style of that name (any letter case), or null.
        public GUIStyle FindStyle(string styleName)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is NULL");
                return null;
            }
            if (m_Styles == null)
                BuildStyleCache();
            GUIStyle style;
            if (styleName != null && m_Styles.TryGetValue(styleName, out style))
                return style;
            return null;
        }

        // The style of that name, or the shared error style after a warning.
        public GUIStyle GetStyle(string styleName)
        {
            GUIStyle style = FindStyle(styleName);
            if (style != null)
                return style;
            Event evt = Event.current;
            Debug.LogWarning("Unable to find style '" + styleName + "' in skin '" + name + "' " + (evt != null ? evt.type.ToString() : ""));
            return error;
        }

        internal void MakeCurrent()
        {
            current = this;
            GUIStyle.SetDefaultFont(font);
            if (m_SkinChanged != null)
                m_SkinChanged();
        }

        public IEnumerator GetEnumerator()
        {
            if (m_Styles == null)
                BuildStyleCache();
            return m_Styles.Values.GetEnumerator();
        }
    }
}
