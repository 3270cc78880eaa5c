using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Draws the particles of its game object's legacy emitter, one quad each.
    public sealed class ParticleRenderer : Renderer
    {
        public ParticleRenderer() { }

        public extern ParticleRenderMode particleRenderMode { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float lengthScale { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float velocityScale { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float cameraVelocityScale { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float maxParticleSize { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // At least 1; a change rebuilds the tile table from the grid.
        public extern int uvAnimationXTile { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int uvAnimationYTile { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern float uvAnimationCycles { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // The tile table, replaced until a tile setter rebuilds it.
        public extern Rect[] uvTiles { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public int uvAnimationXTileAlias { get { return uvAnimationXTile; } set { uvAnimationXTile = value; } }
        public float maxParticleSizeAlias { get { return maxParticleSize; } set { maxParticleSize = value; } }
        // Retired: read as null, written to no effect.
        public object retiredValue1 { get { return null; } set { } }
        public object retiredValue2 { get { return null; } set { } }
        public object retiredValue3 { get { return null; } set { } }
    }

    public enum ParticleRenderMode
    {
        Billboard = 0,
        Stretch = 3,
        SortedBillboard = 2,
        HorizontalBillboard = 4,
        VerticalBillboard = 5,
        ForwardStretch = 1,
    }
}
