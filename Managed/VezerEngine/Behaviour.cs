using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A component that can be switched on and off.
    public partial class Behaviour : Component
    {
        // Switching it changes the flag and, on an active game object, whether it runs
        // (OnEnable / OnDisable of a script follow).
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
