using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Renderer members as scripts use them; answers are values or "exception type|message".
    public static class RendererApiCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static string Names(Material[] materials)
        {
            var text = new StringBuilder("[");
            for (int i = 0; i < materials.Length; ++i)
                text.Append(i == 0 ? "" : ",").Append(materials[i] == null ? "null" : materials[i].name);
            return text.Append(']').ToString();
        }

        private static Material Named(string name)
        {
            Material material = new Material(MaterialApiCalls.FlatShader);
            material.name = name;
            return material;
        }

        // A mesh renderer of a full-screen quad (clip space with identity matrices).
        public static GameObject QuadObject(string name)
        {
            GameObject go = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(-1, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(-1, 1, 0) };
            mesh.colors32 = new[] { new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255), new Color32(255, 255, 255, 255) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            go.GetComponent<MeshFilter>().sharedMesh = mesh;
            return go;
        }

        // The renderer's own copies against the shared materials.
        public static string Instancing()
        {
            GameObject go = QuadObject("Quad");
            Renderer renderer = go.renderer;
            var text = new StringBuilder();
            text.Append(Names(renderer.sharedMaterials)).Append(' ').Append(renderer.isPartOfStaticBatch).Append('|');
            Material first = renderer.material;
            text.Append(first.name).Append(' ').Append(first == renderer.material).Append(' ').Append(renderer.sharedMaterial == first).Append(' ')
                .Append(renderer.sharedMaterials.Length).Append('|');
            Material a = Named("A"), b = Named("B"), c = Named("C");
            renderer.sharedMaterials = new[] { a, b, c };
            Material[] copies = renderer.materials;
            text.Append(Names(copies)).Append(' ').Append(Names(renderer.sharedMaterials)).Append(' ').Append(copies[1] == renderer.materials[1]).Append('|');
            renderer.material = a;
            text.Append(Names(renderer.sharedMaterials)).Append('|');
            renderer.sharedMaterials = new Material[] { null, a };
            text.Append(Names(renderer.sharedMaterials)).Append('|');
            text.Append(Try(() => { renderer.sharedMaterials = null; return "set"; })).Append(' ')
                .Append(Try(() => { renderer.materials = null; return "set"; })).Append(' ').Append(renderer.sharedMaterials.Length).Append('|');
            renderer.SetSubsetIndex(4, 1);
            text.Append(renderer.sharedMaterials.Length).Append(' ').Append(renderer.isPartOfStaticBatch).Append('|');
            renderer.lightmapIndex = 300;
            text.Append(renderer.lightmapIndex).Append(' ');
            renderer.lightmapIndex = 7;
            text.Append(renderer.lightmapIndex).Append(' ');
            renderer.lightmapTilingOffset = new Vector4(2, 3, 4, 5);
            text.Append(renderer.lightmapTilingOffset).Append('|');
            renderer.castShadows = false;
            renderer.receiveShadows = true;
            renderer.useLightProbes = true;
            renderer.lightProbeAnchor = go.transform;
            renderer.staticBatchRootTransform = go.transform;
            text.Append(renderer.castShadows).Append(' ').Append(renderer.receiveShadows).Append(' ').Append(renderer.useLightProbes).Append(' ')
                .Append(renderer.lightProbeAnchor == go.transform).Append(' ').Append(renderer.staticBatchRootTransform == go.transform).Append(' ')
                .Append(renderer.enabled).Append(' ').Append(renderer.isVisible).Append('|');
            Bounds bounds = renderer.bounds;
            text.Append(bounds.center).Append(' ').Append(bounds.extents).Append(' ').Append(renderer.localToWorldMatrix == Matrix4x4.identity);
            foreach (Material m in new[] { a, b, c })
                Object.DestroyImmediate(m.shader);
            return text.ToString();
        }

        // Draws the quad with the pass the last SetPass applied, in the material's colour.
        public static void DrawNow(GameObject go, float r, float g, float b)
        {
            Material material = new Material(MaterialApiCalls.FlatShader);
            material.color = new Color(r, g, b, 1f);
            go.renderer.sharedMaterial = material;
            if (material.SetPass(0))
                go.renderer.Render(0);
        }

        public static void RenderWithoutPass(GameObject go)
        {
            go.renderer.Render(0);
        }

        public static void SetBlock(GameObject go, MaterialPropertyBlock block)
        {
            go.renderer.SetPropertyBlock(block);
        }

        public static string Destroyed()
        {
            GameObject go = QuadObject("Gone");
            Renderer renderer = go.renderer;
            Object.DestroyImmediate(go);
            return Try(() => renderer.enabled.ToString()) + "|" + Try(() => { renderer.sharedMaterials = new Material[0]; return "set"; }) + "|" +
                   Try(() => { renderer.Render(0); return "rendered"; });
        }
    }
}
