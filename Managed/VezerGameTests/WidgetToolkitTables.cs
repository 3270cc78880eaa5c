using System.Collections.Generic;
using System.Reflection;
using VezerEngine;

namespace VezerGameTests
{
    // The widget toolkit's base: the fast list, the math and object helpers, the widget base, the
    // batch drawer, the panel over frames and the update manager over frames.
    public static class WidgetToolkitTables
    {
        private static string V(Vector3 v) { return v.x.ToString("0.###") + "," + v.y.ToString("0.###") + "," + v.z.ToString("0.###"); }

        private static string V2(Vector2 v) { return v.x.ToString("0.####") + "," + v.y.ToString("0.####"); }

        private static string R(Rect r) { return r.x.ToString("0.#######") + "," + r.y.ToString("0.#######") + "," + r.width.ToString("0.#######") + "," + r.height.ToString("0.#######"); }

        public static string FastLists()
        {
            var m = new Mismatches();
            var list = new FastList<int>();
            m.Expect("a new list has no storage", true, list.items == null);
            var capacities = new List<int>();
            for (int i = 0; i < 65; ++i)
            {
                list.Add(i);
                if (i == 0 || i == 32 || i == 64)
                    capacities.Add(list.items.Length);
            }
            m.Expect("capacities at the 1st, 33rd and 65th add", "32 64 128", string.Join(" ", capacities.ConvertAll(c => c.ToString()).ToArray()));

            int[] storage = list.items;
            list.Clear();
            for (int i = 0; i < 10; ++i)
                list.Add(i);
            m.Expect("clear keeps the storage", true, ReferenceEquals(storage, list.items));
            list.Release();
            list.Add(1);
            m.Expect("release then add: a new storage of 32", 32, list.items.Length);

            var five = new FastList<int>();
            for (int i = 0; i < 5; ++i)
                five.Add(i);
            five.Trim();
            m.Expect("trimmed to 5", 5, five.items.Length);
            five.Add(5);
            m.Expect("a trimmed list grows to 32", 32, five.items.Length);

            var full = new FastList<int>();
            for (int i = 0; i < 32; ++i)
                full.Add(i);
            int[] same = full.items;
            full.Trim();
            m.Expect("trim of a full list keeps the array", true, ReferenceEquals(same, full.items));
            var empty = new FastList<int>();
            empty.Add(1);
            empty.Clear();
            empty.Trim();
            m.Expect("trim of an empty list drops the storage", true, empty.items == null);
            m.Expect("ToArray of an empty list is absent", true, new FastList<int>().ToArray() == null);

            var three = new FastList<string>();
            three.Add("a");
            three.Add("b");
            three.Add("c");
            string[] array = three.ToArray();
            m.Expect("ToArray length", 3, array.Length);
            three.SetAt(1, "B");
            m.Expect("ToArray is the storage itself", "B", array[1]);
            three.Add("d");
            m.Expect("the next add grows into a new array", false, ReferenceEquals(array, three.items));

            var twice = new FastList<string>();
            foreach (string s in new[] { "a", "b", "a", "c" })
                twice.Add(s);
            twice.Remove("a");
            twice.Remove("z");
            twice.RemoveAt(twice.count);
            var left = new List<string>();
            foreach (string s in twice)
                left.Add(s);
            m.Expect("remove takes the first occurrence only", "b a c", string.Join(" ", left.ToArray()));
            twice.RemoveAt(0);
            m.Expect("remove at 0", "a c 2", twice.items[0] + " " + twice.items[1] + " " + twice.count);
            int yielded = 0;
            foreach (int unused in new FastList<int>())
                ++yielded;
            m.Expect("an enumeration without storage yields nothing", 0, yielded);
            return m.ToString();
        }

