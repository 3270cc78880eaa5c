using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A concrete widget for the toolkit's tables: a row of unit quads (one by default) in its own
    // material, counting its fills.
    public class TestQuadWidget : UIWidget
    {
        public int quads = 1;
        public int fills;
        // Moved to movesTo at the end of each fill, when set.
        public Transform movesOnFill;
        public Vector3 movesTo;
        // Given the depth depthTo at the end of each fill, when set.
        public UIWidget deepensOnFill;
        public int depthTo;

        public override bool KeepsMaterial() { return true; }

        public override void OnFill(FastList<Vector3> verts, FastList<Vector2> uvs, FastList<Color> cols)
        {
            ++fills;
            for (int q = 0; q < quads; ++q)
            {
                verts.Add(new Vector3(q + 1f, 0f, 0f));
                verts.Add(new Vector3(q + 1f, -1f, 0f));
                verts.Add(new Vector3(q, -1f, 0f));
                verts.Add(new Vector3(q, 0f, 0f));
                uvs.Add(new Vector2(1f, 1f));
                uvs.Add(new Vector2(1f, 0f));
                uvs.Add(new Vector2(0f, 0f));
                uvs.Add(new Vector2(0f, 1f));
                for (int i = 0; i < 4; ++i)
                    cols.Add(color);
            }
            if (movesOnFill != null)
                movesOnFill.localPosition = movesTo;
            if (deepensOnFill != null)
                deepensOnFill.SetDepth(depthTo);
        }
    }

    // A quad widget whose update polls a public field each frame, as script widgets may.
    public class PollingQuadWidget : TestQuadWidget
    {
        public int wantedQuads = 1;

        public override bool OnUpdate()
        {
            if (quads == wantedQuads)
                return false;
            quads = wantedQuads;
            return true;
        }
    }

    // Records every sprite name its object's sprite shows, seen once a frame.
    public class SpriteNameRecorder : MonoBehaviour
    {
        public readonly List<string> names = new List<string>();
        private string last = "";

        private void LateUpdate()
        {
            UISprite sprite = GetComponent<UISprite>();
            string name = sprite != null ? sprite.GetSpriteName() ?? "" : "";
            if (name != last)
            {
                names.Add(name);
                last = name;
            }
        }
    }

    // Records the order in which objects are switched off.
    public class DeactivationRecorder : MonoBehaviour
    {
        public static readonly List<string> order = new List<string>();

        private void OnDisable() { order.Add(name); }
    }

    // Owns the callbacks of the update manager's tables.
    public class UpdateCallbackOwner : MonoBehaviour
    {
        public static readonly List<string> calls = new List<string>();
        public string label;

        public void Call(float delta) { calls.Add(label); }
    }

    public static class WidgetToolkitSupport
    {
        private static readonly List<Object> s_Made = new List<Object>();

        public static string ShaderSource(string name)
        {
            return "Shader \"" + name + "\" {\n" +
                   "Properties { _MainTex (\"Base\", 2D) = \"white\" {} _ClipSharpness (\"Sharpness\", Vector) = (1000,1000,0,0) }\n" +
                   "SubShader { Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha } }\n" +
                   "}\n";
        }

        // A material of a new shader of that name.
        public static Material NewMaterial(string shaderName, string materialName)
        {
            var m = new Material(ShaderSource(shaderName));
            m.name = materialName;
            s_Made.Add(m);
            return m;
        }

        // An object the clean-up destroys.
        public static T Track<T>(T made) where T : Object
        {
            s_Made.Add(made);
            return made;
        }

        public static GameObject NewObject(string name, GameObject parent)
        {
            var go = new GameObject(name);
            if (parent != null)
                go.transform.parent = parent.transform;
            else
                s_Made.Add(go);
            return go;
        }

        public static TestQuadWidget NewQuad(string name, GameObject parent, Material m, int depth, Vector3 position)
        {
            GameObject go = NewObject(name, parent);
            go.transform.localPosition = position;
            go.transform.localScale = new Vector3(10f, 10f, 1f);
            var w = go.AddComponent<TestQuadWidget>();
            w.depth = depth;
            w.SetMaterial(m);
            return w;
        }

        public static void CleanUp()
        {
            foreach (Object o in s_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            s_Made.Clear();
            foreach (Object o in Object.FindObjectsOfType(typeof(UIBatchDrawer)))
                Object.DestroyImmediate(((UIBatchDrawer)o).gameObject);
            // A drawer's mesh goes at the end of the frame in play; the test's device may be gone
            // by then, so the meshes of the batches go now.
            foreach (Object o in Object.FindObjectsOfType(typeof(Mesh)))
                if (o.name.StartsWith(UIToolkitTexts.MeshNamePrefix))
                    Object.DestroyImmediate(o);
            foreach (Object o in Object.FindObjectsOfType(typeof(UpdateManager)))
                Object.DestroyImmediate(((UpdateManager)o).gameObject);
        }
    }
}
