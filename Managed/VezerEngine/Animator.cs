using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Plays a controller's state machines on an avatar and poses the game object's hierarchy.
    public sealed class Animator : Behaviour
    {
        // The CRC-32 of the name's bytes (UTF-8 beyond ASCII); 0 for null and "". The same hash
        // names parameters, states, tags and transitions everywhere.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);
    }
}
