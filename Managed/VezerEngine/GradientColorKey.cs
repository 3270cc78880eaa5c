using System.Runtime.InteropServices;

namespace VezerEngine
{
    // A colour key of a Gradient (its alpha is not used: alpha keys are separate).
    [StructLayout(LayoutKind.Sequential)]
    public struct GradientColorKey
    {
        public Color color;
        public float time;

        public GradientColorKey(Color col, float time)
        {
            color = col;
            this.time = time;
        }
    }
}
