using System.Runtime.InteropServices;

namespace VezerEngine
{
    // x, y, z, w, laid out like the engine's Quaternionf; the identity is (0, 0, 0, 1).
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Quaternion
    {
        public float x;
        public float y;
        public float z;
        public float w;

        public Quaternion(float x, float y, float z, float w)
        {
            this.x = x;
            this.y = y;
            this.z = z;
            this.w = w;
        }

        public static Quaternion identity
        {
            get { return new Quaternion(0f, 0f, 0f, 1f); }
        }
    }
}
