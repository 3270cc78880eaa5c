using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The toolkit's sprites: the atlas (units, lookups, replacements), the sprite widget and its
    // kinds (sliced, tiled, filled), the texture widget, the flipbook over frames and the sprite
    // button, with the object helpers that make and swap them.
    public static class WidgetSpriteTables
    {
        private static string F(float f) { return (f + 0f).ToString("0.###"); }

        private static string V(Vector3 v) { return F(v.x) + "," + F(v.y) + "," + F(v.z); }

        private static string V2(Vector2 v) { return F(v.x) + "," + F(v.y); }

        private static string R(Rect r) { return r.x.ToString("0.#######") + "," + r.y.ToString("0.#######") + "," + r.width.ToString("0.#######") + "," + r.height.ToString("0.#######"); }

        private static string Verts(FastList<Vector3> list)
        {
            var parts = new List<string>();
            for (int i = 0; i < list.count; ++i)
                parts.Add(V(list.items[i]));
            return string.Join(" ", parts.ToArray());
        }

        private static string Uvs(FastList<Vector2> list)
        {
            var parts = new List<string>();
            for (int i = 0; i < list.count; ++i)
                parts.Add(V2(list.items[i]));
            return string.Join(" ", parts.ToArray());
        }

        // The distinct values of one coordinate of the filled vertices, ascending.
        private static string Stops(FastList<Vector3> list, int axis)
        {
            var values = new SortedDictionary<float, bool>();
            for (int i = 0; i < list.count; ++i)
                values[Mathf.Round(list.items[i][axis] * 1000f) / 1000f] = true;
            var parts = new List<string>();
            foreach (float f in values.Keys)
                parts.Add(F(f));
            return string.Join(" ", parts.ToArray());
        }

        private static UISpriteSheet.Entry Entry(string name, Rect outer, Rect inner)
        {
            return new UISpriteSheet.Entry { name = name, outer = outer, inner = inner };
        }

        private static UISpriteSheet.Entry Entry(string name, Rect outer) { return Entry(name, outer, outer); }

        // An atlas on an object of its own, its material over a new texture of that size.
        public static UISpriteSheet NewAtlas(string name, int width, int height, params UISpriteSheet.Entry[] entries)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            var atlas = go.AddComponent<UISpriteSheet>();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", name);
            if (width > 0)
                mat.mainTexture = WidgetToolkitSupport.Track(new Texture2D(width, height));
            atlas.spriteMaterial = mat;
            atlas.sprites = new List<UISpriteSheet.Entry>(entries);
            return atlas;
        }

        // A row of count sprites under the root, 20 units apart and 10 units square: make adds each
        // one's sprite component, which shows the named sprite of the atlas atlasOf gives it.
        private static List<UISprite> SpriteRow(GameObject root, int count, string spriteName, System.Func<int, GameObject, UISprite> make,
                                                System.Func<int, UISpriteSheet> atlasOf)
        {
            var sprites = new List<UISprite>();
            for (int i = 0; i < count; ++i)
            {
                GameObject go = WidgetToolkitSupport.NewObject("S" + i, root);
                go.transform.localPosition = new Vector3(20f * i, 0f, 0f);
                go.transform.localScale = new Vector3(10f, 10f, 1f);
                UISprite s = make(i, go);
                s.SetSpriteName(spriteName);
                s.SetAtlas(atlasOf(i));
                sprites.Add(s);
            }
            return sprites;
        }

        public static T NewSprite<T>(string name, UISpriteSheet atlas, string spriteName, Vector3 scale) where T : UISprite
        {
            GameObject root = WidgetToolkitSupport.NewObject(name + "Root", null);
            GameObject go = WidgetToolkitSupport.NewObject(name, root);
            go.transform.localScale = scale;
            var sprite = go.AddComponent<T>();
            sprite.SetSpriteName(spriteName);
            sprite.SetAtlas(atlas);
            return sprite;
        }

        private static void Rebuild(UIWidget w)
        {
            w.MarkAsChanged();
            w.UpdateGeometry(Matrix4x4.identity, false);
        }

        public static string Atlas()
        {
            var m = new Mismatches();
            UISpriteSheet a = NewAtlas("A", 256, 128, Entry("b", new Rect(2f, 3f, 10f, 20f), new Rect(4f, 5f, 6f, 7f)), Entry("", new Rect(0, 0, 1, 1)),
                                       Entry("a", new Rect(0, 0, 4, 4)), Entry("b", new Rect(9, 9, 1, 1)));
            a.SetUnits(UISpriteSheet.Units.TexCoords);
            m.Expect("to texture coordinates", "0.0078125,0.8203125,0.0390625,0.15625", R(a.sprites[0].outer));
            a.SetUnits(UISpriteSheet.Units.Pixels);
            m.Expect("and back, exactly", "2,3,10,20 4,5,6,7", R(a.sprites[0].outer) + " " + R(a.sprites[0].inner));

            UISpriteSheet bare = NewAtlas("Bare", 0, 0);
            using (var log = new LogCapture())
            {
                bare.SetUnits(UISpriteSheet.Units.Pixels);
                m.Expect("the current units without a texture: nothing, no log", 0, log.lines.Count);
                bare.SetUnits(UISpriteSheet.Units.TexCoords);
                m.Expect("other units without a texture: one error, unchanged", "1 Pixels", log.Count("error", UIToolkitTexts.UnitsWithoutTexture) + " " + bare.GetUnits());

                m.Expect("an empty name warns and finds nothing", "True 1", (a.GetSprite("") == null) + " " + log.Count("warning", UIToolkitTexts.EmptySpriteName));
                m.Expect("an unknown name finds nothing, silently", "True 2", (a.GetSprite("zz") == null) + " " + log.lines.Count);
                m.Expect("of two records of a name the first", "2", F(a.GetSprite("b").outer.x));
            }
            m.Expect("names: sorted, without the empty one", "a b b", string.Join(" ", a.GetSpriteNames().ToArray()));
            m.Expect("a new list every call", false, ReferenceEquals(a.GetSpriteNames(), a.GetSpriteNames()));
            m.Expect("a texture of the material", 256, a.GetTexture().width);

            a.SetPixelSize(10f);
            m.Expect("pixel size clamped up to 4", 4f, a.GetPixelSize());
            a.SetPixelSize(0.1f);
            m.Expect("and down to 0.25", 0.25f, a.GetPixelSize());

            // Replacements: forwarding, the self case, the pair, the ring.
            UISpriteSheet b = NewAtlas("B", 64, 64, Entry("other", new Rect(0, 0, 8, 8)));
            b.pixelSize = 2f;
            b.SetReplacement(a);
            m.Expect("forwarded answers", "0.25 Pixels 4 a", F(b.GetPixelSize()) + " " + b.GetUnits() + " " + b.GetSprites().Count + " " + b.GetSpriteNames()[0]);
            m.Expect("the replacement itself is not forwarded", "A", b.GetReplacement().name);
            m.Expect("references and relations", "True False True False", b.References(a) + " " + a.References(b) + " " +
                     UISpriteSheet.CheckIfRelated(a, b) + " " + UISpriteSheet.CheckIfRelated(a, null));
            b.SetPixelSize(3f);
            m.Expect("a forwarded setter writes the replacement", "3 2", F(a.pixelSize) + " " + F(b.pixelSize));
            a.SetReplacement(b);
            m.Expect("A over B while B is over A: B's goes first, only A -> B stays", "True False", (a.GetReplacement() == b) + " " + (b.GetReplacement() == a));
            a.SetReplacement(a);
            m.Expect("the atlas itself clears the replacement", true, a.GetReplacement() == null);
            UISpriteSheet c = NewAtlas("C", 8, 8);
            b.SetReplacement(a);
            c.SetReplacement(b);
            using (var log = new LogCapture())
            {
                a.SetReplacement(c);
                m.Expect("a ring of three is refused with an error", "True 1", (a.GetReplacement() == null) + " " + log.Count("error", UIToolkitTexts.ReplacementRing));
                // Stored data can still hold one: the questions stop with one error.
                a.replacement = c;
                m.Expect("a stored ring answers from the atlas itself", "3 2", F(a.GetPixelSize()) + " " + log.Count("error", UIToolkitTexts.ReplacementRing));
                a.GetPixelSize();
                m.Expect("reported once", 2, log.Count("error", UIToolkitTexts.ReplacementRing));
                a.replacement = null;
            }
            b.replacement = c;
            Object.DestroyImmediate(c.gameObject);
            m.Expect("a destroyed replacement counts as none", "2", F(b.GetPixelSize()));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // Damaged stored atlases: no list, a list holding none, rectangles of no size, off the
        // texture or not numbers, a pixel size of 0. Nothing throws; what can be drawn is drawn.
        public static string HostileAtlas()
        {
            var m = new Mismatches();
            UISpriteSheet none = NewAtlas("NoList", 16, 16);
            none.sprites = null;
            UISprite onNone = NewSprite<UISprite>("OnNone", none, "x", Vector3.one);
            m.Expect("no list: no record, no names, the name kept", "True 0 x", (onNone.GetAtlasSprite() == null) + " " + none.GetSpriteNames().Count + " " + onNone.GetSpriteName());
            UISpriteSheet holes = NewAtlas("Holes", 16, 16, null, Entry("real", new Rect(0, 0, 4, 4)), null);
            holes.SetUnits(UISpriteSheet.Units.TexCoords);
            m.Expect("records of none are skipped", "real real", holes.GetSprite("real").name + " " + string.Join(",", holes.GetSpriteNames().ToArray()));
            UISprite onHoles = NewSprite<UISprite>("OnHoles", holes, "missing", Vector3.one);
            m.Expect("a first record of none: no fallback", true, onHoles.GetAtlasSprite() == null);
            UISpriteSheet wild = NewAtlas("Wild", 16, 16, Entry("nan", new Rect(float.NaN, 0, float.NaN, 4), new Rect(0, 0, 0, 0)),
                                          Entry("off", new Rect(-40, 90, 200, -7), new Rect(-40, 90, 200, -7)), Entry("flat", new Rect(0, 0, 0, 0)));
            wild.pixelSize = 0f;
            using (var log = new LogCapture())
            {
                foreach (string name in new[] { "nan", "off", "flat" })
                {
                    foreach (UISprite s in new UISprite[] { NewSprite<UISprite>("Plain" + name, wild, name, new Vector3(10f, 10f, 1f)),
                                                            NewSprite<UINineSliceSprite>("Sliced" + name, wild, name, new Vector3(10f, 10f, 1f)),
                                                            NewSprite<UITileSprite>("Tiled" + name, wild, name, new Vector3(10f, 10f, 1f)),
                                                            NewSprite<UIFillSprite>("Filled" + name, wild, name, new Vector3(10f, 10f, 1f)) })
                    {
                        Rebuild(s);
                        s.MakePixelPerfect();
                        m.ExpectTrue(s.name + " fills whole quads", s.Geometry.verts.count % 4 == 0 && s.Geometry.verts.count <= 4 * 101 * 101);
                    }
                }
                m.ExpectTrue("tiles of no size are warned about: " + log.Joined, log.Count("warning", UIToolkitTexts.TileTooSmallPrefix) >= 1);
            }
            var book = onHoles.gameObject.AddComponent<UIFlipbook>();
            book.RebuildFrameList();
            m.Expect("a flipbook over records of none", "real", string.Join(",", book.frameNames.ToArray()));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string AtlasRefresh()
        {
            var m = new Mismatches();
            UISpriteSheet a = NewAtlas("A", 64, 64, Entry("one", new Rect(0, 0, 8, 8)));
            UISpriteSheet b = NewAtlas("B", 32, 32, Entry("two", new Rect(0, 0, 4, 4)));
            UISpriteSheet lone = NewAtlas("Lone", 16, 16, Entry("three", new Rect(0, 0, 2, 2)));
            b.SetReplacement(a);
            UISprite viaB = NewSprite<UISprite>("ViaB", b, "one", Vector3.one);
            UISprite other = NewSprite<UISprite>("Other", lone, "three", Vector3.one);
            m.Expect("a sprite over B draws A's sprite and material", "one A", viaB.GetAtlasSprite().name + " " + viaB.GetMaterial().name);
            viaB.UpdateGeometry(Matrix4x4.identity, false);
            other.UpdateGeometry(Matrix4x4.identity, false);
            Material fresh = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Fresh");
            fresh.mainTexture = WidgetToolkitSupport.Track(new Texture2D(64, 64));
            a.SetSpriteMaterial(fresh);
            m.Expect("A's new material reaches the sprite over B", "Fresh True", viaB.GetMaterial().name + " " + viaB.IsChanged);
            m.Expect("an unrelated sprite is left", false, other.IsChanged);
            viaB.UpdateGeometry(Matrix4x4.identity, false);
            a.SetPixelSize(a.GetPixelSize());
            m.Expect("the same pixel size refreshes nothing", false, viaB.IsChanged);
            a.SetPixelSize(2f);
            m.Expect("a new one does", true, viaB.IsChanged);

            UISpriteSheet empty = NewAtlas("Empty", 8, 8);
            UISprite swapped = NewSprite<UISprite>("Swapped", lone, "three", Vector3.one);
            UIToolUtil.ReplaceAtlas(lone, a);
            m.Expect("replacing an atlas: its sprites move, a missing name becomes the first", "A one A one",
                     swapped.GetAtlas().name + " " + swapped.GetAtlasSprite().name + " " + other.GetAtlas().name + " " + other.GetSpriteName());

            GameObject parent = WidgetToolkitSupport.NewObject("Parent", null);
            UISpriteSheet framed = NewAtlas("Framed", 64, 64, Entry("plain", new Rect(0, 0, 8, 8)), Entry("frame", new Rect(0, 8, 30, 30), new Rect(10, 18, 10, 10)));
            m.Expect("added: a plain sprite for a sprite without borders", "UISprite plain",
                     Kind(UIToolUtil.AddSprite(parent, framed, "plain")));
            m.Expect("a sliced one for a bordered sprite", "UINineSliceSprite frame", Kind(UIToolUtil.AddSprite(parent, framed, "frame")));
            m.Expect("a plain one without an atlas", "UISprite none", Kind(UIToolUtil.AddSprite(parent, null, "x")));
            m.Expect("an empty atlas keeps the name", "x", UIToolUtil.AddSprite(parent, empty, "x").GetSpriteName());
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static string Kind(UISprite s)
        {
            return s.GetType().Name + " " + (s.GetAtlasSprite() != null ? s.GetAtlasSprite().name : "none");
        }

        public static string Sprite()
        {
            var m = new Mismatches();
            UISpriteSheet.Entry padded = Entry("padded", new Rect(10f, 20f, 10f, 20f));
            padded.paddingLeft = 0.1f;
            padded.paddingRight = 0.2f;
            UISpriteSheet atlas = NewAtlas("Atlas", 100, 100, Entry("first", new Rect(0, 0, 50, 50)), padded);
            UISprite s = NewSprite<UISprite>("S", atlas, "missing", Vector3.one);
            m.Expect("a missing name: the first sprite, and its name", "first first", s.GetAtlasSprite().name + " " + s.GetSpriteName());
            UISprite picked = NewSprite<UISprite>("Picked", atlas, null, Vector3.one);
            m.Expect("an atlas for an unnamed sprite: the first sprite", "first", picked.GetSpriteName());

            s.SetSpriteName("padded");
            m.Expect("the record follows the name", "padded", s.GetAtlasSprite().name);
            s.UpdateGeometry(Matrix4x4.identity, false);
            s.SetSpriteName("padded");
            s.SetAtlas(atlas);
            m.Expect("the same name or atlas changes nothing", false, s.IsChanged);
            UISpriteSheet empty = NewAtlas("Empty", 8, 8);
            UISprite unnamed = NewSprite<UISprite>("Unnamed", empty, null, Vector3.one);
            unnamed.UpdateGeometry(Matrix4x4.identity, false);
            unnamed.SetSpriteName("");
            m.Expect("an empty name on an empty sprite changes nothing", false, unnamed.IsChanged);

            foreach (object[] c in new[] { new object[] { UIWidget.AnchorPoint.Center, "-0.55,0.5" }, new object[] { UIWidget.AnchorPoint.Right, "-1.2,0.5" },
                                           new object[] { UIWidget.AnchorPoint.TopLeft, "0.1,0" }, new object[] { UIWidget.AnchorPoint.BottomRight, "-1.2,1" } })
            {
                s.SetPivot((UIWidget.AnchorPoint)c[0]);
                m.Expect("padded pivot " + c[0], (string)c[1], V2(s.GetPivotOffset()));
            }
            UISprite none = NewSprite<UISprite>("None", empty, "x", Vector3.one);
            none.SetPivot(UIWidget.AnchorPoint.BottomRight);
            m.Expect("no record: no offset", "0,0", V2(none.GetPivotOffset()));

            // 10 by 20 pixels at pixel size 2; the centre pivot's rounding keeps even sizes.
            s.SetPivot(UIWidget.AnchorPoint.Center);
            atlas.pixelSize = 2f;
            s.MakePixelPerfect();
            m.Expect("pixel perfect", "20,40,1", V(s.transform.localScale));
            m.Expect("texture coordinates of the padded sprite", "0.1,0.6,0.1,0.2", R(s.GetOuterUV()));

            s.SetPivot(UIWidget.AnchorPoint.TopLeft);
            s.transform.localScale = Vector3.one;
            Rebuild(s);
            m.Expect("the quad clockwise from the top right, moved by the padding", "1.1,0,0 1.1,-1,0 0.1,-1,0 0.1,0,0", Verts(s.Geometry.verts));
            m.Expect("its texture coordinates", "0.2,0.8 0.2,0.6 0.1,0.6 0.1,0.8", Uvs(s.Geometry.uvs));

            UISprite fresh = WidgetToolkitSupport.NewObject("Fresh", WidgetToolkitSupport.NewObject("FreshRoot", null)).AddComponent<UISprite>();
            fresh.OnFill(fresh.Geometry.verts, fresh.Geometry.uvs, fresh.Geometry.cols);
            m.Expect("without texture coordinates still four vertices at (0, 0)", "4 0,0 0,0 0,0 0,0", fresh.Geometry.verts.count + " " + Uvs(fresh.Geometry.uvs));

            UISpriteSheet coords = NewAtlas("Coords", 100, 100, Entry("c", new Rect(0.25f, 0.5f, 0.25f, 0.125f)));
            coords.units = UISpriteSheet.Units.TexCoords;
            UISprite uv = NewSprite<UISprite>("Uv", coords, "c", Vector3.one);
            m.Expect("texture-coordinate units are copied as they are", "0.25,0.5,0.25,0.125", R(uv.GetOuterUV()));

            // A record edited in place is picked up at the next update.
            coords.sprites[0].outer = new Rect(0f, 0f, 0.5f, 0.5f);
            uv.UpdateGeometry(Matrix4x4.identity, false);
            m.Expect("an edited record", "0,0,0.5,0.5", R(uv.GetOuterUV()));
            // Each of the record's four numbers edited alone reaches the quad's texture coordinates
            // at the sprite's next update, and an unedited record leaves the sprite unchanged.
            foreach (object[] c in new[] { new object[] { new Rect(0.25f, 0f, 0.5f, 0.5f), "0.75,0.5 0.75,0 0.25,0 0.25,0.5" },
                                           new object[] { new Rect(0.25f, 0.125f, 0.5f, 0.5f), "0.75,0.625 0.75,0.125 0.25,0.125 0.25,0.625" },
                                           new object[] { new Rect(0.25f, 0.125f, 0.25f, 0.5f), "0.5,0.625 0.5,0.125 0.25,0.125 0.25,0.625" },
                                           new object[] { new Rect(0.25f, 0.125f, 0.25f, 0.75f), "0.5,0.875 0.5,0.125 0.25,0.125 0.25,0.875" } })
            {
                Rect edited = (Rect)c[0];
                coords.sprites[0].outer = edited;
                uv.UpdateGeometry(Matrix4x4.identity, false);
                m.Expect("the record edited to " + R(edited), (string)c[1], Uvs(uv.Geometry.uvs));
                uv.OnUpdate();
                m.Expect("the record as it was at " + R(edited), false, uv.IsChanged);
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // Sprites recoloured frame after frame, alone or after a read of their colours, a refill or a
        // move: each frame's batch is what a whole refill gives, and each sprite's colours are its
        // colour; hidden and shown, a sprite is drawn in its colour.
        public static string RecolouredSpritesKeepTheirColoursInTheirListsAndTheirBatch()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 8, 8, Entry("cell", new Rect(0, 0, 8, 8), new Rect(2, 2, 4, 4)));
            Material mat = atlas.GetSpriteMaterial();
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            // A plain sprite, a sliced one (nine quads) and a filled one.
            List<UISprite> sprites = SpriteRow(root, 3, "cell", (i, go) => i == 0 ? go.AddComponent<UISprite>() : i == 1 ? (UISprite)go.AddComponent<UINineSliceSprite>() : go.AddComponent<UIFillSprite>(),
                                               i => atlas);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            var cases = new[] {
                new { name = "recoloured", between = (System.Action<UISprite>)(s => { }) },
                new { name = "recoloured again", between = (System.Action<UISprite>)(s => { }) },
                new { name = "colours read before", between = (System.Action<UISprite>)(s => { Colours(s); }) },
                new { name = "refilled too", between = (System.Action<UISprite>)(s => { s.MarkAsChanged(); }) },
                new { name = "moved too", between = (System.Action<UISprite>)(s => { s.transform.localPosition += new Vector3(0f, 3f, 0f); }) },
                new { name = "recoloured after the move", between = (System.Action<UISprite>)(s => { }) },
            };
            Color[] colours = { Color.red, Color.green, Color.blue, Color.yellow, Color.cyan, Color.magenta };
            for (int i = 0; i < cases.Length; ++i)
            {
                for (int k = 0; k < sprites.Count; ++k)
                {
                    cases[i].between(sprites[k]);
                    sprites[k].SetColor(k == 1 ? Color.Lerp(colours[i], Color.black, 0.5f) : colours[i]);
                }
                panel.SendMessage("LateUpdate");
                // The refill reads the sprites' lists.
                WidgetToolkitTables.ExpectWholeRefill(m, cases[i].name, panel, mat, null);
            }
            foreach (UISprite s in sprites)
                m.Expect(s.name + "'s colours", s.Geometry.VertexCount + " " + s.GetColor(), Colours(s));
            // Hidden and shown again: the batch is refilled from the sprites' lists.
            sprites[0].SetColor(Color.white);
            panel.SendMessage("LateUpdate");
            sprites[0].SetAlpha(0f);
            panel.SendMessage("LateUpdate");
            sprites[0].SetAlpha(1f);
            panel.SendMessage("LateUpdate");
            Mesh mesh = panel.GetDrawers()[0].GetMesh();
            m.Expect("shown again in its colour", Color.white.ToString(), mesh != null ? mesh.colors[0].ToString() : "none");
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // A panel whose nodes all stand visits only the widgets marked since its last update and
        // those whose class polls: each write a visit would find marks its widget. Each case makes
        // one write on a panel at rest; the frame's batches must be what updating and refilling
        // every widget gives.
        public static string WritesAVisitWouldFindReachTheBatchOfAPanelAtRest()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 64, 64, Entry("a", new Rect(0, 0, 8, 8)), Entry("b", new Rect(8, 0, 8, 8)),
                                           Entry("c", new Rect(16, 0, 16, 8)));
            Material mat = atlas.GetSpriteMaterial();
            Material quadMat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Quads");
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            // Enough nodes that one or two marked widgets are visited alone.
            List<UISprite> sprites = SpriteRow(root, 30, "a", (i, go) => go.AddComponent<UISprite>(), i => atlas);
            // A sprite of an atlas whose material has no texture yet.
            UISpriteSheet bareAtlas = NewAtlas("Bare", 0, 0, Entry("a", new Rect(0, 0, 8, 8)));
            Material bareMat = bareAtlas.GetSpriteMaterial();
            GameObject bareObject = WidgetToolkitSupport.NewObject("BareSprite", root);
            bareObject.transform.localScale = new Vector3(10f, 10f, 1f);
            UISprite bare = bareObject.AddComponent<UISprite>();
            bare.SetSpriteName("a");
            bare.SetAtlas(bareAtlas);
            sprites.Add(bare);
            GameObject quadObject = WidgetToolkitSupport.NewObject("Polling", root);
            quadObject.transform.localScale = new Vector3(10f, 10f, 1f);
            var polling = quadObject.AddComponent<PollingQuadWidget>();
            polling.SetMaterial(quadMat);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            panel.SendMessage("LateUpdate");
            var cases = new[] {
                new { name = "a name written", write = (System.Action)(() => { sprites[3].spriteName = "b"; }) },
                new { name = "the name written back", write = (System.Action)(() => { sprites[3].spriteName = "a"; }) },
                new { name = "a wider record's name written", write = (System.Action)(() => { sprites[5].spriteName = "c"; }) },
                new { name = "that record's rectangle edited", write = (System.Action)(() => { atlas.GetSprite("c").outer = new Rect(16, 16, 16, 8); }) },
                new { name = "recoloured", write = (System.Action)(() => { sprites[7].SetColor(Color.red); }) },
                new { name = "its pivot set", write = (System.Action)(() => { sprites[9].SetPivot(UIWidget.AnchorPoint.TopLeft); }) },
                new { name = "its material dropped", write = (System.Action)(() => { sprites[11].material = null; }) },
                new { name = "a polling widget's field written", write = (System.Action)(() => { polling.wantedQuads = 2; }) },
                new { name = "its material given a texture", write = (System.Action)(() => { bareMat.mainTexture = WidgetToolkitSupport.Track(new Texture2D(64, 64)); }) },
                new { name = "its atlas written back a frame after it and the material were dropped", write = (System.Action)(() => {
                    sprites[13].atlas = null;
                    sprites[13].material = null;
                    panel.SendMessage("LateUpdate");
                    sprites[13].atlas = atlas;
                }) },
            };
            foreach (var c in cases)
            {
                c.write();
                panel.SendMessage("LateUpdate");
                string kept = PanelText(panel, mat, quadMat, sprites) + " || " + WidgetToolkitTables.BatchText(panel, bareMat);
                // Every widget refilled in a visit of all (the panel switched off and on).
                foreach (UISprite s in sprites)
                    s.MarkAsChanged();
                polling.MarkAsChanged();
                panel.enabled = false;
                panel.enabled = true;
                panel.SendMessage("LateUpdate");
                m.Expect(c.name + ": the batches are what updating every widget gives",
                         PanelText(panel, mat, quadMat, sprites) + " || " + WidgetToolkitTables.BatchText(panel, bareMat), kept);
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // Plain sprites recoloured on a panel whose nodes stand take their colours into the kept
        // batch without a visit, unless a visit would do more for them. Each case recolours every
        // sprite (a sliced one of another atlas among them, whose recolour is visited) and makes one
        // more change; the frame's batches must be what updating and refilling every widget gives.
        public static string SpritesRecolouredAloneDrawWhatAVisitOfEveryWidgetGives()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 64, 64, Entry("a", new Rect(0, 0, 8, 8), new Rect(2, 2, 4, 4)), Entry("b", new Rect(8, 0, 8, 8)));
            Material mat = atlas.GetSpriteMaterial();
            UISpriteSheet other = NewAtlas("Other", 64, 64, Entry("a", new Rect(0, 0, 8, 8), new Rect(2, 2, 4, 4)));
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            // Enough nodes that the few marked and polling widgets are visited alone.
            List<UISprite> sprites = SpriteRow(root, 41, "a", (i, go) => i == 40 ? go.AddComponent<UINineSliceSprite>() : go.AddComponent<UISprite>(),
                                               i => i == 40 ? other : atlas);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            panel.SendMessage("LateUpdate");
            bool ticketPass = false;
            var cases = new[] {
                new { name = "recoloured alone", change = (System.Action)(() => { }) },
                new { name = "one renamed too", change = (System.Action)(() => { sprites[2].spriteName = "b"; }) },
                // Sprite 0 stands at the origin, where the write moves its vertices by a few units
                // in the last place.
                new { name = "one's pose written by less than a move", change = (System.Action)(() => { sprites[0].transform.localPosition += new Vector3(2e-6f, 0f, 0f); }) },
                new { name = "the panel moved", change = (System.Action)(() => { root.transform.localPosition += new Vector3(3f, 1f, 0f); }) },
                new { name = "one's material dropped", change = (System.Action)(() => { sprites[4].material = null; }) },
                new { name = "a depth set", change = (System.Action)(() => { sprites[6].SetDepth(2); }) },
                new { name = "one hidden by its colour", change = (System.Action)(() => { sprites[8].SetAlpha(0f); }) },
                new { name = "a hidden one recoloured", change = (System.Action)(() => { }) },
                new { name = "that one shown again", change = (System.Action)(() => { sprites[8].SetAlpha(1f); }) },
                new { name = "one's pose written as it stands", change = (System.Action)(() => { sprites[1].transform.localPosition = sprites[1].transform.localPosition; }) },
                new { name = "the batch's layout forgotten", change = (System.Action)(() => { panel.GetDrawers()[0].ForgetLayout(); }) },
                new { name = "the batch's drawer destroyed", change = (System.Action)(() => { UIToolUtil.DestroyImmediate(panel.GetDrawers()[0].gameObject); }) },
                // Last, and after a recolour alone only: the normals stay asked for.
                new { name = "normals asked for", change = (System.Action)(() => { panel.generateNormals = ticketPass; }) },
            };
            // Each case also after a frame of recolours alone, whose sprites take the short way
            // next (their geometry holds the panel's ticket), so that the case's change must take
            // the ticket back where a visit would do more.
            foreach (bool ticketed in new[] { false, true })
                for (int i = 0; i < cases.Length; ++i)
                {
                    ticketPass = ticketed;
                    string name = cases[i].name + (ticketed ? " after a recolour alone" : "");
                    if (ticketed)
                    {
                        for (int k = 0; k < sprites.Count; ++k)
                            sprites[k].SetColor(new Color((k % 5) / 5f, 0.9f, 0.25f, sprites[k].GetAlpha()));
                        panel.SendMessage("LateUpdate");
                        int holding = 0;
                        for (int k = 0; k < 40; ++k)
                            if (sprites[k].GetVisibleFlag() == 1 && sprites[k].material != null && sprites[k].Geometry.recolourTicket != 0)
                                ++holding;
                        m.ExpectTrue(name + ": the shown plain sprites hold a ticket", holding >= 38);
                    }
                    for (int k = 0; k < sprites.Count; ++k)
                        sprites[k].SetColor(new Color((k % 5) / 5f, (i % 7) / 7f + 0.05f, 0.5f, sprites[k].GetAlpha()));
                    cases[i].change();
                    panel.SendMessage("LateUpdate");
                    string kept = PanelText(panel, mat, other.GetSpriteMaterial(), sprites);
                    foreach (UISprite s in sprites)
                        s.MarkAsChanged();
                    panel.enabled = false;
                    panel.enabled = true;
                    panel.SendMessage("LateUpdate");
                    m.Expect(name + ": the batches are what updating every widget gives", PanelText(panel, mat, other.GetSpriteMaterial(), sprites), kept);
                }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // A panel whose nodes all stood at its last read reads them again only once something a
        // read finds may have changed: a read transform's pose or place written, a behaviour
        // switched, a game object activated, deactivated or destroyed, a widget's alpha taken
        // across its threshold (by SetColor or through its colour alone). After frames at rest,
        // which read no node, each case makes one such change; the frame's batch must be what
        // updating and refilling every widget gives.
        public static string APanelAtRestLeftUnreadTakesEveryChangeAReadWouldFind()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 64, 64, Entry("a", new Rect(0, 0, 8, 8)));
            Material mat = atlas.GetSpriteMaterial();
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            GameObject group = WidgetToolkitSupport.NewObject("Group", root);
            group.transform.localPosition = new Vector3(0f, -40f, 0f);
            List<UISprite> sprites = SpriteRow(root, 6, "a", (i, go) => go.AddComponent<UISprite>(), i => atlas);
            List<UISprite> grouped = SpriteRow(group, 4, "a", (i, go) => go.AddComponent<UISprite>(), i => atlas);
            sprites.AddRange(grouped);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            var cases = new[] {
                new { name = "a sprite moved", change = (System.Action)(() => { sprites[1].transform.localPosition += new Vector3(0f, 5f, 0f); }) },
                new { name = "the group moved", change = (System.Action)(() => { group.transform.localPosition += new Vector3(3f, 0f, 0f); }) },
                new { name = "a sprite scaled", change = (System.Action)(() => { sprites[0].transform.localScale = new Vector3(14f, 10f, 1f); }) },
                new { name = "a sprite switched off", change = (System.Action)(() => { sprites[2].enabled = false; }) },
                new { name = "that sprite switched on", change = (System.Action)(() => { sprites[2].enabled = true; }) },
                new { name = "the group deactivated", change = (System.Action)(() => { group.SetActive(false); }) },
                new { name = "the group activated", change = (System.Action)(() => { group.SetActive(true); }) },
                new { name = "a sprite hidden through its colour alone", change = (System.Action)(() => { sprites[3].color = new Color(1f, 1f, 1f, 0f); }) },
                new { name = "that sprite shown through its colour alone", change = (System.Action)(() => { sprites[3].color = Color.white; }) },
                new { name = "a sprite hidden by its alpha", change = (System.Action)(() => { sprites[4].SetAlpha(0f); }) },
                new { name = "that sprite shown by its alpha", change = (System.Action)(() => { sprites[4].SetAlpha(1f); }) },
                new { name = "a grouped sprite's object destroyed", change = (System.Action)(() => { UIToolUtil.DestroyImmediate(grouped[0].gameObject); }) },
                new { name = "a sprite moved into the group", change = (System.Action)(() => { sprites[5].transform.parent = group.transform; }) },
            };
            foreach (var c in cases)
            {
                panel.SendMessage("LateUpdate");
                int reads = panel.NodeStateReads;
                panel.SendMessage("LateUpdate");
                m.Expect(c.name + ": a frame at rest after one reads no node", 0, panel.NodeStateReads - reads);
                c.change();
                panel.SendMessage("LateUpdate");
                m.Expect(c.name + ": the frame after the change reads the nodes", 1, panel.NodeStateReads - reads);
                string kept = WidgetToolkitTables.BatchText(panel, mat);
                foreach (UISprite s in sprites)
                    if (s != null)
                        s.MarkAsChanged();
                panel.enabled = false;
                panel.enabled = true;
                panel.SendMessage("LateUpdate");
                m.Expect(c.name + ": the batch is what updating every widget gives", WidgetToolkitTables.BatchText(panel, mat), kept);
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // The lists of a plain sprite's geometry handed out to a caller may change at any time: a
        // recolour of the sprite on a panel at rest must still find them changed. The holder grows
        // one sprite's lists by a second quad; after the recolour's frame the batch must be what a
        // visit of every widget without a refill (the panel switched off and on) gives.
        public static string RecolourAloneOfASpriteWhoseListsItsHolderGrewDrawsThem()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 64, 64, Entry("a", new Rect(0, 0, 8, 8)));
            Material mat = atlas.GetSpriteMaterial();
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            List<UISprite> sprites = SpriteRow(root, 20, "a", (i, go) => go.AddComponent<UISprite>(), i => atlas);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            panel.SendMessage("LateUpdate");
            // Recoloured once with the lists untouched, so that the frame that follows the growth is
            // the second recolour in place.
            foreach (UISprite s in sprites)
                s.SetColor(Color.red);
            panel.SendMessage("LateUpdate");
            UIWidgetGeometry g = sprites[3].Geometry;
            for (int i = 0; i < 4; ++i)
            {
                g.verts.Add(g.verts.items[i] + new Vector3(0f, -2f, 0f));
                g.uvs.Add(g.uvs.items[i]);
                g.cols.Add(Color.white);
            }
            foreach (UISprite s in sprites)
                s.SetColor(Color.green);
            panel.SendMessage("LateUpdate");
            string kept = WidgetToolkitTables.BatchText(panel, mat);
            Mesh mesh = panel.GetDrawers()[0].GetMesh();
            m.Expect("the grown sprite's second quad is drawn", 4 * 21, mesh != null ? mesh.vertexCount : 0);
            panel.enabled = false;
            panel.enabled = true;
            panel.SendMessage("LateUpdate");
            m.Expect("the batch is what a visit of every widget gives", WidgetToolkitTables.BatchText(panel, mat), kept);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // Both batches and the sprites' materials.
        private static string PanelText(UIWidgetPanel panel, Material first, Material second, List<UISprite> sprites)
        {
            var materials = new System.Text.StringBuilder();
            foreach (UISprite s in sprites)
                materials.Append(s.material != null ? s.material.name : "none").Append(' ');
            return WidgetToolkitTables.BatchText(panel, first) + " || " + WidgetToolkitTables.BatchText(panel, second) + " || " + materials;
        }

        // The distinct colours of a sprite's fill, one when all are alike.
        private static string Colours(UISprite s)
        {
            var seen = new List<string>();
            FastList<Color> cols = s.Geometry.cols;
            for (int i = 0; i < cols.count; ++i)
                if (!seen.Contains(cols.items[i].ToString()))
                    seen.Add(cols.items[i].ToString());
            return cols.count + " " + string.Join(" ", seen.ToArray());
        }

        public static string Sliced()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 200, 200, Entry("frame", new Rect(0, 0, 30, 30), new Rect(10, 10, 10, 10)), Entry("plain", new Rect(40, 40, 10, 10)));
            UINineSliceSprite s = NewSprite<UINineSliceSprite>("Frame", atlas, "frame", new Vector3(100f, 40f, 1f));
            m.Expect("outer and inner texture coordinates", "0,0.85,0.15,0.15 0.05,0.9,0.05,0.05", R(s.GetOuterUV()) + " " + R(s.GetInnerUV()));
            foreach (object[] c in new[] {
                         new object[] { new Vector3(100f, 40f, 1f), UIWidget.AnchorPoint.Center, "0 0.1 0.9 1", "-1 -0.75 -0.25 0" },
                         new object[] { new Vector3(15f, 15f, 1f), UIWidget.AnchorPoint.Center, "0 0.667 1.333", "-1.333 -0.667 0" },
                         new object[] { new Vector3(15f, 15f, 1f), UIWidget.AnchorPoint.BottomRight, "-0.333 0.333 1", "-1 -0.333 0.333" },
                     })
            {
                s.transform.localScale = (Vector3)c[0];
                s.SetPivot((UIWidget.AnchorPoint)c[1]);
                s.UpdateGeometry(Matrix4x4.identity, false);
                s.Geometry.Clear();
                s.OnFill(s.Geometry.verts, s.Geometry.uvs, s.Geometry.cols);
                string at = V((Vector3)c[0]) + " " + c[1];
                m.Expect("columns at " + at, (string)c[2], Stops(s.Geometry.verts, 0));
                m.Expect("rows at " + at, (string)c[3], Stops(s.Geometry.verts, 1));
                m.Expect("nine quads at " + at, 36, s.Geometry.verts.count);
            }
            s.SetPivot(UIWidget.AnchorPoint.TopLeft);
            s.transform.localScale = new Vector3(100f, 40f, 1f);
            Rebuild(s);
            m.Expect("the first cell: the top-left corner", "0.1,0 0.1,-0.25 0,-0.25 0,0 | 0.05,1 0.05,0.95 0,0.95 0,1",
                     Verts2(s.Geometry.verts, 0) + " | " + Uvs4(s.Geometry.uvs, 0));
            m.Expect("then the left edge below it", "0.1,-0.25 0.1,-0.75 0,-0.75 0,-0.25", Verts2(s.Geometry.verts, 4));

            s.SetFillCenter(false);
            m.Expect("without the centre: eight quads", "True 32", s.IsChanged + " " + FillCount(s));
            s.SetSpriteName("plain");
            Rebuild(s);
            m.Expect("inner equal to outer: one quad", 4, s.Geometry.verts.count);

            s.UpdateGeometry(Matrix4x4.identity, false);
            s.transform.localScale = new Vector3(50f, 40f, 1f);
            m.Expect("a new size alone rebuilds at the next update", true, s.UpdateGeometry(Matrix4x4.identity, false));
            m.Expect("and not again", false, s.UpdateGeometry(Matrix4x4.identity, false));

            s.transform.localScale = new Vector3(101f, 33.4f, 5f);
            s.transform.localPosition = new Vector3(1.5f, 2.5f, 0.6f);
            s.MakePixelPerfect();
            m.Expect("pixel perfect: even sizes, whole positions", "100,34,1 2,2,1", V(s.transform.localScale) + " " + V(s.transform.localPosition));

            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static string Verts2(FastList<Vector3> list, int first)
        {
            var parts = new List<string>();
            for (int i = first; i < first + 4; ++i)
                parts.Add(F(list.items[i].x) + "," + F(list.items[i].y));
            return string.Join(" ", parts.ToArray());
        }

        private static string Uvs4(FastList<Vector2> list, int first)
        {
            var parts = new List<string>();
            for (int i = first; i < first + 4; ++i)
                parts.Add(V2(list.items[i]));
            return string.Join(" ", parts.ToArray());
        }

        private static int FillCount(UIWidget w)
        {
            w.Geometry.Clear();
            w.OnFill(w.Geometry.verts, w.Geometry.uvs, w.Geometry.cols);
            return w.Geometry.verts.count;
        }

        public static string Tiled()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Atlas", 128, 128, Entry("tile", new Rect(0, 0, 32, 32)), Entry("quarter", new Rect(32, 0, 25, 25)));
            UITileSprite t = NewSprite<UITileSprite>("Tiles", atlas, "tile", new Vector3(100f, 50f, 1f));
            t.SetPivot(UIWidget.AnchorPoint.TopLeft);
            Rebuild(t);
            m.Expect("32 pixels on 100 by 50: eight quads", 32, t.Geometry.verts.count);
            m.Expect("columns", "0 0.32 0.64 0.96 1", Stops(t.Geometry.verts, 0));
            m.Expect("rows", "-1 -0.64 0", Stops(t.Geometry.verts, 1));
            // The last tile of the first row: 0.04 wide showing 12.5% of the tile; the last row
            // shows 56.25% of it.
            m.Expect("the cut column", "1,0 1,-0.64 0.96,-0.64 0.96,0 | 0.031,1 0.031,0.75 0,0.75 0,1", Verts2(t.Geometry.verts, 12) + " | " + Uvs4(t.Geometry.uvs, 12));
            m.Expect("the cut row", "0.32,-0.64 0.32,-1 0,-1 0,-0.64 | 0.25,1 0.25,0.859 0,0.859 0,1", Verts2(t.Geometry.verts, 16) + " | " + Uvs4(t.Geometry.uvs, 16));

            t.SetSpriteName("quarter");
            t.transform.localScale = new Vector3(100f, 25f, 1f);
            Rebuild(t);
            m.Expect("25 pixels on 100: four whole columns", "16 0 0.25 0.5 0.75 1", t.Geometry.verts.count + " " + Stops(t.Geometry.verts, 0));

            UISpriteSheet coords = NewAtlas("Coords", 128, 128, Entry("tile", new Rect(0f, 0.75f, 0.25f, 0.25f)));
            coords.units = UISpriteSheet.Units.TexCoords;
            UITileSprite c = NewSprite<UITileSprite>("CoordTiles", coords, "tile", new Vector3(100f, 50f, 1f));
            c.SetPivot(UIWidget.AnchorPoint.TopLeft);
            Rebuild(c);
            t.SetSpriteName("tile");
            t.transform.localScale = new Vector3(100f, 50f, 1f);
            Rebuild(t);
            m.Expect("texture-coordinate units tile the same pixels", Verts(t.Geometry.verts) + " " + Uvs(t.Geometry.uvs), Verts(c.Geometry.verts) + " " + Uvs(c.Geometry.uvs));

            UITileSprite wide = NewSprite<UITileSprite>("Wide", NewAtlas("Small", 64, 64, Entry("s", new Rect(0, 0, 16, 16))), "s", new Vector3(2000f, 100f, 1f));
            using (var log = new LogCapture())
            {
                Rebuild(wide);
                m.Expect("a tile under 1%: a warning", 1, log.Count("warning", UIToolkitTexts.TileTooSmallPrefix + "\"WideRoot/Wide\""));
                m.ExpectTrue("about 100 by 100 tiles: " + wide.Geometry.verts.count, wide.Geometry.verts.count >= 40000 && wide.Geometry.verts.count <= 4 * 101 * 101);
            }
            UITileSprite bare = WidgetToolkitSupport.NewObject("Bare", WidgetToolkitSupport.NewObject("BareRoot", null)).AddComponent<UITileSprite>();
            m.Expect("no texture: nothing", 0, FillCount(bare));

            t.transform.localPosition = new Vector3(10.5f, 3.5f, 0.2f);
            t.transform.localScale = new Vector3(99.5f, 40.2f, 2f);
            t.MakePixelPerfect();
            m.Expect("pixel perfect", "10,4,0 100,40,1", V(t.transform.localPosition) + " " + V(t.transform.localScale));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string Filled()
        {
            var m = new Mismatches();
            // Texture coordinates 0.2..0.6 across and 0.2..0.6 up.
            UISpriteSheet atlas = NewAtlas("Atlas", 100, 100, Entry("bar", new Rect(20, 40, 40, 40)));
            UIFillSprite f = NewSprite<UIFillSprite>("Bar", atlas, "bar", Vector3.one);
            f.SetPivot(UIWidget.AnchorPoint.TopLeft);
            foreach (object[] c in new[] {
                         new object[] { UIFillSprite.FillMode.LeftToRight, 0.25f, "0.25,0 0.25,-1 0,-1 0,0", "0.3,0.6 0.3,0.2 0.2,0.2 0.2,0.6" },
                         new object[] { UIFillSprite.FillMode.RightToLeft, 0.25f, "1,0 1,-1 0.75,-1 0.75,0", "0.6,0.6 0.6,0.2 0.5,0.2 0.5,0.6" },
                         new object[] { UIFillSprite.FillMode.BottomToTop, 0.5f, "1,-0.5 1,-1 0,-1 0,-0.5", "0.6,0.4 0.6,0.2 0.2,0.2 0.2,0.4" },
                         new object[] { UIFillSprite.FillMode.TopToBottom, 0.5f, "1,0 1,-0.5 0,-0.5 0,0", "0.6,0.6 0.6,0.4 0.2,0.4 0.2,0.6" },
                         new object[] { UIFillSprite.FillMode.LeftToRight, 0f, "0,0 0,-1 0,-1 0,0", "0.2,0.6 0.2,0.2 0.2,0.2 0.2,0.6" },
                         new object[] { (UIFillSprite.FillMode)7, 0.5f, "1,0 1,-1 0,-1 0,0", "0.6,0.6 0.6,0.2 0.2,0.2 0.2,0.6" },
                     })
            {
                f.SetFillMode((UIFillSprite.FillMode)c[0]);
                f.SetFillAmount((float)c[1]);
                Rebuild(f);
                string at = c[0] + " " + c[1];
                m.Expect("quad " + at, (string)c[2], Verts2(f.Geometry.verts, 0));
                m.Expect("texture " + at, (string)c[3], Uvs4(f.Geometry.uvs, 0));
            }
            f.SetFillAmount(1.7f);
            m.Expect("clamped to 1", 1f, f.GetFillAmount());
            f.SetFillAmount(-1f);
            m.Expect("clamped to 0", 0f, f.GetFillAmount());
            f.UpdateGeometry(Matrix4x4.identity, false);
            f.SetFillAmount(0f);
            f.SetFillMode((UIFillSprite.FillMode)7);
            m.Expect("the same values raise nothing", false, f.IsChanged);
            // From a fixed left edge: the pivot offset still takes the whole sprite.
            f.SetFillMode(UIFillSprite.FillMode.LeftToRight);
            f.SetFillAmount(0.5f);
            f.SetPivot(UIWidget.AnchorPoint.Left);
            Rebuild(f);
            m.Expect("a half bar from the left pivot", "0.5,0.5 0.5,-0.5 0,-0.5 0,0.5", Verts2(f.Geometry.verts, 0));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string TextureWidget()
        {
            var m = new Mismatches();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Picture");
            mat.mainTexture = WidgetToolkitSupport.Track(new Texture2D(64, 32));
            GameObject root = WidgetToolkitSupport.NewObject("Root", null);
            UITextureWidget w = WidgetToolkitSupport.NewObject("Picture", root).AddComponent<UITextureWidget>();
            w.SetMaterial(mat);
            w.transform.localPosition = new Vector3(3.3f, 4.6f, 0f);
            w.MakePixelPerfect();
            m.Expect("the texture's size, on whole pixels", "64,32,1 3,5,0", V(w.transform.localScale) + " " + V(w.transform.localPosition));
            w.SetPivot(UIWidget.AnchorPoint.TopLeft);
            w.transform.localScale = Vector3.one;
            Rebuild(w);
            m.Expect("the whole texture", "1,0,0 1,-1,0 0,-1,0 0,0,0 | 1,1 1,0 0,0 0,1", Verts(w.Geometry.verts) + " | " + Uvs(w.Geometry.uvs));
            w.enabled = false;
            w.enabled = true;
            m.Expect("disabled and enabled: the material stays", mat, w.GetMaterial());

            UITextureWidget bare = WidgetToolkitSupport.NewObject("Bare", root).AddComponent<UITextureWidget>();
            bare.transform.localScale = new Vector3(9.6f, 9.6f, 1f);
            bare.MakePixelPerfect();
            m.Expect("without a material: only rounded, nothing drawn", "10,10,1 False", V(bare.transform.localScale) + " " + bare.UpdateGeometry(Matrix4x4.identity, false));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // The flipbook over frames of 0.04 s at 10 frames a second.
        private static UIFlipbook s_Walk, s_Every, s_Once, s_Single;

        private static UIFlipbook NewFlipbook(string name, UISpriteSheet atlas, string prefix, bool loop)
        {
            UISprite sprite = NewSprite<UISprite>(name, atlas, "run1", Vector3.one);
            var book = sprite.gameObject.AddComponent<UIFlipbook>();
            book.framesPerSecond = 10;
            book.loop = loop;
            book.namePrefix = prefix;
            return book;
        }

        public static string FlipbookStart()
        {
            UISpriteSheet atlas = NewAtlas("Walker", 64, 64, Entry("run1", new Rect(0, 0, 4, 8)), Entry("walk1", new Rect(0, 8, 6, 8)),
                                           Entry("walk10", new Rect(0, 16, 8, 8)), Entry("walk2", new Rect(0, 24, 10, 8)));
            s_Walk = NewFlipbook("Walk", atlas, "walk", true);
            s_Every = NewFlipbook("Every", atlas, "", true);
            s_Once = NewFlipbook("Once", atlas, "walk", false);
            s_Single = NewFlipbook("Single", atlas, "run", true);
            return "";
        }

        private static string Shown(UIFlipbook book)
        {
            UISprite s = book.GetComponent<UISprite>();
            return book.GetFrameIndex() + ":" + s.GetSpriteName() + ":" + F(s.transform.localScale.x);
        }

        public static string FlipbookAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    m.Expect("frames with the prefix, sorted", "walk1 walk10 walk2", string.Join(" ", s_Walk.frameNames.ToArray()));
                    m.Expect("every sprite without a prefix", "run1 walk1 walk10 walk2", string.Join(" ", s_Every.frameNames.ToArray()));
                    m.Expect("one frame: no animation", "run1 0:run1:1", string.Join(" ", s_Single.frameNames.ToArray()) + " " + Shown(s_Single));
                    m.Expect("nothing advanced yet", "0:run1:1", Shown(s_Walk));
                    break;
                case "third":
                    m.Expect("the third 0.04 s update passes 0.1 s: frame 1, sized to it", "1:walk10:8", Shown(s_Walk));
                    m.Expect("one frame never advances", "0:run1:1", Shown(s_Single));
                    break;
                case "later":
                    m.Expect("looping: back to 0", "0:walk1:6", Shown(s_Walk));
                    m.Expect("once: stays on the last", "2:walk2:10", Shown(s_Once));
                    s_Walk.SetNamePrefix("run");
                    m.Expect("a new prefix rebuilds at once", "run1", string.Join(" ", s_Walk.frameNames.ToArray()));
                    s_Every.frameNames.Add("extra");
                    s_Every.SetNamePrefix("");
                    m.Expect("the same prefix does not rebuild", 5, s_Every.frameNames.Count);
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        public static string SpriteButton()
        {
            var m = new Mismatches();
            UISpriteSheet atlas = NewAtlas("Buttons", 64, 64, Entry("up", new Rect(0, 0, 20, 10)), Entry("over", new Rect(0, 10, 22, 10)), Entry("down", new Rect(0, 20, 18, 10)));
            UISprite face = NewSprite<UISprite>("Face", atlas, "up", Vector3.one);
            GameObject button = face.transform.parent.gameObject;
            var b = button.AddComponent<UISpriteButton>();
            b.normalSpriteName = "up";
            b.hoverSpriteName = "over";
            b.pressedSpriteName = "down";
            b.SendMessage("Start");
            var seen = new List<string>();
            foreach (object[] e in new[] { new object[] { "OnPointerHover", true }, new object[] { "OnPointerPress", true }, new object[] { "OnPointerPress", false },
                                           new object[] { "OnPointerHover", true }, new object[] { "OnPointerHover", false } })
            {
                button.SendMessage((string)e[0], e[1]);
                seen.Add(face.GetSpriteName() + ":" + F(face.transform.localScale.x));
            }
            m.Expect("hover, press, release, hover again, leave", "over:22 down:18 up:20 over:22 up:20", string.Join(" ", seen.ToArray()));
            b.hoverSpriteName = "";
            button.SendMessage("OnPointerHover", true);
            m.Expect("an empty hover name: the atlas's first sprite at the next lookup", "up", face.GetAtlasSprite().name);
            face.transform.localScale = Vector3.one;
            button.SendMessage("OnPointerHover", false);
            m.Expect("every switch resizes, the same name too", "20", F(face.transform.localScale.x));
            var lone = WidgetToolkitSupport.NewObject("Lone", null).AddComponent<UISpriteButton>();
            lone.SendMessage("Start");
            lone.SendMessage("OnPointerPress", true);
            m.Expect("without a sprite nothing happens", true, lone.targetSprite == null);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }
    }
}
