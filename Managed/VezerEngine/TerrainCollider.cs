using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A terrain's height map as a static collider at its game object's position.
    public sealed class TerrainCollider : Collider
    {
        public extern TerrainData terrainData { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
