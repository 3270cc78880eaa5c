using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // The engine's height-map renderer of one terrain for one camera, owned by this wrapper until
    // Dispose; a member used after Dispose raises NullReferenceException.
    public sealed class TerrainRenderer
    {
        internal IntPtr m_Ptr;

        public TerrainRenderer(int instanceID, TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            m_Ptr = INTERNAL_CALL_TerrainRenderer(instanceID, terrainData, ref position, lightmapIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr INTERNAL_CALL_TerrainRenderer(int instanceID, TerrainData terrainData, ref Vector3 position, int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadPrecomputedError();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadBounds();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadAll();

        public void RenderStep1(Camera camera, int maxLodLevel, float tolerance, float splatDistance)
        {
            Internal_RenderStep1(camera, maxLodLevel, tolerance, splatDistance);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_RenderStep1(Camera camera, int maxLodLevel, float tolerance, float splatDistance);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderStep2();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderStep3(Camera camera, int layer, bool castShadows, Material splatMaterial);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetNeighbors(TerrainRenderer left, TerrainRenderer top, TerrainRenderer right, TerrainRenderer bottom);

        public extern TerrainData terrainData { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int lightmapIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Accepted and ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetLightmapSize(int lightmapSize);
    }

    // The tree renderer's arguments, passed by reference: five 32-bit values in this order.
    [StructLayout(LayoutKind.Sequential)]
    public struct RenderArguments
    {
        public float billboardDistance;
        public float treeDistance;
        public float crossFadeLength;
        public int maxMeshTrees;
        public int layer;
    }
}
