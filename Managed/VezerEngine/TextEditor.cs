using System.Collections.Generic;

namespace VezerEngine
{
    // The editing state of one text field or text area and every editing operation on it: cursor
    // and selection moves by character, word, line, paragraph and text, deletion, insertion, the
    // copy buffer, mouse selection with word or paragraph snapping, one level of undo, scrolling
    // that keeps the cursor in view, and drawing. The text fields keep one per control ID in the
    // GUI state-object cache. Main thread only.
    public class TextEditor
    {
        public enum DoubleClickSnap : byte
        {
            Words = 0,
            Paragraphs = 1
        }

        private enum CharacterType
        {
            LetterLike = 0,
            Symbol = 1,
            WhiteSpace = 3
        }

        public enum TextEditOp
        {
            MoveLeft, MoveRight, MoveUp, MoveDown, MoveLineStart, MoveLineEnd, MoveTextStart, MoveTextEnd,
            MovePageUp, MovePageDown, MoveGraphicalLineStart, MoveGraphicalLineEnd, MoveWordLeft, MoveWordRight,
            MoveParagraphForward, MoveParagraphBackward, MoveToStartOfNextWord, MoveToEndOfPreviousWord,
            SelectLeft, SelectRight, SelectUp, SelectDown, SelectTextStart, SelectTextEnd, SelectPageUp, SelectPageDown,
            ExpandSelectGraphicalLineStart, ExpandSelectGraphicalLineEnd, SelectGraphicalLineStart, SelectGraphicalLineEnd,
            SelectWordLeft, SelectWordRight, SelectToEndOfPreviousWord, SelectToStartOfNextWord,
            SelectParagraphBackward, SelectParagraphForward,
            Delete, Backspace, DeleteWordBack, DeleteWordForward, DeleteLineBack,
            Cut, Copy, Paste, SelectAll, SelectNone
        }

        private const string kUnimplementedText = "Unimplemented text editing operation: ";
        // How far below the cursor's line a downward move looks, beyond the line height.
        private const float kLineStep = 5f;
        // A pixel offset beyond any line's end.
        private const float kFarRight = 5000f;

        public TouchScreenKeyboard openKeyboard;
        public GUIContent content = new GUIContent();
        public GUIStyle style = GUIStyle.none;
        private string oldText;
        public int pos;
        public int selectPos;
        public int controlID;
        public Rect position;
        public bool multiline;
        public bool isPasswordField;
        public bool hasFocus;
        public Vector2 scrollOffset = Vector2.zero;
        public Vector2 cursorPoint = Vector2.zero;
        public Vector2 selectPoint = Vector2.zero;
        private bool dragByWord;
        private int dragAnchorPos;
        private DoubleClickSnap snapping = DoubleClickSnap.Words;
        private bool wordJustSelected;
        private int dropCursor = -1;
        private int oldPos;
        private int oldSelectPos;

        private static Dictionary<Event, TextEditOp> s_Keyactions;

        public TextEditor()
        {
        }

        private string Text
        {
            get { return content.text; }
            set { content.text = value; }
        }

        private int Length
        {
            get { return content.text.Length; }
        }

        public void ClearCursorPos()
        {
            dropCursor = -1;
        }

        public void UpdateGraphicalCursorPos()
        {
            cursorPoint = style.GetCursorPixelPosition(position, content, pos);
            selectPoint = style.GetCursorPixelPosition(position, content, selectPos);
        }

        public void ClampPos()
        {
            if (hasFocus && controlID != GUIUtility.keyboardControl)
                OnLostFocus();
            if (!hasFocus && controlID == GUIUtility.keyboardControl)
                OnFocus();
            int n = Length;
            pos = ClampIndex(pos, n);
            selectPos = ClampIndex(selectPos, n);
            if (dropCursor > n)
                dropCursor = n;
        }

        // Indices beyond the text (a script may set them) are brought inside before the text is cut.
        private void ClampIndices()
        {
            int n = Length;
            pos = ClampIndex(pos, n);
            selectPos = ClampIndex(selectPos, n);
        }

        private static int ClampIndex(int index, int n)
        {
            if (index < 0)
                return 0;
            return index > n ? n : index;
        }

        public bool hasSelection
        {
            get { return pos != selectPos; }
        }

