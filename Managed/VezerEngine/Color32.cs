using System.Runtime.InteropServices;

namespace VezerEngine
{
    // Four bytes r, g, b, a, laid out like the engine's ColorRGBA32.
    [StructLayout(LayoutKind.Sequential)]
    public partial struct Color32
    {
        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }
    }
}
