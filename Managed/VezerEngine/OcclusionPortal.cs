using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A gate of the baked occlusion data that scripts open and close.
    public sealed class OcclusionPortal : Component
    {
        public extern bool open
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
