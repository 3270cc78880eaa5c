using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The engine's clock, in seconds of game time.
    public static partial class Time
    {
        // The clock's plain fields (time, deltaTime, smoothDeltaTime, fixedTime, frameCount) are
        // read where the time manager keeps them, without a call: in the manager held by its slot of
        // the engine's manager table, at byte offsets fixed for the program. The slot's address and
        // the offsets are taken when the class is first used and do not change, so code the JIT
        // compiles after that takes them as constants. The reads are of the memory the engine's own
        // getters read, so they equal its values at every point of a frame (the fixed record is the
        // active one inside the fixed-step loop); an empty slot reads 0, as the engine answers
        // without a time manager. Those getters' natives stay registered under the accessors' names
        // ("VezerEngine.Time::get_deltaTime") and answer the same.
        private static class Clock
        {
            internal static readonly IntPtr Slot = GetManagerSlotAddress();
            internal static readonly int CurrentTime = GetTimeOffset();
            internal static readonly int DeltaTime = GetDeltaTimeOffset();
            internal static readonly int SmoothDeltaTime = GetSmoothDeltaTimeOffset();
            internal static readonly int FixedTime = GetFixedTimeOffset();
            internal static readonly int FrameCount = GetFrameCountOffset();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr GetManagerSlotAddress();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetTimeOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetDeltaTimeOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetSmoothDeltaTimeOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetFixedTimeOffset();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetFrameCountOffset();

        // The field at the offset in the time manager held by the slot; 0 with an empty slot.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe float FloatAt(int offset)
        {
            byte* manager = *(byte**)Clock.Slot;
            return manager != null ? *(float*)(manager + offset) : 0f;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe float DoubleAt(int offset)
        {
            byte* manager = *(byte**)Clock.Slot;
            return manager != null ? (float)*(double*)(manager + offset) : 0f;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe int IntAt(int offset)
        {
            byte* manager = *(byte**)Clock.Slot;
            return manager != null ? *(int*)(manager + offset) : 0;
        }

        // The time at the start of this frame (of this fixed step inside the fixed-step loop).
        public static float time
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return DoubleAt(Clock.CurrentTime); }
        }

        // The time since the last level load.
        public static extern float timeSinceLevelLoad
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The time the last frame took; the fixed timestep inside the fixed-step loop.
        public static float deltaTime
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return FloatAt(Clock.DeltaTime); }
        }

        // The time at the start of the last fixed step.
        public static float fixedTime
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return DoubleAt(Clock.FixedTime); }
        }

        // The fixed timestep, kept between 0.0001 and 10 s; a larger one raises maximumDeltaTime to it.
        public static extern float fixedDeltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The longest frame the clock advances by; never below the fixed timestep.
        public static extern float maximumDeltaTime
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The smoothed frame time.
        public static float smoothDeltaTime
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return FloatAt(Clock.SmoothDeltaTime); }
        }

        // The speed of game time; values outside 0 to 100 are refused with an error.
        public static extern float timeScale
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Frames counted since the start.
        public static int frameCount
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get { return IntAt(Clock.FrameCount); }
        }

        // Rendered frames; they advance with frameCount.
        public static extern int renderedFrameCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Wall-clock seconds since the start, whatever the time scale.
        public static extern float realtimeSinceStartup
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Above 0, the clock advances by 1/captureFramerate each frame.
        public static extern int captureFramerate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
