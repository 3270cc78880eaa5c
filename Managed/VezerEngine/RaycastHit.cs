using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What a ray or sweep hit: laid out like the engine's hit record (48 bytes, the collider's
    // reference at 40). Sweeps leave the barycentric pair (0, 0).
    [StructLayout(LayoutKind.Sequential)]
    public struct RaycastHit
    {
        private Vector3 m_Point;
        private Vector3 m_Normal;
        private int m_FaceID;
        private float m_Distance;
        private Vector2 m_UV;
        private Collider m_Collider;

        public Vector3 point { get { return m_Point; } set { m_Point = value; } }
        public Vector3 normal { get { return m_Normal; } set { m_Normal = value; } }

        public Vector3 barycentricCoordinate
        {
            get { return new Vector3(1.0f - (m_UV.y + m_UV.x), m_UV.x, m_UV.y); }
            set { m_UV = new Vector2(value.x, value.y); }
        }

        public float distance { get { return m_Distance; } set { m_Distance = value; } }
        public int triangleIndex { get { return m_FaceID; } }

        public Vector2 textureCoord { get { return CalculateRaycastTexCoord(m_Collider, m_UV, m_Point, m_FaceID, 0); } }
        public Vector2 textureCoord2 { get { return CalculateRaycastTexCoord(m_Collider, m_UV, m_Point, m_FaceID, 1); } }
        public Vector2 textureCoord1 { get { return CalculateRaycastTexCoord(m_Collider, m_UV, m_Point, m_FaceID, 1); } }

        // The second channel's coordinate through the renderer's lightmap tiling and offset.
        public Vector2 lightmapCoord
        {
            get
            {
                Vector2 coord = CalculateRaycastTexCoord(m_Collider, m_UV, m_Point, m_FaceID, 1);
                if (m_Collider.renderer != null)
                {
                    Vector4 tilingOffset = m_Collider.renderer.lightmapTilingOffset;
                    coord.x = coord.x * tilingOffset.x + tilingOffset.z;
                    coord.y = coord.y * tilingOffset.y + tilingOffset.w;
                }
                return coord;
            }
        }

        public Collider collider { get { return m_Collider; } }

        // The collider's rigidbody; null for a static collider or without collider.
        public Rigidbody rigidbody { get { return m_Collider != null ? m_Collider.attachedRigidbody : null; } }

        public Transform transform
        {
            get
            {
                Rigidbody body = rigidbody;
                if (body != null)
                    return body.transform;
                if (m_Collider != null)
                    return m_Collider.transform;
                return null;
            }
        }

        private static Vector2 CalculateRaycastTexCoord(Collider col, Vector2 uv, Vector3 point, int face, int textureCoord)
        {
            Vector2 result;
            INTERNAL_CALL_CalculateRaycastTexCoord(out result, col, ref uv, ref point, face, textureCoord);
            return result;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_CalculateRaycastTexCoord(out Vector2 result, Collider col, ref Vector2 uv, ref Vector3 point, int face, int textureCoord);
    }
}
