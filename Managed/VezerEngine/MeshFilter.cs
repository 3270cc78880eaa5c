using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Names the mesh its game object's renderers draw. "mesh" is the filter's own copy (made on the
    // first read, " Instance" appended to the name), "sharedMesh" the mesh as set.
    public sealed class MeshFilter : Component
    {
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
