using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // One baked off-mesh link of the scene's navigation mesh, and its state there.
    public sealed class OffMeshLink : Component
    {
        public extern bool activated { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        // Whether an agent is on the link.
        public extern bool occupied { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // The cost of taking the link; negative: the layer's cost.
        public extern float costOverride { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