        public string SelectedText
        {
            get
            {
                int n = Length;
                if (pos > n)
                    pos = n;
                if (selectPos > n)
                    selectPos = n;
                if (pos == selectPos)
                    return "";
                int start = System.Math.Min(pos, selectPos);
                return Text.Substring(start, System.Math.Max(pos, selectPos) - start);
            }
        }

        public void OnFocus()
        {
            if (multiline)
                pos = selectPos = 0;
            else
                SelectAll();
            hasFocus = true;
        }

        public void OnLostFocus()
        {
            hasFocus = false;
            scrollOffset = Vector2.zero;
        }

        // Forgets the texts the editor keeps (the edited text and the undo copy), so that nothing
        // of a password stays behind once its field lost focus.
        internal void ForgetTexts()
        {
            content.text = "";
            oldText = null;
            pos = selectPos = oldPos = oldSelectPos = 0;
        }

        public bool DeleteSelection()
        {
            int n = Length;
            if (pos > n)
                pos = n;
            if (selectPos > n)
                selectPos = n;
            if (pos == selectPos)
                return false;
            int start = System.Math.Min(pos, selectPos);
            int end = System.Math.Max(pos, selectPos);
            Text = Text.Substring(0, start) + Text.Substring(end);
            pos = selectPos = start;
            ClearCursorPos();
            return true;
        }

        public void ReplaceSelection(string replace)
        {
            DeleteSelection();
            Text = Text.Insert(pos, replace);
            selectPos = pos += replace.Length;
            ClearCursorPos();
        }

        public void Insert(char c)
        {
            ReplaceSelection(c.ToString());
        }

        public bool Delete()
        {
            ClampIndices();
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            if (pos >= Length)
                return false;
            Text = Text.Remove(pos, 1);
            return true;
        }

        public bool Backspace()
        {
            ClampIndices();
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            if (pos <= 0)
                return false;
            Text = Text.Remove(pos - 1, 1);
            selectPos = pos = pos - 1;
            ClearCursorPos();
            return true;
        }

        public bool DeleteWordBack()
        {
            ClampIndices();
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            int p = FindEndOfPreviousWord(pos);
            if (p == pos)
                return false;
            Text = Text.Remove(p, pos - p);
            selectPos = pos = p;
            return true;
        }

        public bool DeleteWordForward()
        {
            ClampIndices();
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            int p = FindStartOfNextWord(pos);
            if (pos >= Length)
                return false;
            Text = Text.Remove(pos, p - pos);
            return true;
        }

        public bool DeleteLineBack()
        {
            ClampIndices();
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            int s = LastLineFeedAtOrBefore(pos - 1) + 1;
            if (s == pos)
                return false;
            Text = Text.Remove(s, pos - s);
            selectPos = pos = s;
            return true;
        }

        public void MoveSelectionToAltCursor()
        {
            if (dropCursor == -1)
                return;
            int a = dropCursor;
            string t = SelectedText;
            Text = Text.Insert(a, t);
            if (a < pos)
            {
                pos += t.Length;
                selectPos += t.Length;
            }
            DeleteSelection();
            selectPos = pos = a;
            ClearCursorPos();
        }

        public bool CanPaste()
        {
            return GUIUtility.systemCopyBuffer.Length != 0;
        }

        public void Copy()
        {
            if (!hasSelection || isPasswordField)
                return;
            GUIUtility.systemCopyBuffer = SelectedText;
        }

        public bool Cut()
        {
            if (isPasswordField)
                return false;
            Copy();
            return DeleteSelection();
        }

        public bool Paste()
        {
            string t = GUIUtility.systemCopyBuffer;
            if (t == "")
                return false;
            ReplaceSelection(t);
            return true;
        }

        public void SaveBackup()
        {
            oldText = Text;
            oldPos = pos;
            oldSelectPos = selectPos;
        }

        public void Undo()
        {
            Text = oldText;
            pos = oldPos;
            selectPos = oldSelectPos;
        }

        public void MoveLeft()
        {
            if (hasSelection)
            {
                selectPos = pos = System.Math.Min(pos, selectPos);
            }
            else
            {
                pos--;
                if (pos < 0)
                    pos = 0;
                selectPos = pos;
            }
            ClearCursorPos();
        }

        public void MoveRight()
        {
            if (hasSelection)
            {
                selectPos = pos = System.Math.Max(pos, selectPos);
            }
            else
            {
                pos++;
                ClampPos();
                selectPos = pos;
            }
            ClearCursorPos();
        }

