using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What a coroutine may yield to wait for something other than the next frame.
    [StructLayout(LayoutKind.Sequential)]
    public class YieldInstruction
    {
    }

    // Resumes the coroutine after the given time, in scaled seconds.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;

        public WaitForSeconds(float seconds)
        {
            m_Seconds = seconds;
        }
    }

    // Resumes the coroutine after the next fixed step.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }

    // Resumes the coroutine at the end of the frame, after rendering.
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
    }

    // A running coroutine, made only by the engine. Its first field holds the address of the
    // engine's coroutine record, which the finaliser hands back to the engine.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Coroutine : YieldInstruction
    {
        internal IntPtr m_Ptr;

        private Coroutine()
        {
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ReleaseCoroutine();

        ~Coroutine()
        {
            if (m_Ptr != IntPtr.Zero)
                ReleaseCoroutine();
        }
    }
}
