using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // One output of a procedural material.
    public sealed class ProceduralTexture : Texture
    {
        internal ProceduralTexture() { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ProceduralOutputType GetProceduralOutputType();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ProceduralMaterial GetProceduralMaterial();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasBeenGenerated();

        // The block of the readable copy of a RAW output of a readable material; at least one
        // element, left as it is when the copy cannot be read.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Color32[] GetPixels32(int x, int y, int blockWidth, int blockHeight);
    }
}
