using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Two floats, laid out like the engine's Vector2f.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Vector2
    {
        public float x;
        public float y;

        public Vector2(float x, float y)
        {
            this.x = x;
            this.y = y;
        }
    }
}
