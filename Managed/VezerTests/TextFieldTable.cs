using VezerEngine;

namespace VezerTests
{
    // The text fields over the on-screen keyboard, inside GUI passes, with the tests' keyboard
    // shell: a tap opens the keyboard with the field's text, repaints copy the typed text back (cut
    // to the maximum length), GUI.changed is set only when the keyboard is done; taps beside the
    // field do nothing; a second field takes the keyboard; password fields draw masks, keep the
    // password until done, refuse copying and forget it when focus leaves. The mismatches, one a line.
    public static class TextFieldTable
    {
        private static readonly Rect s_Field = new Rect(0f, 0f, 100f, 20f);
        private static readonly Rect s_Other = new Rect(0f, 40f, 100f, 20f);

        private static string s_Text;
        private static bool s_Changed;

        private static TextEditor Focused()
        {
            return (TextEditor)GUIUtility.GetStateObject(typeof(TextEditor), GUIUtility.keyboardControl);
        }

        // One pass of a field and, below it, a second field.
        private static Event Pass(EventType type, float x, float y, System.Func<string> field)
        {
            return GUIPass.Run(GUIPass.Make(type, x, y), 1, 0, () =>
            {
                s_Text = field();
                GUI.TextField(s_Other, "other");
                s_Changed = GUI.changed;
            });
        }

        public static string Mismatches()
        {
            var log = new MathCheck();
            GUIUtility.keyboardControl = 0;
            string value = "hello world";
            System.Func<string> field = () => GUI.TextField(s_Field, value, 5);

            Event tap = Pass(EventType.MouseDown, 150f, 5f, field);
            log.True("a tap beside the field is not used", tap.type == EventType.MouseDown);
            log.Same("the text is cut to the maximum length before it is shown", s_Text, "hello");

            tap = Pass(EventType.MouseDown, 5f, 5f, field);
            log.True("a tap on the field is used", tap.type == EventType.Used);
            TextEditor editor = Focused();
            log.True("the tap opens the keyboard", editor.openKeyboard != null);
            TouchScreenKeyboard keyboard = editor.openKeyboard;
            log.Same("with the field's text", keyboard.text, "hello");
            log.True("the field is not a password field", !editor.isPasswordField);

            keyboard.text = "typed on";
            Pass(EventType.Repaint, 0f, 0f, field);
            log.Same("a repaint copies the typed text, cut", s_Text, "typed");
            log.True("GUI.changed stays clear while typing", !s_Changed);

            keyboard.active = false;
            Pass(EventType.Repaint, 0f, 0f, field);
            log.True("GUI.changed in the repaint in which the keyboard is done", s_Changed);
            log.True("the field lets go of the keyboard", editor.openKeyboard == null);

            Pass(EventType.MouseDown, 5f, 5f, field);
            TextEditor first = Focused();
            Pass(EventType.MouseDown, 5f, 45f, field);
            log.True("a second field's tap clears the first's keyboard", first.openKeyboard == null);
            log.True("and opens its own", Focused() != first && Focused().openKeyboard != null);
            Focused().openKeyboard = null;

            Password(log);
            MultiLineFlags(log);
            GUIUtility.keyboardControl = 0;
            return log.Result();
        }

        private static void Password(MathCheck log)
        {
            string password = "secret";
            string shown = null;
            System.Func<string> field = () => GUI.PasswordField(s_Field, password, '*');
            GUIPass.Run(GUIPass.Make(EventType.Repaint, 0f, 0f), 1, 0, () => { shown = GUI.PasswordFieldGetStrToShow(password, '*'); });
            log.Same("a repaint shows one mask character per character", shown, "******");

            Pass(EventType.MouseDown, 5f, 5f, field);
            TextEditor editor = Focused();
            log.True("a password field's editor is marked", editor.isPasswordField);
            log.Same("the keyboard opens with the password", editor.openKeyboard.text, "secret");
            GUIUtility.systemCopyBuffer = "kept";
            editor.SelectAll();
            editor.Copy();
            log.Same("copying from a password field is refused", GUIUtility.systemCopyBuffer, "kept");

            editor.openKeyboard.text = "better";
            Pass(EventType.Repaint, 0f, 0f, field);
            log.Same("the old password until the keyboard is done", s_Text, "secret");
            editor.openKeyboard.active = false;
            Pass(EventType.Repaint, 0f, 0f, field);
            log.Same("the typed password once it is done", s_Text, "better");
            log.True("and GUI.changed", s_Changed);

            GUIUtility.keyboardControl = 0;
            Pass(EventType.Layout, 0f, 0f, field);
            log.Same("focus gone: the editor forgets the password", editor.content.text, "");
        }

        private static void MultiLineFlags(MathCheck log)
        {
            GUIStyle style = new GUIStyle();
            Pass(EventType.MouseDown, 5f, 5f, () => GUI.TextField(s_Field, "a", 10, style));
            log.True("TextField with a maximum length and a style edits multi-line", Focused().multiline);
            Focused().openKeyboard = null;
            Pass(EventType.MouseDown, 5f, 5f, () => GUI.TextArea(s_Field, "a", 10, style));
            log.True("TextArea with a maximum length and a style edits single-line", !Focused().multiline);
            Focused().openKeyboard = null;
            Pass(EventType.MouseDown, 5f, 5f, () => GUI.TextArea(s_Field, "a"));
            log.True("TextArea edits multi-line", Focused().multiline);
            Focused().openKeyboard = null;
        }
    }
}
