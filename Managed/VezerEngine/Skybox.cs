using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A camera's own sky, drawn instead of the scene's.
    public sealed class Skybox : Behaviour
    {
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
