using System.Runtime.InteropServices;

namespace VezerEngine
{
    // One detail level of a LODGroup: the screen-relative height below which the next level takes
    // over, and the renderers drawn at this level (may be null).
    [StructLayout(LayoutKind.Sequential)]
    public struct LOD
    {
        public float screenRelativeHeight;
        public Renderer[] renderers;

        public LOD(float screenRelativeHeight, Renderer[] renderers)
        {
            this.screenRelativeHeight = screenRelativeHeight;
            this.renderers = renderers;
        }
    }
}
