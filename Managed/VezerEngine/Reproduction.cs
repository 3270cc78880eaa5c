using VezerEngine;

namespace VezerEngineInternal
{
    // Reproduction captures belong to internal development builds only.
    public sealed class Reproduction
    {
        public static void CaptureScreenshot()
        {
            throw new VezerException("This method only works with internal development builds.");
        }
    }
}