        public static string MathHelpers()
        {
            var m = new Mismatches();
            foreach (float[] c in new[] { new[] { 540f, 180f }, new[] { -540f, -180f }, new[] { 181f, -179f }, new[] { 180f, 180f } })
                m.Expect("WrapAngle " + c[0], c[1], UIMathUtil.WrapAngle(c[0]));
            m.Expect("hex digits g, space, #, B, b, 7", "15 15 15 11 11 7",
                     UIMathUtil.HexDigitValue('g') + " " + UIMathUtil.HexDigitValue(' ') + " " + UIMathUtil.HexDigitValue('#') + " " +
                         UIMathUtil.HexDigitValue('B') + " " + UIMathUtil.HexDigitValue('b') + " " + UIMathUtil.HexDigitValue('7'));
            m.Expect("opaque white packs to all bits", -1, UIMathUtil.ColorToInt(Color.white));
            m.Expect("channels are clamped, not spilled", unchecked((int)0xFF0000FF), UIMathUtil.ColorToInt(new Color(2f, -1f, 0f, 1f)));
            m.Expect("and back", Color.white, UIMathUtil.IntToColor(-1));
            m.Expect("hex to colour", new Color(1f, 0f, 0f, 1f), UIMathUtil.HexToColor(0xFF0000FFu));
            m.Expect("5 in 4 bits", "0101", UIMathUtil.IntToBinary(5, 4));
            m.Expect("511 in 12 bits", "0001 11111111", UIMathUtil.IntToBinary(511, 12));

            var pixels = new Rect(2f, 3f, 10f, 20f);
            m.Expect("a zero width leaves the rectangle", R(pixels), R(UIMathUtil.ConvertToTexCoords(pixels, 0, 128)));
            Rect uv = UIMathUtil.ConvertToTexCoords(pixels, 256, 128);
            m.Expect("pixels to texture coordinates", "0.0078125,0.8203125,0.0390625,0.15625", R(uv));
            m.Expect("and back, rounded", R(pixels), R(UIMathUtil.ConvertToPixels(uv, 256, 128, true)));
            m.Expect("snapped to whole texels", R(uv), R(UIMathUtil.MakePixelPerfect(new Rect(uv.x + 0.001f, uv.y, uv.width, uv.height), 256, 128)));

            m.Expect("a wide rectangle widens the area", "0,0", V2(UIMathUtil.ConstrainRect(new Vector2(0, 0), new Vector2(10, 0), new Vector2(0, 0), new Vector2(6, 0))));
            m.Expect("left of the area", "3,0", V2(UIMathUtil.ConstrainRect(new Vector2(2, 0), new Vector2(4, 0), new Vector2(5, 0), new Vector2(9, 0))));
            m.Expect("right of the area", "-2,0", V2(UIMathUtil.ConstrainRect(new Vector2(8, 0), new Vector2(12, 0), new Vector2(0, 0), new Vector2(10, 0))));

            // The matrix product the geometry uses must equal Matrix4x4's * to the bit: the batches
            // are compared with whole refills exactly. Every entry differs, so a term taken from the
            // wrong row or column shows; the second pair is the kind a panel meets.
            var lhs = new Matrix4x4();
            var rhs = new Matrix4x4();
            for (int k = 0; k < 16; ++k)
            {
                lhs[k] = 0.3f + k * 1.7f - (k % 3) * 2.9f;
                rhs[k] = -1.1f + k * 0.61f + (k % 5) * 0.77f;
            }
            Matrix4x4 panelLhs = Matrix4x4.TRS(new Vector3(-320.25f, 568.5f, 3f), Quaternion.Euler(10f, 20f, 33f), new Vector3(0.0031f, 0.0031f, 1f)).inverse;
            Matrix4x4 panelRhs = Matrix4x4.TRS(new Vector3(12.5f, -7.75f, 0.1f), Quaternion.Euler(0f, 0f, 71f), new Vector3(32f, 32f, 1f));
            foreach (Matrix4x4[] pair in new[] { new[] { lhs, rhs }, new[] { panelLhs, panelRhs } })
            {
                Matrix4x4 product;
                UIMathUtil.Multiply(ref pair[0], ref pair[1], out product);
                Matrix4x4 expected = pair[0] * pair[1];
                for (int k = 0; k < 16; ++k)
                    m.ExpectTrue("product entry " + k + " " + product[k] + " " + expected[k], product[k] == expected[k]);
            }

            m.ExpectTrue("spring factor 8 over 0.5 s", Mathf.Abs(UIMathUtil.SpringLerp(8f, 0.5f) - 0.98198f) < 1e-4f);
            m.Expect("no whole millisecond", 0f, UIMathUtil.SpringLerp(8f, 0.0004f));
            m.Expect("the value stays", 3f, UIMathUtil.SpringLerp(3f, 9f, 8f, 0.0004f));
            Vector3 velocity = new Vector3(100f, 0f, 0f);
            Vector3 moved = UIMathUtil.SpringDampen(ref velocity, 10f, 0.016f);
            m.ExpectTrue("dampened offset " + V(moved), Mathf.Abs(moved.x - 89.125f) < 0.01f);
            m.ExpectTrue("decayed velocity " + V(velocity), Mathf.Abs(velocity.x - 85.146f) < 0.01f);
            m.Expect("rotate towards across 0", 355f, UIMathUtil.RotateTowards(350f, 10f, 5f));
            m.Expect("rotate towards backwards", -10f, UIMathUtil.RotateTowards(10f, 350f, 100f));

            GameObject bare = WidgetToolkitSupport.NewObject("Bare", null);
            bare.transform.position = new Vector3(5f, 5f, 0f);
            Bounds none = UIMathUtil.CalculateRelativeWidgetBounds(bare.transform);
            m.Expect("no widgets: size 0 at the origin", "0,0,0 0,0,0", V(none.center) + " " + V(none.size));
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            TestQuadWidget w = WidgetToolkitSupport.NewQuad("Quad", bare, mat, 0, new Vector3(20f, 0f, 0f));
            w.pivot = UIWidget.AnchorPoint.TopLeft;
            Bounds b = UIMathUtil.CalculateRelativeWidgetBounds(bare.transform);
            m.Expect("relative bounds of a top-left quad", "25,-5,0 10,10,0", V(b.center) + " " + V(b.size));
            Bounds a = UIMathUtil.CalculateAbsoluteWidgetBounds(bare.transform);
            m.Expect("absolute bounds", "30,0,0 10,10,0", V(a.center) + " " + V(a.size));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string ObjectHelpers()
        {
            var m = new Mismatches();
            var colours = new List<Color> { new Color(1f, 1f, 1f, 0.5f) };
            m.Expect("[-] with one colour", 3, UIToolUtil.ParseSymbol("[-]", 0, colours));
            m.Expect("the base colour stays", 1, colours.Count);
            m.Expect("[-x", 0, UIToolUtil.ParseSymbol("[-x", 0, colours));
            m.Expect("[FF0000]", 8, UIToolUtil.ParseSymbol("[FF0000]", 0, colours));
            m.Expect("red over the alpha below", new Color(1f, 0f, 0f, 0.5f), colours[colours.Count - 1]);
            m.Expect("[-] pops it", 3, UIToolUtil.ParseSymbol("[-]", 0, colours));
            m.Expect("back to the base", 1, colours.Count);
            m.Expect("[FF00]", 0, UIToolUtil.ParseSymbol("[FF00]", 0, colours));
            m.Expect("[ at the end", 0, UIToolUtil.ParseSymbol("ab[", 2, colours));
            m.Expect("[friend] is no code", 0, UIToolUtil.ParseSymbol("[friend]", 0, colours));
            m.Expect("[-abcde] is no code", 0, UIToolUtil.ParseSymbol("[-abcde]", 0, colours));
            m.Expect("nothing pushed by the refusals", 1, colours.Count);
            foreach (string[] c in new[] { new[] { "a[FF0000]b[-]c", "abc" }, new[] { "[[-]]", "[]" }, new[] { "hi [friend]", "hi [friend]" },
                                           new[] { "one\\ntwo", "one\ntwo" }, new[] { "[00ff00", "[00ff00" } })
                m.Expect("strip " + c[0], c[1], UIToolUtil.StripSymbols(c[0]));
            m.Expect("strip none", null, UIToolUtil.StripSymbols(null));
            m.Expect("encode rounds halves to even", "FF8000", UIToolUtil.EncodeColor(new Color(1f, 0.5f, 0f, 1f)));
            m.Expect("encode reads back", new Color(1f, 128 * UIMathUtil.ByteToUnit, 0f, 1f), UIToolUtil.ParseColor("FF8000", 0));
            m.Expect("random range of one value", 3, UIToolUtil.RandomRange(3, 3));
            bool both = true;
            for (int i = 0; i < 50; ++i)
            {
                int r = UIToolUtil.RandomRange(1, 2);
                both &= r == 1 || r == 2;
            }
            m.ExpectTrue("random range stays in 1..2", both);
            m.Expect("type names", "WidgetPanel GameObject", UIToolUtil.GetTypeName<UIWidgetPanel>() + " " + UIToolUtil.GetTypeName<GameObject>());

            GameObject root = WidgetToolkitSupport.NewObject("Root", null);
            GameObject mid = WidgetToolkitSupport.NewObject("Mid", root);
            GameObject leaf = WidgetToolkitSupport.NewObject("Leaf", mid);
            m.Expect("hierarchy path", "\"Root/Mid/Leaf\"", UIToolUtil.GetHierarchy(leaf));
            m.Expect("is child of itself", true, UIToolUtil.IsChild(leaf.transform, leaf.transform));
            m.Expect("is child of the root", true, UIToolUtil.IsChild(root.transform, leaf.transform));
            m.Expect("the root is no child of the leaf", false, UIToolUtil.IsChild(leaf.transform, root.transform));
            m.Expect("next depth without widgets", 0, UIToolUtil.CalculateNextDepth(root));
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            WidgetToolkitSupport.NewQuad("Two", mid, mat, 2, Vector3.zero);
            WidgetToolkitSupport.NewQuad("Seven", root, mat, 7, Vector3.zero);
            m.Expect("next depth above 2 and 7", 8, UIToolUtil.CalculateNextDepth(root));
            m.Expect("found in parents", "Root", UIToolUtil.FindInParents<UIWidgetPanel>(leaf) == null ? "none" : UIToolUtil.FindInParents<UIWidgetPanel>(leaf).name);

            TestQuadWidget added = UIToolUtil.AddWidget<TestQuadWidget>(mid);
            m.Expect("an added widget, named by its type", "VezerGameTests.TestQuadWidget 3 100,100,1 " + mid.layer, added.name + " " + added.depth + " " + V(added.transform.localScale) + " " + added.gameObject.layer);

            foreach (GameObject go in new[] { root, mid, leaf })
                go.AddComponent<DeactivationRecorder>();
            DeactivationRecorder.order.Clear();
            UIToolUtil.SetActive(root, false);
            m.Expect("switched off from the leaves up", "Leaf Mid Root", string.Join(" ", DeactivationRecorder.order.ToArray()));
            UIToolUtil.SetActive(root, true);
            m.Expect("switched on again", "True True", leaf.activeInHierarchy + " " + root.activeSelf);

            GameObject button = WidgetToolkitSupport.NewObject("Button", null);
            TestQuadWidget face = WidgetToolkitSupport.NewQuad("Face", button, mat, 3, Vector3.zero);
            face.pivot = UIWidget.AnchorPoint.TopLeft;
            button.AddComponent<SphereCollider>();
            BoxCollider box = UIToolUtil.AddWidgetCollider(button);
            m.Expect("the sphere is replaced by a box", true, box != null);
            m.Expect("a trigger sized to the widgets, in front by depth", "True 5,-5,-1 10,10,0",
                     box == null ? "none" : box.isTrigger + " " + V(box.center) + " " + V(box.size));
            m.Expect("no collider for none", true, UIToolUtil.AddWidgetCollider(null) == null);

            GameObject eye = WidgetToolkitSupport.NewObject("Eye", null);
            eye.AddComponent<Camera>();
            m.Expect("no sound for no clip", true, UIToolUtil.PlaySound(null) == null);
            AudioClip clip = AudioClip.Create("Click", 441, 1, 44100, false, false);
            AudioSource source = UIToolUtil.PlaySound(clip, 0.5f);
            m.Expect("the sound plays from a listener on the camera", "Eye True", source == null ? "none" : source.name + " " + (eye.GetComponent<AudioListener>() != null));
            Object.DestroyImmediate(clip);
            m.Expect("the camera for layer 33 is layer 1's", "Eye", FindCameraName(33, eye));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static string FindCameraName(int layer, GameObject eye)
        {
            eye.GetComponent<Camera>().cullingMask = 1 << 1;
            Camera cam = UIToolUtil.FindCameraForLayer(layer);
            return cam == null ? "none" : cam.name;
        }

        public static string WidgetBase()
        {
            var m = new Mismatches();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            GameObject root = WidgetToolkitSupport.NewObject("Root", null);
            TestQuadWidget w = WidgetToolkitSupport.NewQuad("Quad", root, mat, 0, Vector3.zero);
            w.UpdateGeometry(Matrix4x4.identity, false);
            w.SetColor(Color.white);
            m.Expect("the same colour raises no flag", false, w.IsChanged);
            w.SetColor(new Color(1f, 1f, 1f, 1f - 5e-6f));
            m.Expect("a change below the tolerance raises no flag", false, w.IsChanged);
            w.SetAlpha(0.5f);
            m.Expect("alpha", new Color(1f, 1f, 1f, 0.5f) + " True", w.color + " " + w.IsChanged);
            w.UpdateGeometry(Matrix4x4.identity, false);
            w.SetPivot(UIWidget.AnchorPoint.Center);
            m.Expect("the same pivot raises no flag", false, w.IsChanged);
            m.Expect("compare by depth", "-1 1 0", CompareDepths(3, 5) + " " + CompareDepths(5, 3) + " " + CompareDepths(4, 4));

            // The centre pivot shifts the unit quad by half; the top-left pivot leaves it.
            w.transform.localScale = Vector3.one;
            w.MarkAsChanged();
            w.UpdateGeometry(Matrix4x4.identity, false);
            m.Expect("centre pivot", "0.5,0.5,0 0.5,-0.5,0 -0.5,-0.5,0 -0.5,0.5,0", Verts(w.Geometry.verts));
            w.SetPivot(UIWidget.AnchorPoint.TopLeft);
            w.UpdateGeometry(Matrix4x4.identity, false);
            m.Expect("top-left pivot", "1,0,0 1,-1,0 0,-1,0 0,0,0", Verts(w.Geometry.verts));
            w.transform.localPosition = new Vector3(5f, 0f, 0f);
            int before = w.fills;
            m.Expect("moved: transformed again, not refilled", "False 6,0,0 0", w.UpdateGeometry(Matrix4x4.identity, true) + " " + V(w.Geometry.panelVerts.items[0]) + " " + (w.fills - before));

            w.quads = 0;
            w.MarkAsChanged();
            m.Expect("an empty fill still reports a rebuild", "True False", w.UpdateGeometry(Matrix4x4.identity, false) + " " + w.Geometry.HasPanelVertices);
            w.quads = 1;
            w.SetMaterial(null);
            w.MarkAsChanged();
            int fills = w.fills;
            m.Expect("without material nothing is rebuilt", "False " + fills, w.UpdateGeometry(Matrix4x4.identity, false) + " " + w.fills);
            w.SetDepth(4);
            m.Expect("depth without a panel is only stored", 4, w.depth);

            // Pixel snapping.
            w.SetPivot(UIWidget.AnchorPoint.Center);
            foreach (object[] c in new[] {
                         new object[] { new Vector3(99.6f, 50.2f, 3f), new Vector3(10.3f, 20.7f, 0.4f), "100,50,1 10,21,0" },
                         new object[] { new Vector3(101f, 51f, 1f), new Vector3(10.3f, 20.7f, 0.4f), "101,51,1 10.5,20.5,0" },
                         new object[] { new Vector3(100.5f, 101.5f, 1f), new Vector3(2.5f, 3.5f, 0f), "100,102,1 2,4,0" },
                     })
            {
                w.transform.localScale = (Vector3)c[0];
                w.transform.localPosition = (Vector3)c[1];
                w.MakePixelPerfect();
                m.Expect("snap " + V((Vector3)c[0]) + " at " + V((Vector3)c[1]), (string)c[2], V(w.transform.localScale) + " " + V(w.transform.localPosition));
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static int CompareDepths(int a, int b)
        {
            var go = new GameObject("Compare");
            var x = go.AddComponent<TestQuadWidget>();
            var y = new GameObject("Other").AddComponent<TestQuadWidget>();
            x.depth = a;
            y.depth = b;
            int result = UIWidget.CompareByDepth(x, y);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(y.gameObject);
            return result;
        }

        private static string Verts(FastList<Vector3> verts)
        {
            var parts = new List<string>();
            for (int i = 0; i < verts.count; ++i)
                parts.Add(V(verts.items[i]));
            return string.Join(" ", parts.ToArray());
        }

        private static FastList<T> ListOf<T>(int n, T value)
        {
            var list = new FastList<T>();
            for (int i = 0; i < n; ++i)
                list.Add(value);
            return list;
        }

        public static string BatchDrawer()
        {
            var m = new Mismatches();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            // The soft clip variant and the pre-pass shader are the test's shader map's; the
            // first clip variant is missing.
            GameObject go = WidgetToolkitSupport.NewObject("Drawer", null);
            UIBatchDrawer drawer = go.AddComponent<UIBatchDrawer>();
            drawer.SetBaseMaterial(mat);
            using (var log = new LogCapture())
            {
                drawer.SetGeometry(ListOf(8, Vector3.one), null, null, ListOf(8, Vector2.one), ListOf(8, Color.white));
                m.Expect("two quads", "0 1 2 2 3 0 4 5 6 6 7 4", string.Join(" ", System.Array.ConvertAll(drawer.GetIndices(), i => i.ToString())));
                m.Expect("the mesh", "8 " + UIToolkitTexts.MeshNamePrefix + "Atlas 4", drawer.GetMesh().vertexCount + " " + drawer.GetMesh().name + " " + drawer.GetTriangleCount());
                m.Expect("the renderer draws the base material", mat, go.GetComponent<MeshRenderer>().sharedMaterial);
                drawer.SetGeometry(ListOf(6, Vector3.one), null, null, ListOf(6, Vector2.one), ListOf(6, Color.white));
                m.Expect("six vertices: cleared, logged", "0 1", drawer.GetMesh().vertexCount + " " + log.Count("error", UIToolkitTexts.BadBatch + "6"));
                drawer.SetGeometry(ListOf(8, Vector3.one), null, null, ListOf(8, Vector2.one), ListOf(7, Color.white));
                m.Expect("seven colours for eight vertices", "0 1", drawer.GetMesh().vertexCount + " " + log.Count("error", UIToolkitTexts.BadBatch + "8"));
                drawer.SetGeometry(ListOf(64996, Vector3.one), ListOf(64996, Vector3.back), ListOf(64996, new Vector4(1, 0, 0, -1)), ListOf(64996, Vector2.one), ListOf(64996, Color.white));
                m.Expect("64,996 vertices are drawn, with normals", "64996 64996", drawer.GetMesh().vertexCount + " " + drawer.GetMesh().normals.Length);
                drawer.SetGeometry(ListOf(65000, Vector3.one), null, null, ListOf(65000, Vector2.one), ListOf(65000, Color.white));
                m.Expect("65,000 are refused", "0 1", drawer.GetMesh().vertexCount + " " + log.Count("error", UIToolkitTexts.TooManyVertices + "65000"));
            }
            MeshRenderer renderer = go.GetComponent<MeshRenderer>();

            drawer.SetClipping(UIBatchDrawer.ClipMode.SoftClip);
            drawer.SetClipRange(new Vector4(10f, 20f, 100f, 50f));
            drawer.SetClipSoftness(new Vector2(40f, 0f));
            go.SendMessage("OnWillRenderObject");
            Material clipped = drawer.GetClippedMaterial();
            m.Expect("a clipped copy with the soft variant", "Toolkit/Test (SoftClip)", clipped == null ? "none" : clipped.shader.name);
            if (clipped != null)
            {
                m.Expect("clip offset and scale", "-0.1,-0.4 0.01,0.02", V2(clipped.mainTextureOffset) + " " + V2(clipped.mainTextureScale));
                m.Expect("sharpness", "2.5,1000", V2(clipped.GetVector(UIToolkitTexts.SharpnessProperty)));
                m.Expect("the renderer draws the clipped copy", clipped, renderer.sharedMaterial);
            }
            drawer.SetPrePass(true);
            go.SendMessage("OnWillRenderObject");
            Material[] two = renderer.sharedMaterials;
            m.Expect("pre-pass first, then the drawing material", "2 " + UIToolkitTexts.PrePassShader + " True",
                     two.Length + " " + two[0].shader.name + " " + (two[two.Length - 1] == drawer.GetClippedMaterial()));
            drawer.SetPrePass(false);
            go.SendMessage("OnWillRenderObject");
            m.Expect("one material without the pre-pass", 1, renderer.sharedMaterials.Length);

            // A mode whose variant is missing turns clipping off and drops the earlier copy too.
            drawer.SetClipping(UIBatchDrawer.ClipMode.ClipShader1);
            go.SendMessage("OnWillRenderObject");
            m.Expect("missing variant: no clipping, no copy, the base material", "None True True",
                     drawer.GetClipping() + " " + (drawer.GetClippedMaterial() == null) + " " + (renderer.sharedMaterial == mat));
            drawer.SetClipping(UIBatchDrawer.ClipMode.SoftClip);
            go.SendMessage("OnWillRenderObject");
            m.Expect("the soft variant again", true, drawer.GetClippedMaterial() != null);
            drawer.SetClipping(UIBatchDrawer.ClipMode.None);
            go.SendMessage("OnWillRenderObject");
            m.Expect("clipping off: the copy goes, the base material draws", "True True", (drawer.GetClippedMaterial() == null) + " " + (renderer.sharedMaterial == mat));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // The panel over frames: each stage is checked after the frames the test runs.
        private static GameObject s_Root, s_Group;
        private static TestQuadWidget s_A, s_B, s_C, s_D;
        private static Material s_M1, s_M2;
        private static UIWidgetPanel s_Panel;
        private static int s_Nodes;

        public static string PanelStart()
        {
            s_M1 = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            s_M2 = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Other");
            s_Root = WidgetToolkitSupport.NewObject("UIRoot", null);
            s_Group = WidgetToolkitSupport.NewObject("Group", s_Root);
            s_A = WidgetToolkitSupport.NewQuad("A", s_Group, s_M1, 2, new Vector3(100f, 0f, 0f));
            s_B = WidgetToolkitSupport.NewQuad("B", s_Group, s_M1, 1, new Vector3(200f, 0f, 0f));
            s_C = WidgetToolkitSupport.NewQuad("C", s_Root, s_M2, 0, Vector3.zero);
            s_Panel = s_Root.GetComponent<UIWidgetPanel>();
            var m = new Mismatches();
            m.Expect("a panel on the topmost object", true, s_Panel != null);
            var lone = WidgetToolkitSupport.NewObject("Lone", null).AddComponent<TestQuadWidget>();
            lone.SetMaterial(s_M1);
            m.Expect("a widget on a topmost object gets no panel", true, lone.GetPanel() == null && lone.GetComponent<UIWidgetPanel>() == null);
            return m.ToString();
        }

        private static UIBatchDrawer DrawerOf(Material mat)
        {
            foreach (UIBatchDrawer d in s_Panel.GetDrawers())
                if (d.GetBaseMaterial() == mat)
                    return d;
            return null;
        }

        private static string FirstVertex(Material mat)
        {
            UIBatchDrawer d = DrawerOf(mat);
            return d == null || d.GetMesh() == null ? "none" : d.GetMesh().vertexCount + " " + V(d.GetMesh().vertices[0]);
        }

        // Marks a drawer's mesh colours, so that a refill shows by the mark's loss.
        private static void Mark(Material mat)
        {
            Mesh mesh = DrawerOf(mat).GetMesh();
            Color[] colours = mesh.colors;
            colours[0] = Color.green;
            mesh.colors = colours;
        }

        private static bool Marked(Material mat)
        {
            UIBatchDrawer d = DrawerOf(mat);
            return d != null && d.GetMesh().colors[0] == Color.green;
        }

        public static string PanelAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "built":
                {
                    m.Expect("one drawer per material", 2, s_Panel.GetDrawers().Count);
                    UIBatchDrawer d = DrawerOf(s_M1);
                    m.Expect("the lower depth is written first", "8 205,5,0", FirstVertex(s_M1));
                    m.Expect("drawers are hidden roots on the panel's layer", "HideAndDontSave True " + s_Root.layer,
                             d.gameObject.hideFlags + " " + (d.transform.parent == null) + " " + d.gameObject.layer);
                    s_Nodes = s_Panel.GetNodeCount();
                    m.Expect("nodes: group, A, B, C", 4, s_Nodes);
                    Mark(s_M1);
                    Mark(s_M2);
                    s_A.SetColor(Color.red);
                    break;
                }
                case "recoloured":
                    m.Expect("the recoloured material is refilled", false, Marked(s_M1));
                    m.Expect("the other material is not", true, Marked(s_M2));
                    m.Expect("only A refilled its geometry", "2 1 1", s_A.fills + " " + s_B.fills + " " + s_C.fills);
                    s_Panel.SetClipping(UIBatchDrawer.ClipMode.SoftClip);
                    s_Panel.SetClipRange(new Vector4(0f, 0f, 300f, 300f));
                    s_D = WidgetToolkitSupport.NewQuad("D", s_Root, s_M2, 5, new Vector3(500f, 0f, 0f));
                    break;
                case "clipped":
                    m.Expect("A in, B (at 200) out of a 300-wide rectangle", "4 105,5,0", FirstVertex(s_M1));
                    m.Expect("D outside: not drawn", "4", FirstVertex(s_M2).Split(' ')[0]);
                    Mark(s_M2);
                    s_D.transform.localPosition = new Vector3(600f, 0f, 0f);
                    break;
                case "hiddenMoved":
                    m.Expect("a hidden widget moving outside rebuilds nothing", true, Marked(s_M2));
                    s_D.transform.localPosition = new Vector3(155f, 0f, 0f);
                    break;
                case "shown":
                    m.Expect("moved to touch the edge: drawn", "8", FirstVertex(s_M2).Split(' ')[0]);
                    s_Panel.SetClipSoftness(new Vector2(10f, 10f));
                    m.Expect("softness reaches the drawers", "10,10", V2(DrawerOf(s_M2).GetClipSoftness()));
                    m.Expect("the drawer's range is the half size", "0,0,150,150",
                             DrawerOf(s_M2).GetClipRange().x + "," + DrawerOf(s_M2).GetClipRange().y + "," + DrawerOf(s_M2).GetClipRange().z + "," + DrawerOf(s_M2).GetClipRange().w);
                    Object.Destroy(s_Group);
                    break;
                case "groupGone":
                    m.Expect("the destroyed group's records are gone: C and D stay", 2, s_Panel.GetNodeCount());
                    m.Expect("M1 has no visible widget: its drawer goes, its widgets are dropped", "none 2", FirstVertex(s_M1) + " " + s_Panel.GetWidgets().Count);
                    s_C.enabled = false;
                    s_D.SetAlpha(0f);
                    break;
                case "allHidden":
                    m.Expect("both drawers gone", 0, s_Panel.GetDrawers().Count);
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // A panel's batches kept over frames: after each stage's changes are drawn, each batch holds
        // exactly what a whole refill of it gives; a recolour leaves the other channels as they were.
        private static List<TestQuadWidget> s_Kept;
        private static Material s_K1, s_K2;
        private static GameObject s_KeptRoot, s_KeptGroup;
        private static string s_K1Before;
        private static UIWidgetPanel s_KeptPanel;

        public static string KeptBatchStart()
        {
            s_K1 = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            s_K2 = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Other");
            s_KeptRoot = WidgetToolkitSupport.NewObject("UIRoot", null);
            s_KeptGroup = WidgetToolkitSupport.NewObject("Group", s_KeptRoot);
            s_Kept = new List<TestQuadWidget>();
            for (int i = 0; i < 6; ++i)
                s_Kept.Add(WidgetToolkitSupport.NewQuad("K" + i, i < 3 ? s_KeptGroup : s_KeptRoot, i == 5 ? s_K2 : s_K1, i % 3, new Vector3(20f * i, 0f, 0f)));
            s_KeptPanel = s_KeptRoot.GetComponent<UIWidgetPanel>();
            return s_KeptPanel != null ? "" : "no panel was made";
        }

        private static Mesh KeptMesh(Material mat) { return KeptMesh(s_KeptPanel, mat); }

        private static Mesh KeptMesh(UIWidgetPanel panel, Material mat)
        {
            foreach (UIBatchDrawer d in panel.GetDrawers())
                if (d.GetBaseMaterial() == mat)
                    return d.GetMesh();
            return null;
        }

        private static string F(float f) { return f.ToString("R"); }

        private static string BatchText(Material mat) { return BatchText(s_KeptPanel, mat); }

        // Every channel, the triangles and the bounds of a material's batch, each float exact.
        internal static string BatchText(UIWidgetPanel panel, Material mat)
        {
            Mesh mesh = KeptMesh(panel, mat);
            if (mesh == null)
                return "none";
            var text = new System.Text.StringBuilder();
            foreach (Vector3 v in mesh.vertices)
                text.Append(F(v.x)).Append(',').Append(F(v.y)).Append(',').Append(F(v.z)).Append(' ');
            text.Append("| ");
            foreach (Vector2 u in mesh.uv)
                text.Append(F(u.x)).Append(',').Append(F(u.y)).Append(' ');
            text.Append("| ");
            foreach (Color c in mesh.colors)
                text.Append(c.ToString()).Append(' ');
            text.Append("| ");
            foreach (Vector3 n in mesh.normals)
                text.Append(F(n.x)).Append(',').Append(F(n.y)).Append(',').Append(F(n.z)).Append(' ');
            foreach (Vector4 t in mesh.tangents)
                text.Append(F(t.x)).Append(',').Append(F(t.y)).Append(',').Append(F(t.z)).Append(',').Append(F(t.w)).Append(' ');
            text.Append("| ");
            foreach (int i in mesh.triangles)
                text.Append(i).Append(' ');
            Bounds b = mesh.bounds;
            text.Append("| ").Append(F(b.center.x)).Append(',').Append(F(b.center.y)).Append(',').Append(F(b.extents.x)).Append(',').Append(F(b.extents.y));
            return text.ToString();
        }

        private static void ExpectWholeRefill(Mismatches m, string stage) { ExpectWholeRefill(m, stage, s_KeptPanel, s_K1, s_K2); }

        // Both batches as they are, against both refilled whole now.
        internal static void ExpectWholeRefill(Mismatches m, string stage, UIWidgetPanel panel, Material first, Material second)
        {
            string kept = BatchText(panel, first) + " || " + BatchText(panel, second);
            panel.MarkMaterialAsChanged(first, false);
            panel.MarkMaterialAsChanged(second, false);
            panel.SendMessage("LateUpdate");
            m.Expect(stage + ": the kept batches are what a whole refill gives", BatchText(panel, first) + " || " + BatchText(panel, second), kept);
        }

        // A widget writes its range of its kept batch as soon as its geometry is updated; a widget
        // met later in the same frame may still have the batch refilled (regrown, hidden, or a
        // depth set by its fill, which resorts the panel and so every batch written). Each frame's
        // batches are what a whole refill gives, and the colour written first is in them.
        public static string RangesWrittenBeforeALaterRefillOfTheFrame()
        {
            var m = new Mismatches();
            Material first = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            Material second = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Other");
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            // Met in this order: the first material's A and B, then the second's C and D.
            TestQuadWidget a = WidgetToolkitSupport.NewQuad("A", root, first, 0, new Vector3(0f, 0f, 0f));
            TestQuadWidget b = WidgetToolkitSupport.NewQuad("B", root, first, 1, new Vector3(20f, 0f, 0f));
            TestQuadWidget c = WidgetToolkitSupport.NewQuad("C", root, second, 0, new Vector3(40f, 0f, 0f));
            TestQuadWidget d = WidgetToolkitSupport.NewQuad("D", root, second, 1, new Vector3(60f, 0f, 0f));
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            var cases = new[] {
                new { name = "a recolour alone", later = (System.Action)(() => { }) },
                new { name = "a later widget regrown", later = (System.Action)(() => { b.quads = 2; b.MarkAsChanged(); }) },
                new { name = "a later widget hidden", later = (System.Action)(() => { b.SetAlpha(0f); }) },
                new { name = "a later fill sets a depth of the other batch", later = (System.Action)(() => {
                          c.deepensOnFill = d;
                          c.depthTo = 5 + d.GetDepth();
                          c.MarkAsChanged();
                      }) },
                new { name = "a later widget moved", later = (System.Action)(() => { d.transform.localPosition += new Vector3(0f, 3f, 0f); }) },
            };
            Color[] colours = { Color.red, Color.green, Color.blue, Color.yellow, Color.cyan };
            for (int i = 0; i < cases.Length; ++i)
            {
                a.SetColor(colours[i]);
                cases[i].later();
                panel.SendMessage("LateUpdate");
                c.deepensOnFill = null;
                Mesh mesh = KeptMesh(panel, first);
                m.Expect(cases[i].name + ": the first widget's colour drawn", colours[i].ToString(), mesh != null ? mesh.colors[0].ToString() : "none");
                ExpectWholeRefill(m, cases[i].name, panel, first, second);
                b.SetAlpha(1f);
                panel.SendMessage("LateUpdate");
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        public static string KeptBatchAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "built":
                {
                    ExpectWholeRefill(m, stage);
                    Mesh mesh = KeptMesh(s_K1);
                    Vector2[] uv = mesh.uv;
                    uv[0] = new Vector2(9f, 9f);
                    mesh.uv = uv;
                    s_Kept[1].SetColor(Color.red);
                    s_Kept[3].SetColor(Color.blue);
                    break;
                }
                case "recoloured":
                {
                    Mesh mesh = KeptMesh(s_K1);
                    m.Expect("a recolour leaves the texture coordinates as they were", "9,9", V2(mesh.uv[0]));
                    var colours = new List<string>();
                    foreach (Color c in mesh.colors)
                        colours.Add(c == Color.red ? "r" : c == Color.blue ? "b" : c == Color.white ? "w" : "?");
                    // Depth order: K0 and K3 (0), K1 and K4 (1), K2 (2).
                    m.Expect("the new colours in their widgets' ranges", "w w w w b b b b r r r r w w w w w w w w", string.Join(" ", colours.ToArray()));
                    s_KeptPanel.MarkMaterialAsChanged(s_K1, false);
                    s_KeptPanel.SendMessage("LateUpdate");
                    s_Kept[4].transform.localPosition = new Vector3(7f, 3f, 0f);
                    s_KeptGroup.transform.localPosition = new Vector3(0f, 50f, 0f);
                    break;
                }
                case "moved":
                    ExpectWholeRefill(m, stage);
                    s_Kept[0].SetDepth(7);
                    s_Kept[4].SetColor(Color.green);
                    break;
                case "reordered":
                    ExpectWholeRefill(m, stage);
                    s_Kept[2].quads = 2;
                    s_Kept[2].MarkAsChanged();
                    s_Kept[1].SetColor(Color.white);
                    break;
                case "regrown":
                    ExpectWholeRefill(m, stage);
                    // A depth written straight, then a sort for a widget of the other material:
                    // the first batch keeps its order until one of its widgets changes.
                    s_Kept[3].depth = 9;
                    WidgetToolkitSupport.NewQuad("K6", s_KeptRoot, s_K2, 0, new Vector3(0f, 90f, 0f));
                    s_K1Before = BatchText(s_K1);
                    break;
                case "joined":
                    m.Expect("a sort alone leaves the other batch as it was", s_K1Before, BatchText(s_K1));
                    s_Kept[4].SetColor(Color.white);
                    break;
                case "resorted":
                    ExpectWholeRefill(m, stage);
                    s_Kept[3].SetAlpha(0f);
                    s_Kept[4].transform.localPosition = new Vector3(-7f, 3f, 0f);
                    break;
                case "hidden":
                    ExpectWholeRefill(m, stage);
                    Object.Destroy(s_Kept[1].gameObject);
                    s_Kept[4].SetColor(Color.red);
                    s_Kept[5].transform.localScale = new Vector3(4f, 5f, 1f);
                    break;
                case "destroyed":
                {
                    ExpectWholeRefill(m, stage);
                    // Out of the panel and straight back: listed once, at the end.
                    s_Kept[4].SetMaterial(null);
                    s_Kept[4].SetMaterial(s_K1);
                    List<UIWidget> listed = s_KeptPanel.GetWidgets();
                    m.Expect("a widget back in its panel is listed once, last", "6 1 True", listed.Count + " " + listed.FindAll(w => w == s_Kept[4]).Count + " " + (listed[listed.Count - 1] == s_Kept[4]));
                    // Normals asked for: each changed batch is filled whole with them.
                    s_KeptPanel.generateNormals = true;
                    s_Kept[0].SetColor(Color.blue);
                    s_Kept[5].SetColor(Color.green);
                    break;
                }
                case "normals":
                    ExpectWholeRefill(m, stage);
                    s_Kept[0].transform.localRotation = Quaternion.Euler(0f, 30f, 10f);
                    s_Kept[2].SetColor(Color.green);
                    break;
                case "turned":
                    ExpectWholeRefill(m, stage);
                    // Normals no longer asked for: the refilled batches carry none.
                    s_KeptPanel.generateNormals = false;
                    s_Kept[0].SetColor(Color.white);
                    s_Kept[5].SetColor(Color.red);
                    break;
                case "plain":
                    ExpectWholeRefill(m, stage);
                    foreach (Material mat in new[] { s_K1, s_K2 })
                        m.Expect("a batch filled without normals has no normals or tangents", "0 0",
                                 KeptMesh(mat).normals.Length + " " + KeptMesh(mat).tangents.Length);
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // Widgets moved together take their transforms' matrices as they are when each is filled:
        // also the last, which the first one's fill moves after the panel read the moved widgets'
        // matrices in one call (with no world position read in between).
        public static string MatricesFollowMovesMadeWhileThePanelFills()
        {
            var m = new Mismatches();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            var quads = new List<TestQuadWidget>();
            for (int i = 0; i < 8; ++i)
                quads.Add(WidgetToolkitSupport.NewQuad("Quad" + i, root, mat, i, new Vector3(20f * i, 0f, 0f)));
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            panel.SendMessage("LateUpdate");
            TestQuadWidget last = quads[7];
            quads[0].movesOnFill = last.transform;
            quads[0].movesTo = new Vector3(500f, 40f, 0f);
            foreach (TestQuadWidget q in quads)
                q.transform.localPosition += new Vector3(1f, 0f, 0f);
            quads[0].MarkAsChanged();
            panel.SendMessage("LateUpdate");
            foreach (TestQuadWidget q in new[] { quads[0], quads[3], last })
            {
                Vector3 expected = (root.transform.worldToLocalMatrix * q.transform.localToWorldMatrix).MultiplyPoint3x4(q.Geometry.verts.items[0]);
                m.Expect(q.name + " where its transform is", V(expected), V(q.Geometry.panelVerts.items[0]));
            }
            m.Expect("the last one moved by the first one's fill", "505", V(last.Geometry.panelVerts.items[0]).Split(',')[0]);
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // Widgets of equal depth keep the order in which a panel first took them, over rebuilds
        // while widgets go, come and leave their panel and come back; other depths sort around them.
        public static string EqualDepthsKeepTheirOrder()
        {
            var m = new Mismatches();
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            var equal = new List<UIWidget>();
            for (int i = 0; i < 50; ++i)
                equal.Add(WidgetToolkitSupport.NewQuad("Equal" + i, root, mat, 5, new Vector3(i, 0f, 0f)));
            for (int i = 0; i < 10; ++i)
                WidgetToolkitSupport.NewQuad("Other" + i, root, mat, i < 5 ? i : i + 1, Vector3.zero);
            UIWidgetPanel panel = root.GetComponent<UIWidgetPanel>();
            var random = new System.Random(7);
            int made = equal.Count;
            for (int round = 0; round < 100; ++round)
            {
                int at = random.Next(equal.Count);
                if (round % 3 == 0)
                {
                    UIWidget away = equal[at];
                    away.enabled = false;
                    away.enabled = true;
                    away.SetMaterial(mat);
                }
                else
                {
                    Object.DestroyImmediate(equal[at].gameObject);
                    equal.RemoveAt(at);
                    equal.Add(WidgetToolkitSupport.NewQuad("Equal" + made++, root, mat, 5, Vector3.zero));
                }
                panel.MarkMaterialAsChanged(mat, true);
                panel.SendMessage("LateUpdate");
                var drawn = new List<string>();
                int lastDepth = int.MinValue;
                bool ascending = true;
                foreach (UIWidget w in panel.GetWidgets())
                {
                    ascending = ascending && w.depth >= lastDepth;
                    lastDepth = w.depth;
                    if (w.depth == 5)
                        drawn.Add(w.name);
                }
                string expected = string.Join(" ", equal.ConvertAll(w => w.name).ToArray());
                string actual = string.Join(" ", drawn.ToArray());
                m.Expect("round " + round + ": ascending depths", true, ascending);
                m.Expect("round " + round + ": the equal depths in the order taken", expected, actual);
                if (expected != actual || !ascending)
                    break;
            }
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        // A widget takes its panel's layer whenever either is written: its own, its panel's, and
        // again after other objects' layers were written in between.
        private static TestQuadWidget s_Layered;
        private static GameObject s_LayerRoot, s_OtherLayered;

        public static string LayersStart()
        {
            Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
            s_LayerRoot = WidgetToolkitSupport.NewObject("UIRoot", null);
            s_Layered = WidgetToolkitSupport.NewQuad("Layered", s_LayerRoot, mat, 0, Vector3.zero);
            s_OtherLayered = WidgetToolkitSupport.NewObject("Other", null);
            return "";
        }

        public static string LayersAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "built":
                    m.Expect("the panel's layer", 0, s_Layered.gameObject.layer);
                    s_Layered.gameObject.layer = 3;
                    break;
                case "ownWritten":
                    m.Expect("its own layer written: back to the panel's", 0, s_Layered.gameObject.layer);
                    s_OtherLayered.layer = 5;
                    break;
                case "otherWritten":
                    m.Expect("another object's layer written: unchanged", 0, s_Layered.gameObject.layer);
                    s_LayerRoot.layer = 4;
                    break;
                case "panelWritten":
                    m.Expect("the panel's layer written: taken", 4, s_Layered.gameObject.layer);
                    s_OtherLayered.layer = 6;
                    s_Layered.gameObject.layer = 2;
                    break;
                case "bothWritten":
                    m.Expect("its own written with another's: back to the panel's", 4, s_Layered.gameObject.layer);
                    s_Layered.transform.localScale = new Vector3(3f, 3f, 2f);
                    break;
                case "scaleWritten":
                    m.Expect("a scale written after frames at rest: its z back to 1", "3,3,1", V(s_Layered.transform.localScale));
                    Object.DestroyImmediate(s_LayerRoot.GetComponent<UIWidgetPanel>());
                    break;
                case "panelDestroyed":
                    UIWidgetPanel panel = s_LayerRoot.GetComponent<UIWidgetPanel>();
                    m.Expect("its panel destroyed after frames at rest: a new one found", true, panel != null && ReferenceEquals(s_Layered.GetPanel(), panel));
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        // Widgets without a material (so without a panel): one enabled on an active object, one
        // disabled, one below an inactive object.
        private static TestQuadWidget s_Unpanelled, s_Disabled, s_Hidden;
        private static GameObject s_HiddenParent;

        // The widget's panel as it stands (GetPanel would look for one).
        private static UIWidgetPanel PanelOf(UIWidget widget)
        {
            FieldInfo field = typeof(UIWidget).GetField("panel", BindingFlags.Instance | BindingFlags.NonPublic);
            return (UIWidgetPanel)field.GetValue(widget);
        }

        public static string UnpanelledStart()
        {
            GameObject root = WidgetToolkitSupport.NewObject("UIRoot", null);
            s_HiddenParent = WidgetToolkitSupport.NewObject("Hidden Parent", root);
            s_Unpanelled = WidgetToolkitSupport.NewQuad("Unpanelled", root, null, 0, Vector3.zero);
            s_Disabled = WidgetToolkitSupport.NewQuad("Disabled", root, null, 0, Vector3.zero);
            s_Hidden = WidgetToolkitSupport.NewQuad("Hidden", s_HiddenParent, null, 0, Vector3.zero);
            s_Disabled.enabled = false;
            s_HiddenParent.SetActive(false);
            return "";
        }

        // "started": after the first widget's Start, nobody has a panel; all three get a material
        // through the field (no SetMaterial, so no panel yet). "set": only the enabled widget on an
        // active object has joined a panel, from its per-frame step; the other two are enabled and
        // shown. "shown": all three are in one panel.
        public static string UnpanelledAt(string stage)
        {
            var m = new Mismatches();
            switch (stage)
            {
                case "started":
                    m.Expect("the enabled widget's panel", false, PanelOf(s_Unpanelled) != null);
                    Material mat = WidgetToolkitSupport.NewMaterial("Toolkit/Test", "Atlas");
                    foreach (TestQuadWidget w in new[] { s_Unpanelled, s_Disabled, s_Hidden })
                        w.material = mat;
                    break;
                case "set":
                    m.Expect("the enabled widget's panel", true, PanelOf(s_Unpanelled) != null);
                    m.Expect("the disabled widget's panel", false, PanelOf(s_Disabled) != null);
                    m.Expect("the hidden widget's panel", false, PanelOf(s_Hidden) != null);
                    s_Disabled.enabled = true;
                    s_HiddenParent.SetActive(true);
                    break;
                case "shown":
                    m.Expect("the enabled widget's panel", true, PanelOf(s_Unpanelled) != null);
                    m.Expect("the once disabled widget's panel", true, PanelOf(s_Disabled) == PanelOf(s_Unpanelled));
                    m.Expect("the once hidden widget's panel", true, PanelOf(s_Hidden) == PanelOf(s_Unpanelled));
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }

        public static string DuplicateWidgetsStart()
        {
            GameObject go = WidgetToolkitSupport.NewObject("Twice", null);
            using (var log = new LogCapture())
            {
                go.AddComponent<TestQuadWidget>();
                go.AddComponent<TestQuadWidget>();
                var m = new Mismatches();
                m.Expect("an error for the later one", 1, log.Count("error", UIToolkitTexts.DuplicateWidget));
                GameObject flat = WidgetToolkitSupport.NewObject("Flat", null);
                flat.AddComponent<TestQuadWidget>();
                flat.transform.localScale = new Vector3(4f, 4f, 2f);
                return m.ToString();
            }
        }

        public static string DuplicateWidgetsAfter()
        {
            var m = new Mismatches();
            GameObject go = GameObject.Find("Twice");
            m.Expect("of two widgets on one object the first stays", 1, go.GetComponents<UIWidget>().Length);
            m.Expect("the scale's z goes back to 1", "4,4,1", V(GameObject.Find("Flat").transform.localScale));
            WidgetToolkitSupport.CleanUp();
            return m.ToString();
        }

        private static GameObject s_Now, s_Later, s_Owner;

        public static string UpdateManagerStart()
        {
            var m = new Mismatches();
            Time.timeScale = 0f;
            s_Now = WidgetToolkitSupport.NewObject("Now", null);
            UpdateManager.AddDestroy(s_Now, 0f);
            m.Expect("an immediate destroy makes no manager", true, UpdateManager.Instance == null);
            s_Later = WidgetToolkitSupport.NewObject("Later", null);
            UpdateManager.AddDestroy(s_Later, 0.15f);
            m.Expect("a delayed destroy makes one, hidden and not saved", "DontSave", UpdateManager.Instance == null ? "none" : UpdateManager.Instance.gameObject.hideFlags.ToString());

            s_Owner = WidgetToolkitSupport.NewObject("Owner", null);
            UpdateCallbackOwner.calls.Clear();
            foreach (int order in new[] { 5, 1, 3 })
            {
                var owner = s_Owner.AddComponent<UpdateCallbackOwner>();
                owner.label = order.ToString();
                UpdateManager.AddUpdate(owner, order, owner.Call);
                if (order == 5)
                    UpdateManager.AddUpdate(owner, order, owner.Call);
            }
            return m.ToString();
        }

        public static string UpdateManagerAt(string stage)
        {
            var m = new Mismatches();
            string calls = string.Join(" ", UpdateCallbackOwner.calls.ToArray());
            UpdateCallbackOwner.calls.Clear();
            UpdateCallbackOwner[] owners = s_Owner != null ? s_Owner.GetComponents<UpdateCallbackOwner>() : new UpdateCallbackOwner[0];
            switch (stage)
            {
                case "first":
                    m.Expect("the immediate destroy is done", true, s_Now == null);
                    m.Expect("the delayed one waits", true, s_Later != null);
                    m.Expect("orders 5, 1, 3 run as 1, 3, 5, the doubled one once", "1 3 5", calls);
                    foreach (UpdateCallbackOwner o in owners)
                        if (o.label == "3")
                            o.enabled = false;
                        else if (o.label == "1")
                            Object.DestroyImmediate(o);
                    break;
                case "second":
                    m.Expect("disabled skipped, destroyed dropped", "5", calls);
                    foreach (UpdateCallbackOwner o in owners)
                        if (o.label == "3")
                            o.enabled = true;
                    break;
                case "third":
                    m.ExpectTrue("enabled again, it runs: " + calls, calls.StartsWith("3 5 3 5"));
                    m.Expect("past 0.15 s of real time at time scale 0 the object is gone", true, s_Later == null);
                    Object.DestroyImmediate(s_Owner);
                    break;
                case "idle":
                    m.Expect("with nothing left the manager is gone", true, UpdateManager.Instance == null && Object.FindObjectOfType(typeof(UpdateManager)) == null);
                    GameObject again = WidgetToolkitSupport.NewObject("Again", null);
                    UpdateManager.AddDestroy(again, 0.5f);
                    m.Expect("a later delayed destroy makes a new one", true, UpdateManager.Instance != null);
                    Time.timeScale = 1f;
                    WidgetToolkitSupport.CleanUp();
                    break;
            }
            return m.ToString();
        }
    }
}
