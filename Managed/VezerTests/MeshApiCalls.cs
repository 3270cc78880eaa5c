using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // The Mesh, MeshFilter, CombineInstance and BoneWeight members as a script calls them; each
    // answer is a value or "exception type|message".
    public static class MeshApiCalls
    {
        internal static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().Name + "|" + e.Message;
            }
        }

        internal static string Join<T>(T[] values)
        {
            if (values == null)
                return "null";
            var text = new StringBuilder();
            for (int i = 0; i < values.Length; ++i)
                text.Append(i == 0 ? "" : ",").Append(values[i]);
            return "[" + text + "]";
        }

        private static string V(Vector3 v) { return v.x + " " + v.y + " " + v.z; }
        private static string V(Vector2 v) { return v.x + " " + v.y; }
        private static string C(Color32 c) { return c.r + " " + c.g + " " + c.b + " " + c.a; }

        // A quad of four vertices and two triangles.
        public static Mesh Quad()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
            mesh.uv = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
            mesh.colors32 = new[] { new Color32(255, 0, 0, 255), new Color32(0, 255, 0, 255), new Color32(0, 0, 255, 255), new Color32(10, 20, 30, 40) };
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            return mesh;
        }

        // Built, read back: channels, bounds, submeshes, strips and the absent channels.
        public static string BuildAndReadBack()
        {
            Mesh mesh = Quad();
            var text = new StringBuilder();
            text.Append("readable ").Append(mesh.isReadable).Append('|');
            text.Append("count ").Append(mesh.vertexCount).Append('|');
            text.Append("v2 ").Append(V(mesh.vertices[2])).Append('|');
            text.Append("uv3 ").Append(V(mesh.uv[3])).Append('|');
            text.Append("c3 ").Append(C(mesh.colors32[3])).Append('|');
            text.Append("colors0 ").Append(mesh.colors[0].r).Append(' ').Append(mesh.colors[0].g).Append('|');
            text.Append("tris ").Append(Join(mesh.triangles)).Append('|');
            text.Append("normals ").Append(mesh.normals.Length).Append(" tangents ").Append(mesh.tangents.Length)
                .Append(" uv2 ").Append(mesh.uv2.Length).Append(" uv1 ").Append(mesh.uv1.Length).Append('|');
            text.Append("bounds ").Append(V(mesh.bounds.center)).Append(" / ").Append(V(mesh.bounds.extents)).Append('|');
            mesh.RecalculateNormals();
            text.Append("n0 ").Append(V(mesh.normals[0])).Append('|');
            mesh.subMeshCount = 2;
            mesh.SetTriangles(new[] { 0, 2, 3 }, 1);
            mesh.SetTriangles(new[] { 0, 1, 2 }, 0);
            text.Append("sub ").Append(mesh.subMeshCount).Append(' ').Append(Join(mesh.GetTriangles(1))).Append(' ')
                .Append(Join(mesh.GetIndices(0))).Append(' ').Append(mesh.GetTopology(1)).Append('|');
            mesh.SetIndices(new[] { 0, 1, 1, 2 }, MeshTopology.Lines, 1);
            text.Append("lines ").Append(mesh.GetTopology(1)).Append(' ').Append(Join(mesh.GetIndices(1))).Append('|');
            mesh.triangles = new[] { 0, 1, 2, 0, 2, 3 };
            text.Append("set tris leaves ").Append(mesh.subMeshCount).Append('|');
            mesh.SetTriangleStrip(new[] { 0, 1, 3, 2 }, 0);
            text.Append("strip ").Append(Join(mesh.triangles)).Append(" back ").Append(Join(mesh.GetTriangleStrip(0))).Append('|');
            mesh.bounds = new Bounds(new Vector3(5, 5, 5), new Vector3(2, 2, 2));
            text.Append("set bounds ").Append(V(mesh.bounds.center)).Append('|');
            mesh.Clear();
            text.Append("cleared ").Append(mesh.vertexCount).Append(' ').Append(mesh.triangles.Length);
            Object.DestroyImmediate(mesh);
            return text.ToString();
        }

        // The engine's checks: each data error, then what the mesh still holds.
        public static string DataErrors()
        {
            Mesh mesh = Quad();
            mesh.normals = new Vector3[3];
            mesh.uv = new Vector2[] { Vector2.zero };
            mesh.triangles = new[] { 0, 1 };
            mesh.SetTriangles(new[] { 0, 1, 9 }, 0);
            mesh.SetTriangles(new[] { 0, 1, 2 }, 5);
            mesh.GetTriangles(7);
            mesh.subMeshCount = -1;
            int topology = (int)mesh.GetTopology(-1) + (int)mesh.GetTopology(1);
            mesh.vertices = new Vector3[2];
            mesh.vertices = new Vector3[70000];
            mesh.vertices = null;
            string answer = mesh.vertexCount + " " + mesh.normals.Length + " " + V(mesh.uv[1]) + " " + Join(mesh.triangles) + " " + mesh.subMeshCount + " " + topology;
            Object.DestroyImmediate(mesh);
            return answer;
        }

        // Every accessor of a mesh the script may not read: counts of the arrays it gets.
        public static string Unreadable(Mesh mesh)
        {
            mesh.vertices = new Vector3[1];
            mesh.triangles = new int[0];
            mesh.RecalculateBounds();
            mesh.MarkDynamic();
            return mesh.isReadable + " " + mesh.vertices.Length + " " + mesh.normals.Length + " " + mesh.tangents.Length + " " + mesh.uv.Length + " " +
                   mesh.uv2.Length + " " + mesh.colors.Length + " " + mesh.colors32.Length + " " + mesh.triangles.Length + " " +
                   mesh.GetTriangles(0).Length + " " + mesh.GetIndices(0).Length + " " + mesh.vertexCount;
        }

        // Members of a destroyed mesh raise; Optimize does not; a combine input of a destroyed mesh
        // reaches the combiner as none.
        public static string Destroyed()
        {
            Mesh gone = Quad();
            Mesh target = new Mesh();
            Object.DestroyImmediate(gone);
            var text = new StringBuilder();
            text.Append(Try(() => gone.vertices.Length.ToString())).Append('|');
            text.Append(Try(() => { gone.triangles = new int[3]; return "set"; })).Append('|');
            text.Append(Try(() => { gone.Optimize(); return "optimized"; })).Append('|');
            CombineInstance input = new CombineInstance();
            input.mesh = gone;
            text.Append("id ").Append(input.mesh == null).Append('|');
            CombineInstance[] inputs = { input, new CombineInstance() };
            text.Append(Try(() => { target.CombineMeshes(inputs); return "combined " + target.vertexCount; }));
            Object.DestroyImmediate(target);
            return text.ToString();
        }

        // Two quads moved apart, merged into one submesh and kept as two.
        public static string Combine()
        {
            Mesh a = Quad();
            Mesh b = Quad();
            CombineInstance first = new CombineInstance();
            first.mesh = a;
            first.transform = Matrix4x4.identity;
            CombineInstance second = new CombineInstance();
            second.mesh = b;
            second.transform = Matrix4x4.TRS(new Vector3(10, 0, 0), Quaternion.identity, Vector3.one);
            Mesh merged = new Mesh();
            merged.CombineMeshes(new[] { first, second });
            Mesh split = new Mesh();
            split.CombineMeshes(new[] { first, second }, false, false);
            string answer = merged.vertexCount + " " + merged.subMeshCount + " " + V(merged.vertices[5]) + " " + Join(merged.triangles) + "|" +
                            split.subMeshCount + " " + V(split.vertices[5]) + " " + Join(split.GetTriangles(1)) + "|" + V(merged.bounds.center) + "|" +
                            (first.mesh == a);
            merged.CombineMeshes(new[] { first, new CombineInstance { mesh = merged } });
            Object.DestroyImmediate(a);
            Object.DestroyImmediate(b);
            Object.DestroyImmediate(merged);
            Object.DestroyImmediate(split);
            return answer;
        }

        // A game object with a filter and renderer: the shared mesh, the filter's own copy.
        public static string Filter()
        {
            GameObject go = new GameObject("Holder", typeof(MeshFilter), typeof(MeshRenderer));
            MeshFilter filter = go.GetComponent<MeshFilter>();
            var text = new StringBuilder();
            text.Append("shared ").Append(filter.sharedMesh == null).Append('|');
            Mesh own = filter.mesh;
            text.Append("own ").Append(own.name).Append(' ').Append(own == filter.mesh).Append(' ').Append(filter.sharedMesh == own).Append('|');
            Mesh quad = Quad();
            quad.name = "Quad";
            filter.sharedMesh = quad;
            text.Append("set ").Append(filter.sharedMesh.name).Append('|');
            Mesh copy = filter.mesh;
            text.Append("copy ").Append(copy.name).Append(' ').Append(copy.vertexCount).Append(' ').Append(copy != quad).Append('|');
            filter.mesh = null;
            text.Append("cleared ").Append(filter.sharedMesh == null);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(quad);
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(own);
            return text.ToString();
        }

        public static string SharedMeshOf(MeshFilter filter)
        {
            return Try(() => filter.sharedMesh == null ? "null" : filter.sharedMesh.name);
        }

        // A destroyed filter raises.
        public static string DestroyedFilter()
        {
            GameObject go = new GameObject("Holder", typeof(MeshFilter));
            MeshFilter filter = go.GetComponent<MeshFilter>();
            Object.DestroyImmediate(go);
            return Try(() => filter.sharedMesh == null ? "null" : "mesh") + "|" + Try(() => { filter.mesh = null; return "set"; });
        }

        // Equality of bone weights: == within the vector tolerance, Equals exact.
        public static string BoneWeights()
        {
            BoneWeight a = new BoneWeight();
            a.weight0 = 0.5f;
            a.boneIndex0 = 3;
            BoneWeight b = a;
            b.weight0 = 0.500001f;
            BoneWeight c = a;
            c.boneIndex1 = 1;
            Mesh mesh = Quad();
            string answer = (a == b) + " " + a.Equals(b) + " " + a.Equals((object)a) + " " + (a == c) + " " + a.Equals("x") + " " +
                            (a.GetHashCode() == a.GetHashCode()) + " " + mesh.boneWeights.Length + " " + mesh.bindposes.Length;
            Object.DestroyImmediate(mesh);
            return answer;
        }

        // A wrapper whose cached pointer the test cleared: the mesh is found again by instance ID.
        public static string ThroughInstanceID(Mesh mesh)
        {
            return Try(() => mesh.vertexCount + " " + mesh.name);
        }

        // A widget panel's arrays: quads of four vertices and two triangles.
        private static Vector3[] s_Vertices, s_VerticesCopy;
        private static Vector2[] s_Uv, s_UvCopy;
        private static Color32[] s_Colors, s_ColorsCopy;
        private static int[] s_Triangles, s_TrianglesCopy;

        public static void PreparePanel(int vertexCount)
        {
            s_Vertices = new Vector3[vertexCount];
            s_Uv = new Vector2[vertexCount];
            s_Colors = new Color32[vertexCount];
            s_Triangles = new int[vertexCount / 4 * 6];
            for (int i = 0; i < vertexCount; ++i)
            {
                s_Vertices[i] = new Vector3(i % 40, i / 40, 0);
                s_Uv[i] = new Vector2((i & 1), (i >> 1) & 1);
                s_Colors[i] = new Color32((byte)i, 128, 255, 255);
            }
            for (int q = 0; q < vertexCount / 4; ++q)
            {
                int v = q * 4;
                s_Triangles[q * 6] = v;
                s_Triangles[q * 6 + 1] = v + 1;
                s_Triangles[q * 6 + 2] = v + 2;
                s_Triangles[q * 6 + 3] = v;
                s_Triangles[q * 6 + 4] = v + 2;
                s_Triangles[q * 6 + 5] = v + 3;
            }
            s_VerticesCopy = new Vector3[vertexCount];
            s_UvCopy = new Vector2[vertexCount];
            s_ColorsCopy = new Color32[vertexCount];
            s_TrianglesCopy = new int[s_Triangles.Length];
        }

        // The rebuild a widget panel does each time it changes.
        public static void RebuildPanel(Mesh mesh, int times)
        {
            for (int n = 0; n < times; ++n)
            {
                mesh.Clear(false);
                mesh.vertices = s_Vertices;
                mesh.uv = s_Uv;
                mesh.colors32 = s_Colors;
                mesh.triangles = s_Triangles;
            }
        }

        // The same arrays copied element by element in C#.
        public static void CopyPanel(int times)
        {
            for (int n = 0; n < times; ++n)
            {
                for (int i = 0; i < s_Vertices.Length; ++i)
                {
                    s_VerticesCopy[i] = s_Vertices[i];
                    s_UvCopy[i] = s_Uv[i];
                    s_ColorsCopy[i] = s_Colors[i];
                }
                for (int i = 0; i < s_Triangles.Length; ++i)
                    s_TrianglesCopy[i] = s_Triangles[i];
            }
        }

        public static Mesh NewMesh()
        {
            return new Mesh();
        }

        public static Material NewMaterial()
        {
            return new Material(MaterialApiCalls.FlatShader);
        }
    }
}
