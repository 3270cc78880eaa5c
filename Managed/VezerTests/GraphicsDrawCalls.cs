using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Mesh draws of Graphics as scripts use them: now with the pass set last, queued for the
    // cameras, and procedural; answers are values or "exception type|message".
    public static class GraphicsDrawCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        // Two submeshes in clip space: the left half, then the right half.
        public static Mesh Halves()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] {
                new Vector3(-1, -1, 0), new Vector3(0, -1, 0), new Vector3(0, 1, 0), new Vector3(-1, 1, 0),
                new Vector3(0, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(0, 1, 0) };
            Color32 white = new Color32(255, 255, 255, 255);
            mesh.colors32 = new[] { white, white, white, white, white, white, white, white };
            mesh.subMeshCount = 2;
            mesh.SetTriangles(new[] { 0, 1, 2, 0, 2, 3 }, 0);
            mesh.SetTriangles(new[] { 4, 5, 6, 4, 6, 7 }, 1);
            return mesh;
        }

        private static Material Flat(Color color)
        {
            Material material = new Material(MaterialApiCalls.FlatShader);
            material.color = color;
            return material;
        }

        public static void NowWithoutPass()
        {
            Graphics.DrawMeshNow(Halves(), Vector3.zero, Quaternion.identity);
        }

        // Red, the submesh at (x, 0, 0).
        public static void NowSubmesh(int submesh, float x)
        {
            if (Flat(new Color(1f, 0f, 0f, 1f)).SetPass(0))
                Graphics.DrawMeshNow(Halves(), new Vector3(x, 0, 0), Quaternion.identity, submesh);
        }

        // Green, every submesh, through the matrix form and the older name.
        public static void NowEverySubmesh()
        {
            if (Flat(new Color(0f, 1f, 0f, 1f)).SetPass(0))
            {
                Graphics.DrawMeshNow(Halves(), Matrix4x4.TRS(new Vector3(0, 0.5f, 0), Quaternion.identity, Vector3.one));
                Graphics.DrawMesh(Halves(), Matrix4x4.TRS(new Vector3(0, -0.5f, 0), Quaternion.identity, Vector3.one));
            }
        }

        public static string NowWithoutMesh()
        {
            Flat(new Color(1f, 1f, 1f, 1f)).SetPass(0);
            Mesh gone = Halves();
            Object.DestroyImmediate(gone);
            return Try(() => { Graphics.DrawMeshNow(null, Vector3.zero, Quaternion.identity); return "drawn"; }) + ";" +
                   Try(() => { Graphics.DrawMeshNow(gone, Matrix4x4.identity, 0); return "drawn"; });
        }

        public static void Procedural(int vertexCount, int instanceCount)
        {
            if (instanceCount == 1)
                Graphics.DrawProcedural(MeshTopology.Triangles, vertexCount);
            else
                Graphics.DrawProcedural(MeshTopology.Lines, vertexCount, instanceCount);
        }
    }
}
