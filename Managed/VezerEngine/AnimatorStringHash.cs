using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The hash that names an animator's parameters, states, tags and transitions: the CRC-32 of the
    // name's bytes, 0 for null and "".
    internal static class AnimatorStringHash
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int StringToHash(string name);
    }
}
