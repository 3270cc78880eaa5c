using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The engine's grass and detail renderer of one terrain, owned by this wrapper until Dispose; a
    // member used after Dispose raises NullReferenceException.
    public sealed class DetailRenderer
    {
        internal IntPtr m_Ptr;

        public DetailRenderer(TerrainData terrainData, Vector3 position, int lightmapIndex)
        {
            m_Ptr = INTERNAL_CALL_DetailRenderer(terrainData, ref position, lightmapIndex);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr INTERNAL_CALL_DetailRenderer(TerrainData terrainData, ref Vector3 position, int lightmapIndex);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Dispose();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Render(Camera camera, float viewDistance, int layer, float detailDensity);

        public extern int lightmapIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadAllDetails();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void ReloadDirtyDetails();
    }
}
