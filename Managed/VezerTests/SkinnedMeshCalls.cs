using System;
using System.Text;
using VezerEngine;
using Object = VezerEngine.Object;

namespace VezerTests
{
    // Skin data of meshes and skinned mesh renderers as scripts use them; answers are values or
    // "exception type|message", several joined with ";".
    public static class SkinnedMeshCalls
    {
        private static string Try(Func<string> call) { return MeshApiCalls.Try(call); }

        private static string V(Vector3 v)
        {
            return v.x.ToString("0.##") + "," + v.y.ToString("0.##") + "," + v.z.ToString("0.##");
        }

        private static BoneWeight Bone(int index)
        {
            BoneWeight weight = new BoneWeight();
            weight.boneIndex0 = index;
            weight.weight0 = 1f;
            return weight;
        }

        // A three-vertex mesh whose first two vertices follow bone 0 and the last follows bone 1,
        // both bind poses the identity.
        private static Mesh SkinnedTriangle()
        {
            Mesh mesh = new Mesh();
            mesh.vertices = new[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0) };
            mesh.triangles = new[] { 0, 1, 2 };
            mesh.boneWeights = new[] { Bone(0), Bone(0), Bone(1) };
            mesh.bindposes = new[] { Matrix4x4.identity, Matrix4x4.identity };
            return mesh;
        }

        // Bone weights and bind poses written and read back; a wrong count keeps the old weights,
        // null clears them.
        public static string MeshSkin()
        {
            Mesh mesh = SkinnedTriangle();
            StringBuilder text = new StringBuilder();
            BoneWeight[] weights = mesh.boneWeights;
            text.Append(weights.Length + "," + weights[2].boneIndex0 + "," + weights[2].weight0 + "," + mesh.bindposes.Length + ";");
            Matrix4x4 moved = Matrix4x4.TRS(new Vector3(2, 3, 4), Quaternion.identity, Vector3.one);
            mesh.bindposes = new[] { moved };
            text.Append(mesh.bindposes.Length + "," + mesh.bindposes[0].e13 + ";");
            mesh.boneWeights = new[] { Bone(1), Bone(1) };
            text.Append(mesh.boneWeights.Length + "," + mesh.boneWeights[0].boneIndex0 + ";");
            mesh.boneWeights = null;
            mesh.bindposes = null;
            text.Append(mesh.boneWeights.Length + "," + mesh.bindposes.Length + ";");
            Object.DestroyImmediate(mesh);
            text.Append(Try(() => { mesh.boneWeights = new[] { Bone(0) }; return "set"; }) + "," +
                        Try(() => { mesh.bindposes = new Matrix4x4[0]; return "set"; }));
            return text.ToString();
        }

        // A renderer over the triangle with bone 1 moved by (10, 0, 0): its members, the baked pose,
        // the bounds it is given and the bone list cleared.
        public static string Renderer()
        {
            GameObject holder = new GameObject("Skinned");
            SkinnedMeshRenderer renderer = holder.AddComponent<SkinnedMeshRenderer>();
            GameObject still = new GameObject("Still");
            GameObject moving = new GameObject("Moving");
            moving.transform.position = new Vector3(10, 0, 0);
            Mesh mesh = SkinnedTriangle();
            StringBuilder text = new StringBuilder();
            text.Append((renderer.sharedMesh == null) + "," + renderer.bones.Length + "," + (renderer.rootBone == null) + "," +
                        renderer.quality + "," + renderer.updateWhenOffscreen + ";");
            renderer.sharedMesh = mesh;
            renderer.bones = new[] { still.transform, moving.transform };
            renderer.rootBone = still.transform;
            renderer.quality = SkinQuality.TwoBones;
            renderer.blendsNormals = false;
            VezerEngine.Transform[] bones = renderer.bones;
            text.Append((renderer.sharedMesh == mesh) + "," + bones.Length + "," + bones[0].name + "," + bones[1].name + "," +
                        renderer.rootBone.name + "," + renderer.quality + "," + renderer.blendsNormals + ";");
            Mesh baked = new Mesh();
            renderer.BakeMesh(baked);
            Vector3[] vertices = baked.vertices;
            text.Append(vertices.Length + ":" + V(vertices[0]) + " " + V(vertices[1]) + " " + V(vertices[2]) + "," + baked.boneWeights.Length + ";");
            renderer.localBounds = new Bounds(new Vector3(1, 2, 3), new Vector3(4, 4, 4));
            text.Append(V(renderer.localBounds.center) + " " + V(renderer.localBounds.extents) + ";");
            renderer.updateWhenOffscreen = true;
            text.Append(renderer.updateWhenOffscreen + ";");
            renderer.bones = null;
            renderer.rootBone = null;
            renderer.sharedMesh = null;
            text.Append(renderer.bones.Length + "," + (renderer.rootBone == null) + "," + (renderer.sharedMesh == null) + ";");
            text.Append(Try(() => { renderer.BakeMesh(null); return "baked"; }) + ";");
            Object.DestroyImmediate(holder);
            text.Append(Try(() => renderer.bones.Length.ToString()) + ";" + Try(() => { renderer.BakeMesh(baked); return "baked"; }));
            Object.DestroyImmediate(still);
            Object.DestroyImmediate(moving);
            Object.DestroyImmediate(mesh);
            Object.DestroyImmediate(baked);
            return text.ToString();
        }
    }
}
