using System;
using VezerEngine;

namespace VezerTests
{
    // Contents, styles with their state and offset views, skins and the clip surface against worked
    // cases.
    public static class GUIStyleTable
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            Contents(log);
            StyleDefaults(log);
            Views(log);
            Sizes(log);
            Offsets(log);
            Records(log);
            Skins(log);
            Clip(log);
            return log.Result();
        }

        private static void Contents(MathCheck log)
        {
            GUIContent empty = new GUIContent();
            log.True("a new content's texts are empty, not null", empty.text == "" && empty.tooltip == "" && empty.image == null);
            log.Same("an empty text hashes to 0", empty.GetHashCode(), 0);
            log.Same("a null text hashes to 0", new GUIContent((string)null).GetHashCode(), 0);
            log.Same("equal texts hash alike", new GUIContent("Play", "starts").GetHashCode(), new GUIContent("Play").GetHashCode());
            log.Same("the hash is 37 times the text's", new GUIContent("Play").GetHashCode(), "Play".GetHashCode() * 37);
            GUIContent first = GUIContent.TempContent("a");
            GUIContent second = GUIContent.TempContent("b");
            log.True("the text temporary is one object", ReferenceEquals(first, second) && first.text == "b");
            GUIContent both = GUIContent.TempContent("c", (Texture)null);
            log.True("the text-and-image temporary is another", !ReferenceEquals(both, first) && first.text == "b" && both.text == "c");
            log.True("the image temporary leaves the text temporary", !ReferenceEquals(GUIContent.TempContent((Texture)null), first));
            GUIContent[] many = GUIContent.TempContent(new string[] { "x", "y" });
            log.True("the array form makes new contents", many.Length == 2 && many[1].text == "y" && !ReferenceEquals(many[0], first));
            GUIContent copy = new GUIContent(new GUIContent("t", "tip"));
            log.True("the copy constructor copies", copy.text == "t" && copy.tooltip == "tip");
            log.True("none has an empty text", GUIContent.none.text == "");
        }

        private static void StyleDefaults(MathCheck log)
        {
            GUIStyle style = new GUIStyle();
            log.Same("name", style.name, "");
            log.True("flags", style.richText && style.stretchWidth && !style.stretchHeight && !style.wordWrap);
            log.True("numbers", style.fixedWidth == 0f && style.fixedHeight == 0f && style.fontSize == 0 && style.alignment == TextAnchor.UpperLeft &&
                     style.imagePosition == ImagePosition.ImageLeft && style.clipping == TextClipping.Overflow && style.fontStyle == FontStyle.Normal);
            GUIStyleState[] states = { style.normal, style.hover, style.active, style.focused, style.onNormal, style.onHover, style.onActive, style.onFocused };
            for (int i = 0; i < states.Length; i++)
                log.True("state " + i + " is opaque black without background", states[i].textColor == new Color(0f, 0f, 0f, 1f) && states[i].background == null);
            RectOffset[] offsets = { style.border, style.margin, style.padding, style.overflow };
            for (int i = 0; i < offsets.Length; i++)
                log.True("offset " + i + " is zero", offsets[i].left == 0 && offsets[i].right == 0 && offsets[i].top == 0 && offsets[i].bottom == 0);
            log.True("the font is none", style.font == null);
            style.name = "Title";
            style.contentOffset = new Vector2(1f, 2f);
            style.clipOffset = new Vector2(3f, 4f);
            GUIStyle copy = new GUIStyle(style);
            log.True("the copy has the name and both offsets", copy.name == "Title" && copy.contentOffset == new Vector2(1f, 2f) && copy.clipOffset == new Vector2(3f, 4f));
            log.True("the text form holds the name", style.ToString().Contains("Title"));
            log.True("none is shared", ReferenceEquals(GUIStyle.none, GUIStyle.none));
        }

        private static void Views(MathCheck log)
        {
            GUIStyle a = new GUIStyle();
            GUIStyle b = new GUIStyle();
            log.True("a state view is made once", ReferenceEquals(a.normal, a.normal));
            log.True("an offset view is made once", ReferenceEquals(a.padding, a.padding));
            GUIStyleState view = a.normal;
            b.normal.textColor = Color.red;
            a.normal = b.normal;
            log.True("assignment copies the values", a.normal.textColor == Color.red);
            log.True("and keeps the view", ReferenceEquals(a.normal, view));
            b.normal.textColor = Color.white;
            log.True("the two records stay independent", a.normal.textColor == Color.red);
            a.padding.left = 5;
            b.padding = a.padding;
            a.padding.left = 6;
            log.Same("an offset assigned by value", b.padding.left, 5);
            GUIStyleState standalone = new GUIStyleState();
            standalone.textColor = Color.white;
            a.hover = standalone;
            log.True("a standalone state assigned", a.hover.textColor == Color.white);
            log.Raises<NullReferenceException>("assigning a null state", () => a.active = null);
            log.Raises<NullReferenceException>("assigning a null offset", () => a.margin = null);
        }

        // The views alone keep their style's record alive.
        public static string ViewsOutliveTheirStyle()
        {
            var log = new MathCheck();
            GUIStyleState state;
            RectOffset offset;
            MakeViews(out state, out offset);
            for (int i = 0; i < 3; i++)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            GUIStyle[] churn = new GUIStyle[64];
            for (int i = 0; i < churn.Length; i++)
            {
                churn[i] = new GUIStyle();
                churn[i].normal.textColor = new Color(0.25f, 0.25f, 0.25f, 0.25f);
                churn[i].padding.left = -1;
            }
            log.True("the state still reads its style's record", state.textColor == new Color(0.1f, 0.2f, 0.3f, 0.4f));
            log.Same("the offset still reads its style's record", offset.left, 9);
            state.textColor = Color.green;
            offset.left = 10;
            log.True("and writes it", state.textColor == Color.green && offset.left == 10);
            GC.KeepAlive(churn);
            return log.Result();
        }

        private static void MakeViews(out GUIStyleState state, out RectOffset offset)
        {
            GUIStyle style = new GUIStyle();
            state = style.onActive;
            offset = style.overflow;
            state.textColor = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            offset.left = 9;
        }

        private static void Sizes(MathCheck log)
        {
            GUIStyle style = new GUIStyle();
            style.padding.left = 5;
            Vector2 padded = style.CalcPaddedSize(new Vector2(10f, 10f));
            log.True("padding 5 on the left", padded == new Vector2(15f, 10f));
            style.fixedWidth = 40f;
            log.True("a fixed width", style.CalcPaddedSize(new Vector2(10f, 10f)) == new Vector2(40f, 10f));
            GUIStyle plain = new GUIStyle();
            log.True("sizes round up", plain.CalcPaddedSize(new Vector2(10.2f, 3f)) == new Vector2(11f, 3f));
            plain.padding = new RectOffset(1, 2, 3, 4);
            plain.fixedHeight = 7f;
            log.True("both paddings, a fixed height", plain.CalcPaddedSize(new Vector2(0.5f, 100f)) == new Vector2(4f, 7f));

            GUIStyle wrapped = new GUIStyle();
            wrapped.wordWrap = true;
            log.True("a word-wrapped style's height depends on its width", wrapped.heightDependsOnWidth);
            wrapped.fixedHeight = 12f;
            log.True("not with a fixed height", !wrapped.heightDependsOnWidth);
            wrapped.fixedHeight = 0f;
            wrapped.imagePosition = ImagePosition.ImageOnly;
            log.True("not for an image only", !wrapped.heightDependsOnWidth);
            wrapped.imagePosition = ImagePosition.TextOnly;
            wrapped.wordWrap = false;
            log.True("not without word wrap", !wrapped.heightDependsOnWidth);
        }

        private static void Offsets(MathCheck log)
        {
            RectOffset offset = new RectOffset(1, 2, 3, 4);
            Rect grown = offset.Add(new Rect(10f, 10f, 100f, 100f));
            log.True("Add", grown.x == 9f && grown.y == 7f && grown.width == 103f && grown.height == 107f);
            Rect back = offset.Remove(grown);
            log.True("Remove undoes Add", back.x == 10f && back.y == 10f && back.width == 100f && back.height == 100f);
            log.Same("horizontal", offset.horizontal, 3);
            log.Same("vertical", offset.vertical, 7);
            log.True("the text form lists the four", offset.ToString().Contains("l:1") && offset.ToString().Contains("b:4"));
        }

        // Wrappers without a record raise NullReferenceException from every member.
        private static void Records(MathCheck log)
        {
            GUIStyle style = new GUIStyle();
            IntPtr saved = style.m_Ptr;
            style.m_Ptr = IntPtr.Zero;
            log.Raises<NullReferenceException>("GUIStyle.name without a record", () => { string n = style.name; });
            log.Raises<NullReferenceException>("GUIStyle.wordWrap without a record", () => style.wordWrap = true);
            log.Raises<NullReferenceException>("GUIStyle.CalcSize without a record", () => style.CalcSize(GUIContent.none));
            log.Raises<NullReferenceException>("copying a style without a record", () => new GUIStyle(style));
            log.Raises<NullReferenceException>("copying a null style", () => new GUIStyle(null));
            style.m_Ptr = saved;
            RectOffset offset = new RectOffset();
            saved = offset.m_Ptr;
            offset.m_Ptr = IntPtr.Zero;
            log.Raises<NullReferenceException>("RectOffset.left without a record", () => { int l = offset.left; });
            log.Raises<NullReferenceException>("RectOffset.Add without a record", () => offset.Add(new Rect()));
            offset.m_Ptr = saved;
            GUIStyleState state = new GUIStyleState();
            saved = state.m_Ptr;
            state.m_Ptr = IntPtr.Zero;
            log.Raises<NullReferenceException>("GUIStyleState.textColor without a record", () => { Color c = state.textColor; });
            state.m_Ptr = saved;
        }

        private static void Skins(MathCheck log)
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            log.True("a new skin has one null custom style", skin.customStyles != null && skin.customStyles.Length == 1 && skin.customStyles[0] == null);
            GUISettings settings = skin.settings;
            log.True("the settings' defaults", settings.doubleClickSelectsWord && settings.tripleClickSelectsLine && settings.cursorColor == Color.white &&
                     settings.selectionColor == new Color(0.5f, 0.5f, 1f, 1f));
            log.Same("a negative flash speed reads the platform's", settings.cursorFlashSpeed, 2f);
            settings.cursorFlashSpeed = 0f;
            log.Same("flash speed 0", settings.cursorFlashSpeed, 0f);
            settings.cursorFlashSpeed = 0.7f;
            log.Same("flash speed 0.7", settings.cursorFlashSpeed, 0.7f);
            settings.cursorFlashSpeed = float.NaN;
            log.Same("a NaN flash speed reads the platform's", settings.cursorFlashSpeed, 2f);

            log.True("the button style by its key in capitals", ReferenceEquals(skin.FindStyle("BUTTON"), skin.button) && skin.button != null);
            log.Same("a fixed style is named after its key", skin.horizontalScrollbarThumb.name, "horizontalscrollbarthumb");
            log.True("an unknown name finds nothing", skin.FindStyle("nothing") == null);
            GUIStyle missing = skin.GetStyle("nothing");
            log.True("an unknown name gets the error style", ReferenceEquals(missing, skin.GetStyle("other")) && ReferenceEquals(missing, GUISkin.error));
            log.True("red text, stretching in height", missing.stretchHeight && missing.normal.textColor == Color.red);

            int count = 0;
            foreach (GUIStyle style in skin)
                count += style != null ? 1 : 0;
            log.Same("a skin without custom styles enumerates its fixed styles", count, 20);

            GUIStyle mine = new GUIStyle();
            mine.name = "Banner";
            skin.customStyles = new GUIStyle[] { null, mine };
            log.True("a custom style by name, any case", ReferenceEquals(skin.FindStyle("banner"), mine));
            GUIStyle fresh = new GUIStyle();
            skin.box = fresh;
            log.True("setting a slot rebuilds the cache", ReferenceEquals(skin.FindStyle("Box"), fresh) && fresh.name == "box");
            count = 0;
            foreach (GUIStyle style in skin)
                count++;
            log.Same("custom styles enumerate too", count, 21);
            DestroyEngineObject(skin);
            log.True("a destroyed skin finds nothing", skin.FindStyle("box") == null);
        }

        private static void DestroyEngineObject(VezerEngine.Object target)
        {
            VezerEngine.Object.DestroyImmediate(target, false);
        }

        // Inside a pass: Clip undoes Unclip through pushed clips with scroll offsets and a matrix.
        private static void Clip(MathCheck log)
        {
            log.True("outside a pass Unclip gives zeros", GUIClip.Unclip(new Vector2(5f, 5f)) == new Vector2(0f, 0f));
            GUIPass.Run(EventType.Repaint, 0f, 0f, () => {
                GUIClip.Push(new Rect(10f, 20f, 200f, 100f), new Vector2(-3f, -7f), Vector2.zero, false);
                GUIClip.Push(new Rect(5f, 5f, 50f, 50f), new Vector2(2f, 1f), Vector2.zero, false);
                Vector2[] points = { new Vector2(0f, 0f), new Vector2(12.5f, -4f), new Vector2(300f, 40f) };
                foreach (Vector2 p in points)
                {
                    Vector2 back = GUIClip.Clip(GUIClip.Unclip(p));
                    log.True("Clip(Unclip(" + p + "))", (back - p).sqrMagnitude < 1e-6f);
                }
                Rect r = GUIClip.Unclip(new Rect(1f, 2f, 30f, 40f));
                log.True("Unclip keeps a rectangle's size", r.width == 30f && r.height == 40f);
                log.True("and moves it", r.x != 1f);
                log.True("GUIToScreenPoint then ScreenToGUIPoint", (GUIUtility.ScreenToGUIPoint(GUIUtility.GUIToScreenPoint(new Vector2(7f, 8f))) - new Vector2(7f, 8f)).sqrMagnitude < 1e-6f);
                log.True("the top rect", GUIClip.GetTopRect().width == 50f);
                GUIClip.Pop();
                GUIClip.Pop();
                Matrix4x4 m = Matrix4x4.TRS(new Vector3(4f, 5f, 0f), Quaternion.Euler(0f, 0f, 30f), new Vector3(2f, 2f, 1f));
                GUI.matrix = m;
                log.True("GetMatrix after SetMatrix", GUI.matrix == m);
                Vector2 q = new Vector2(9f, -3f);
                log.True("Clip(Unclip(p)) under a matrix", (GUIClip.Clip(GUIClip.Unclip(q)) - q).sqrMagnitude < 1e-4f);
                GUI.matrix = Matrix4x4.identity;
            });
        }
    }
}
