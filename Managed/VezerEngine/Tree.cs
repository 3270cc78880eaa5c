using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The component of a tree prefab instance: its renderer's shaders get the wind as "_Wind".
    public sealed class Tree : Component
    {
        // Carries nothing: reads null, writes are ignored.
        public extern Object data { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