        public void MoveUp()
        {
            selectPos = pos = System.Math.Max(pos, selectPos);
            UpdateGraphicalCursorPos();
            cursorPoint.y -= 1f;
            selectPos = pos = style.GetCursorStringIndex(position, content, cursorPoint);
            if (pos <= 0)
                ClearCursorPos();
        }

        public void MoveDown()
        {
            selectPos = pos = System.Math.Min(pos, selectPos);
            UpdateGraphicalCursorPos();
            cursorPoint.y += style.lineHeight + kLineStep;
            selectPos = pos = style.GetCursorStringIndex(position, content, cursorPoint);
            if (pos == Length)
                ClearCursorPos();
        }

        public void MoveLineStart()
        {
            int p = System.Math.Min(pos, selectPos);
            selectPos = pos = LastLineFeedAtOrBefore(p - 1) + 1;
        }

        public void MoveLineEnd()
        {
            int p = System.Math.Max(pos, selectPos);
            int lineFeed = NextLineFeedAtOrAfter(p);
            selectPos = pos = lineFeed != -1 ? lineFeed : Length;
        }

        public void MoveGraphicalLineStart()
        {
            selectPos = pos = GetGraphicalLineStart(System.Math.Min(pos, selectPos));
        }

        public void MoveGraphicalLineEnd()
        {
            selectPos = pos = GetGraphicalLineEnd(System.Math.Max(pos, selectPos));
        }

        public void MoveTextStart()
        {
            selectPos = pos = 0;
        }

        public void MoveTextEnd()
        {
            selectPos = pos = Length;
        }

        public void MoveParagraphForward()
        {
            pos = System.Math.Max(pos, selectPos);
            if (pos < Length)
                selectPos = pos = NextParagraphEnd(pos);
        }

        public void MoveParagraphBackward()
        {
            pos = System.Math.Min(pos, selectPos);
            selectPos = pos = pos > 1 ? ParagraphStartBefore(pos) : 0;
        }

        public void MoveCursorToPosition(Vector2 cursorPosition)
        {
            selectPos = style.GetCursorStringIndex(position, content, cursorPosition + scrollOffset);
            if (!Event.current.shift)
                pos = selectPos;
            ClampPos();
        }

        public void MoveAltCursorToPosition(Vector2 cursorPosition)
        {
            dropCursor = style.GetCursorStringIndex(position, content, cursorPosition + scrollOffset);
            ClampPos();
        }

        public bool IsOverSelection(Vector2 cursorPosition)
        {
            int p = style.GetCursorStringIndex(position, content, cursorPosition + scrollOffset);
            return p > System.Math.Min(pos, selectPos) && p < System.Math.Max(pos, selectPos);
        }

        public void SelectToPosition(Vector2 cursorPosition)
        {
            int i = style.GetCursorStringIndex(position, content, cursorPosition + scrollOffset);
            int n = Length;
            if (!dragByWord)
            {
                pos = i;
                return;
            }
            int a = dragAnchorPos;
            if (snapping == DoubleClickSnap.Paragraphs)
            {
                if (i < a)
                {
                    pos = i <= 0 ? 0 : LastLineFeedAtOrBefore(i - 2) + 1;
                    selectPos = LastLineFeedAtOrBefore(a);
                }
                else
                {
                    int lineFeed = i < n ? NextLineFeedAtOrAfter(i + 1) : -1;
                    pos = lineFeed == -1 ? n : lineFeed + 1;
                    selectPos = LastLineFeedAtOrBefore(a - 2) + 1;
                }
                return;
            }
            if (i < a)
            {
                pos = FindEndOfClassification(i, -1);
                selectPos = FindEndOfClassification(a, 1);
            }
            else
            {
                if (i >= n)
                    i = n - 1;
                pos = FindEndOfClassification(i, 1);
                selectPos = FindEndOfClassification(a - 1, -1);
            }
        }

        public void SelectLeft()
        {
            if (wordJustSelected && pos > selectPos)
                Swap();
            wordJustSelected = false;
            pos--;
            if (pos < 0)
                pos = 0;
        }

        public void SelectRight()
        {
            if (wordJustSelected && pos < selectPos)
                Swap();
            wordJustSelected = false;
            pos++;
            if (pos > Length)
                pos = Length;
        }

        private void Swap()
        {
            int p = pos;
            pos = selectPos;
            selectPos = p;
        }

        public void SelectUp()
        {
            UpdateGraphicalCursorPos();
            cursorPoint.y -= 1f;
            pos = style.GetCursorStringIndex(position, content, cursorPoint);
        }

