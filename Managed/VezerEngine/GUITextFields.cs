namespace VezerEngine
{
    // The text fields of the immediate-mode GUI. A field does not take key events here: a tap opens
    // the on-screen keyboard with the field's text, every repaint copies the keyboard's text back,
    // and when the keyboard reports done the field lets go of it and sets GUI.changed. The
    // overloads with both a maximum length and a style edit with the multi-line flag opposite to
    // their family's other members; scripts rely on that, so it stays.
    public partial class GUI
    {
        public static string TextField(Rect position, string text)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, -1, skin.textField);
            return content.text;
        }

        public static string TextField(Rect position, string text, int maxLength)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, maxLength, skin.textField);
            return content.text;
        }

        public static string TextField(Rect position, string text, GUIStyle style)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, -1, style);
            return content.text;
        }

        public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, maxLength, style);
            return content.text;
        }

        public static string TextArea(Rect position, string text)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, -1, skin.textArea);
            return content.text;
        }

        public static string TextArea(Rect position, string text, int maxLength)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, maxLength, skin.textArea);
            return content.text;
        }

        public static string TextArea(Rect position, string text, GUIStyle style)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, true, -1, style);
            return content.text;
        }

        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.TempContent(text);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), content, false, maxLength, style);
            return content.text;
        }

        private static string TextArea(Rect position, GUIContent content, int maxLength, GUIStyle style)
        {
            GUIContent temporary = GUIContent.TempContent(content.text, content.image);
            DoTextField(position, GUIUtility.GetControlID(FocusType.Keyboard, position), temporary, false, maxLength, style);
            return temporary.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar)
        {
            return PasswordField(position, password, maskChar, -1, skin.textField);
        }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength)
        {
            return PasswordField(position, password, maskChar, maxLength, skin.textField);
        }

        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style)
        {
            return PasswordField(position, password, maskChar, -1, style);
        }

        // Returns the old password until the keyboard reports done; never draws the password itself.
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            GUIContent content = GUIContent.TempContent(PasswordFieldGetStrToShow(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            DoTextField(position, id, content, false, maxLength, style, password, maskChar);
            string result = changed ? content.text : password;
            changed = changed || wasChanged;
            return result;
        }

        // The mask in the events that draw or are tapped, the password itself in the others.
        internal static string PasswordFieldGetStrToShow(string password, char maskChar)
        {
            EventType type = Event.current.type;
            if (type == EventType.Repaint || type == EventType.MouseDown)
                return "".PadRight(password.Length, maskChar);
            return password;
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style)
        {
            DoTextField(position, id, content, multiline, maxLength, style, null, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style, string secureText)
        {
            DoTextField(position, id, content, multiline, maxLength, style, secureText, '\0');
        }

        internal static void DoTextField(Rect position, int id, GUIContent content, bool multiline, int maxLength, GUIStyle style, string secureText, char maskChar)
        {
            if (maxLength >= 0 && content.text.Length > maxLength)
                content.text = content.text.Substring(0, maxLength);
            GUIUtility.CheckInsideOnGUI();

            TextEditor editor = (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), id);
            editor.content.text = content.text;
            editor.SaveBackup();
            editor.position = position;
            editor.style = style;
            editor.multiline = multiline;
            editor.controlID = id;
            editor.isPasswordField = secureText != null;
            editor.ClampPos();
            // A password stays in the editor only while its field has focus.
            if (editor.isPasswordField && !editor.hasFocus)
                editor.ForgetTexts();

            switch (Event.current.rawType)
            {
                case EventType.MouseDown:
                    if (position.Contains(Event.current.mousePosition))
                    {
                        GUIUtility.hotControl = id;
                        if (keyboardFieldId != -1 && keyboardFieldId != id)
                        {
                            TextEditor previous = (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), keyboardFieldId);
                            previous.openKeyboard = null;
                        }
                        keyboardFieldId = id;
                        if (GUIUtility.keyboardControl != id)
                            GUIUtility.keyboardControl = id;
                        editor.openKeyboard = TouchScreenKeyboard.Open(secureText != null ? secureText : content.text,
                            TouchScreenKeyboardType.Default, true, multiline, secureText != null, false, "");
                        Event.current.Use();
                    }
                    break;
                case EventType.Repaint:
                    if (editor.openKeyboard != null)
                    {
                        content.text = editor.openKeyboard.text;
                        if (maxLength >= 0 && content.text.Length > maxLength)
                            content.text = content.text.Substring(0, maxLength);
                        if (editor.openKeyboard.done)
                        {
                            editor.openKeyboard = null;
                            changed = true;
                        }
                    }
                    if (secureText != null)
                    {
                        // The mask is drawn, one character per character of the text; the text stays.
                        string text = content.text;
                        content.text = "".PadRight(text.Length, maskChar);
                        style.Draw(position, content, id, false);
                        content.text = text;
                    }
                    else
                    {
                        style.Draw(position, content, id, false);
                    }
                    break;
            }
        }
    }
}
