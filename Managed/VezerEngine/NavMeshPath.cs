using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A calculated path. Its polygons live in a native record; m_Ptr (the first field, read by the
    // engine at its runtime offset) points to it. The corners are computed once and kept until
    // ClearCorners.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class NavMeshPath
    {
        internal IntPtr m_Ptr;
        internal Vector3[] m_corners;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern NavMeshPath();

        ~NavMeshPath()
        {
            DestroyNavMeshPath();
            m_Ptr = IntPtr.Zero;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyNavMeshPath();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Vector3[] CalculateCornersInternal();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ClearCornersInternal();

        // The path's corners; the same array until the corners are cleared.
        public Vector3[] corners
        {
            get
            {
                if (m_corners == null)
                    m_corners = CalculateCornersInternal();
                return m_corners;
            }
        }

        public void ClearCorners()
        {
            ClearCornersInternal();
            m_corners = null;
        }

        public extern PathStatus status { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
