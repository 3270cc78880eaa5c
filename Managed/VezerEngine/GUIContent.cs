using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What a control shows: a text, an image and a tooltip. The engine reads the three fields by
    // position (text, image, tooltip) when a content is handed to it.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public partial class GUIContent
    {
        [SerializeField]
        private string m_Text = string.Empty;
        [SerializeField]
        private Texture m_Image;
        [SerializeField]
        private string m_Tooltip = string.Empty;

        public GUIContent()
        {
        }

        public GUIContent(string text)
        {
            m_Text = text;
        }

        public GUIContent(string text, Texture image, string tooltip)
        {
            m_Text = text;
            m_Image = image;
            m_Tooltip = tooltip;
        }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }
    }
}
