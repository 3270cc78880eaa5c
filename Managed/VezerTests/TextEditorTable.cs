using VezerEngine;

namespace VezerTests
{
    // The text editor's operations on plain texts (no measuring): deletion by character, word and
    // line, word boundaries with apostrophes, double-click selection, paragraph selection, the copy
    // buffer with its password guard, focus, undo and the key map. The mismatches, one a line.
    public static class TextEditorTable
    {
        private static TextEditor Editor(string text, int pos, int selectPos)
        {
            var editor = new TextEditor();
            editor.content.text = text;
            editor.controlID = -12345;
            editor.pos = pos;
            editor.selectPos = selectPos;
            return editor;
        }

        private static void Is(MathCheck log, string what, TextEditor editor, string text, int pos, int selectPos)
        {
            log.Same(what + ": text", editor.content.text, text);
            log.Same(what + ": pos", editor.pos, pos);
            log.Same(what + ": selectPos", editor.selectPos, selectPos);
        }

        private delegate bool Operation(TextEditor editor);

        private struct Case
        {
            public string what;
            public string text;
            public int pos;
            public int selectPos;
            public Operation operation;
            public bool result;
            public string after;
            public int afterPos;
            public int afterSelectPos;

            public Case(string what, string text, int pos, int selectPos, Operation operation, bool result, string after, int afterPos, int afterSelectPos)
            {
                this.what = what;
                this.text = text;
                this.pos = pos;
                this.selectPos = selectPos;
                this.operation = operation;
                this.result = result;
                this.after = after;
                this.afterPos = afterPos;
                this.afterSelectPos = afterSelectPos;
            }
        }

        private static bool Do(TextEditor.TextEditOp op, TextEditor editor)
        {
            return editor.PerformOperation(op);
        }

        private static readonly Case[] s_Cases =
        {
            new Case("Backspace at 0", "abc", 0, 0, e => e.Backspace(), false, "abc", 0, 0),
            new Case("Backspace", "abc", 2, 2, e => e.Backspace(), true, "ac", 1, 1),
            new Case("Backspace of a selection", "abcd", 1, 3, e => e.Backspace(), true, "ad", 1, 1),
            new Case("Delete at the end", "abc", 3, 3, e => e.Delete(), false, "abc", 3, 3),
            new Case("Delete", "abc", 1, 1, e => e.Delete(), true, "ac", 1, 1),
            new Case("DeleteWordBack over two spaces and the word", "say hello  ", 11, 11, e => e.DeleteWordBack(), true, "say ", 4, 4),
            new Case("DeleteWordBack at 0", "abc", 0, 0, e => e.DeleteWordBack(), false, "abc", 0, 0),
            new Case("DeleteWordForward takes the word and its spaces", "one two", 0, 0, e => e.DeleteWordForward(), true, "two", 0, 0),
            new Case("DeleteWordForward at the end", "one", 3, 3, e => e.DeleteWordForward(), false, "one", 3, 3),
            new Case("DeleteLineBack to the line's start", "ab\ncde", 5, 5, e => e.DeleteLineBack(), true, "ab\ne", 3, 3),
            new Case("DeleteLineBack at a line's start", "ab\ncde", 3, 3, e => e.DeleteLineBack(), false, "ab\ncde", 3, 3),
            new Case("MoveToStartOfNextWord: one letter, a space, a letter", "a b", 0, 0, e => Do(TextEditor.TextEditOp.MoveToStartOfNextWord, e), false, "a b", 2, 2),
            new Case("MoveToStartOfNextWord at a tab", "a\tb", 1, 1, e => Do(TextEditor.TextEditOp.MoveToStartOfNextWord, e), false, "a\tb", 2, 2),
            new Case("MoveToStartOfNextWord at a line feed", "a\nb", 1, 1, e => Do(TextEditor.TextEditOp.MoveToStartOfNextWord, e), false, "a\nb", 2, 2),
            new Case("MoveWordRight over an apostrophe", "don't go", 0, 0, e => Do(TextEditor.TextEditOp.MoveWordRight, e), false, "don't go", 5, 5),
            new Case("MoveWordLeft over an apostrophe", "go don't", 8, 8, e => Do(TextEditor.TextEditOp.MoveWordLeft, e), false, "go don't", 3, 3),
            new Case("MoveLeft collapses a selection to its start", "abcd", 3, 1, e => Do(TextEditor.TextEditOp.MoveLeft, e), false, "abcd", 1, 1),
            new Case("MoveRight collapses a selection to its end", "abcd", 1, 3, e => Do(TextEditor.TextEditOp.MoveRight, e), false, "abcd", 3, 3),
            new Case("MoveLineStart", "ab\ncd", 4, 4, e => { e.MoveLineStart(); return false; }, false, "ab\ncd", 3, 3),
            new Case("MoveLineEnd", "ab\ncd", 0, 0, e => { e.MoveLineEnd(); return false; }, false, "ab\ncd", 2, 2),
            new Case("MoveParagraphForward", "ab\ncd\nef", 0, 0, e => Do(TextEditor.TextEditOp.MoveParagraphForward, e), false, "ab\ncd\nef", 2, 2),
            new Case("MoveParagraphBackward", "ab\ncd\nef", 7, 7, e => Do(TextEditor.TextEditOp.MoveParagraphBackward, e), false, "ab\ncd\nef", 6, 6),
            new Case("SelectParagraphBackward at 1, anchor 5", "abcdefg", 1, 5, e => Do(TextEditor.TextEditOp.SelectParagraphBackward, e), false, "abcdefg", 0, 5),
            new Case("SelectParagraphForward stops at the anchor", "abc\ndef", 0, 2, e => Do(TextEditor.TextEditOp.SelectParagraphForward, e), false, "abc\ndef", 2, 2),
            new Case("SelectWordRight", "one two", 0, 0, e => Do(TextEditor.TextEditOp.SelectWordRight, e), false, "one two", 3, 0),
            new Case("SelectAll", "abc", 1, 1, e => Do(TextEditor.TextEditOp.SelectAll, e), false, "abc", 0, 3),
            new Case("SelectNone", "abc", 0, 3, e => Do(TextEditor.TextEditOp.SelectNone, e), false, "abc", 0, 0),
            new Case("SelectCurrentWord with an apostrophe", "say don't now", 5, 5, e => { e.SelectCurrentWord(); return false; }, false, "say don't now", 9, 4),
            new Case("SelectCurrentWord in an empty text", "", 0, 0, e => { e.SelectCurrentWord(); return false; }, false, "", 0, 0),
            new Case("SelectCurrentParagraph", "ab\ncd\nef", 4, 4, e => { e.SelectCurrentParagraph(); return false; }, false, "ab\ncd\nef", 6, 3),
            new Case("ReplaceSelection", "abcd", 1, 3, e => { e.ReplaceSelection("XYZ"); return false; }, false, "aXYZd", 4, 4),
            new Case("an out-of-range cursor is clamped first", "ab", 9, 9, e => e.Backspace(), true, "a", 1, 1),
        };

