using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerTests
{
    // The automatic layout's sizing rules against worked values: the constraint order, margin
    // collapse, spacing around spaces, interpolation between minimum and maximum, the weights of
    // flexible spaces, half-even rounding, scroll regions and the special items. The mismatches,
    // one a line.
    public static class GUILayoutTables
    {
        public static string Mismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                ConstraintOrder(log);
                MarginCollapse(log);
                Spacing(log);
                Interpolation(log);
                FlexibleSpaces(log);
                HalfEvenRounding(log);
                EmptyAndConstrainedGroups(log);
                Cursor(log);
                ScrollRegions(log);
                SpecialItems(log);
                Caches(log);
            }
            return log.Result();
        }

        private static string Show(Rect r)
        {
            return r.x + "," + r.y + "," + r.width + "," + r.height;
        }

        // One layout pass and one repaint pass of the same GUI code, which returns what it saw.
        private static void LayoutAndRepaint(Func<string> onGUI, out string layout, out string repaint)
        {
            LayoutAndRepaint(onGUI, 1, out layout, out repaint);
        }

        // layoutType 2: the layout event lays the tree out against the whole screen.
        private static void LayoutAndRepaint(Func<string> onGUI, int layoutType, out string layout, out string repaint)
        {
            string seen = null;
            Action code = () => { seen = onGUI(); };
            GUIPass.Run(GUIPass.Make(EventType.Layout, 0f, 0f), 0, layoutType, code);
            layout = seen;
            seen = null;
            GUIPass.Run(GUIPass.Make(EventType.Repaint, 0f, 0f), 0, layoutType, code);
            repaint = seen;
        }

        public static string PassMismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                string layout, repaint;
                LayoutAndRepaint(() =>
                {
                    GUIAutoLayout.BeginHorizontal();
                    Rect a = GUILayoutUtility.GetRect(30f, 10f);
                    Rect b = GUILayoutUtility.GetRect(40f, 10f);
                    GUIAutoLayout.EndHorizontal();
                    Rect c = GUILayoutUtility.GetRect(50f, 20f);
                    return Show(a) + " " + Show(b) + " " + Show(c) + " last " + Show(GUILayoutUtility.GetLastRect());
                }, out layout, out repaint);
                log.Same("the layout event hands out placeholders", layout, "0,0,1,1 0,0,1,1 0,0,1,1 last 0,0,1,1");
                log.Same("the repaint takes the laid-out rectangles", repaint, "0,0,30,10 30,0,40,10 0,10,70,20 last 0,10,70,20");

                LayoutAndRepaint(() =>
                {
                    GUIAutoLayout.BeginHorizontal(GUIAutoLayout.Width(120f));
                    GUIAutoLayout.FlexibleSpace();
                    Rect button = GUILayoutUtility.GetRect(20f, 10f);
                    GUIAutoLayout.FlexibleSpace();
                    GUIAutoLayout.EndHorizontal();
                    GUIAutoLayout.Space(7f);
                    Rect below = GUILayoutUtility.GetRect(5f, 5f);
                    return Show(button) + " below " + Show(below);
                }, out layout, out repaint);
                log.Same("two flexible spaces centre a button; a space of 7 below", repaint, "50,0,20,10 below 0,17,120,5");

                bool inLayout = true;
                LayoutAndRepaint(() =>
                {
                    try
                    {
                        if (inLayout)
                            GUIAutoLayout.BeginHorizontal();
                        GUILayoutUtility.GetRect(30f, 10f);
                        GUILayoutUtility.GetRect(40f, 10f);
                        if (inLayout)
                            GUIAutoLayout.EndHorizontal();
                        return "no failure";
                    }
                    catch (ArgumentException e)
                    {
                        return e.Message;
                    }
                    finally
                    {
                        inLayout = false;
                    }
                }, out layout, out repaint);
                log.True("a skipped BeginHorizontal: the second control is beyond the end: " + repaint,
                    repaint.Contains("control 1") && repaint.Contains("only 1 controls") && repaint.Contains("Repaint"));

                inLayout = true;
                LayoutAndRepaint(() =>
                {
                    try
                    {
                        if (inLayout)
                            GUILayoutUtility.GetRect(30f, 10f);
                        GUIAutoLayout.BeginHorizontal();
                        GUILayoutUtility.GetRect(40f, 10f);
                        GUIAutoLayout.EndHorizontal();
                        return "no failure";
                    }
                    catch (ArgumentException e)
                    {
                        return e.Message;
                    }
                    finally
                    {
                        inLayout = false;
                    }
                }, out layout, out repaint);
                log.True("a BeginHorizontal where the layout had a control: " + repaint, repaint.Contains("do not match") && repaint.Contains("Repaint"));

                LayoutAndRepaint(() =>
                {
                    Rect used = GUILayoutUtility.GetRect(30f, 10f);
                    return Show(used);
                }, out layout, out repaint);
                Event usedEvent = GUIPass.Make(EventType.Used, 0f, 0f);
                string inUsed = null;
                GUIPass.Run(usedEvent, 0, 1, () => { inUsed = Show(GUILayoutUtility.GetRect(30f, 10f)); });
                log.Same("a used event hands out the placeholder", inUsed, "0,0,1,1");
                log.Same("a lone control", repaint, "0,0,30,10");

                Toolbar(log);
                log.Same("a window declared at (10, 10, 0, 0) takes its content's size", WindowAfterLayout(new Rect(10f, 10f, 0f, 0f)), "10,10,120,80");
                log.Same("declared at (10, 10, 200, 50): never smaller than its size or its content", WindowAfterLayout(new Rect(10f, 10f, 200f, 50f)), "10,10,200,80");
            }
            return log.Result();
        }

        // GUI codes of different shapes, each returning what it saw: in the layout event the open
        // group's rectangle, in the others every rectangle handed out.
        private static Func<string>[] RecordingShapes()
        {
            GUIStyle padded = Style(3, false);
            padded.padding = new RectOffset(5, 6, 7, 8);
            GUIStyle wide = Style(2, true);
            GUIStyle tall = Style(1, false);
            tall.fixedHeight = 25f;
            var spaced = new[] { new GUILayoutConstraint(GUILayoutConstraint.Kind.Spacing, 5) };
            return new Func<string>[]
            {
                // A column of three controls.
                () =>
                {
                    GUIAutoLayout.BeginVertical();
                    string seen = Show(GUILayoutUtility.topLevel.rect);
                    seen += " " + Show(GUILayoutUtility.GetRect(30f, 10f));
                    seen += " " + Show(GUILayoutUtility.GetRect(40f, 12f, wide));
                    seen += " " + Show(GUILayoutUtility.GetRect(20f, 90f, 5f, 9f, tall, GUIAutoLayout.ExpandHeight(true)));
                    GUIAutoLayout.EndVertical();
                    return seen;
                },
                // A spaced row with a style and a width, a nested column where the first had a
                // control, then a flexible space and a control outside.
                () =>
                {
                    GUIAutoLayout.BeginHorizontal(padded, GUIAutoLayout.Width(200f), spaced[0]);
                    string seen = Show(GUILayoutUtility.topLevel.rect);
                    seen += " " + Show(GUILayoutUtility.GetRect(25f, 10f, GUIAutoLayout.Width(33f)));
                    GUIAutoLayout.BeginVertical(tall);
                    seen += " " + Show(GUILayoutUtility.GetRect(10f, 10f));
                    GUIAutoLayout.EndVertical();
                    GUIAutoLayout.EndHorizontal();
                    GUIAutoLayout.FlexibleSpace();
                    seen += " " + Show(GUILayoutUtility.GetRect(15f, 15f, GUIAutoLayout.MaxWidth(8f)));
                    return seen;
                },
                // Controls where the others have groups, and a group where they have controls.
                () =>
                {
                    string seen = Show(GUILayoutUtility.GetRect(12f, 14f, padded));
                    GUIAutoLayout.Space(4f);
                    GUIAutoLayout.BeginVertical(GUIAutoLayout.MinHeight(60f));
                    seen += " " + Show(GUILayoutUtility.topLevel.rect);
                    seen += " " + Show(GUILayoutUtility.GetRect(50f, 5f));
                    GUIAutoLayout.EndVertical();
                    return seen;
                },
                // Nothing.
                () => "",
            };
        }

        // A layout event refills the last one's groups and controls where its calls take the same
        // positions: after any other shape (or itself), each shape must be laid out as in a cache
        // of its own.
        public static string RecordingAgainMismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                Func<string>[] shapes = RecordingShapes();
                var fresh = new string[shapes.Length, 2];
                for (int j = 0; j < shapes.Length; j++)
                {
                    GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                    LayoutAndRepaint(shapes[j], out fresh[j, 0], out fresh[j, 1]);
                }
                for (int i = 0; i < shapes.Length; i++)
                    for (int j = 0; j < shapes.Length; j++)
                    {
                        GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                        string layout, repaint;
                        LayoutAndRepaint(shapes[i], out layout, out repaint);
                        LayoutAndRepaint(shapes[j], out layout, out repaint);
                        log.Same("shape " + j + " after shape " + i + ", layout event", layout, fresh[j, 0]);
                        log.Same("shape " + j + " after shape " + i + ", repaint", repaint, fresh[j, 1]);
                    }
            }
            return log.Result();
        }

        // What the repeated GUI below reads, changed between its layout events.
        private sealed class LayoutKnobs
        {
            public GUIStyle shared = Style(2, false);
            public GUIStyle column = Style(3, false);
            public GUIStyle wide = Style(1, true);
            public float width = 40f;
            public float columnWidth = 50f;
            public float space = 4f;
            public int spacing = 0;
            public bool extra = false;
            // Leaves the event by the GUI's exit: 1 after the first column, 2 after the row.
            public int exit = 0;
        }

        // A row holding a column with a style, a style-less column passing its children's margins
        // out, two controls sharing a style, a space and a stretching control: every rectangle.
        private static string RepeatedShape(LayoutKnobs k)
        {
            GUIAutoLayout.BeginHorizontal(new GUILayoutConstraint(GUILayoutConstraint.Kind.Spacing, k.spacing));
            GUIAutoLayout.BeginVertical(k.column, GUIAutoLayout.MinWidth(k.columnWidth));
            string seen = Show(GUILayoutUtility.GetRect(20f, 10f, k.shared));
            seen += " " + Show(GUILayoutUtility.GetRect(k.width, 12f, k.shared));
            GUIAutoLayout.EndVertical();
            if (k.exit == 1)
                GUIUtility.ExitGUI();
            GUIAutoLayout.BeginVertical();
            seen += " " + Show(GUILayoutUtility.GetRect(15f, 8f, k.shared));
            if (k.extra)
                seen += " " + Show(GUILayoutUtility.GetRect(5f, 5f));
            GUIAutoLayout.EndVertical();
            GUIAutoLayout.Space(k.space);
            seen += " " + Show(GUILayoutUtility.GetRect(10f, 30f, 6f, 9f, k.wide));
            GUIAutoLayout.EndHorizontal();
            if (k.exit == 2)
                GUIUtility.ExitGUI();
            return seen;
        }

        // The same GUI laid out again after one of its inputs changed (or none did): as in a cache
        // of its own, whether or not the last layout's results are taken again.
        public static string RepeatedLayoutMismatches()
        {
            var log = new MathCheck();
            var changes = new[]
            {
                new KeyValuePair<string, Action<LayoutKnobs>>("nothing", k => { }),
                new KeyValuePair<string, Action<LayoutKnobs>>("a shared style's margin", k => k.shared.margin = new RectOffset(6, 1, 5, 2)),
                new KeyValuePair<string, Action<LayoutKnobs>>("a column style's padding", k => k.column.padding = new RectOffset(4, 9, 2, 7)),
                new KeyValuePair<string, Action<LayoutKnobs>>("a column style's margin", k => k.column.margin = new RectOffset(8, 0, 6, 1)),
                new KeyValuePair<string, Action<LayoutKnobs>>("a column style's fixed width", k => k.column.fixedWidth = 70f),
                new KeyValuePair<string, Action<LayoutKnobs>>("a column's minimum width", k => k.columnWidth = 65f),
                new KeyValuePair<string, Action<LayoutKnobs>>("a control style's stretch", k => k.wide.stretchWidth = false),
                new KeyValuePair<string, Action<LayoutKnobs>>("a control's width", k => k.width = 55f),
                new KeyValuePair<string, Action<LayoutKnobs>>("a space's size", k => k.space = 11f),
                new KeyValuePair<string, Action<LayoutKnobs>>("the row's spacing", k => k.spacing = 3),
                new KeyValuePair<string, Action<LayoutKnobs>>("one more control", k => k.extra = true),
                new KeyValuePair<string, Action<LayoutKnobs>>("another style of the same values", k => k.shared = Style(2, false)),
            };
            using (new CultureScope(""))
            {
                foreach (var change in changes)
                {
                    var kept = new LayoutKnobs();
                    GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                    string layout, repaint;
                    LayoutAndRepaint(() => RepeatedShape(kept), out layout, out repaint);
                    change.Value(kept);
                    LayoutAndRepaint(() => RepeatedShape(kept), out layout, out repaint);
                    // Twice: the second layout event finds the inputs of the first.
                    string again;
                    LayoutAndRepaint(() => RepeatedShape(kept), out layout, out again);

                    var alone = new LayoutKnobs();
                    change.Value(alone);
                    GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                    string fresh;
                    LayoutAndRepaint(() => RepeatedShape(alone), out layout, out fresh);
                    log.Same(change.Key + ", laid out again", repaint, fresh);
                    log.Same(change.Key + ", laid out a third time", again, fresh);
                }
            }
            return log.Result();
        }

        // The same GUI laid out again after a layout event that left by the GUI's exit before the
        // tree was laid out (having refilled it with another width) or that laid the tree out against
        // the whole screen: as in a cache of its own; and a repaint right after the interrupted
        // event finds only the controls that event recorded.
        public static string InterruptedLayoutMismatches()
        {
            var log = new MathCheck();
            using (new CultureScope(""))
            {
                string layout, repaint, fresh;
                var wider = new LayoutKnobs();
                wider.width = 55f;
                GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                LayoutAndRepaint(() => RepeatedShape(wider), out layout, out fresh);

                var kept = new LayoutKnobs();
                GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                LayoutAndRepaint(() => RepeatedShape(kept), out layout, out repaint);
                kept.width = 55f;
                kept.exit = 2;
                GUIPass.Run(GUIPass.Make(EventType.Layout, 0f, 0f), 0, 1, () => RepeatedShape(kept));
                kept.exit = 0;
                LayoutAndRepaint(() => RepeatedShape(kept), out layout, out repaint);
                log.Same("after an interrupted layout event", repaint, fresh);
                LayoutAndRepaint(() => RepeatedShape(kept), out layout, out repaint);
                log.Same("after an interrupted layout event, laid out a third time", repaint, fresh);

                var whole = new LayoutKnobs();
                GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                LayoutAndRepaint(() => RepeatedShape(whole), out layout, out fresh);
                string screenWide;
                LayoutAndRepaint(() => RepeatedShape(whole), 2, out layout, out screenWide);
                log.Same("laid out against the whole screen, unlike against the screen", screenWide != fresh ? "differs" : "same", "differs");
                LayoutAndRepaint(() => RepeatedShape(whole), out layout, out repaint);
                log.Same("after a layout against the whole screen", repaint, fresh);

                var cut = new LayoutKnobs();
                GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                LayoutAndRepaint(() => RepeatedShape(cut), out layout, out repaint);
                cut.exit = 1;
                GUIPass.Run(GUIPass.Make(EventType.Layout, 0f, 0f), 0, 1, () => RepeatedShape(cut));
                cut.exit = 0;
                string thrown = "nothing";
                try
                {
                    GUIPass.Run(GUIPass.Make(EventType.Repaint, 0f, 0f), 0, 1, () => RepeatedShape(cut));
                }
                catch (ArgumentException)
                {
                    thrown = "ArgumentException";
                }
                log.Same("a repaint of more controls than the interrupted layout event recorded", thrown, "ArgumentException");
            }
            return log.Result();
        }

        // What the measured GUI below reads, edited between its layout events. The font is the
        // engine's static font of boxes (advance 10, line height 20).
        private sealed class MeasuredKnobs
        {
            public readonly Font font;
            public Texture2D image = new Texture2D(4, 4);
            public Texture2D other = new Texture2D(6, 3);
            public GUIStyle imageOnly = Style(2, false);
            public GUIStyle imageLeft = Style(1, false);
            public GUIStyle text = Style(1, false);
            public GUIContent left;

            public MeasuredKnobs(Font font)
            {
                this.font = font;
                imageOnly.padding = new RectOffset(8, 8, 4, 4);
                imageOnly.fixedHeight = 20f;
                imageOnly.imagePosition = ImagePosition.ImageOnly;
                imageLeft.padding = new RectOffset(2, 3, 1, 1);
                imageLeft.font = font;
                text.padding = new RectOffset(1, 1, 1, 1);
                text.font = font;
                left = new GUIContent(image);
            }

            public void Destroy()
            {
                DestroyTexture(image);
                DestroyTexture(other);
            }
        }

        private static void DestroyTexture(Texture2D texture)
        {
            if (texture != null)
                VezerEngine.Object.DestroyImmediate(texture, false);
        }

        // Image buttons of one style (their size kept from the last layout event), a control with
        // an image beside an empty text, a text and an empty content (the font's line height):
        // every rectangle.
        private static string MeasuredShape(MeasuredKnobs k)
        {
            GUIAutoLayout.BeginVertical();
            GUIAutoLayout.Button(k.image, k.imageOnly);
            string seen = Show(GUILayoutUtility.GetLastRect());
            GUIAutoLayout.Button(k.image, k.imageOnly);
            seen += " " + Show(GUILayoutUtility.GetLastRect());
            GUIAutoLayout.Label(k.left, k.imageLeft);
            seen += " " + Show(GUILayoutUtility.GetLastRect());
            GUIAutoLayout.Button("Hi", k.text);
            seen += " " + Show(GUILayoutUtility.GetLastRect());
            GUIAutoLayout.Label(GUIContent.none, k.text);
            seen += " " + Show(GUILayoutUtility.GetLastRect());
            GUIAutoLayout.EndVertical();
            return seen;
        }

        // The measured GUI laid out again after an edit of a style, an image or a font: as the same
        // GUI made after the edit, whose styles have measured nothing yet; and unlike before it.
        // other is a font of other sizes.
        public static string MeasuredLayoutMismatches(Font font, Font other)
        {
            var log = new MathCheck();
            var changes = new[]
            {
                new KeyValuePair<string, Action<MeasuredKnobs>>("nothing", k => { }),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image style's padding", k => k.imageOnly.padding = new RectOffset(3, 5, 2, 6)),
                new KeyValuePair<string, Action<MeasuredKnobs>>("an edge of the image style's padding", k => k.imageOnly.padding.left = 11),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image style's fixed width", k => k.imageOnly.fixedWidth = 30f),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image style's fixed height", k => k.imageOnly.fixedHeight = 0f),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image style's image position", k => k.imageOnly.imagePosition = ImagePosition.TextOnly),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image resized", k => k.image.Resize(9, 7)),
                new KeyValuePair<string, Action<MeasuredKnobs>>("the image destroyed", k => DestroyTexture(k.image)),
                new KeyValuePair<string, Action<MeasuredKnobs>>("another image in a content", k => k.left.image = k.other),
                new KeyValuePair<string, Action<MeasuredKnobs>>("a text in an image's content", k => k.left.text = "Hi"),
                new KeyValuePair<string, Action<MeasuredKnobs>>("a style's font taken away", k => k.text.font = null),
                new KeyValuePair<string, Action<MeasuredKnobs>>("another font for a style", k => k.text.font = other),
            };
            using (new CultureScope(""))
            {
                foreach (var change in changes)
                {
                    var kept = new MeasuredKnobs(font);
                    GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                    string layout, before, repaint;
                    LayoutAndRepaint(() => MeasuredShape(kept), out layout, out before);
                    LayoutAndRepaint(() => MeasuredShape(kept), out layout, out repaint);
                    log.Same(change.Key + ", laid out before the edit a second time", repaint, before);
                    change.Value(kept);
                    LayoutAndRepaint(() => MeasuredShape(kept), out layout, out repaint);
                    string again;
                    LayoutAndRepaint(() => MeasuredShape(kept), out layout, out again);
                    kept.Destroy();

                    var alone = new MeasuredKnobs(font);
                    change.Value(alone);
                    GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
                    string fresh;
                    LayoutAndRepaint(() => MeasuredShape(alone), out layout, out fresh);
                    alone.Destroy();
                    log.Same(change.Key + ", laid out again", repaint, fresh);
                    log.Same(change.Key + ", laid out a third time", again, fresh);
                    log.True(change.Key + " moves a rectangle", (change.Key == "nothing") == (before == fresh));
                }
            }
            return log.Result();
        }

        private static GUIStyle s_Wide;

        // A stretching control taking the screen's width, laid out in behaviour 1's cache
        // (dropped first when fresh): its rectangle.
        public static string ScreenWideControl(bool fresh)
        {
            if (fresh)
                GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != 1);
            string layout, repaint;
            if (s_Wide == null)
                s_Wide = Style(0, true);
            LayoutAndRepaint(() => Show(GUILayoutUtility.GetRect(10f, 1000f, 10f, 10f, s_Wide)), out layout, out repaint);
            return repaint;
        }

        private static GUIStyle Measured(string name, float width)
        {
            GUIStyle style = Style(4, false);
            style.name = name;
            style.fixedWidth = width;
            style.fixedHeight = 10f;
            return style;
        }

        // Contents 40, 60 and 50 wide (the first, middle and last styles' fixed sizes) with margins 4.
        private static void Toolbar(MathCheck log)
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            skin.customStyles = new[] { Measured("bar" + GUI.kFirstSuffix, 40f), Measured("bar" + GUI.kMidSuffix, 60f), Measured("bar" + GUI.kLastSuffix, 50f) };
            GUIStyle bar = Style(4, false);
            bar.name = "bar";
            string layout, repaint;
            LayoutAndRepaint(() =>
            {
                GUI.skin = skin;
                GUIAutoLayout.Toolbar(0, new[] { "a", "b", "c" }, bar);
                return Show(GUILayoutUtility.GetLastRect());
            }, out layout, out repaint);
            log.Same("a toolbar asks for three of its widest button and the collapsed margins", repaint, "0,0,196,10");
            VezerEngine.Object.DestroyImmediate(skin);
        }

        // The rectangle a window of the automatic layout comes back with after one layout pass,
        // holding one control of 120 x 80; the window style has no padding.
        private static string WindowAfterLayout(Rect declared)
        {
            Rect result = declared;
            GUI.WindowFunction content = id => GUILayoutUtility.GetRect(120f, 80f);
            for (int pass = 0; pass < 2; pass++)
            {
                GUIPass.Run(GUIPass.Make(EventType.Layout, 0f, 0f), 0, 1, () =>
                {
                    GUI.BeginWindows(0, 0);
                    result = GUIAutoLayout.Window(7, declared, content, "window", GUIStyle.none);
                    GUI.EndWindows();
                });
            }
            return Show(result);
        }

        private static GUIStyle Style(int margin, bool stretch)
        {
            var style = new GUIStyle();
            style.margin = new RectOffset(margin, margin, margin, margin);
            style.stretchWidth = stretch;
            style.stretchHeight = false;
            return style;
        }

        private static GUILayoutItem Fixed(float width, float height, GUIStyle style)
        {
            return new GUILayoutItem(width, width, height, height, style);
        }

        private static GUILayoutItemGroup Horizontal(params GUILayoutItem[] children)
        {
            var group = new GUILayoutItemGroup();
            group.isVertical = false;
            foreach (GUILayoutItem child in children)
                group.Add(child);
            return group;
        }

        private static void LayOut(GUILayoutItemGroup group, float width, float height)
        {
            group.CalcWidth();
            group.SetHorizontal(0f, width);
            group.CalcHeight();
            group.SetVertical(0f, height);
        }

        private static void X(MathCheck log, string what, GUILayoutItem item, float x, float width)
        {
            log.Same(what + " x", item.rect.x, x);
            log.Same(what + " width", item.rect.width, width);
        }

        private static GUILayoutItem Space(float width, int weight)
        {
            var constraints = new GUILayoutConstraint[] { new GUILayoutConstraint(GUILayoutConstraint.Kind.ExpandWidth, weight) };
            return new GUILayoutItem(width, width, 0f, 0f, GUILayoutUtility.spaceStyle, constraints);
        }

        private static void ConstraintOrder(MathCheck log)
        {
            var item = new GUILayoutItem(0f, 0f, 0f, 0f, GUIStyle.none, new[] { GUIAutoLayout.Width(100f), GUIAutoLayout.MinWidth(150f) });
            log.Same("Width 100 then MinWidth 150: min", item.minWidth, 150f);
            log.Same("Width 100 then MinWidth 150: the minimum raises the maximum", item.maxWidth, 150f);

            item = new GUILayoutItem(0f, 0f, 0f, 0f, GUIStyle.none, new[] { GUIAutoLayout.MinWidth(150f), GUIAutoLayout.MaxWidth(100f) });
            log.Same("MinWidth 150 then MaxWidth 100: min", item.minWidth, 100f);
            log.Same("MinWidth 150 then MaxWidth 100: max", item.maxWidth, 100f);
            log.Same("MinWidth 150 then MaxWidth 100: no stretch", item.stretchWidth, 0);

            item = new GUILayoutItem(50f, 80f, 0f, 0f, Style(0, true), new[] { GUIAutoLayout.MaxWidth(0f) });
            log.Same("MaxWidth 0 over a minimum of 50: min follows", item.minWidth, 0f);
            log.Same("MaxWidth 0: max", item.maxWidth, 0f);
            log.Same("MaxWidth 0: no stretch", item.stretchWidth, 0);

            item = new GUILayoutItem(0f, 0f, 10f, 10f, Style(0, true), new[] { GUIAutoLayout.MinHeight(30f) });
            log.Same("MinHeight raises the maximum height", item.maxHeight, 30f);

            GUIStyle fixedWidth = Style(0, true);
            fixedWidth.fixedWidth = 40f;
            item = new GUILayoutItem(0f, 0f, 0f, 0f, fixedWidth);
            log.Same("a fixed width never stretches", item.stretchWidth, 0);
            item = new GUILayoutItem(0f, 0f, 0f, 0f, fixedWidth, new[] { GUIAutoLayout.ExpandWidth(true) });
            log.Same("ExpandWidth after a fixed width", item.stretchWidth, 1);
            item = new GUILayoutItem(0f, 0f, 0f, 0f, Style(0, true), new[] { GUIAutoLayout.ExpandWidth(false) });
            log.Same("ExpandWidth(false) on a stretching style", item.stretchWidth, 0);

            item = new GUILayoutItem(0f, 0f, 0f, 0f, null);
            log.True("a null style reports the empty style's margin", item.style == GUIStyle.none && item.margin == GUIStyle.none.margin);

            item = new GUILayoutItem(0f, 0f, 0f, 0f, GUIStyle.none);
            try
            {
                item.ApplyConstraints(new[] { GUIAutoLayout.Height(12f), new GUILayoutConstraint(GUILayoutConstraint.Kind.FixedWidth, 5) });
                log.True("a boxed int for a width fails", false);
            }
            catch (InvalidCastException)
            {
                log.Same("the constraints before a failing one keep their effect", item.maxHeight, 12f);
            }
            try
            {
                item.ApplyConstraints(new GUILayoutConstraint[] { null });
                log.True("a null constraint fails", false);
            }
            catch (NullReferenceException)
            {
            }
        }

        private static void MarginCollapse(MathCheck log)
        {
            GUIStyle margins = Style(4, false);
            GUILayoutItem a = Fixed(20f, 10f, margins), b = Fixed(20f, 10f, margins), c = Fixed(20f, 10f, margins);
            GUILayoutItemGroup row = Horizontal(a, b, c);
            LayOut(row, 100f, 30f);
            log.Same("three buttons with margins 4: their group's minimum width", row.minWidth, 68f);
            X(log, "first", a, 0f, 20f);
            X(log, "second, 4 after the first (not 8)", b, 24f, 20f);
            X(log, "third", c, 48f, 20f);
            log.Same("the styleless group passes the left margin out", row.margin.left, 4);
            log.Same("and the right one", row.margin.right, 4);
            log.Same("and the top one", row.margin.top, 4);

            var left2 = new GUIStyle();
            left2.margin = new RectOffset(2, 0, 0, 0);
            var left6 = new GUIStyle();
            left6.margin = new RectOffset(6, 0, 0, 0);
            var column = new GUILayoutItemGroup();
            GUILayoutItem d = new GUILayoutItem(10f, 200f, 5f, 5f, left2), e = new GUILayoutItem(10f, 200f, 5f, 5f, left6);
            column.Add(d);
            column.Add(e);
            column.CalcWidth();
            log.Same("a styleless vertical group takes the smallest left margin", column.margin.left, 2);
            column.SetHorizontal(10f, 100f);
            X(log, "margin 2 child", d, 10f, 100f);
            X(log, "margin 6 child", e, 14f, 96f);

            // A group with a style keeps its children's margins inside: padding and margin overlap.
            GUIStyle padded = Style(0, false);
            padded.padding = new RectOffset(3, 3, 3, 3);
            var boxed = new GUILayoutItemGroup(padded, null);
            boxed.isVertical = false;
            GUILayoutItem f = Fixed(20f, 10f, margins);
            boxed.Add(f);
            LayOut(boxed, 28f, 18f);
            log.Same("a styled group's minimum width: padding and margin overlap", boxed.minWidth, 28f);
            X(log, "inside a styled group", f, 4f, 20f);
        }

        private static void Spacing(MathCheck log)
        {
            var spaced = new[] { new GUILayoutConstraint(GUILayoutConstraint.Kind.Spacing, 5) };
            GUILayoutItem a = Fixed(20f, 10f, Style(0, false)), b = Fixed(20f, 10f, Style(0, false));
            var row = new GUILayoutItemGroup(GUIStyle.none, spaced);
            row.isVertical = false;
            row.Add(a);
            row.Add(b);
            LayOut(row, 45f, 10f);
            log.Same("spacing 5 between two children, none after the last", row.minWidth, 45f);
            X(log, "second after the spacing", b, 25f, 20f);

            a = Fixed(20f, 10f, Style(0, false));
            b = Fixed(20f, 10f, Style(0, false));
            GUILayoutItem space = Space(10f, 0);
            row = new GUILayoutItemGroup(GUIStyle.none, spaced);
            row.isVertical = false;
            row.Add(a);
            row.Add(space);
            row.Add(b);
            LayOut(row, 55f, 10f);
            log.Same("a space in between: the spacing counts once in the width pass", row.minWidth, 55f);
            X(log, "the space, 5 after the first", space, 25f, 10f);
            X(log, "the second, 5 after the space", b, 40f, 20f);
        }

        private static void Interpolation(MathCheck log)
        {
            GUILayoutItem a = new GUILayoutItem(10f, 30f, 5f, 5f, Style(0, true)), b = new GUILayoutItem(20f, 60f, 5f, 5f, Style(0, true));
            GUILayoutItemGroup row = Horizontal(a, b);
            LayOut(row, 60f, 5f);
            X(log, "halfway: first", a, 0f, 20f);
            X(log, "halfway: second grows by the same fraction, no stretch share", b, 20f, 40f);

            var column = new GUILayoutItemGroup();
            GUILayoutItem c = new GUILayoutItem(5f, 5f, 10f, 30f, Style(0, false)), d = new GUILayoutItem(5f, 5f, 20f, 60f, Style(0, false));
            column.Add(c);
            column.Add(d);
            LayOut(column, 5f, 60f);
            log.Same("vertically: second's y", d.rect.y, 20f);
            log.Same("vertically: second's height", d.rect.height, 40f);
        }

        private static void FlexibleSpaces(MathCheck log)
        {
            GUILayoutItem button = Fixed(20f, 10f, Style(0, true));
            GUILayoutItem left = Space(0f, 10000), right = Space(0f, 10000);
            GUILayoutItemGroup row = Horizontal(left, button, right);
            LayOut(row, 120f, 10f);
            X(log, "two flexible spaces centre a button", button, 50f, 20f);
            X(log, "the right space", right, 70f, 50f);

            GUILayoutItem space = Space(0f, 10000), stretching = Fixed(20f, 10f, Style(0, true));
            row = Horizontal(space, stretching);
            LayOut(row, 10021f, 10f);
            X(log, "the space takes 10000/10001 of the surplus", space, 0f, 10000f);
            X(log, "the stretching button 1/10001", stretching, 10000f, 21f);
        }

        private static void HalfEvenRounding(MathCheck log)
        {
            GUILayoutItem a = Fixed(2.5f, 1f, Style(0, false)), b = Fixed(1f, 1f, Style(0, false));
            LayOut(Horizontal(a, b), 3.5f, 1f);
            log.Same("2.5 wide rounds to 2", a.rect.width, 2f);
            log.Same("x 2.5 rounds to 2", b.rect.x, 2f);

            a = Fixed(3.5f, 1f, Style(0, false));
            b = Fixed(1f, 1f, Style(0, false));
            LayOut(Horizontal(a, b), 4.5f, 1f);
            log.Same("3.5 wide rounds to 4", a.rect.width, 4f);
            log.Same("x 3.5 rounds to 4", b.rect.x, 4f);

            a = Fixed(2.5f, 1f, Style(0, false));
            b = Fixed(2.5f, 1f, Style(0, false));
            GUILayoutItem c = Fixed(1f, 1f, Style(0, false));
            LayOut(Horizontal(a, b, c), 6f, 1f);
            log.Same("the running x keeps its fraction", c.rect.x, 5f);
        }

        private static void EmptyAndConstrainedGroups(MathCheck log)
        {
            var padded = new GUIStyle();
            padded.padding = new RectOffset(3, 5, 7, 11);
            padded.fixedWidth = 40f;
            padded.fixedHeight = 50f;
            var empty = new GUILayoutItemGroup(padded, null);
            empty.CalcWidth();
            empty.CalcHeight();
            log.Same("an empty group's width is its padding, not the fixed width", empty.minWidth, 8f);
            log.Same("max too", empty.maxWidth, 8f);
            log.Same("an empty group's height is its padding", empty.maxHeight, 18f);

            var capped = new GUILayoutItemGroup(GUIStyle.none, new[] { GUIAutoLayout.MaxWidth(50f) });
            capped.Add(Fixed(20f, 10f, Style(0, true)));
            capped.CalcWidth();
            log.Same("a group with a maximum width does not stretch", capped.stretchWidth, 0);
            log.Same("and keeps the maximum", capped.maxWidth, 50f);
        }

        private static void Cursor(MathCheck log)
        {
            GUILayoutItem a = Fixed(20f, 10f, GUIStyle.none);
            GUILayoutItemGroup row = Horizontal(a);
            LayOut(row, 20f, 10f);
            Rect last = row.GetLast();
            log.True("GetLast before any GetNext is the placeholder", last == new Rect(0f, 0f, 1f, 1f));
            log.True("GetNext hands the child out", row.GetNext() == a);
            log.True("GetLast then gives its rectangle", row.GetLast() == a.rect);
            try
            {
                row.GetNext();
                log.True("GetNext past the end throws", false);
            }
            catch (ArgumentException e)
            {
                log.True("the message names the position and the count: " + e.Message, e.Message.Contains("control 1") && e.Message.Contains("only 1 controls"));
                log.Same("the cursor stays", row.cursor, 1);
            }
        }

        private static GUILayoutScrollRegion Region(float contentWidth, float contentHeight)
        {
            var region = new GUILayoutScrollRegion();
            var horizontal = new GUIStyle();
            horizontal.fixedHeight = 15f;
            horizontal.margin = new RectOffset(0, 0, 2, 0);
            var vertical = new GUIStyle();
            vertical.fixedWidth = 15f;
            vertical.margin = new RectOffset(3, 0, 0, 0);
            region.horizontalScrollbar = horizontal;
            region.verticalScrollbar = vertical;
            region.Add(new GUILayoutItem(contentWidth, contentWidth, contentHeight, contentHeight, Style(0, false)));
            return region;
        }

        private static void ScrollRegions(MathCheck log)
        {
            GUILayoutScrollRegion region = Region(400f, 50f);
            region.CalcWidth();
            log.Same("a scrolling region asks for at most 32", region.minWidth, 32f);
            region.SetHorizontal(0f, 300f);
            log.True("content wider than the region needs a horizontal scrollbar", region.needsHorizontalScrollbar);
            log.Same("content laid out at its width", region.items[0].rect.width, 400f);
            log.Same("the region keeps its width", region.rect.width, 300f);
            log.Same("client width", region.clientWidth, 400f);
            region.CalcHeight();
            log.Same("the content's height", region.calcMinHeight, 50f);
            log.Same("the maximum height grows by the scrollbar's height and top margin", region.maxHeight, 67f);

            region = Region(20f, 10f);
            region.CalcWidth();
            log.Same("narrow content: its own minimum", region.minWidth, 20f);
            region = Region(20f, 10f);
            region.ApplyConstraints(new[] { GUIAutoLayout.MinWidth(100f) });
            region.CalcWidth();
            log.Same("a MinWidth sets the region's minimum", region.minWidth, 100f);

            region = Region(50f, 400f);
            region.CalcWidth();
            region.SetHorizontal(0f, 200f);
            region.CalcHeight();
            region.SetVertical(0f, 100f);
            log.Same("too high: the width is redone without the vertical scrollbar's room", region.clientWidth, 182f);
            log.Same("the region keeps its width", region.rect.width, 200f);
            log.Same("client height is the content's", region.clientHeight, 400f);
            log.Same("the region keeps its height", region.rect.height, 100f);
        }

        private static void Caches(MathCheck log)
        {
            object behaviour = GUILayoutUtility.SelectCache(7, false);
            object window = GUILayoutUtility.SelectCache(7, true);
            log.True("window 7 and behaviour 7 keep separate caches", behaviour != window);
            log.True("a cache is found again", GUILayoutUtility.SelectCache(7, false) == behaviour && GUILayoutUtility.SelectCache(7, true) == window);
            GUILayoutUtility.SelectCache(-91, false);
            int before = GUILayoutUtility.StoredLayoutCount;
            GUILayoutUtility.DropCachesOfDestroyedBehaviours(id => id != -91);
            log.Same("the cache of a destroyed behaviour is dropped", GUILayoutUtility.StoredLayoutCount, before - 1);
            log.True("the others stay", GUILayoutUtility.SelectCache(7, false) == behaviour);
            log.True("window caches stay", GUILayoutUtility.SelectCache(7, true) == window);
        }

        private static void SpecialItems(MathCheck log)
        {
            var aspect = new GUIFixedRatioItem(2f, null);
            aspect.SetHorizontal(0f, 150f);
            aspect.CalcHeight();
            log.Same("aspect 2 at width 150", aspect.maxHeight, 75f);

            GUIStyle cell = Style(4, false);
            cell.fixedWidth = 30f;
            cell.fixedHeight = 10f;
            var contents = new[] { new GUIContent("a"), new GUIContent("b"), new GUIContent("c"), new GUIContent("d"), new GUIContent("e") };
            var grid = new GUIButtonGridItem(contents, 2, cell, null);
            log.Same("5 in 2 columns: 3 rows", grid.RowCount(), 3);
            log.Same("grid width: two cells and one shared margin", grid.minWidth, 64f);
            log.Same("grid height: three cells and two shared margins", grid.minHeight, 38f);

            GUIStyle tall = Style(4, false);
            tall.fixedHeight = 10f;
            grid = new GUIButtonGridItem(contents, 2, tall, new[] { GUIAutoLayout.MinWidth(204f), GUIAutoLayout.MaxWidth(204f) });
            log.Same("MinWidth 204 in 2 columns with margins 4: cells of 100", grid.minWidth, 204f);
            grid = new GUIButtonGridItem(contents, 0, cell, null);
            log.Same("no columns: the limits stay", grid.minWidth, 0f);
        }
    }
}
