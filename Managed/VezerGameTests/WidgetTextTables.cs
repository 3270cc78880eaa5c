using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerGameTests
{
    // The widget toolkit's text: bitmap fonts on a small synthetic font, labels.
    // Hears the toolkit's language announcement.
    public class LanguageChangeRecorder : MonoBehaviour
    {
        public static readonly List<string> heard = new List<string>();

        private void OnLanguageChange(UILocalizationTable table) { heard.Add(table.GetLanguage()); }
    }

    public static class WidgetTextTables
    {
        private const string Letters = "abcdefgh[]-z0";

        // Size 10 over a 100 x 50 image: letters 8 x 9 in cells of 10 advancing 10, drawn one
        // pixel right and down; a space advancing 5; a wide W advancing 40; "b" after "a" kerns -3.
        public static UITextFont NewFont(string name)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            var font = go.AddComponent<UITextFont>();
            font.material = WidgetToolkitSupport.NewMaterial("Toolkit/Test", name);
            BitmapFontData data = font.fontData;
            data.size = 10;
            data.textureWidth = 100;
            data.textureHeight = 50;
            for (int i = 0; i < Letters.Length; ++i)
                data.glyphs.Add(new BMGlyph { charCode = Letters[i], x = i % 10 * 10, y = i / 10 * 10, width = 8, height = 9, offsetX = 1, offsetY = 1, advance = 10 });
            data.glyphs.Add(new BMGlyph { charCode = ' ', advance = 5 });
            data.glyphs.Add(new BMGlyph { charCode = 'W', x = 30, y = 10, width = 18, height = 9, advance = 40 });
            data.GetGlyph('b').SetKerning('a', -3);
            return font;
        }

        private static string F(float v) { return v.ToString("0.####"); }

        private static string V2(Vector2 v) { return F(v.x) + "," + F(v.y); }

        private static string Quads(FastList<Vector3> verts, int first, int count)
        {
            var sb = new StringBuilder();
            for (int i = first; i < first + count && i < verts.count; ++i)
                sb.Append(i > first ? " " : "").Append(F(verts.items[i].x)).Append(',').Append(F(verts.items[i].y));
            return sb.ToString();
        }

        private static string Escape(string s) { return s == null ? null : s.Replace("\n", "|"); }

        public static UILabel NewLabel(string name, UITextFont font, string text, float scale)
        {
            GameObject root = WidgetToolkitSupport.NewObject(name + " root", null);
            GameObject go = WidgetToolkitSupport.NewObject(name, root);
            go.transform.localScale = new Vector3(scale, scale, 1f);
            var label = go.AddComponent<UILabel>();
            label.SetFont(font);
            label.SetText(text);
            return label;
        }

        private static int Filled(UILabel label)
        {
            var v = new FastList<Vector3>();
            label.OnFill(v, new FastList<Vector2>(), new FastList<Color>());
            return v.count;
        }

        // Whether the label rebuilds its geometry now (and so clears its change flag).
        private static bool Rebuilds(UILabel label) { return label.UpdateGeometry(Matrix4x4.identity, false); }

        public static string Labels()
        {
            var m = new Mismatches();
            UITextFont font = NewFont("LabelFont");
            UILabel label = NewLabel("Label", font, "abc", 10f);
            m.ExpectTrue("the label takes its font's material", label.GetMaterial() == font.material);
            m.Expect("a new text rebuilds once", "True False", Rebuilds(label) + " " + Rebuilds(label));
            label.SetText("abc");
            label.SetText(null);
            m.Expect("the same text or none changes nothing", "False abc", Rebuilds(label) + " " + label.GetText());
            label.SetEffectColor(Color.red);
            m.Expect("an effect colour without an effect does not rebuild", false, Rebuilds(label));
            label.SetEffectStyle(UILabel.TextEffect.Shadow);
            label.SetEffectColor(Color.blue);
            m.Expect("with an effect it does", true, Rebuilds(label));
            label.CachedTransform.localScale = new Vector3(20f, 20f, 1f);
            m.Expect("a new scale alone reprocesses the text", true, Rebuilds(label));
            label.CachedTransform.localScale = new Vector3(10f, 10f, 1f);
            Rebuilds(label);
            font.SetSpacingX(0);
            m.Expect("an unchanged font setting rebuilds nothing", false, Rebuilds(label));
            font.SetSpacingX(1);
            m.Expect("a changed one rebuilds its labels", true, Rebuilds(label));
            font.SetSpacingX(0);

            label.SetEffectStyle(UILabel.TextEffect.None);
            m.Expect("3 glyphs: 12 vertices", 12, Filled(label));
            label.SetEffectStyle(UILabel.TextEffect.Shadow);
            m.Expect("a shadow doubles them", 24, Filled(label));
            label.SetEffectStyle(UILabel.TextEffect.Outline);
            m.Expect("an outline makes five copies", 60, Filled(label));
            label.CachedTransform.localScale = new Vector3(0f, 10f, 1f);
            m.Expect("no effect at a scale of 0", 12, Filled(label));
            label.CachedTransform.localScale = new Vector3(10f, 10f, 1f);

            label.SetEffectStyle(UILabel.TextEffect.Shadow);
            label.SetColor(new Color(1f, 1f, 1f, 0.5f));
            label.SetEffectColor(new Color(0f, 0f, 1f, 0.8f));
            var v = new FastList<Vector3>();
            var c = new FastList<Color>();
            label.OnFill(v, new FastList<Vector2>(), c);
            m.Expect("the shadow, moved a pixel right and down, in the effect colour times the alpha", "1,-0.2 " + new Color(0f, 0f, 1f, 0.4f),
                     F(v.items[0].x) + "," + F(v.items[0].y) + " " + c.items[0]);
            m.Expect("the text on top, untouched", "0.9,-0.1 " + new Color(1f, 1f, 1f, 0.5f), F(v.items[12].x) + "," + F(v.items[12].y) + " " + c.items[12]);
            label.SetEffectStyle(UILabel.TextEffect.None);
            label.SetColor(Color.white);

            label.SetText("ab");
            label.SetLineWidth(40);
            label.SetPivot(UIWidget.AnchorPoint.Right);
            v.Clear();
            label.OnFill(v, new FastList<Vector2>(), new FastList<Color>());
            m.Expect("a right pivot prints right-aligned in the line width", "3.2", F(v.items[0].x));
            label.SetPivot(UIWidget.AnchorPoint.TopLeft);

            label.SetText("abc def");
            label.SetLineWidth(30);
            m.Expect("wrapped at the line width over the scale", "abc|def", Escape(label.GetProcessedText()));
            label.SetLineWidth(0);
            label.SetText("ab\\ncd");
            m.Expect("the line-break escape", "ab|cd", Escape(label.GetProcessedText()));
            label.SetMultiLine(false);
            m.Expect("single-line without a width keeps the first line", "ab", label.GetProcessedText());

            label.SetMultiLine(true);
            label.SetPassword(true);
            m.Expect("password mode turns multi-line and encoding off", "False False", label.GetMultiLine() + " " + label.GetSupportEncoding());
            label.SetText("abc\nde");
            m.Expect("one mask character per character of the first line", "***", label.GetProcessedText());
            label.SetShowLastPasswordChar(true);
            m.Expect("the last one shown", "**c", label.GetProcessedText());
            label.SetText("");
            m.Expect("an empty password stays empty", "", label.GetProcessedText());
            label.SetPassword(false);
            label.SetSupportEncoding(true);
            label.SetPassword(true);
            label.SetSupportEncoding(true);
            m.Expect("encoding on turns password off", false, label.GetPassword());
            label.SetPassword(true);
            label.SetMultiLine(true);
            m.Expect("multi-line on turns password off", false, label.GetPassword());

            m.Expect("an empty label's size", "1,1", V2(label.GetRelativeSize()));
            label.SetLineWidth(30);
            m.Expect("at least its line width over a scale above 1", "3,1", V2(label.GetRelativeSize()));
            label.SetText("ab");
            label.SetLineWidth(0);
            m.Expect("a text's printed size", "1.7,1", V2(label.GetRelativeSize()));

            label.SetText("abc");
            label.SetPivot(UIWidget.AnchorPoint.Center);
            label.CachedTransform.localPosition = new Vector3(3.3f, 4.2f, 0.6f);
            label.CachedTransform.localScale = new Vector3(7f, 7f, 1f);
            label.MakePixelPerfect();
            m.Expect("pixel-perfect: the font's size, whole pixels, half a pixel for an odd centred width", "10,10,1 3.5,5,1",
                     V3(label.CachedTransform.localScale) + " " + V3(label.CachedTransform.localPosition));

            UILabel unfonted = NewLabel("Unfonted", null, "abc", 10f);
            m.Expect("no font: no geometry, size 1", "0 1,1", Filled(unfonted) + " " + V2(unfonted.GetRelativeSize()));
            UITextFont other = NewFont("OtherFont");
            UIToolUtil.ReplaceFont(font, other);
            m.ExpectTrue("ReplaceFont moves the font's labels", label.GetFont() == other && label.GetMaterial() == other.material && unfonted.GetFont() == null);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static string V3(Vector3 v) { return F(v.x) + "," + F(v.y) + "," + F(v.z); }

        private static string Entries(Dictionary<string, string> d)
        {
            var keys = new List<string>(d.Keys);
            keys.Sort(System.StringComparer.Ordinal);
            var sb = new StringBuilder();
            foreach (string k in keys)
                sb.Append(sb.Length > 0 ? " " : "").Append(k).Append('=').Append(d[k]);
            return sb.ToString();
        }

        public static string LineReader()
        {
            var m = new Mismatches();
            byte[] bytes = Encoding.UTF8.GetBytes("\uFEFF  a = 1\r\n\r\n\tb=x=y \n=c\nd=\n e \nf = 2\nf = 3\n g = \u00e9\u00df");
            var reader = new TextAssetLineReader(bytes);
            m.Expect("lines skip control bytes (not spaces) and a byte-order mark", "  a = 1|b=x=y |=c", Escape(reader.ReadLine() + "\n" + reader.ReadLine() + "\n" + reader.ReadLine()));
            m.Expect("the table: split at the first '=', trimmed, later keys win, no key or value ignored", "a=1 b=x=y f=3 g=\u00e9\u00df",
                     Entries(new TextAssetLineReader(bytes).ReadDictionary()));
            var end = new TextAssetLineReader(Encoding.UTF8.GetBytes("k=v\n\n\n"));
            m.Expect("the last line, then nothing", "k=v (null) False", end.ReadLine() + " " + Mismatches.Show(end.ReadLine()) + " " + end.CanRead());
            m.Expect("no bytes", "False 0", new TextAssetLineReader((byte[])null).CanRead() + " " + new TextAssetLineReader((TextAsset)null).ReadDictionary().Count);
            m.Expect("bytes that are no UTF-8 decode, never throw", "k=\ufffd", Entries(new TextAssetLineReader(new byte[] { (byte)'k', (byte)'=', 0xC3 }).ReadDictionary()));
            return m.ToString();
        }

        private static TextAsset Language(string name) { return (TextAsset)Resources.Load("Localisation/" + name); }

        public static string Localisation()
        {
            var m = new Mismatches();
            // Tables left by other tests would hold the registration.
            foreach (Object o in Object.FindObjectsOfType(typeof(UILocalizationTable)))
                Object.DestroyImmediate(((UILocalizationTable)o).gameObject);
            PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
            PlayerPrefs.SetString("Language", "en");
            LanguageChangeRecorder.heard.Clear();
            GameObject holder = WidgetToolkitSupport.NewObject("Localisation", null);
            holder.AddComponent<LanguageChangeRecorder>();
            UILocalizationTable table = holder.AddComponent<UILocalizationTable>();
            table.languages = new[] { Language("English"), null, Language("Deutsch") };
            m.ExpectTrue("the table registers itself", UILocalizationTable.GetInstance() == table);
            m.Expect("before a language is asked for, keys show", "greeting", table.Get("greeting"));

            UITextFont font = NewFont("LocalisedFont");
            UILabel label = NewLabel("Greeting", font, "greeting", 10f);
            label.gameObject.AddComponent<UILocalizedText>();
            m.Expect("a localised label asks for the language: the first asset's", "English Hello", table.GetLanguage() + " " + label.GetText());
            m.Expect("stored and announced once", "English English", PlayerPrefs.GetString(UIToolkitTexts.LanguagePreferenceKey, "") + " " + string.Join(",", LanguageChangeRecorder.heard.ToArray()));
            m.Expect("the game's own language preference is apart", "en", PlayerPrefs.GetString("Language", ""));
            table.SetLanguage("English");
            m.Expect("the same language again: no reload, no announcement", 1, LanguageChangeRecorder.heard.Count);

            GameObject flagObject = WidgetToolkitSupport.NewObject("flag", null);
            UISprite flag = flagObject.AddComponent<UISprite>();
            flagObject.AddComponent<UILocalizedText>();
            m.Expect("a sprite without a key takes its object's name as key", "flag_en", flag.spriteName);
            UILabel quietLabel = NewLabel("QuietLabel", font, "farewell", 10f);
            quietLabel.gameObject.AddComponent<UILocalizedText>();
            m.Expect("another label", "Goodbye", quietLabel.GetText());
            quietLabel.gameObject.SetActiveRecursively(false);

            table.SetLanguage("Deutsch");
            m.Expect("a switch relocalises by the first key", "Hallo flag_de", label.GetText() + " " + flag.spriteName);
            m.Expect("inactive labels miss the announcement", "Goodbye", quietLabel.GetText());
            quietLabel.gameObject.SetActiveRecursively(true);
            m.Expect("and catch up when shown", "Auf Wiedersehen", quietLabel.GetText());
            m.Expect("an entry the table lacks shows its key", "only.english", table.Get("only.english"));

            table.SetLanguage("Klingon");
            m.Expect("an unknown name changes nothing but the preference", "Deutsch (none)", table.GetLanguage() + " " + PlayerPrefs.GetString(UIToolkitTexts.LanguagePreferenceKey, "(none)"));
            table.SetLanguage("");
            m.Expect("an empty name empties the table and deletes the preference", "greeting (none)",
                     table.Get("greeting") + " " + PlayerPrefs.GetString(UIToolkitTexts.LanguagePreferenceKey, "(none)"));
            m.Expect("and forgets the language, so the next question chooses again", "English Hello", table.GetLanguage() + " " + table.Get("greeting"));

            GameObject second = WidgetToolkitSupport.NewObject("Second", null);
            UILocalizationTable other = second.AddComponent<UILocalizationTable>();
            other.languages = table.languages;
            other.startingLanguage = "Deutsch";
            m.ExpectTrue("a second table does not replace the first", UILocalizationTable.GetInstance() == table);
            PlayerPrefs.SetString(UIToolkitTexts.LanguagePreferenceKey, "Gone");
            m.Expect("a stored language no asset bears falls through to the starting language", "Deutsch", other.GetLanguage());
            Object.DestroyImmediate(holder);
            m.ExpectTrue("the first going away frees the registration", UILocalizationTable.GetInstance() == null);
            other.enabled = false;
            other.enabled = true;
            m.ExpectTrue("which the second takes when enabled", UILocalizationTable.GetInstance() == other);
            Object.DestroyImmediate(second);
            PlayerPrefs.DeleteKey(UIToolkitTexts.LanguagePreferenceKey);
            PlayerPrefs.DeleteKey("Language");
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string ScrollingText()
        {
            var m = new Mismatches();
            UITextFont font = NewFont("ScrollFont");
            GameObject box = WidgetToolkitSupport.NewObject("Chat", null);
            UILabel label = NewLabel("ChatLabel", null, "", 10f);
            label.CachedTransform.parent.parent = box.transform;
            label.SetLineWidth(40);
            var collider = box.AddComponent<BoxCollider>();
            collider.size = new Vector3(30f, 40f, 1f);
            var chat = box.AddComponent<UIScrollingText>();
            chat.StartUp();
            m.Expect("the first child label, made not to wrap; sizes from the collider", "True 0 30 40",
                     (chat.label == label) + " " + label.GetLineWidth() + " " + F(chat.maxWidth) + " " + F(chat.maxHeight));

            chat.Add("abc def");
            m.Expect("without a font a paragraph waits unwrapped", "0 ", chat.TotalLines + " " + label.GetText());
            label.SetFont(font);
            chat.UpdateVisibleText();
            m.Expect("and is wrapped once a font is there", "2 abc|def", chat.TotalLines + " " + Escape(label.GetText()));
            for (int i = 1; i <= 50; ++i)
                chat.Add("p" + i, false);
            m.Expect("the 51st paragraph replaces the first", "50 50", chat.ParagraphCount + " " + chat.TotalLines);
            chat.UpdateVisibleText();
            m.Expect("from the top at scroll 0: the oldest lines, as many as fit", "p1|p2|p3|p4", Escape(label.GetText()));
            chat.scroll = 2.5f;
            chat.UpdateVisibleText();
            m.Expect("a scroll of 2.5 skips 2 (halves to even)", "p3|p4|p5|p6", Escape(label.GetText()));
            chat.scroll = 80f;
            chat.UpdateVisibleText();
            m.Expect("a scroll beyond the end shows the last screenful and is lowered", "p47|p48|p49|p50 46", Escape(label.GetText()) + " " + F(chat.scroll));
            chat.direction = UIScrollingText.Direction.FromBottom;
            chat.scroll = 0f;
            chat.UpdateVisibleText();
            m.Expect("from the bottom at scroll 0: the newest", "p47|p48|p49|p50", Escape(label.GetText()));

            chat.OnScrollWheel(1f);
            m.Expect("the wheel does nothing without focus", "0", F(chat.scroll));
            chat.OnSelectionChange(true);
            chat.OnScrollWheel(0.1f);
            m.Expect("with focus from the bottom it scrolls back in history", "1 p46|p47|p48|p49", F(chat.scroll) + " " + Escape(label.GetText()));
            chat.OnScrollWheel(-5f);
            m.Expect("never below 0", "0", F(chat.scroll));
            chat.scrollEnabled = false;
            chat.OnScrollWheel(1f);
            m.Expect("nor when scrolling is off", "0", F(chat.scroll));

            chat.maxHeight = 0f;
            chat.Clear();
            chat.Add("ab");
            chat.Add("[ff0000]abc def");
            m.Expect("without a height every line shows; codes do not count towards the width", "ab|[ff0000]abc|def", Escape(label.GetText()));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static string R(Rect r) { return F(r.x) + "," + F(r.y) + "," + F(r.width) + "," + F(r.height); }

        public static string FontsInAtlases()
        {
            var m = new Mismatches();
            GameObject atlasObject = WidgetToolkitSupport.NewObject("FontAtlas", null);
            var atlas = atlasObject.AddComponent<UISpriteSheet>();
            Material atlasMaterial = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "FontAtlas");
            atlasMaterial.mainTexture = WidgetToolkitSupport.Track(new Texture2D(200, 100));
            atlas.spriteMaterial = atlasMaterial;
            var entry = new UISpriteSheet.Entry { name = "Glyphs", outer = new Rect(20f, 10f, 110f, 60f), inner = new Rect(20f, 10f, 110f, 60f) };
            atlas.sprites.Add(entry);
            UITextFont font = NewFont("AtlasFont");
            font.fontData.textureWidth = 110;
            font.fontData.textureHeight = 60;
            font.fontData.spriteName = "Glyphs";
            font.SetAtlas(atlas);
            m.ExpectTrue("the font draws with the atlas's material", font.GetMaterial() == atlasMaterial);
            m.ExpectTrue("the atlas has its texture", atlas.GetTexture() != null);
            m.ExpectTrue("and the sprite", font.GetSprite() == entry);
            m.Expect("its image is the sprite's rectangle in texture coordinates", "0.1,0.3,0.55,0.6", R(font.GetUVRect()));
            var v = new FastList<Vector3>();
            var u = new FastList<Vector2>();
            var c = new FastList<Color>();
            font.Print("W", Color.white, v, u, c, false, UITextFont.Align.Left, 0);
            m.Expect("glyph coordinates inside the sprite", "0.25,0.71 0.34,0.8", V2(u.items[2]) + " " + V2(u.items[0]));

            // The packer cut 10 pixels off the image's left and top: the sprite is 100 x 50.
            entry.outer = new Rect(30f, 20f, 100f, 50f);
            entry.paddingLeft = 0.1f;
            entry.paddingTop = 0.2f;
            font.MarkAsDirty();
            m.Expect("paddings widen the rectangle back to the whole image", "0.1,0.3,0.55,0.6", R(font.GetUVRect()));
            BMGlyph a = font.fontData.GetGlyph('a');
            BMGlyph w = font.fontData.GetGlyph('W');
            m.Expect("a glyph in the cut part is trimmed away, its offsets keep the rest in place", "10 10 -2 -1 11 11",
                     a.x + " " + a.y + " " + a.width + " " + a.height + " " + a.offsetX + " " + a.offsetY);
            m.Expect("a glyph inside stays", "30 10 18 9", w.x + " " + w.y + " " + w.width + " " + w.height);
            v.Clear();
            font.Print("aW", Color.white, v, u, c, false, UITextFont.Align.Left, 0);
            m.Expect("the trimmed glyph draws nothing", 4, v.count);

            UILabel label = NewLabel("AtlasLabel", font, "W", 10f);
            atlas.SetPixelSize(2f);
            label.MakePixelPerfect();
            m.Expect("pixel-perfect at the atlas's pixel size", "20,20,1", V3(label.CachedTransform.localScale));
            Rebuilds(label);
            Rebuilds(label);
            atlas.MarkAsChanged();
            m.Expect("a changed atlas rebuilds the labels of its fonts", true, Rebuilds(label));

            GameObject otherObject = WidgetToolkitSupport.NewObject("OtherAtlas", null);
            var other = otherObject.AddComponent<UISpriteSheet>();
            other.spriteMaterial = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "OtherAtlas");
            UIToolUtil.ReplaceAtlas(atlas, other);
            m.ExpectTrue("ReplaceAtlas moves the fonts of labels", font.GetAtlas() == other && label.GetMaterial() == other.spriteMaterial);
            using (var log = new LogCapture())
            {
                Rect kept = font.GetUVRect();
                m.Expect("a sprite the atlas lacks: logged once, the name cleared, the rectangle kept", "1 (null) " + R(kept),
                         log.Count("error", "'Glyphs' is not in its atlas") + " " + Mismatches.Show(font.GetSpriteName()) + " " + R(font.GetUVRect()));
            }
            font.SetAtlas(null);
            m.ExpectTrue("leaving the atlas, the font keeps its material", font.GetMaterial() == other.spriteMaterial);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string DebugLog()
        {
            var m = new Mismatches();
            for (int i = 1; i <= 25; ++i)
                UIDebugLog.Log("line " + i);
            m.Expect("the last 21 lines are kept", "21 line 5 line 25", UIDebugLog.Lines.Count + " " + UIDebugLog.Lines[0] + " " + UIDebugLog.Lines[20]);
            Object[] logs = Object.FindObjectsOfType(typeof(UIDebugLog));
            m.Expect("one log object however often it logs", "1 " + UIToolkitTexts.DebugLogObject, logs.Length + " " + (logs.Length > 0 ? logs[0].name : ""));
            UIDebugLog.DrawBounds(new Bounds(new Vector3(1f, 2f, 3f), new Vector3(4f, 2f, 0f)));
            foreach (Object o in logs)
                Object.DestroyImmediate(((UIDebugLog)o).gameObject);
            UIDebugLog.Log("after");
            m.Expect("a destroyed log object is made again", 1, Object.FindObjectsOfType(typeof(UIDebugLog)).Length);
            foreach (Object o in Object.FindObjectsOfType(typeof(UIDebugLog)))
                Object.DestroyImmediate(((UIDebugLog)o).gameObject);
            return m.ToString();
        }

        // A label under the parent printing "aa" in a font drawn from the atlas's sprite.
        public static UILabel NewAtlasLabel(GameObject parent, UISpriteSheet atlas, string spriteName, Vector3 position)
        {
            UITextFont font = NewFont(spriteName + "Font");
            font.fontData.textureWidth = 8;
            font.fontData.textureHeight = 16;
            font.fontData.spriteName = spriteName;
            font.SetAtlas(atlas);
            GameObject go = WidgetToolkitSupport.NewObject("Label", parent);
            go.transform.localPosition = position;
            go.transform.localScale = new Vector3(10f, 10f, 1f);
            var label = go.AddComponent<UILabel>();
            label.pivot = UIWidget.AnchorPoint.TopLeft;
            label.SetFont(font);
            label.SetText("aa");
            return label;
        }

        public static string Glyphs()
        {
            var m = new Mismatches();
            var g = new BMGlyph { x = 2, y = 3, width = 10, height = 12, offsetX = 1, offsetY = 1 };
            m.Expect("no kerning list, no kerning", 0, g.GetKerning('a'));
            g.SetKerning('a', 2);
            g.SetKerning('b', 4);
            g.SetKerning('a', -1);
            m.Expect("the first pair of a code is replaced", "2 -1 4", g.kerningPairs.Count + " " + g.GetKerning('a') + " " + g.GetKerning('b'));
            g.Trim(4, 5, 10, 13);
            m.Expect("trimmed on every side, offsets keep the visible part", "4 5 6 8 3 3", g.x + " " + g.y + " " + g.width + " " + g.height + " " + g.offsetX + " " + g.offsetY);

            var data = new BitmapFontData();
            m.Expect("an empty font is not valid", "False 0", data.IsValid() + " " + data.GlyphCount());
            data.legacyGlyphs = new BMGlyph[66];
            data.legacyGlyphs[65] = new BMGlyph { advance = 7 };
            m.Expect("legacy glyphs convert once, by position", "True 1 65 7", data.IsValid() + " " + data.GlyphCount() + " " + data.glyphs[0].charCode + " " + data.GetGlyph(65).advance);
            m.ExpectTrue("and are dropped", data.legacyGlyphs == null);
            m.ExpectTrue("a missing code without create", data.GetGlyph(66) == null);
            BMGlyph made = data.GetGlyph(66, true);
            m.Expect("create appends a zero glyph", "66 0 2", made.charCode + " " + made.advance + " " + data.glyphs.Count);
            m.ExpectTrue("and indexes it", ReferenceEquals(made, data.GetGlyph(66)));

            var twice = new BitmapFontData();
            twice.glyphs.Add(new BMGlyph { charCode = 70, advance = 1 });
            twice.glyphs.Add(null);
            twice.glyphs.Add(new BMGlyph { charCode = 70, advance = 2 });
            m.Expect("stored duplicates and empty entries: the first glyph of a code", 1, twice.GetGlyph(70).advance);
            twice.Clear();
            m.Expect("clear", "0 False", twice.glyphs.Count + " " + (twice.GetGlyph(70) != null));
            m.Expect("array sizes", "256 65536 262144 0", data.GetArraySize(255) + " " + data.GetArraySize(256) + " " + data.GetArraySize(70000) + " " + data.GetArraySize(300000));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string Measuring()
        {
            var m = new Mismatches();
            UITextFont font = NewFont("Measure");
            var cases = new[] {
                new object[] { "", true, "0,0" },
                new object[] { "QQQ", true, "0,1" },
                new object[] { "ab", true, "1.7,1" },
                new object[] { "ba", true, "2,1" },
                new object[] { "a[ff0000]b", true, "1.7,1" },
                new object[] { "a\\nb[-]cd", true, "3,2" },
                new object[] { "aW\nab", true, "5,2" },
                new object[] { "a\tb", true, "2,1" },
                new object[] { "[friend]", true, "5,1" },
                new object[] { "[zz00zz]", true, "8,1" },
                new object[] { "a[ff0000]", false, "9,1" },
            };
            foreach (object[] c in cases)
                m.Expect("size of " + Escape((string)c[0]) + " encoding " + c[1], c[2], V2(font.CalculatePrintedSize((string)c[0], (bool)c[1])));
            font.SetSpacingX(1);
            font.SetSpacingY(2);
            m.Expect("spacing adds to every step and line", "1.9,2.4", V2(font.CalculatePrintedSize("ab\n", false)));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string Wrapping()
        {
            var m = new Mismatches();
            UITextFont font = NewFont("Wrap");
            // text, width in font units, multi-line, encoding, expected (| for a line feed)
            var cases = new[] {
                new object[] { "abc def", 3f, true, true, "abc|def" },
                new object[] { "abcdefg", 3f, true, true, "abc|def|g" },
                new object[] { "abcd\nef", 3f, false, true, "abc" },
                new object[] { "ab\nefgh", 3f, false, true, "ab" },
                new object[] { "abcdefg", 0.04f, true, true, "abcdefg" },
                new object[] { "WW", 3f, true, true, "|W|W" },
                new object[] { "ab  cd", 3f, true, true, "ab|cd" },
                new object[] { "ab  c", 4f, true, true, "ab  c" },
                new object[] { "abc def gh", 4f, true, true, "abc|def|gh" },
                new object[] { "[ff0000]abc def", 3f, true, true, "[ff0000]abc|def" },
                new object[] { "ab[-]c[00ff00]d", 3f, true, true, "ab[-]c[00ff00]|d" },
                new object[] { "a\n\nb", 3f, true, true, "a||b" },
                new object[] { "abab", 3f, true, true, "aba|b" },
                new object[] { "abc ", 3f, true, true, "abc|" },
            };
            foreach (object[] c in cases)
                m.Expect("wrap " + Escape((string)c[0]) + " at " + c[1] + (((bool)c[2]) ? "" : " single-line"), c[4],
                         Escape(font.WrapText((string)c[0], (float)c[1], (bool)c[2], (bool)c[3])));
            var sb = new StringBuilder();
            UITextFont.EndLine(sb);
            sb.Append(' ');
            UITextFont.EndLine(sb);
            m.Expect("a line ends in place of a trailing space, not of the first character", "||", Escape(sb.ToString()));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string Printing()
        {
            var m = new Mismatches();
            UITextFont font = NewFont("Print");
            var v = new FastList<Vector3>();
            var u = new FastList<Vector2>();
            var c = new FastList<Color>();
            font.Print("ab c", Color.white, v, u, c, true, UITextFont.Align.Left, 0);
            m.Expect("three quads, the space draws none", "12 12 12", v.count + " " + u.count + " " + c.count);
            m.Expect("quad a: top-right, bottom-right, bottom-left, top-left", "0.9,-0.1 0.9,-1 0.1,-1 0.1,-0.1", Quads(v, 0, 4));
            m.Expect("quad b kerned 3 pixels to the left", "1.6,-0.1 1.6,-1 0.8,-1 0.8,-0.1", Quads(v, 4, 4));
            m.Expect("quad c after the space", "3.1,-0.1 3.1,-1 2.3,-1 2.3,-0.1", Quads(v, 8, 4));
            m.Expect("texture coordinates of a", "0.08,1 0.08,0.82 0,0.82 0,1", V2(u.items[0]) + " " + V2(u.items[1]) + " " + V2(u.items[2]) + " " + V2(u.items[3]));

            var cases = new[] {
                new object[] { "ab", UITextFont.Align.Center, 40, "2.1" },
                new object[] { "ab", UITextFont.Align.Right, 40, "3.2" },
                new object[] { "ab", UITextFont.Align.Center, 10, "0.9" },
                new object[] { "a\nab", UITextFont.Align.Right, 20, "1.9 1.2" },
            };
            foreach (object[] k in cases)
            {
                v.Clear();
                u.Clear();
                c.Clear();
                font.Print((string)k[0], Color.white, v, u, c, false, (UITextFont.Align)k[1], (int)k[2]);
                string rights = F(v.items[0].x);
                if (v.count > 8)
                    rights += " " + F(v.items[4].x);
                m.Expect("first right edges of " + Escape((string)k[0]) + " " + k[1] + " in " + k[2], k[3], rights);
            }

            v.Clear();
            u.Clear();
            c.Clear();
            var half = new Color(1f, 1f, 1f, 0.5f);
            font.Print("a[ff00ff]b[-][-]a[zz00zz]", half, v, u, c, true, UITextFont.Align.Left, 0);
            m.Expect("quads: a, b, a, then the unreadable code as text", 11, v.count / 4);
            m.Expect("pushed colour keeps the alpha below", new Color(1f, 0f, 1f, 0.5f), c.items[4]);
            m.Expect("a pop never removes the print's colour", half, c.items[8]);
            m.Expect("kerning runs across a code", "0.8", F(v.items[6].x));

            v.Clear();
            font.Print("a[ff00ff]b", half, v, u, c, false, UITextFont.Align.Left, 0);
            m.Expect("without encoding the code is printed", 10, v.count / 4);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string Replacement()
        {
            var m = new Mismatches();
            UITextFont a = NewFont("A");
            UITextFont b = NewFont("B");
            UITextFont c = NewFont("C");
            b.fontData.size = 20;
            c.fontData.size = 30;
            a.SetReplacement(b);
            m.Expect("forwarded", 20, a.GetSize());
            m.ExpectTrue("related both ways", UITextFont.CheckIfRelated(a, b) && UITextFont.CheckIfRelated(b, a) && !UITextFont.CheckIfRelated(a, null));
            b.SetReplacement(a);
            m.Expect("the second link of a pair clears the first", "null A", (a.GetReplacement() == null ? "null" : a.GetReplacement().name) + " " + b.GetReplacement().name);
            b.SetReplacement(b);
            m.ExpectTrue("a font is no replacement of itself", b.GetReplacement() == null);
            a.SetReplacement(b);
            b.SetReplacement(c);
            using (var log = new LogCapture())
            {
                c.SetReplacement(a);
                m.Expect("a ring of three is refused", 1, log.Count("error", "come back round"));
            }
            m.ExpectTrue("and not stored", c.GetReplacement() == null);
            m.Expect("a chain ends at its last font", 30, a.GetSize());
            // Stored data may carry a ring the setter never saw.
            c.replacement = a;
            using (var log = new LogCapture())
            {
                m.Expect("a stored ring answers with the font's own data", 10, a.GetSize());
                a.GetSize();
                m.Expect("logged once", 1, log.Count("error", "come back round"));
            }
            c.replacement = null;
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string HostileFonts()
        {
            var m = new Mismatches();
            var v = new FastList<Vector3>();
            var u = new FastList<Vector2>();
            var c = new FastList<Color>();
            using (var log = new LogCapture())
            {
                UITextFont empty = NewFont("Empty");
                empty.fontData.glyphs.Clear();
                empty.Print("ab", Color.white, v, u, c, true, UITextFont.Align.Left, 0);
                m.Expect("no glyphs: logged, nothing printed", "1 0", log.Count("error", "without glyphs") + " " + v.count);

                UITextFont flat = NewFont("Flat");
                flat.fontData.textureWidth = 0;
                flat.Print("ab", Color.white, v, u, c, true, UITextFont.Align.Left, 0);
                flat.Print("ab", Color.white, v, u, c, true, UITextFont.Align.Left, 0);
                m.Expect("an image without size: logged once, nothing printed", "1 0", log.Count("error", "has no size") + " " + v.count);

                UITextFont off = NewFont("Off");
                off.fontData.GetGlyph('a').x = 95;
                off.fontData.GetGlyph('b').y = -4;
                off.Print("abc", Color.white, v, u, c, true, UITextFont.Align.Left, 0);
                m.Expect("glyphs off the image are not drawn, logged once", "1 4", log.Count("error", "outside its image") + " " + v.count);
                m.Expect("their advances still count", "2.6", F(v.items[0].x));

                UITextFont zero = NewFont("Zero");
                zero.fontData.size = 0;
                m.Expect("size 0 measures in pixels", "17,0", V2(zero.CalculatePrintedSize("ab", false)));
                m.Expect("and wraps nothing", "abc def", zero.WrapText("abc def", 1f, true, true));
                zero.fontData = null;
                m.Expect("no data at all", "0,0 1 abc", V2(zero.CalculatePrintedSize("ab", false)) + " " + zero.GetTextureWidth() + " " + zero.WrapText("abc", 1f, true, true));
                zero.Print("ab", Color.white, v, u, c, true, UITextFont.Align.Center, 10);
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }
    }
}
