using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // How the text fields of a skin behave: word and line selection by clicks, the cursor's colour
    // and flash speed (negative: the platform's), the selection's colour. Every skin owns one.
    [StructLayout(LayoutKind.Sequential)]
    [Serializable]
    public sealed partial class GUISettings
    {
        [SerializeField]
        private bool m_DoubleClickSelectsWord = true;
        [SerializeField]
        private bool m_TripleClickSelectsLine = true;
        [SerializeField]
        private Color m_CursorColor = Color.white;
        [SerializeField]
        private float m_CursorFlashSpeed = -1f;
        [SerializeField]
        private Color m_SelectionColor = new Color(0.5f, 0.5f, 1f, 1f);
    }
}
