using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Fonts and text meshes as scripts use them; answers joined with ";".
    public static class TextCalls
    {
        private static int s_Rebuilds;

        private static TextMesh NewText(Font font, string value)
        {
            GameObject holder = new GameObject("Text");
            holder.AddComponent<MeshRenderer>();
            TextMesh text = holder.AddComponent<TextMesh>();
            text.font = font;
            text.text = value;
            return text;
        }

        // More glyphs than the first texture holds: the callback runs once, and the text mesh's
        // glyphs and the requested ones are all in the grown texture.
        public static string Rebuild(Font font)
        {
            s_Rebuilds = 0;
            font.textureRebuildCallback = () => { s_Rebuilds++; Debug.Log("font texture rebuilt"); };
            TextMesh text = NewText(font, "Hello");
            StringBuilder many = new StringBuilder();
            for (int c = 0x21; c < 0x21 + 200; ++c)
                if (c < 0x7F || c > 0xA0)
                    many.Append((char)c);
            font.RequestCharactersInTexture(many.ToString(), 40);
            CharacterInfo info;
            bool big = font.GetCharacterInfo('Z', out info, 40);
            CharacterInfo small;
            bool hello = font.GetCharacterInfo('H', out small);
            return s_Rebuilds + ";" + big + "," + info.index + "," + info.size + "," + (info.width > 0) + ";" + hello + ";" + text.text;
        }

        // The colour's clamp and rounding; the 16-bit alignment and anchor; a property set to its
        // own value.
        public static string Properties(Font font)
        {
            TextMesh text = NewText(font, "A");
            text.color = new Color(1.2f, -0.3f, 0.5f, float.NaN);
            Color c = text.color;
            text.anchor = TextAnchor.LowerRight;
            text.alignment = TextAlignment.Center;
            text.characterSize = 0.5f;
            text.richText = false;
            return Math.Round(c.r * 255) + "," + Math.Round(c.g * 255) + "," + Math.Round(c.b * 255) + "," + Math.Round(c.a * 255) + ";" +
                   text.anchor + "," + text.alignment + "," + text.characterSize + "," + text.richText + ";" + (text.font == font);
        }

        // A static font made by a script: its glyph table from records, looked up by code; its
        // names cannot be set.
        public static string StaticFont()
        {
            Font font = new Font("Made");
            CharacterInfo a = new CharacterInfo();
            a.index = 65;
            a.width = 7f;
            a.uv = new Rect(0, 0, 0.5f, 0.5f);
            a.vert = new Rect(0, 9, 6, -9);
            a.flipped = true;
            font.characterInfo = new CharacterInfo[] { a };
            CharacterInfo back;
            bool found = font.GetCharacterInfo('A', out back);
            font.fontNames = new string[] { "Other" };
            return font.name + ";" + found + "," + back.width + "," + back.vert.height + "," + back.flipped + ";" + font.characterInfo.Length + "," +
                   font.characterInfo[0].index + ";" + font.HasCharacter('A') + "," + font.HasCharacter('B') + ";" + font.fontNames.Length;
        }
    }
}
