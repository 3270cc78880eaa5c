using System;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // One surface of a render texture (its instance ID) or of the screen (instance ID 0), with the
    // device's handle of that surface; laid out like the engine's record.
    [StructLayout(LayoutKind.Sequential)]
    public struct RenderBuffer
    {
        internal int m_RenderTextureInstanceID;
        internal IntPtr m_BufferPtr;
    }
}
