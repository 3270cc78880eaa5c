using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Three floats, laid out like the engine's Vector3f.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Vector3
    {
        public float x;
        public float y;
        public float z;

        public Vector3(float x, float y, float z)
        {
            this.x = x;
            this.y = y;
            this.z = z;
        }
    }
}
