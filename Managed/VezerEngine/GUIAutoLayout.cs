using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Immediate-mode controls without rectangles: each member asks the automatic layout for a
    // rectangle sized to the control's content and constraints, then calls the positioned control
    // of GUI with it. Also the groups, areas, scroll views, windows, spaces and the constraint
    // makers. TextField (text, maxLength, style) edits multi-line and the TextArea forms with both a
    // maximum length and a style single-line, like GUI's own; scripts rely on it.
    public static class GUIAutoLayout
    {
        // The texts sliders and scrollbars measure with their track style.
        private const string kHorizontalSample = "mmmm";
        private const string kVerticalSliderSample = "\n\n\n\n\n";
        private const string kVerticalScrollbarSample = "\n\n\n\n";
        // Names of the scrollbar styles of a one-style scroll view: the style's name and these.
        private const string kVerticalScrollbarSuffix = "VerticalScrollbar";
        private const string kHorizontalScrollbarSuffix = "HorizontalScrollbar";
        // The weight of a flexible space against 1 for an ordinary stretchable control.
        private const int kFlexibleSpaceWeight = 10000;

        // The window function the GUI runs: sets the window's root group up, then the script's.
        private sealed class GUIAutoLayoutWindow
        {
            private GUI.WindowFunction func;
            private GUILayoutConstraint[] constraints;
            private GUIStyle style;
            private Rect screenRect;

            public GUIAutoLayoutWindow(GUI.WindowFunction func, Rect screenRect, GUIContent content, GUILayoutConstraint[] constraints, GUIStyle style)
            {
                this.func = func;
                this.screenRect = screenRect;
                this.constraints = constraints;
                this.style = style;
            }

            public void DoWindow(int windowID)
            {
                GUILayoutItemGroup group = GUILayoutUtility.topLevel;
                if (Event.current.type == EventType.Layout)
                {
                    group.resetsOrigin = true;
                    group.rect = screenRect;
                    if (constraints != null)
                        group.ApplyConstraints(constraints);
                    group.isWindow = true;
                    group.windowID = windowID;
                    // The style last: its stretch flags replace weights the constraints set.
                    group.style = style;
                }
                else
                {
                    group.ResetCursor();
                }
                func(windowID);
            }
        }
        // Labels, boxes, buttons and toggles.
        public static void Label(Texture image, params GUILayoutConstraint[] options)
        {
            DoLabel(GUIContent.TempContent(image), GUI.skin.label, options);
        }

        public static void Label(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoLabel(GUIContent.TempContent(image), style, options);
        }
        public static void Label(string text, params GUILayoutConstraint[] options)
        {
            DoLabel(GUIContent.TempContent(text), GUI.skin.label, options);
        }

        public static void Label(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoLabel(GUIContent.TempContent(text), style, options);
        }
        public static void Label(GUIContent content, params GUILayoutConstraint[] options)
        {
            DoLabel(content, GUI.skin.label, options);
        }

        public static void Label(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoLabel(content, style, options);
        }
        private static void DoLabel(GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            GUI.Label(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static void Box(Texture image, params GUILayoutConstraint[] options)
        {
            DoBox(GUIContent.TempContent(image), GUI.skin.box, options);
        }

        public static void Box(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoBox(GUIContent.TempContent(image), style, options);
        }
        public static void Box(string text, params GUILayoutConstraint[] options)
        {
            DoBox(GUIContent.TempContent(text), GUI.skin.box, options);
        }

        public static void Box(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoBox(GUIContent.TempContent(text), style, options);
        }
        public static void Box(GUIContent content, params GUILayoutConstraint[] options)
        {
            DoBox(content, GUI.skin.box, options);
        }

        public static void Box(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            DoBox(content, style, options);
        }
        private static void DoBox(GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            GUI.Box(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool Button(Texture image, params GUILayoutConstraint[] options)
        {
            return DoButton(GUIContent.TempContent(image), GUI.skin.button, options);
        }

        public static bool Button(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoButton(GUIContent.TempContent(image), style, options);
        }
        public static bool Button(string text, params GUILayoutConstraint[] options)
        {
            return DoButton(GUIContent.TempContent(text), GUI.skin.button, options);
        }

        public static bool Button(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoButton(GUIContent.TempContent(text), style, options);
        }
        public static bool Button(GUIContent content, params GUILayoutConstraint[] options)
        {
            return DoButton(content, GUI.skin.button, options);
        }

        public static bool Button(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoButton(content, style, options);
        }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static bool DoButton(GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            return GUI.Button(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool RepeatButton(Texture image, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(GUIContent.TempContent(image), GUI.skin.button, options);
        }

        public static bool RepeatButton(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(GUIContent.TempContent(image), style, options);
        }
        public static bool RepeatButton(string text, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(GUIContent.TempContent(text), GUI.skin.button, options);
        }

        public static bool RepeatButton(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(GUIContent.TempContent(text), style, options);
        }
        public static bool RepeatButton(GUIContent content, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(content, GUI.skin.button, options);
        }

        public static bool RepeatButton(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoRepeatButton(content, style, options);
        }
        private static bool DoRepeatButton(GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            return GUI.RepeatButton(GUILayoutUtility.GetRect(content, style, options), content, style);
        }

        public static bool Toggle(bool value, Texture image, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, GUIContent.TempContent(image), GUI.skin.toggle, options);
        }

        public static bool Toggle(bool value, Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, GUIContent.TempContent(image), style, options);
        }
        public static bool Toggle(bool value, string text, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, GUIContent.TempContent(text), GUI.skin.toggle, options);
        }

        public static bool Toggle(bool value, string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, GUIContent.TempContent(text), style, options);
        }
        public static bool Toggle(bool value, GUIContent content, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, content, GUI.skin.toggle, options);
        }

        public static bool Toggle(bool value, GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToggle(value, content, style, options);
        }
        private static bool DoToggle(bool value, GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            return GUI.Toggle(GUILayoutUtility.GetRect(content, style, options), value, content, style);
        }

        // Text input.
        public static string TextField(string text, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, -1, false, GUI.skin.textField, options);
        }

        public static string TextField(string text, int maxLength, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, maxLength, false, GUI.skin.textField, options);
        }

        public static string TextField(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, -1, false, style, options);
        }

        public static string TextField(string text, int maxLength, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, maxLength, true, style, options);
        }

        public static string TextArea(string text, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, -1, true, GUI.skin.textArea, options);
        }

        public static string TextArea(string text, int maxLength, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, maxLength, true, GUI.skin.textArea, options);
        }

        public static string TextArea(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, -1, true, style, options);
        }

        public static string TextArea(string text, int maxLength, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoTextField(text, maxLength, true, style, options);
        }

        public static string PasswordField(string password, char maskChar, params GUILayoutConstraint[] options)
        {
            return DoPasswordField(password, maskChar, -1, GUI.skin.textField, options);
        }

        public static string PasswordField(string password, char maskChar, int maxLength, params GUILayoutConstraint[] options)
        {
            return DoPasswordField(password, maskChar, maxLength, GUI.skin.textField, options);
        }

        public static string PasswordField(string password, char maskChar, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoPasswordField(password, maskChar, -1, style, options);
        }

        public static string PasswordField(string password, char maskChar, int maxLength, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoPasswordField(password, maskChar, maxLength, style, options);
        }

        private static string DoTextField(string text, int maxLength, bool multiline, GUIStyle style, GUILayoutConstraint[] options)
        {
            int id = GUIUtility.GetControlID(FocusType.Keyboard);
            GUIContent content = GUIContent.TempContent(text);
            // Measured with the text being composed, when this field has the keyboard.
            if (GUIUtility.keyboardControl == id)
                content = GUIContent.TempContent(text + Input.compositionString);
            Rect rect = GUILayoutUtility.GetRect(content, style, options);
            if (GUIUtility.keyboardControl == id)
                content = GUIContent.TempContent(text);
            GUI.DoTextField(rect, id, content, multiline, maxLength, style);
            return content.text;
        }

        // Always measured with the skin's text-field style, whatever style draws it.
        private static string DoPasswordField(string password, char maskChar, int maxLength, GUIStyle style, GUILayoutConstraint[] options)
        {
            string shown = GUI.PasswordFieldGetStrToShow(password, maskChar);
            Rect rect = GUILayoutUtility.GetRect(GUIContent.TempContent(shown), GUI.skin.textField, options);
            return GUI.PasswordField(rect, password, maskChar, maxLength, style);
        }

        public static int Toolbar(int selected, string[] texts, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, GUIContent.TempContent(texts), GUI.skin.button, options);
        }

        public static int Toolbar(int selected, string[] texts, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, GUIContent.TempContent(texts), style, options);
        }

        public static int Toolbar(int selected, Texture[] images, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, GUIContent.TempContent(images), GUI.skin.button, options);
        }

        public static int Toolbar(int selected, Texture[] images, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, GUIContent.TempContent(images), style, options);
        }

        public static int Toolbar(int selected, GUIContent[] contents, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, contents, GUI.skin.button, options);
        }

        public static int Toolbar(int selected, GUIContent[] contents, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoToolbar(selected, contents, style, options);
        }

        public static int SelectionGrid(int selected, string[] texts, int xCount, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, GUIContent.TempContent(texts), xCount, GUI.skin.button, options);
        }

        public static int SelectionGrid(int selected, string[] texts, int xCount, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, GUIContent.TempContent(texts), xCount, style, options);
        }

        public static int SelectionGrid(int selected, Texture[] images, int xCount, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, GUIContent.TempContent(images), xCount, GUI.skin.button, options);
        }

        public static int SelectionGrid(int selected, Texture[] images, int xCount, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, GUIContent.TempContent(images), xCount, style, options);
        }

        public static int SelectionGrid(int selected, GUIContent[] contents, int xCount, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, contents, xCount, GUI.skin.button, options);
        }

        public static int SelectionGrid(int selected, GUIContent[] contents, int xCount, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoSelectionGrid(selected, contents, xCount, style, options);
        }

        // n equal buttons as wide as the widest content, plus the collapsed margins: all but the
        // last two measured with the first style, the second to last with the middle style.
        private static int DoToolbar(int selected, GUIContent[] contents, GUIStyle style, GUILayoutConstraint[] options)
        {
            GUIStyle first;
            GUIStyle middle;
            GUIStyle last;
            GUI.FindStyles(ref style, out first, out middle, out last, GUI.kFirstSuffix, GUI.kMidSuffix, GUI.kLastSuffix);
            int n = contents.Length;
            GUIStyle currentStyle = n > 1 ? first : style;
            GUIStyle nextStyle = n > 1 ? middle : style;
            GUIStyle endStyle = n > 1 ? last : style;
            int margins = currentStyle.margin.left;
            float width = 0f;
            float height = 0f;
            for (int i = 0; i < n; i++)
            {
                if (i == n - 2)
                {
                    currentStyle = nextStyle;
                    nextStyle = endStyle;
                }
                if (i == n - 1)
                    currentStyle = endStyle;
                Vector2 size = currentStyle.CalcSize(contents[i]);
                width = Mathf.Max(width, size.x);
                height = Mathf.Max(height, size.y);
                if (i == n - 1)
                    margins += currentStyle.margin.right;
                else
                    margins += Math.Max(currentStyle.margin.right, nextStyle.margin.left);
            }
            Rect rect = GUILayoutUtility.GetRect(width * n + margins, height, style, options);
            return GUI.Toolbar(rect, selected, contents, style);
        }

        private static int DoSelectionGrid(int selected, GUIContent[] contents, int xCount, GUIStyle style, GUILayoutConstraint[] options)
        {
            Rect rect = GUIButtonGridItem.GetRect(contents, xCount, style, options);
            return GUI.SelectionGrid(rect, selected, contents, xCount, style);
        }

        // Sliders and scrollbars, each measuring a sample text with its track style.
        public static float HorizontalSlider(float value, float leftValue, float rightValue, params GUILayoutConstraint[] options)
        {
            return DoHorizontalSlider(value, leftValue, rightValue, GUI.skin.horizontalSlider, GUI.skin.horizontalSliderThumb, options);
        }

        public static float HorizontalSlider(float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb, params GUILayoutConstraint[] options)
        {
            return DoHorizontalSlider(value, leftValue, rightValue, slider, thumb, options);
        }

        private static float DoHorizontalSlider(float value, float leftValue, float rightValue, GUIStyle slider, GUIStyle thumb, GUILayoutConstraint[] options)
        {
            Rect rect = GUILayoutUtility.GetRect(GUIContent.TempContent(kHorizontalSample), slider, options);
            return GUI.HorizontalSlider(rect, value, leftValue, rightValue, slider, thumb);
        }

        public static float VerticalSlider(float value, float topValue, float bottomValue, params GUILayoutConstraint[] options)
        {
            return DoVerticalSlider(value, topValue, bottomValue, GUI.skin.verticalSlider, GUI.skin.verticalSliderThumb, options);
        }

        public static float VerticalSlider(float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb, params GUILayoutConstraint[] options)
        {
            return DoVerticalSlider(value, topValue, bottomValue, slider, thumb, options);
        }

        private static float DoVerticalSlider(float value, float topValue, float bottomValue, GUIStyle slider, GUIStyle thumb, GUILayoutConstraint[] options)
        {
            Rect rect = GUILayoutUtility.GetRect(GUIContent.TempContent(kVerticalSliderSample), slider, options);
            return GUI.VerticalSlider(rect, value, topValue, bottomValue, slider, thumb);
        }

        public static float HorizontalScrollbar(float value, float size, float leftValue, float rightValue, params GUILayoutConstraint[] options)
        {
            return DoHorizontalScrollbar(value, size, leftValue, rightValue, GUI.skin.horizontalScrollbar, options);
        }

        public static float HorizontalScrollbar(float value, float size, float leftValue, float rightValue, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoHorizontalScrollbar(value, size, leftValue, rightValue, style, options);
        }

        private static float DoHorizontalScrollbar(float value, float size, float leftValue, float rightValue, GUIStyle style, GUILayoutConstraint[] options)
        {
            Rect rect = GUILayoutUtility.GetRect(GUIContent.TempContent(kHorizontalSample), style, options);
            return GUI.HorizontalScrollbar(rect, value, size, leftValue, rightValue, style);
        }

        public static float VerticalScrollbar(float value, float size, float topValue, float bottomValue, params GUILayoutConstraint[] options)
        {
            return DoVerticalScrollbar(value, size, topValue, bottomValue, GUI.skin.verticalScrollbar, options);
        }

        public static float VerticalScrollbar(float value, float size, float topValue, float bottomValue, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoVerticalScrollbar(value, size, topValue, bottomValue, style, options);
        }

        private static float DoVerticalScrollbar(float value, float size, float topValue, float bottomValue, GUIStyle style, GUILayoutConstraint[] options)
        {
            Rect rect = GUILayoutUtility.GetRect(GUIContent.TempContent(kVerticalScrollbarSample), style, options);
            return GUI.VerticalScrollbar(rect, value, size, topValue, bottomValue, style);
        }

        // Spaces.
        public static void Space(float pixels)
        {
            GUIUtility.CheckInsideOnGUI();
            if (GUILayoutUtility.topLevel.isVertical)
                GUILayoutUtility.GetRect(0f, pixels, GUILayoutUtility.spaceStyle, new GUILayoutConstraint[] { Height(pixels) });
            else
                GUILayoutUtility.GetRect(pixels, 0f, GUILayoutUtility.spaceStyle, new GUILayoutConstraint[] { Width(pixels) });
        }

        public static void FlexibleSpace()
        {
            GUIUtility.CheckInsideOnGUI();
            GUILayoutConstraint constraint = GUILayoutUtility.topLevel.isVertical ? ExpandHeight(true) : ExpandWidth(true);
            constraint.value = kFlexibleSpaceWeight;
            GUILayoutUtility.GetRect(0f, 0f, GUILayoutUtility.spaceStyle, new GUILayoutConstraint[] { constraint });
        }

        // Groups.
        public static void BeginHorizontal(params GUILayoutConstraint[] options)
        {
            BeginHorizontal(GUIContent.none, GUIStyle.none, options);
        }

        public static void BeginHorizontal(GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginHorizontal(GUIContent.none, style, options);
        }

        public static void BeginHorizontal(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginHorizontal(GUIContent.TempContent(text), style, options);
        }

        public static void BeginHorizontal(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginHorizontal(GUIContent.TempContent(image), style, options);
        }

        public static void BeginHorizontal(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            GUILayoutItemGroup group = GUILayoutUtility.BeginLayoutGroup(style, options, typeof(GUILayoutItemGroup));
            group.isVertical = false;
            if ((object)style != (object)GUIStyle.none || (object)content != (object)GUIContent.none)
                GUI.Box(group.rect, content, style);
        }

        public static void EndHorizontal()
        {
            GUILayoutUtility.EndLayoutGroup();
        }

        public static void BeginVertical(params GUILayoutConstraint[] options)
        {
            BeginVertical(GUIContent.none, GUIStyle.none, options);
        }

        public static void BeginVertical(GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginVertical(GUIContent.none, style, options);
        }

        public static void BeginVertical(string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginVertical(GUIContent.TempContent(text), style, options);
        }

        public static void BeginVertical(Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            BeginVertical(GUIContent.TempContent(image), style, options);
        }

        // Unlike a horizontal group, a content alone draws no box.
        public static void BeginVertical(GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            GUILayoutItemGroup group = GUILayoutUtility.BeginLayoutGroup(style, options, typeof(GUILayoutItemGroup));
            group.isVertical = true;
            if ((object)style != (object)GUIStyle.none)
                GUI.Box(group.rect, content, style);
        }

        public static void EndVertical()
        {
            GUILayoutUtility.EndLayoutGroup();
        }

        // Areas.
        public static void BeginArea(Rect screenRect)
        {
            BeginArea(screenRect, GUIContent.none, GUIStyle.none);
        }

        public static void BeginArea(Rect screenRect, string text)
        {
            BeginArea(screenRect, GUIContent.TempContent(text), GUIStyle.none);
        }

        public static void BeginArea(Rect screenRect, Texture image)
        {
            BeginArea(screenRect, GUIContent.TempContent(image), GUIStyle.none);
        }

        public static void BeginArea(Rect screenRect, GUIContent content)
        {
            BeginArea(screenRect, content, GUIStyle.none);
        }

        public static void BeginArea(Rect screenRect, GUIStyle style)
        {
            BeginArea(screenRect, GUIContent.none, style);
        }

        public static void BeginArea(Rect screenRect, string text, GUIStyle style)
        {
            BeginArea(screenRect, GUIContent.TempContent(text), style);
        }

        public static void BeginArea(Rect screenRect, Texture image, GUIStyle style)
        {
            BeginArea(screenRect, GUIContent.TempContent(image), style);
        }

        public static void BeginArea(Rect screenRect, GUIContent content, GUIStyle style)
        {
            GUIUtility.CheckInsideOnGUI();
            GUILayoutItemGroup group = GUILayoutUtility.BeginLayoutArea(style, typeof(GUILayoutItemGroup));
            if (Event.current.type == EventType.Layout)
            {
                group.resetsOrigin = true;
                group.minWidth = group.maxWidth = screenRect.width;
                group.minHeight = group.maxHeight = screenRect.height;
                group.rect = Rect.MinMaxRect(screenRect.xMin, screenRect.yMin, group.rect.xMax, group.rect.yMax);
            }
            GUI.BeginGroup(group.rect, content, style);
        }

        public static void EndArea()
        {
            GUIUtility.CheckInsideOnGUI();
            if (Event.current.type == EventType.Used)
                return;
            GUILayoutUtility.EndLayoutGroup();
            GUI.EndGroup();
        }

        // Scroll views.
        public static Vector2 BeginScrollView(Vector2 scrollPosition, params GUILayoutConstraint[] options)
        {
            return BeginScrollView(scrollPosition, false, false, GUI.skin.horizontalScrollbar, GUI.skin.verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical, params GUILayoutConstraint[] options)
        {
            return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, GUI.skin.horizontalScrollbar, GUI.skin.verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, params GUILayoutConstraint[] options)
        {
            return BeginScrollView(scrollPosition, false, false, horizontalScrollbar, verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle style)
        {
            return BeginScrollView(scrollPosition, style, null);
        }

        // The scrollbar styles are the skin's styles named after this one, else the skin's own.
        public static Vector2 BeginScrollView(Vector2 scrollPosition, GUIStyle style, params GUILayoutConstraint[] options)
        {
            string name = style.name;
            GUIStyle vertical = GUI.skin.FindStyle(name + kVerticalScrollbarSuffix);
            if (vertical == null)
                vertical = GUI.skin.verticalScrollbar;
            GUIStyle horizontal = GUI.skin.FindStyle(name + kHorizontalScrollbarSuffix);
            if (horizontal == null)
                horizontal = GUI.skin.horizontalScrollbar;
            return BeginScrollView(scrollPosition, false, false, horizontal, vertical, style, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, params GUILayoutConstraint[] options)
        {
            return BeginScrollView(scrollPosition, alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, GUI.skin.scrollView, options);
        }

        public static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical, GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background, params GUILayoutConstraint[] options)
        {
            GUIUtility.CheckInsideOnGUI();
            GUILayoutScrollRegion region = (GUILayoutScrollRegion)GUILayoutUtility.BeginLayoutGroup(background, null, typeof(GUILayoutScrollRegion));
            if (Event.current.type == EventType.Layout)
            {
                region.resetsOrigin = true;
                region.isVertical = true;
                region.stretchWidth = 1;
                region.stretchHeight = 1;
                region.verticalScrollbar = verticalScrollbar;
                region.horizontalScrollbar = horizontalScrollbar;
                region.needsVerticalScrollbar = alwaysShowVertical;
                region.needsHorizontalScrollbar = alwaysShowHorizontal;
                region.ApplyConstraints(options);
            }
            return GUI.BeginScrollView(region.rect, scrollPosition, new Rect(0f, 0f, region.clientWidth, region.clientHeight),
                alwaysShowHorizontal, alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
        }

        public static void EndScrollView()
        {
            EndScrollView(true);
        }

        internal static void EndScrollView(bool handleScrollWheel)
        {
            GUILayoutUtility.EndLayoutGroup();
            GUI.EndScrollView(handleScrollWheel);
        }

        // Windows: the window keeps its current size unless its content needs more; declared with a
        // zero size it takes the size its content needs.
        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, string text, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, GUIContent.TempContent(text), GUI.skin.window, options);
        }

        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, Texture image, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, GUIContent.TempContent(image), GUI.skin.window, options);
        }

        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, GUIContent content, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, content, GUI.skin.window, options);
        }

        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, string text, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, GUIContent.TempContent(text), style, options);
        }

        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, Texture image, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, GUIContent.TempContent(image), style, options);
        }

        public static Rect Window(int id, Rect screenRect, GUI.WindowFunction func, GUIContent content, GUIStyle style, params GUILayoutConstraint[] options)
        {
            return DoWindow(id, screenRect, func, content, style, options);
        }

        private static Rect DoWindow(int id, Rect screenRect, GUI.WindowFunction func, GUIContent content, GUIStyle style, GUILayoutConstraint[] options)
        {
            GUIUtility.CheckInsideOnGUI();
            GUIAutoLayoutWindow window = new GUIAutoLayoutWindow(func, screenRect, content, options, style);
            return GUI.Window(id, screenRect, window.DoWindow, content, style);
        }

        // Constraint makers.
        public static GUILayoutConstraint Width(float width)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.FixedWidth, width);
        }

        public static GUILayoutConstraint MinWidth(float minWidth)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.MinWidth, minWidth);
        }

        public static GUILayoutConstraint MaxWidth(float maxWidth)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.MaxWidth, maxWidth);
        }

        public static GUILayoutConstraint Height(float height)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.FixedHeight, height);
        }

        public static GUILayoutConstraint MinHeight(float minHeight)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.MinHeight, minHeight);
        }

        public static GUILayoutConstraint MaxHeight(float maxHeight)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.MaxHeight, maxHeight);
        }

        public static GUILayoutConstraint ExpandWidth(bool expand)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.ExpandWidth, expand ? 1 : 0);
        }

        public static GUILayoutConstraint ExpandHeight(bool expand)
        {
            return new GUILayoutConstraint(GUILayoutConstraint.Kind.ExpandHeight, expand ? 1 : 0);
        }
    }
}
