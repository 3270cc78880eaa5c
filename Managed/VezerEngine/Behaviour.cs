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

        // enabled and, when it is, active (the game object's state in the hierarchy), in one call.
        internal extern bool enabledAndActive
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
