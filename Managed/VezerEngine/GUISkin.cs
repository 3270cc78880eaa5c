using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The complete look of the immediate-mode GUI, saved as a script asset: the default font, one
    // style for each kind of built-in control, named custom styles and the text-field settings.
    // The fields are stored in this order.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class GUISkin : ScriptableObject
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
        internal GUIStyle[] m_CustomStyles = new GUIStyle[1];

        [SerializeField]
        private GUISettings m_Settings = new GUISettings();
    }
}
