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
            return Time.time + " " + Time.frameCount + " " + Time.renderedFrameCount + " " + Time.timeSinceLevelLoad;
        }

        public static float RealtimeSinceStartup()
        {
            return Time.realtimeSinceStartup;
        }

        // Benchmark loop: count reads of Time.deltaTime.
        public static float DeltaTimeLoop(int count)
        {
            float sum = 0f;
            for (int i = 0; i < count; i++)
                sum += Time.deltaTime;
            return sum;
        }
    }
}