        public static string Mismatches()
        {
            var log = new MathCheck();
            foreach (Case c in s_Cases)
            {
                TextEditor editor = Editor(c.text, c.pos, c.selectPos);
                bool result = c.operation(editor);
                log.True(c.what + ": result " + result, result == c.result);
                Is(log, c.what, editor, c.after, c.afterPos, c.afterSelectPos);
            }
            CopyBuffer(log);
            Focus(log);
            Undo(log);
            Keys(log);
            return log.Result();
        }

        private static void CopyBuffer(MathCheck log)
        {
            GUIUtility.systemCopyBuffer = "kept";
            TextEditor password = Editor("secret", 0, 6);
            password.isPasswordField = true;
            password.Copy();
            log.Same("Copy in a password field leaves the buffer", GUIUtility.systemCopyBuffer, "kept");
            log.True("Cut in a password field reports false", !password.Cut());
            Is(log, "Cut in a password field keeps the text", password, "secret", 0, 6);

            TextEditor plain = Editor("hello world", 6, 11);
            log.True("Cut reports the change", plain.Cut());
            log.Same("Cut copies the selection", GUIUtility.systemCopyBuffer, "world");
            Is(log, "Cut", plain, "hello ", 6, 6);
            log.True("Paste", plain.Paste());
            Is(log, "Paste", plain, "hello world", 11, 11);

            GUIUtility.systemCopyBuffer = "";
            plain = Editor("abc", 0, 2);
            log.True("Paste with an empty buffer reports false", !plain.Paste() && !plain.CanPaste());
            Is(log, "Paste with an empty buffer keeps the selection", plain, "abc", 0, 2);
        }

        private static void Focus(MathCheck log)
        {
            int kept = GUIUtility.keyboardControl;
            GUIUtility.keyboardControl = -12345;
            TextEditor field = Editor("abc", 1, 1);
            field.ClampPos();
            log.True("a one-line field gaining focus", field.hasFocus);
            Is(log, "selects all", field, "abc", 0, 3);
            TextEditor area = Editor("abc", 2, 2);
            area.multiline = true;
            area.ClampPos();
            Is(log, "a text area gaining focus puts the cursor at 0", area, "abc", 0, 0);
            area.scrollOffset = new Vector2(3f, 4f);
            GUIUtility.keyboardControl = kept;
            area.ClampPos();
            log.True("losing focus resets the scroll offset", !area.hasFocus && area.scrollOffset == Vector2.zero);
        }

        private static void Undo(MathCheck log)
        {
            TextEditor editor = Editor("abc", 3, 3);
            editor.SaveBackup();
            editor.Backspace();
            editor.Undo();
            Is(log, "Undo", editor, "abc", 3, 3);
        }

        private static void Keys(MathCheck log)
        {
            TextEditor editor = Editor("abc", 3, 3);
            Event key = Event.KeyboardEvent("backspace");
            log.True("backspace is bound", editor.HandleKeyEvent(key));
            Is(log, "backspace", editor, "ab", 2, 2);
            key = Event.KeyboardEvent("left");
            key.capsLock = true;
            log.True("a binding is found with caps lock on", editor.HandleKeyEvent(key));
            log.True("the event's modifiers are left as they were", key.capsLock);
            log.Same("left moved the cursor", editor.pos, 1);
            log.True("an unbound key", !editor.HandleKeyEvent(Event.KeyboardEvent("^q")));
            foreach (int op in new[] { 8, 9, 24, 25, 46 })
                log.True("operation " + op + " is not implemented", !editor.PerformOperation((TextEditor.TextEditOp)op));
        }
    }
}
