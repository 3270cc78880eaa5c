using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;

namespace VezerTests
{
    // Collects the mismatches of a table of math cases, one line each: "Same" compares bit patterns
    // (so -0 and 0 are told apart; NaN equals NaN), "Near" allows a stated absolute tolerance for
    // results through the C library's or the runtime's transcendental functions. Result is "" when
    // every case matched.
    public sealed class MathCheck
    {
        private readonly List<string> m_Mismatches = new List<string>();

        public static int Bits(float value) { return BitConverter.ToInt32(BitConverter.GetBytes(value), 0); }
        public static float FromBits(int bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

        private static string Show(float value)
        {
            return value.ToString("R", CultureInfo.InvariantCulture) + " (0x" + Bits(value).ToString("X8") + ")";
        }

        public void Same(string what, float actual, float expected)
        {
            if (Bits(actual) != Bits(expected) && !(float.IsNaN(actual) && float.IsNaN(expected)))
                m_Mismatches.Add(what + ": " + Show(actual) + ", expected " + Show(expected));
        }

        public void Same(string what, int actual, int expected)
        {
            if (actual != expected)
                m_Mismatches.Add(what + ": " + actual + ", expected " + expected);
        }

        public void Same(string what, string actual, string expected)
        {
            if (actual != expected)
                m_Mismatches.Add(what + ": \"" + actual + "\", expected \"" + expected + "\"");
        }

        public void Same(string what, VezerEngine.Vector3 actual, float x, float y, float z)
        {
            Same(what + ".x", actual.x, x);
            Same(what + ".y", actual.y, y);
            Same(what + ".z", actual.z, z);
        }

        public void SameBits(string what, float actual, uint expectedBits)
        {
            if (unchecked((uint)Bits(actual)) != expectedBits)
                m_Mismatches.Add(what + ": " + Show(actual) + ", expected bits 0x" + expectedBits.ToString("X8"));
        }

        // Object equality (Equals), for values of any type.
        public void Equal<T>(string what, T actual, T expected)
        {
            if (!Equals(actual, expected))
                m_Mismatches.Add(what + ": " + ShowValue(actual) + ", expected " + ShowValue(expected));
        }

        private static string ShowValue(object value)
        {
            if (value is float)
                return Show((float)value);
            return value == null ? "null" : "\"" + Convert.ToString(value, CultureInfo.InvariantCulture) + "\"";
        }

        public void Near(string what, float actual, float expected, float tolerance)
        {
            if (!(Math.Abs(actual - expected) <= tolerance))
                m_Mismatches.Add(what + ": " + Show(actual) + ", expected " + Show(expected) + " within " + tolerance.ToString("R", CultureInfo.InvariantCulture));
        }

        public void Near(string what, VezerEngine.Vector3 actual, float x, float y, float z, float tolerance)
        {
            Near(what + ".x", actual.x, x, tolerance);
            Near(what + ".y", actual.y, y, tolerance);
            Near(what + ".z", actual.z, z, tolerance);
        }

        public void Near(string what, VezerEngine.Quaternion actual, float x, float y, float z, float w, float tolerance)
        {
            Near(what + ".x", actual.x, x, tolerance);
            Near(what + ".y", actual.y, y, tolerance);
            Near(what + ".z", actual.z, z, tolerance);
            Near(what + ".w", actual.w, w, tolerance);
        }

        public void True(string what, bool condition)
        {
            if (!condition)
                m_Mismatches.Add(what + " does not hold");
        }

        // The action raises exactly T (message as given when not null) and leaves nothing half-done.
        public void Raises<T>(string what, Action action, string message = null) where T : Exception
        {
            try
            {
                action();
                m_Mismatches.Add(what + ": nothing raised, expected " + typeof(T).Name);
            }
            catch (Exception e)
            {
                if (e.GetType() != typeof(T))
                    m_Mismatches.Add(what + ": raised " + e.GetType().Name + ", expected " + typeof(T).Name);
                else if (message != null && e.Message != message)
                    m_Mismatches.Add(what + ": message \"" + e.Message + "\", expected \"" + message + "\"");
            }
        }

        // Runs the action under the named culture, restoring the thread's culture afterwards.
        public static void InCulture(string name, Action action)
        {
            using (new CultureScope(name))
                action();
        }

        public string Result() { return string.Join("\n", m_Mismatches.ToArray()); }
    }

    // Runs a block under a known culture ("" is the invariant one) and puts the thread's culture
    // back afterwards.
    internal struct CultureScope : IDisposable
    {
        private readonly CultureInfo m_Saved;

        public CultureScope(string name)
        {
            m_Saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = name.Length == 0 ? CultureInfo.InvariantCulture : new CultureInfo(name);
        }

        public void Dispose()
        {
            Thread.CurrentThread.CurrentCulture = m_Saved;
        }
    }
}
