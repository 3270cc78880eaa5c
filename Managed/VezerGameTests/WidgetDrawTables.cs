using VezerEngine;

namespace VezerGameTests
{
    // The toolkit drawn on the test's device with its own shaders: a camera of one unit a pixel
    // renders into a 32 x 32 render texture; the test counts the draw calls of a rendering and
    // reads the pixels back.
    public static class WidgetDrawTables
    {
        private const int Side = 32;
        private static Camera s_Camera;
        private static RenderTexture s_Target;
        private static UISpriteSheet s_Atlas;
        private static GameObject s_Root;

        // A white atlas of the toolkit's shader: a plain, a bordered, a tile, a bar and two frames.
        private static UISpriteSheet WhiteAtlas()
        {
            var texture = WidgetToolkitSupport.Track(new Texture2D(32, 32));
            var white = new Color[32 * 32];
            for (int i = 0; i < white.Length; ++i)
                white[i] = Color.white;
            texture.SetPixels(white);
            texture.Apply();
            var material = WidgetToolkitSupport.Track(new Material(Shader.Find("Toolkit/Colored")));
            material.name = "White";
            material.mainTexture = texture;
            GameObject go = WidgetToolkitSupport.NewObject("WhiteAtlas", null);
            var atlas = go.AddComponent<UISpriteSheet>();
            atlas.spriteMaterial = material;
            atlas.sprites = new System.Collections.Generic.List<UISpriteSheet.Entry> {
                new UISpriteSheet.Entry { name = "plain", outer = new Rect(0, 0, 8, 8), inner = new Rect(0, 0, 8, 8) },
                new UISpriteSheet.Entry { name = "framed", outer = new Rect(8, 0, 12, 12), inner = new Rect(11, 3, 6, 6) },
                new UISpriteSheet.Entry { name = "tile", outer = new Rect(20, 0, 4, 4), inner = new Rect(20, 0, 4, 4) },
                new UISpriteSheet.Entry { name = "step0", outer = new Rect(0, 16, 4, 4), inner = new Rect(0, 16, 4, 4) },
                new UISpriteSheet.Entry { name = "step1", outer = new Rect(4, 16, 4, 4), inner = new Rect(4, 16, 4, 4) },
                new UISpriteSheet.Entry { name = "glyphs", outer = new Rect(24, 0, 8, 16), inner = new Rect(24, 0, 8, 16) },
            };
            return atlas;
        }

        private static T Add<T>(GameObject parent, string spriteName, Vector3 position, Vector3 scale) where T : UISprite
        {
            GameObject go = WidgetToolkitSupport.NewObject(typeof(T).Name + spriteName, parent);
            go.transform.localPosition = position;
            go.transform.localScale = scale;
            var sprite = go.AddComponent<T>();
            sprite.SetSpriteName(spriteName);
            sprite.SetAtlas(s_Atlas);
            return sprite;
        }

        private static void MakeCamera()
        {
            s_Target = WidgetToolkitSupport.Track(new RenderTexture(Side, Side, 16, RenderTextureFormat.ARGB32));
            GameObject eye = WidgetToolkitSupport.NewObject("Eye", null);
            eye.transform.position = new Vector3(0f, 0f, -10f);
            s_Camera = eye.AddComponent<Camera>();
            s_Camera.orthographic = true;
            s_Camera.orthographicSize = Side / 2;
            s_Camera.clearFlags = CameraClearFlags.SolidColor;
            s_Camera.backgroundColor = Color.black;
            s_Camera.targetTexture = s_Target;
            s_Camera.enabled = false;
        }

        // One panel of five sprite kinds from one atlas, the flipbook's sprite among them, and a
        // label whose font lives in the atlas.
        public static string CountStart()
        {
            MakeCamera();
            s_Atlas = WhiteAtlas();
            s_Root = WidgetToolkitSupport.NewObject("UI", null);
            Add<UISprite>(s_Root, "plain", new Vector3(-10f, 10f, 0f), new Vector3(8f, 8f, 1f));
            Add<UINineSliceSprite>(s_Root, "framed", new Vector3(4f, 10f, 0f), new Vector3(16f, 10f, 1f));
            Add<UITileSprite>(s_Root, "tile", new Vector3(0f, -2f, 0f), new Vector3(24f, 8f, 1f));
            Add<UIFillSprite>(s_Root, "plain", new Vector3(0f, -10f, 0f), new Vector3(24f, 4f, 1f)).SetFillAmount(0.6f);
            Add<UISprite>(s_Root, "step0", new Vector3(10f, 4f, 0f), new Vector3(4f, 4f, 1f)).gameObject.AddComponent<UIFlipbook>();
            UILabel label = WidgetTextTables.NewAtlasLabel(s_Root, s_Atlas, "glyphs", new Vector3(-14f, -4f, 0f));
            return label.GetMaterial() == s_Atlas.spriteMaterial && label.GetPanel() != null ? "" : "the label does not draw with the atlas in the panel";
        }

        public static string Render()
        {
            s_Camera.Render();
            return "";
        }

