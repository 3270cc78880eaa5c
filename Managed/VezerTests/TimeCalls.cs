using System.Globalization;
using VezerEngine;

namespace VezerTests
{
    // Time's setters as a script uses them; each answers what the getters read back.
    public static class TimeCalls
    {
        public static float SetTimeScale(float value)
        {
            Time.timeScale = value;
            return Time.timeScale;
        }

        public static float SetFixedDeltaTime(float value)
        {
            Time.fixedDeltaTime = value;
            return Time.fixedDeltaTime;
        }

        public static float SetMaximumDeltaTime(float value)
        {
            Time.maximumDeltaTime = value;
            return Time.maximumDeltaTime;
        }

        public static float MaximumDeltaTime()
        {
            return Time.maximumDeltaTime;
        }

        public static string Clocks()
        {
            // The time round-trips: the test reads it back and compares it with the engine's.
            return Time.time.ToString("R", CultureInfo.InvariantCulture) + " " + Time.frameCount + " " + Time.renderedFrameCount + " " + Time.timeSinceLevelLoad;
        }

        public static float RealtimeSinceStartup()
        {
            return Time.realtimeSinceStartup;
        }

        // Benchmark loop: count reads of Time.deltaTime. It counts in an int, which the runtime's
        // compiler keeps in a register: a float sum goes through the stack each step, and the loop
        // would time that chain rather than the reads.
        public static int DeltaTimeLoop(int count)
        {
            int positive = 0;
            for (int i = 0; i < count; i++)
            {
                if (Time.deltaTime > 0f)
                    positive++;
            }
            return positive;
        }
    }
}
