using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The engine's clock, in seconds of game time.
    public static partial class Time
    {
        // The time at the start of this frame.
        public static extern float time
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The time the last frame took.
        public static extern float deltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Frames counted since the start.
        public static extern int frameCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
