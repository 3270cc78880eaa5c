using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Merges the meshes of game objects that never move into a few large meshes, so that renderers
    // sharing a material and lightmap draw as ranges of one mesh. The combined meshes are not
    // readable afterwards.
    public sealed class StaticBatchingUtility
    {
        // Every game object under the root (the root included; all game objects without one).
        public static void Combine(GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.CombineRoot(staticBatchRoot);
        }

        // The given game objects; the array is sorted in place.
        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            InternalStaticBatchingUtility.Combine(gos, staticBatchRoot);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern Mesh InternalCombineVertices(MeshSubsetCombineUtility.MeshInstance[] meshes, string meshName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalCombineIndices(MeshSubsetCombineUtility.SubMeshInstance[] submeshes, Mesh combinedMesh);
    }

    // The records the two combining calls read (the engine reads them field by field).
    internal class MeshSubsetCombineUtility
    {
        [StructLayout(LayoutKind.Sequential)]
        public struct MeshInstance
        {
            public int meshInstanceID;
            public Matrix4x4 transform;
            public Vector4 lightmapTilingOffset;
        }

        [StructLayout(LayoutKind.Sequential)]
        public struct SubMeshInstance
        {
            public int meshInstanceID;
            public int vertexOffset;
            public int gameObjectInstanceID;
            public int subMeshIndex;
            public Matrix4x4 transform;
        }
    }

    internal class InternalStaticBatchingUtility
    {
        // A batch holds at most this many vertices, unless one mesh alone has more.
        private const int MaxVerticesInBatch = 64000;
        private const string CombinedMeshPrefix = "Combined Mesh";

        public static void CombineRoot(GameObject staticBatchRoot)
        {
            Combine(staticBatchRoot, false);
        }

        public static void Combine(GameObject staticBatchRoot, bool onlyStatic)
        {
            List<GameObject> kept = new List<GameObject>();
            foreach (Object found in Object.FindObjectsOfType(typeof(GameObject)))
            {
                GameObject go = found as GameObject;
                if (go == null)
                    continue;
                if (staticBatchRoot != null && !go.transform.IsChildOf(staticBatchRoot.transform))
                    continue;
                if (onlyStatic && !go.isStaticBatchable)
                    continue;
                kept.Add(go);
            }
            Combine(kept.ToArray(), staticBatchRoot);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            Matrix4x4 rootInverse = Matrix4x4.identity;
            Transform rootTransform = null;
            if (staticBatchRoot)
            {
                rootInverse = staticBatchRoot.transform.worldToLocalMatrix;
                rootTransform = staticBatchRoot.transform;
            }

            int batchNumber = 0;
            int verticesInBatch = 0;
            List<MeshSubsetCombineUtility.MeshInstance> meshes = new List<MeshSubsetCombineUtility.MeshInstance>();
            List<MeshSubsetCombineUtility.SubMeshInstance> subsets = new List<MeshSubsetCombineUtility.SubMeshInstance>();
            List<GameObject> subsetObjects = new List<GameObject>();

            Array.Sort(gos, new SortGO());

            foreach (GameObject go in gos)
            {
                MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
                if (filter == null)
                    continue;
                Mesh mesh = filter.sharedMesh;
                if (mesh == null || !mesh.canAccess)
                    continue;
                Renderer renderer = filter.renderer;
                if (renderer == null || !renderer.enabled || renderer.staticBatchIndex != 0)
                    continue;

                if (verticesInBatch + mesh.vertexCount > MaxVerticesInBatch)
                {
                    MakeBatch(meshes, subsets, subsetObjects, rootTransform, batchNumber++);
                    meshes.Clear();
                    subsets.Clear();
                    subsetObjects.Clear();
                    verticesInBatch = 0;
                }

                MeshSubsetCombineUtility.MeshInstance instance = new MeshSubsetCombineUtility.MeshInstance();
                instance.meshInstanceID = mesh.GetInstanceID();
                instance.transform = rootInverse * filter.transform.localToWorldMatrix;
                instance.lightmapTilingOffset = renderer.lightmapTilingOffset;
                meshes.Add(instance);

                Material[] materials = renderer.sharedMaterials;
                int subMeshCount = mesh.subMeshCount;
                if (materials.Length > subMeshCount)
                {
                    Debug.LogWarning("Static batching keeps " + subMeshCount + " of the " + materials.Length +
                                     " materials of '" + go.name + "': its mesh has only " + subMeshCount + " submeshes.", renderer);
                    Material[] kept = new Material[subMeshCount];
                    for (int i = 0; i < subMeshCount; ++i)
                        kept[i] = materials[i];
                    renderer.sharedMaterials = kept;
                    materials = kept;
                }

                int used = Math.Min(materials.Length, subMeshCount);
                for (int i = 0; i < used; ++i)
                {
                    MeshSubsetCombineUtility.SubMeshInstance subset = new MeshSubsetCombineUtility.SubMeshInstance();
                    subset.meshInstanceID = mesh.GetInstanceID();
                    subset.vertexOffset = verticesInBatch;
                    subset.gameObjectInstanceID = go.GetInstanceID();
                    subset.subMeshIndex = i;
                    subset.transform = instance.transform;
                    subsets.Add(subset);
                    subsetObjects.Add(go);
                }
                verticesInBatch += mesh.vertexCount;
            }
            MakeBatch(meshes, subsets, subsetObjects, rootTransform, batchNumber);
        }

        private static void MakeBatch(List<MeshSubsetCombineUtility.MeshInstance> meshes, List<MeshSubsetCombineUtility.SubMeshInstance> subsets,
                                      List<GameObject> subsetObjects, Transform staticBatchRootTransform, int batchIndex)
        {
            if (meshes.Count < 2)
                return;

            string name = CombinedMeshPrefix + " (" + (staticBatchRootTransform ? staticBatchRootTransform.name : "root: scene") + ")";
            if (batchIndex > 0)
                name += " " + (batchIndex + 1);

            Mesh combined = StaticBatchingUtility.InternalCombineVertices(meshes.ToArray(), name);
            StaticBatchingUtility.InternalCombineIndices(subsets.ToArray(), combined);

            for (int k = 0; k < subsets.Count; ++k)
            {
                GameObject go = subsetObjects[k];
                MeshFilter filter = (MeshFilter)go.GetComponent(typeof(MeshFilter));
                filter.sharedMesh = combined;
                Renderer renderer = go.renderer;
                renderer.SetSubsetIndex(subsets[k].subMeshIndex, k);
                renderer.staticBatchRootTransform = staticBatchRootTransform;
                renderer.enabled = false;
                renderer.enabled = true;
            }
        }

        // By the instance ID of the renderer's first shared material (0 without a renderer or
        // material), then by its lightmap index (-1 without a renderer).
        internal class SortGO : IComparer
        {
            int IComparer.Compare(object a, object b)
            {
                if (a == b)
                    return 0;
                Renderer left = GetRenderer(a as GameObject);
                Renderer right = GetRenderer(b as GameObject);
                int result = GetMaterialId(left).CompareTo(GetMaterialId(right));
                if (result == 0)
                    result = GetLightmapIndex(left).CompareTo(GetLightmapIndex(right));
                return result;
            }

            private static int GetMaterialId(Renderer renderer)
            {
                if (renderer == null)
                    return 0;
                Material material = renderer.sharedMaterial;
                return material != null ? material.GetInstanceID() : 0;
            }

            private static int GetLightmapIndex(Renderer renderer)
            {
                return renderer == null ? -1 : renderer.lightmapIndex;
            }

            private static Renderer GetRenderer(GameObject go)
            {
                if (go == null)
                    return null;
                MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
                return filter == null ? null : filter.renderer;
            }
        }
    }
}
