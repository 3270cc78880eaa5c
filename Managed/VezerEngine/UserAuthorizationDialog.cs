namespace VezerEngine
{
    // The engine's dialog for Application.RequestUserAuthorization: while a request is pending the
    // engine keeps one object with this script and sends every GUI event to it alone. A small
    // window names the requested rights and offers one refusing and two allowing buttons; only
    // they answer the request (the reply is internal to the engine's assembly).
    internal sealed class UserAuthorizationDialog : MonoBehaviour
    {
        private const int kWidth = 385;
        private const int kHeight = 155;
        private const string kHeaderImage = "WarningSign.psd";
        private const string kUpperGroupStyle = "box";

        private Texture2D headerImage;
        private Rect windowRect;
        // The skin of the last pass; destroyed by the next pass, once its window pass is over.
        private GUISkin m_Skin;

        private void Start()
        {
            headerImage = Resources.GetBuiltinResource(typeof(Texture2D), kHeaderImage) as Texture2D;
            if (Screen.width < kWidth || Screen.height < kHeight)
            {
                Debug.LogError("The screen is too small to show the user authorization dialog: the request is refused.");
                Application.ReplyToUserAuthorizationRequest(false);
            }
            windowRect = new Rect(Screen.width / 2 - 192, Screen.height / 2 - 77, kWidth, kHeight);
        }

        private void OnGUI()
        {
            GUISkin kept = GUI.skin;
            GUISkin previous = m_Skin;
            m_Skin = (GUISkin)ScriptableObject.CreateInstance("GUISkin");
            StyleSkin(m_Skin);
            GUI.skin = m_Skin;
            windowRect = GUI.Window(0, windowRect, DoUserAuthorizationDialog, "Authorization request");
            GUI.skin = kept;
            if (previous != null)
                Object.DestroyImmediate(previous, false);
        }

        private void OnDestroy()
        {
            if (m_Skin != null)
                Object.DestroyImmediate(m_Skin, false);
        }

        private static Texture2D Image(string name)
        {
            return Resources.GetBuiltinResource(typeof(Texture2D), name) as Texture2D;
        }

        private static void Set(RectOffset offset, int left, int right, int top, int bottom)
        {
            offset.left = left;
            offset.right = right;
            offset.top = top;
            offset.bottom = bottom;
        }

        private static void StyleSkin(GUISkin skin)
        {
            // Fills the empty style slots of the new skin.
            skin.Apply();
            Color light = new Color(0.9f, 0.9f, 0.9f, 1f);

            GUIStyle box = skin.box;
            box.normal.background = Image("GameSkin/box.png");
            box.normal.textColor = light;
            Set(box.padding, 6, 6, 4, 4);
            Set(box.border, 6, 6, 6, 6);
            Set(box.margin, 4, 4, 4, 4);

            GUIStyle button = skin.button;
            button.normal.background = Image("GameSkin/button.png");
            button.normal.textColor = light;
            button.hover.background = Image("GameSkin/button hover.png");
            button.hover.textColor = Color.white;
            button.active.background = Image("GameSkin/button active.png");
            button.active.textColor = light;
            Set(button.padding, 8, 8, 4, 4);
            Set(button.border, 6, 6, 6, 6);
            Set(button.margin, 4, 4, 4, 4);

            GUIStyle label = skin.label;
            label.normal.textColor = light;
            Set(label.padding, 6, 6, 4, 4);
            Set(label.margin, 4, 4, 4, 4);
            label.alignment = TextAnchor.UpperLeft;

            GUIStyle window = skin.window;
            window.normal.background = Image("GameSkin/window.png");
            window.normal.textColor = Color.white;
            Set(window.padding, 8, 8, 20, 5);
            Set(window.border, 8, 8, 18, 8);
            window.alignment = TextAnchor.UpperCenter;
            window.contentOffset = new Vector2(0f, -18f);
        }

        private static string Message(int mode)
        {
            if (mode == 3)
                return "Allow the camera and microphone?";
            if (mode == 1)
                return "Allow the use of the camera?";
            return "Allow the use of the microphone?";
        }

        private void DoUserAuthorizationDialog(int windowID)
        {
            int mode = Application.GetUserAuthorizationRequestMode();
            GUIAutoLayout.FlexibleSpace();
            GUI.backgroundColor = new Color(0.9f, 0.9f, 0.9f, 0.7f);
            GUIAutoLayout.BeginHorizontal(kUpperGroupStyle);
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.BeginVertical();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.Label(headerImage);
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndVertical();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.BeginVertical();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.Label(Message(mode));
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndVertical();
            GUIAutoLayout.FlexibleSpace();
            GUIAutoLayout.EndHorizontal();
            GUIAutoLayout.FlexibleSpace();
            GUI.backgroundColor = Color.white;
            GUIAutoLayout.BeginHorizontal();
            if (GUIAutoLayout.Button("Deny"))
                Application.ReplyToUserAuthorizationRequest(false);
            GUIAutoLayout.FlexibleSpace();
            if (GUIAutoLayout.Button("Always Allow"))
                Application.ReplyToUserAuthorizationRequest(true, true);
            GUIAutoLayout.Space(5f);
            if (GUIAutoLayout.Button("Allow"))
                Application.ReplyToUserAuthorizationRequest(true);
            GUIAutoLayout.EndHorizontal();
            GUIAutoLayout.FlexibleSpace();
        }
    }
}
