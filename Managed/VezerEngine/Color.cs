using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Four floats r, g, b, a, laid out like the engine's ColorRGBAf.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Color
    {
        public float r;
        public float g;
        public float b;
        public float a;

        public Color(float r, float g, float b, float a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        public Color(float r, float g, float b) : this(r, g, b, 1f)
        {
        }
    }
}
