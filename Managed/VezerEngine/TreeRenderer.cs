using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The engine's tree renderer of one terrain, owned by this wrapper until Cleanup; a member used
    // after Cleanup raises NullReferenceException.
    public sealed class TreeRenderer
    {
        internal IntPtr m_Ptr;

        public TreeRenderer(TerrainData data, Vector3 position, int lightmapIndex)
        {
            m_Ptr = INTERNAL_CALL_TreeRenderer(data, ref position, lightmapIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr INTERNAL_CALL_TreeRenderer(TerrainData data, ref Vector3 position, int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadTrees();

        public void Render(Camera camera, Light[] lights, float billboardDistance, float treeDistance, float crossFadeLength, int maxMeshTrees, int layer)
        {
            RenderArguments arguments;
            arguments.billboardDistance = billboardDistance;
            arguments.treeDistance = treeDistance;
            arguments.crossFadeLength = crossFadeLength;
            arguments.maxMeshTrees = maxMeshTrees;
            arguments.layer = layer;
            Render(camera, lights, ref arguments);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Render(Camera camera, Light[] lights, ref RenderArguments arguments);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RenderShadowCasters(Light light, Camera camera, float cullDistance, int maxMeshTrees, int layer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Cleanup();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InjectTree(ref TreeInstance tree);

        // The arguments are not used: the renderer takes its trees from the data again.
        public void RemoveTrees(Vector3 position, float radius, int prototypeIndex)
        {
            INTERNAL_CALL_RemoveTrees(this, ref position, radius, prototypeIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_RemoveTrees(TreeRenderer self, ref Vector3 position, float radius, int prototypeIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InvalidateImposters();

        public extern int lightmapIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
