using System;
using System.Collections;
using System.Runtime.CompilerServices;
using VezerEngine;

namespace VezerTests
{
    // The time manager's values as the engine's own getters give them (the natives the engine
    // registers for Time's getters, registered here again under these names by the tests),
    // against which the values Time reads are checked.
    public static class EngineClock
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float Time();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float DeltaTime();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float SmoothDeltaTime();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float FixedTime();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int FrameCount();

        // Journals where, and each value Time gives that differs from the engine's (bit for bit)
        // as "name script!=engine".
        public static void Check(string where)
        {
            string differences = "";
            differences += Differ("time", VezerEngine.Time.time, Time());
            differences += Differ("deltaTime", VezerEngine.Time.deltaTime, DeltaTime());
            differences += Differ("smoothDeltaTime", VezerEngine.Time.smoothDeltaTime, SmoothDeltaTime());
            differences += Differ("fixedTime", VezerEngine.Time.fixedTime, FixedTime());
            if (VezerEngine.Time.frameCount != FrameCount())
                differences += " frameCount " + VezerEngine.Time.frameCount + "!=" + FrameCount();
            Journal.Add(where + differences);
        }

        // The values as text, for the test without a time manager.
        public static string Read()
        {
            return VezerEngine.Time.time + " " + VezerEngine.Time.deltaTime + " " + VezerEngine.Time.smoothDeltaTime + " " +
                VezerEngine.Time.fixedTime + " " + VezerEngine.Time.frameCount;
        }

        private static string Differ(string name, float script, float engine)
        {
            // Widened to double exactly, so the bits compare as the floats'.
            if (BitConverter.DoubleToInt64Bits(script) == BitConverter.DoubleToInt64Bits(engine))
                return "";
            return " " + name + " " + script.ToString("R") + "!=" + engine.ToString("R");
        }
    }

    // Checks the clock in every pass a script runs in: Update (before and after changing the time
    // scale and the fixed step mid-frame), FixedUpdate, LateUpdate, a coroutine resumed each frame
    // and one resumed after each fixed step.
    public class ClockReader : MonoBehaviour
    {
        public static float scaleSetInUpdate = 0.5f;
        public static float fixedStepSetInFixedUpdate = 0.015f;

        void Start()
        {
            EngineClock.Check("Start");
            StartCoroutine(EachFrame());
            StartCoroutine(EachFixedStep());
        }

        void Update()
        {
            EngineClock.Check("Update");
            Time.timeScale = scaleSetInUpdate;
            EngineClock.Check("Update after timeScale");
        }

        void FixedUpdate()
        {
            EngineClock.Check("FixedUpdate");
            Time.fixedDeltaTime = fixedStepSetInFixedUpdate;
            EngineClock.Check("FixedUpdate after fixedDeltaTime");
        }

        void LateUpdate()
        {
            EngineClock.Check("LateUpdate");
        }

        IEnumerator EachFrame()
        {
            while (true)
            {
                EngineClock.Check("coroutine");
                yield return null;
            }
        }

        IEnumerator EachFixedStep()
        {
            while (true)
            {
                yield return new WaitForFixedUpdate();
                EngineClock.Check("coroutine after fixed step");
            }
        }
    }
}
