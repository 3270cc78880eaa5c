using System;
using System.Collections.Generic;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Static batching from scripts; the runtime's sort is not stable, so answers list sets of names.
    public static class StaticBatchingCalls
    {
        // A mesh of count vertices in a row, its triangles over consecutive vertices.
        private static Mesh Strip(int count, int submeshes)
        {
            Mesh mesh = new Mesh();
            Vector3[] vertices = new Vector3[count];
            for (int i = 0; i < count; ++i)
                vertices[i] = new Vector3(i % 100, i / 100, 0);
            mesh.vertices = vertices;
            mesh.subMeshCount = submeshes;
            for (int s = 0; s < submeshes; ++s)
                mesh.SetTriangles(new[] { s * 3, s * 3 + 1, s * 3 + 2 }, s);
            return mesh;
        }

        private static GameObject Holder(string name, Mesh mesh, VezerEngine.Transform parent, int materials)
        {
            GameObject go = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
            go.transform.parent = parent;
            go.GetComponent<MeshFilter>().sharedMesh = mesh;
            Material[] list = new Material[materials];
            go.renderer.sharedMaterials = list;
            return go;
        }

        private static string Batched(IEnumerable<GameObject> objects)
        {
            var names = new List<string>();
            foreach (GameObject go in objects)
                if (go.renderer.isPartOfStaticBatch)
                    names.Add(go.name);
            names.Sort(StringComparer.Ordinal);
            return string.Join(",", names.ToArray());
        }

        // Three objects of 30,000 vertices under a root: two share a batch, the third stays alone.
        public static string ThreeLargeObjects()
        {
            GameObject root = new GameObject("Root");
            var objects = new List<GameObject>();
            foreach (string name in new[] { "A", "B", "C" })
                objects.Add(Holder(name, Strip(30000, 1), root.transform, 1));
            GameObject outside = Holder("Outside", Strip(30, 1), null, 1);
            StaticBatchingUtility.Combine(root);
            var text = new StringBuilder(Batched(objects)).Append('|');
            Mesh combined = null;
            foreach (GameObject go in objects)
                if (go.renderer.isPartOfStaticBatch)
                    combined = go.GetComponent<MeshFilter>().sharedMesh;
            text.Append(combined.name).Append(' ').Append(combined.vertexCount).Append(' ').Append(combined.subMeshCount).Append(' ')
                .Append(combined.isReadable).Append(' ').Append(combined.vertices.Length).Append('|');
            text.Append(outside.renderer.isPartOfStaticBatch).Append('|');
            StaticBatchingUtility.Combine(root);
            text.Append(Batched(objects));
            Object.DestroyImmediate(root);
            Object.DestroyImmediate(outside);
            return text.ToString();
        }

        // More materials than submeshes: the warning, two kept; one material on two submeshes.
        public static string MaterialCounts()
        {
            GameObject wide = Holder("Wide", Strip(10, 2), null, 3);
            GameObject narrow = Holder("Narrow", Strip(10, 2), null, 1);
            GameObject single = Holder("Single", Strip(10, 1), null, 1);
            StaticBatchingUtility.Combine(new[] { wide, narrow }, null);
            Mesh combined = wide.GetComponent<MeshFilter>().sharedMesh;
            string answer = wide.renderer.sharedMaterials.Length + " " + combined.subMeshCount + " " + combined.name + " " +
                            Batched(new[] { wide, narrow, single });
            StaticBatchingUtility.Combine(new[] { single }, null);
            answer += " " + single.renderer.isPartOfStaticBatch;
            Object.DestroyImmediate(wide);
            Object.DestroyImmediate(narrow);
            Object.DestroyImmediate(single);
            return answer;
        }
    }
}
