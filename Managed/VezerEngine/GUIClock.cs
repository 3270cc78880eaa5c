using System;
using System.Diagnostics;

namespace VezerEngine
{
    // The clock of the GUI's repeat timing: the local time at the first read, advanced by a
    // monotonic clock, so that a change of the wall clock never stalls or races a held button.
    // Tests replace the source.
    internal static class GUIClock
    {
        private static readonly DateTime s_Start = DateTime.Now;
        private static readonly Stopwatch s_Elapsed = Stopwatch.StartNew();
        private static Func<DateTime> s_Source;

        public static DateTime now
        {
            get { return s_Source != null ? s_Source() : s_Start + s_Elapsed.Elapsed; }
        }

        // Null restores the monotonic clock.
        internal static void Replace(Func<DateTime> source)
        {
            s_Source = source;
        }
    }
}