        public void SelectDown()
        {
            UpdateGraphicalCursorPos();
            cursorPoint.y += style.lineHeight + kLineStep;
            pos = style.GetCursorStringIndex(position, content, cursorPoint);
        }

        public void SelectTextEnd()
        {
            pos = Length;
        }

        public void SelectTextStart()
        {
            pos = 0;
        }

        public void MouseDragSelectsWholeWords(bool on)
        {
            SetWholeWordDrag(on);
        }

        public void SetWholeWordDrag(bool on)
        {
            dragByWord = on;
            dragAnchorPos = pos;
        }

        public void DblClickSnap(DoubleClickSnap snap)
        {
            SetDoubleClickSnapping(snap);
        }

        public void SetDoubleClickSnapping(DoubleClickSnap snap)
        {
            snapping = snap;
        }

        public void MoveWordRight()
        {
            selectPos = pos = FindNextSeparator(System.Math.Max(pos, selectPos));
            ClearCursorPos();
        }

        public void MoveWordLeft()
        {
            selectPos = pos = FindPrevSeparator(System.Math.Min(pos, selectPos));
        }

        public void MoveToStartOfNextWord()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveRight();
            else
                selectPos = pos = FindStartOfNextWord(pos);
        }

        public void MoveToEndOfPreviousWord()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveLeft();
            else
                selectPos = pos = FindEndOfPreviousWord(pos);
        }

        public void SelectToStartOfNextWord()
        {
            ClearCursorPos();
            pos = FindStartOfNextWord(pos);
        }

        public void SelectToEndOfPreviousWord()
        {
            ClearCursorPos();
            pos = FindEndOfPreviousWord(pos);
        }

        public void SelectWordRight()
        {
            ClearCursorPos();
            int anchor = selectPos;
            if (pos < selectPos)
            {
                pos = System.Math.Min(FindNextSeparator(pos), anchor);
                return;
            }
            pos = FindNextSeparator(pos);
        }

        public void SelectWordLeft()
        {
            ClearCursorPos();
            int anchor = selectPos;
            if (pos > selectPos)
            {
                pos = System.Math.Max(FindPrevSeparator(pos), anchor);
                return;
            }
            pos = FindPrevSeparator(pos);
        }

        public void ExpandSelectGraphicalLineStart()
        {
            ClearCursorPos();
            if (pos < selectPos)
            {
                pos = GetGraphicalLineStart(pos);
            }
            else
            {
                int old = pos;
                pos = GetGraphicalLineStart(selectPos);
                selectPos = old;
            }
        }

        public void ExpandSelectGraphicalLineEnd()
        {
            ClearCursorPos();
            if (pos > selectPos)
            {
                pos = GetGraphicalLineEnd(pos);
            }
            else
            {
                int old = pos;
                pos = GetGraphicalLineEnd(selectPos);
                selectPos = old;
            }
        }

        public void SelectGraphicalLineStart()
        {
            ClearCursorPos();
            pos = GetGraphicalLineStart(pos);
        }

        public void SelectGraphicalLineEnd()
        {
            ClearCursorPos();
            pos = GetGraphicalLineEnd(pos);
        }

        public void SelectParagraphForward()
        {
            ClearCursorPos();
            bool wasBehind = pos < selectPos;
            if (pos < Length)
            {
                pos = NextParagraphEnd(pos);
                if (wasBehind && pos > selectPos)
                    pos = selectPos;
            }
        }

        public void SelectParagraphBackward()
        {
            ClearCursorPos();
            bool wasAhead = pos > selectPos;
            if (pos > 1)
            {
                pos = ParagraphStartBefore(pos);
                if (wasAhead && pos < selectPos)
                    pos = selectPos;
            }
            else
            {
                pos = 0;
            }
        }

        public void SelectCurrentWord()
        {
            ClearCursorPos();
            selectPos = pos;
            int n = Length;
            if (n == 0)
                return;
            if (pos >= n)
                pos = n - 1;
            if (selectPos >= n)
                selectPos--;
            if (pos < selectPos)
            {
                pos = FindEndOfClassification(pos, -1);
                selectPos = FindEndOfClassification(selectPos, 1);
            }
            else
            {
                pos = FindEndOfClassification(pos, 1);
                selectPos = FindEndOfClassification(selectPos, -1);
            }
            wordJustSelected = true;
        }

        public void SelectCurrentParagraph()
        {
            ClearCursorPos();
            int n = Length;
            if (pos < n)
            {
                int lineFeed = NextLineFeedAtOrAfter(pos);
                pos = lineFeed == -1 ? n : lineFeed + 1;
            }
            if (selectPos != 0)
                selectPos = LastLineFeedAtOrBefore(selectPos - 1) + 1;
        }

        public void SelectAll()
        {
            pos = 0;
            selectPos = Length;
            ClearCursorPos();
        }

        public void SelectNone()
        {
            selectPos = pos;
            ClearCursorPos();
        }

        // The next line feed from p + 1 on, or the text's end.
        private int NextParagraphEnd(int p)
        {
            int lineFeed = NextLineFeedAtOrAfter(p + 1);
            return lineFeed != -1 ? lineFeed : Length;
        }

        // 1 + the last line feed at or before p - 2 (0 when none); for p of 2 or more.
        private int ParagraphStartBefore(int p)
        {
            return LastLineFeedAtOrBefore(p - 2) + 1;
        }

        // The index of the last line feed at or before start, or -1. A start before the text finds
        // nothing; one at or beyond the end starts at the last character.
        private int LastLineFeedAtOrBefore(int start)
        {
            int n = Length;
            if (start < 0 || n == 0)
                return -1;
            if (start >= n)
                start = n - 1;
            return Text.LastIndexOf('\n', start);
        }

        // The index of the next line feed at or after start, or -1.
        private int NextLineFeedAtOrAfter(int start)
        {
            if (start < 0)
                start = 0;
            if (start >= Length)
                return -1;
            return Text.IndexOf('\n', start);
        }

        private int GetGraphicalLineStart(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x = 0f;
            return style.GetCursorStringIndex(position, content, point);
        }

        private int GetGraphicalLineEnd(int p)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, p);
            point.x += kFarRight;
            return style.GetCursorStringIndex(position, content, point);
        }

        private static bool IsLetterLikeChar(char c)
        {
            return char.IsLetterOrDigit(c) || c == '\'';
        }

        private static CharacterType ClassifyChar(char c)
        {
            if (char.IsWhiteSpace(c))
                return CharacterType.WhiteSpace;
            if (IsLetterLikeChar(c))
                return CharacterType.LetterLike;
            return CharacterType.Symbol;
        }

        private int FindNextSeparator(int p)
        {
            int n = Length;
            while (p < n && !IsLetterLikeChar(Text[p]))
                p++;
            while (p < n && IsLetterLikeChar(Text[p]))
                p++;
            return p;
        }

        private int FindPrevSeparator(int p)
        {
            p--;
            while (p > 0 && !IsLetterLikeChar(Text[p]))
                p--;
            while (p >= 0 && IsLetterLikeChar(Text[p]))
                p--;
            return p + 1;
        }

        private int FindStartOfNextWord(int p)
        {
            int n = Length;
            if (p >= n)
                return n;
            char c = Text[p];
            CharacterType kind = ClassifyChar(c);
            if (kind != CharacterType.WhiteSpace)
            {
                p++;
                while (p < n && ClassifyChar(Text[p]) == kind)
                    p++;
            }
            else if (c == '\t' || c == '\n')
            {
                return p + 1;
            }
            if (p == n)
                return p;
            if (Text[p] == ' ')
            {
                while (p < n && char.IsWhiteSpace(Text[p]))
                    p++;
            }
            return p;
        }

        private int FindEndOfPreviousWord(int p)
        {
            if (p <= 0)
                return 0;
            p--;
            while (p > 0 && Text[p] == ' ')
                p--;
            CharacterType kind = ClassifyChar(Text[p]);
            if (kind != CharacterType.WhiteSpace)
            {
                while (p > 0 && ClassifyChar(Text[p - 1]) == kind)
                    p--;
            }
            return p;
        }

        private int FindEndOfClassification(int p, int dir)
        {
            int n = Length;
            if (p >= n || p < 0)
                return p;
            CharacterType kind = ClassifyChar(Text[p]);
            do
            {
                p += dir;
                if (p < 0)
                    return 0;
                if (p >= n)
                    return n;
            }
            while (ClassifyChar(Text[p]) == kind);
            return dir == 1 ? p : p + 1;
        }

        public void DrawCursor(string newText)
        {
            string kept = Text;
            string composition = Input.compositionString;
            if (composition.Length == 0)
                Text = newText;
            else
                Text = newText.Substring(0, pos) + composition + newText.Substring(selectPos);

            cursorPoint = style.GetCursorPixelPosition(new Rect(0f, 0f, position.width, position.height), content, pos);
            Input.compositionCursorPos = cursorPoint + new Vector2(position.x, position.y + style.lineHeight);

            Rect r = style.padding.Remove(position);
            float w = style.CalcSize(content).x;
            float h = style.CalcHeight(content, position.width);
            RectOffset padding = style.padding;
            if (w < position.width)
            {
                scrollOffset.x = 0f;
            }
            else
            {
                if (scrollOffset.x + r.width < cursorPoint.x + 1f)
                    scrollOffset.x = cursorPoint.x - r.width;
                if (cursorPoint.x < scrollOffset.x + padding.left)
                    scrollOffset.x = cursorPoint.x - padding.left;
            }
            float lineHeight = style.lineHeight;
            if (h < r.height)
            {
                scrollOffset.y = 0f;
            }
            else
            {
                if (scrollOffset.y + r.height + padding.top < cursorPoint.y + lineHeight)
                    scrollOffset.y = cursorPoint.y - r.height - padding.top + lineHeight;
                if (cursorPoint.y < scrollOffset.y + padding.top)
                    scrollOffset.y = cursorPoint.y - padding.top;
            }
            if (scrollOffset.y > 0f && h - scrollOffset.y < r.height)
                scrollOffset.y = h - r.height - padding.top - padding.bottom;
            if (scrollOffset.y < 0f)
                scrollOffset.y = 0f;

            Vector2 keptOffset = style.contentOffset;
            style.contentOffset = keptOffset - scrollOffset;
            style.Internal_clipOffset = scrollOffset;
            if (composition.Length == 0)
                style.DrawWithTextSelection(position, content, controlID, pos, selectPos);
            else
                style.DrawWithTextSelection(position, content, controlID, pos, pos + composition.Length, true);
            if (dropCursor != -1)
                style.DrawCursor(position, content, controlID, dropCursor);
            style.contentOffset = keptOffset;
            style.Internal_clipOffset = Vector2.zero;
            Text = kept;
        }

        public bool PerformOperation(TextEditOp operation)
        {
            switch (operation)
            {
                case TextEditOp.MoveLeft: MoveLeft(); break;
                case TextEditOp.MoveRight: MoveRight(); break;
                case TextEditOp.MoveUp: MoveUp(); break;
                case TextEditOp.MoveDown: MoveDown(); break;
                case TextEditOp.MoveLineStart: MoveLineStart(); break;
                case TextEditOp.MoveLineEnd: MoveLineEnd(); break;
                case TextEditOp.MoveTextStart: MoveTextStart(); break;
                case TextEditOp.MoveTextEnd: MoveTextEnd(); break;
                case TextEditOp.MoveGraphicalLineStart: MoveGraphicalLineStart(); break;
                case TextEditOp.MoveGraphicalLineEnd: MoveGraphicalLineEnd(); break;
                case TextEditOp.MoveWordLeft: MoveWordLeft(); break;
                case TextEditOp.MoveWordRight: MoveWordRight(); break;
                case TextEditOp.MoveParagraphForward: MoveParagraphForward(); break;
                case TextEditOp.MoveParagraphBackward: MoveParagraphBackward(); break;
                case TextEditOp.MoveToStartOfNextWord: MoveToStartOfNextWord(); break;
                case TextEditOp.MoveToEndOfPreviousWord: MoveToEndOfPreviousWord(); break;
                case TextEditOp.SelectLeft: SelectLeft(); break;
                case TextEditOp.SelectRight: SelectRight(); break;
                case TextEditOp.SelectUp: SelectUp(); break;
                case TextEditOp.SelectDown: SelectDown(); break;
                case TextEditOp.SelectTextStart: SelectTextStart(); break;
                case TextEditOp.SelectTextEnd: SelectTextEnd(); break;
                case TextEditOp.ExpandSelectGraphicalLineStart: ExpandSelectGraphicalLineStart(); break;
                case TextEditOp.ExpandSelectGraphicalLineEnd: ExpandSelectGraphicalLineEnd(); break;
                case TextEditOp.SelectGraphicalLineStart: SelectGraphicalLineStart(); break;
                case TextEditOp.SelectGraphicalLineEnd: SelectGraphicalLineEnd(); break;
                case TextEditOp.SelectWordLeft: SelectWordLeft(); break;
                case TextEditOp.SelectWordRight: SelectWordRight(); break;
                case TextEditOp.SelectToEndOfPreviousWord: SelectToEndOfPreviousWord(); break;
                case TextEditOp.SelectToStartOfNextWord: SelectToStartOfNextWord(); break;
                case TextEditOp.SelectParagraphBackward: SelectParagraphBackward(); break;
                case TextEditOp.SelectParagraphForward: SelectParagraphForward(); break;
                case TextEditOp.Delete: return Delete();
                case TextEditOp.Backspace: return Backspace();
                case TextEditOp.DeleteWordBack: return DeleteWordBack();
                case TextEditOp.DeleteWordForward: return DeleteWordForward();
                case TextEditOp.DeleteLineBack: return DeleteLineBack();
                case TextEditOp.Cut: return Cut();
                case TextEditOp.Copy: Copy(); break;
                case TextEditOp.Paste: return Paste();
                case TextEditOp.SelectAll: SelectAll(); break;
                case TextEditOp.SelectNone: SelectNone(); break;
                default:
                    Debug.Log(kUnimplementedText + operation);
                    break;
            }
            return false;
        }

        // Whether the key is bound (not whether the text changed). Caps lock never matters.
        public bool HandleKeyEvent(Event e)
        {
            InitKeyActions();
            EventModifiers modifiers = e.modifiers;
            e.modifiers = modifiers & ~EventModifiers.CapsLock;
            bool bound = false;
            TextEditOp operation;
            if (s_Keyactions.TryGetValue(e, out operation))
            {
                PerformOperation(operation);
                bound = true;
            }
            e.modifiers = modifiers;
            return bound;
        }

        private static void MapKey(string key, TextEditOp action)
        {
            s_Keyactions[Event.KeyboardEvent(key)] = action;
        }

        private static void InitKeyActions()
        {
            if (s_Keyactions != null)
                return;
            s_Keyactions = new Dictionary<Event, TextEditOp>();
            MapKey("left", TextEditOp.MoveLeft);
            MapKey("right", TextEditOp.MoveRight);
            MapKey("up", TextEditOp.MoveUp);
            MapKey("down", TextEditOp.MoveDown);
            MapKey("#left", TextEditOp.SelectLeft);
            MapKey("#right", TextEditOp.SelectRight);
            MapKey("#up", TextEditOp.SelectUp);
            MapKey("#down", TextEditOp.SelectDown);
            MapKey("delete", TextEditOp.Delete);
            MapKey("backspace", TextEditOp.Backspace);
            MapKey("#backspace", TextEditOp.Backspace);

            MapKey("home", TextEditOp.MoveGraphicalLineStart);
            MapKey("end", TextEditOp.MoveGraphicalLineEnd);
            MapKey("^left", TextEditOp.MoveWordLeft);
            MapKey("^right", TextEditOp.MoveWordRight);
            MapKey("^up", TextEditOp.MoveParagraphBackward);
            MapKey("^down", TextEditOp.MoveParagraphForward);
            MapKey("&left", TextEditOp.MoveToEndOfPreviousWord);
            MapKey("&right", TextEditOp.MoveToStartOfNextWord);
            MapKey("&up", TextEditOp.MoveParagraphBackward);
            MapKey("&down", TextEditOp.MoveParagraphForward);
            MapKey("#&left", TextEditOp.SelectToEndOfPreviousWord);
            MapKey("#&right", TextEditOp.SelectToStartOfNextWord);
            MapKey("#&up", TextEditOp.SelectParagraphBackward);
            MapKey("#&down", TextEditOp.SelectParagraphForward);
            MapKey("#home", TextEditOp.SelectGraphicalLineStart);
            MapKey("#end", TextEditOp.SelectGraphicalLineEnd);
            MapKey("^delete", TextEditOp.DeleteWordForward);
            MapKey("^backspace", TextEditOp.DeleteWordBack);
            MapKey("%backspace", TextEditOp.DeleteLineBack);
            MapKey("^a", TextEditOp.SelectAll);
            MapKey("^x", TextEditOp.Cut);
            MapKey("^c", TextEditOp.Copy);
            MapKey("^v", TextEditOp.Paste);
            MapKey("#delete", TextEditOp.Cut);
            MapKey("^insert", TextEditOp.Copy);
            MapKey("#insert", TextEditOp.Paste);
        }
    }
}
