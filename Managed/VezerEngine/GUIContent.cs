using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What a control shows: a text, an image and a tooltip. The engine reads the three fields by
    // position (text, image, tooltip) when a content is handed to it, and keeps none of them.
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

        // Shared by every caller with nothing to show.
        public static GUIContent none = new GUIContent("");

        // The contents the GUI code fills in place rather than allocating one per control call;
        // each is valid until the next TempContent of its kind.
        private static readonly GUIContent s_Text = new GUIContent();
        private static readonly GUIContent s_Image = new GUIContent();
        private static readonly GUIContent s_TextImage = new GUIContent();

        public GUIContent()
        {
        }

        public GUIContent(string text)
        {
            m_Text = text;
        }

        public GUIContent(Texture image)
        {
            m_Image = image;
        }

        public GUIContent(string text, Texture image)
        {
            m_Text = text;
            m_Image = image;
        }

        public GUIContent(string text, string tooltip)
        {
            m_Text = text;
            m_Tooltip = tooltip;
        }

        public GUIContent(Texture image, string tooltip)
        {
            m_Image = image;
            m_Tooltip = tooltip;
        }

        public GUIContent(string text, Texture image, string tooltip)
        {
            m_Text = text;
            m_Image = image;
            m_Tooltip = tooltip;
        }

        public GUIContent(GUIContent src)
        {
            m_Text = src.m_Text;
            m_Image = src.m_Image;
            m_Tooltip = src.m_Tooltip;
        }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }

        // Contents with the same text hash alike, whatever their images and tooltips.
        public override int GetHashCode()
        {
            return string.IsNullOrEmpty(m_Text) ? 0 : m_Text.GetHashCode() * 37;
        }

        internal static GUIContent TempContent(string t)
        {
            s_Text.m_Text = t;
            return s_Text;
        }

        internal static GUIContent TempContent(Texture i)
        {
            s_Image.m_Image = i;
            return s_Image;
        }

        internal static GUIContent TempContent(string t, Texture i)
        {
            s_TextImage.m_Text = t;
            s_TextImage.m_Image = i;
            return s_TextImage;
        }

        internal static GUIContent[] TempContent(string[] texts)
        {
            GUIContent[] contents = new GUIContent[texts.Length];
            for (int i = 0; i < texts.Length; i++)
                contents[i] = new GUIContent(texts[i]);
            return contents;
        }

        internal static GUIContent[] TempContent(Texture[] images)
        {
            GUIContent[] contents = new GUIContent[images.Length];
            for (int i = 0; i < images.Length; i++)
                contents[i] = new GUIContent(images[i]);
            return contents;
        }
    }
}
