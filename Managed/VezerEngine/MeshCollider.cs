using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A collider made from a mesh: its triangles, or the hull of its vertices when `convex`.
    public partial class MeshCollider : Collider
    {
        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Retired: the shared mesh under its old name.
        public Mesh meshAlias
        {
            get { return sharedMesh; }
            set { sharedMesh = value; }
        }

        public extern bool convex
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool smoothSphereCollisions
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