        public static string CountAddTexture()
        {
            Material own = WidgetToolkitSupport.Track(new Material(Shader.Find("Toolkit/Colored")));
            own.mainTexture = s_Atlas.GetTexture();
            GameObject go = WidgetToolkitSupport.NewObject("Picture", s_Root);
            go.transform.localScale = new Vector3(6f, 6f, 1f);
            go.AddComponent<UITextureWidget>().SetMaterial(own);
            return "";
        }

        // Of more than 300 vertices (100 tiles): the device does not batch it with the first
        // panel's mesh of the same material, as it batches small meshes.
        public static string CountAddPanel()
        {
            GameObject other = WidgetToolkitSupport.NewObject("OtherUI", null);
            Add<UITileSprite>(other, "tile", Vector3.zero, new Vector3(40f, 40f, 1f));
            return "";
        }

        public static string CountEnd()
        {
            WidgetToolkitSupport.CleanUp();
            return "";
        }

        private static UIDropDownList s_List;

        // A drop-down list in a panel with a sprite behind it: its value label, and the popup's
        // frame, marker and option labels, all draw from the one atlas (the font lives in it).
        public static string DropDownStart()
        {
            MakeCamera();
            s_Atlas = WhiteAtlas();
            s_Root = WidgetToolkitSupport.NewObject("UI", null);
            Add<UISprite>(s_Root, "plain", new Vector3(-10f, -10f, 0f), new Vector3(8f, 8f, 1f));
            GameObject control = WidgetToolkitSupport.NewObject("Picker", s_Root);
            control.transform.localPosition = new Vector3(-14f, 14f, 0f);
            UILabel value = WidgetTextTables.NewAtlasLabel(control, s_Atlas, "glyphs", Vector3.zero);
            s_List = control.AddComponent<UIDropDownList>();
            s_List.listAtlas = s_Atlas;
            s_List.listFont = value.GetFont();
            s_List.valueLabel = value;
            s_List.frameSpriteName = "framed";
            s_List.markerSpriteName = "plain";
            s_List.openDirection = UIDropDownList.Placement.PlaceBelow;
            s_List.options = new System.Collections.Generic.List<string> { "aa", "a" };
            return "";
        }

        // Opens or closes the popup as a click and a lost selection do; "open" and "closed" also
        // tell whether the popup's widgets joined the one panel or have all gone.
        public static string DropDown(string what)
        {
            UIWidgetPanel panel = s_Root.GetComponent<UIWidgetPanel>();
            GameObject popup = GameObject.Find(UIToolkitTexts.DropDownPopup);
            switch (what)
            {
                case "open":
                    s_List.SendMessage("OnPointerClick");
                    popup = GameObject.Find(UIToolkitTexts.DropDownPopup);
                    if (!s_List.IsOpen || popup == null)
                        return "the list did not open";
                    UIWidget[] shown = popup.GetComponentsInChildren<UIWidget>();
                    if (shown.Length != 4)
                        return "the popup holds " + shown.Length + " widgets, not a frame, a marker and two labels";
                    foreach (UIWidget w in shown)
                        if (w.GetPanel() != panel || w.GetMaterial() != s_Atlas.spriteMaterial)
                            return w.name + " draws apart from the list's panel or atlas";
                    return "";
                case "close":
                    s_List.SendMessage("OnSelectionChange", false);
                    return s_List.IsOpen ? "the list stayed open" : "";
                case "closed":
                    return popup == null ? "" : "the closed popup is still there";
                case "end":
                    WidgetToolkitSupport.CleanUp();
                    return "";
            }
            return "no step " + what;
        }

        // A white sprite over the whole view in a panel clipping softly to 24 x 24 around the
        // centre, soft over 4 pixels across and hard up and down.
        public static string SoftClipStart()
        {
            MakeCamera();
            s_Atlas = WhiteAtlas();
            s_Root = WidgetToolkitSupport.NewObject("Clipped", null);
            Add<UISprite>(s_Root, "plain", Vector3.zero, new Vector3(Side, Side, 1f));
            UIWidgetPanel panel = s_Root.GetComponent<UIWidgetPanel>();
            panel.SetClipping(UIBatchDrawer.ClipMode.SoftClip);
            panel.SetClipRange(new Vector4(0f, 0f, 24f, 24f));
            panel.SetClipSoftness(new Vector2(4f, 0f));
            return panel != null ? "" : "no panel";
        }

        // The red of the rendered pixels along the row at the given height from the bottom, and
        // down the column at the given column from the left, each "r0 r1 ..." in hundredths.
        public static string SoftClipRead(string row, string column)
        {
            s_Camera.Render();
            RenderTexture.active = s_Target;
            var read = WidgetToolkitSupport.Track(new Texture2D(Side, Side, TextureFormat.ARGB32, false));
            read.ReadPixels(new Rect(0, 0, Side, Side), 0, 0);
            RenderTexture.active = null;
            int y = int.Parse(row), x = int.Parse(column);
            var across = new System.Text.StringBuilder();
            var down = new System.Text.StringBuilder();
            for (int i = 0; i < Side; ++i)
            {
                across.Append(Mathf.RoundToInt(read.GetPixel(i, y).r * 100f)).Append(i + 1 < Side ? " " : "");
                down.Append(Mathf.RoundToInt(read.GetPixel(x, i).r * 100f)).Append(i + 1 < Side ? " " : "");
            }
            WidgetToolkitSupport.CleanUp();
            return across + "|" + down;
        }
    }
}
