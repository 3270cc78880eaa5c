using System;
using System.Reflection;
using System.Text;
using VezerEngine;
using VezerEngineInternal;

namespace VezerTests
{
    // Scripts over the device, diagnostics and keyboard classes; each answers a text or an object
    // the native test checks.
    public static class DeviceCalls
    {
        private static readonly DateTime s_Epoch = new DateTime(1970, 1, 1);

        public static void Movies()
        {
            Handheld.PlayFullScreenMovie("intro.mp4", new Color(2f, -1f, 0.5f, float.NaN), FullScreenMovieControlMode.CancelOnInput, FullScreenMovieScalingMode.Fill);
            Handheld.PlayFullScreenMovie("http://example.org/m.mp4");
            Handheld.PlayFullScreenMovie("/top.mov", Color.white);
            Handheld.PlayFullScreenMovie("c.mov", Color.red, FullScreenMovieControlMode.Hidden);
            iPhoneUtils.PlayMovie("old.mp4", Color.blue);
            iPhoneUtils.PlayMovie("old2.mp4", Color.green, FullScreenMovieControlMode.Minimal, FullScreenMovieScalingMode.AspectFill);
            iPhoneUtils.PlayMovieURL("http://example.org/u.mp4", Color.clear, 2);
        }

        public static string HandheldSettings()
        {
            StringBuilder text = new StringBuilder();
            Handheld.use32BitDisplayBuffer = false;
            text.Append(Handheld.use32BitDisplayBuffer).Append(" ");
            Handheld.use32BitDisplayBuffer = true;
            text.Append(Handheld.use32BitDisplayBuffer).Append(" ");
            Handheld.SetActivityIndicatorStyle(2);
            text.Append(Handheld.GetActivityIndicatorStyle());
            Handheld.StartActivityIndicator();
            Handheld.StopActivityIndicator();
            Handheld.ClearShaderCache();
            Handheld.Vibrate();
            iPhoneUtils.Vibrate();
            return text.ToString();
        }

        public static TouchScreenKeyboard OpenText(string text) { return TouchScreenKeyboard.Open(text); }
        public static TouchScreenKeyboard OpenFull() { return TouchScreenKeyboard.Open("full", TouchScreenKeyboardType.NumberPad, false, true, true, true, "hint"); }
        public static TouchScreenKeyboard OpenSecure() { return TouchScreenKeyboard.Open("s", TouchScreenKeyboardType.URL, false, false, true); }
        public static iPhoneKeyboard OpenOlder() { return iPhoneKeyboard.Open("older", TouchScreenKeyboardType.EmailAddress, false, true, false, true, "older hint"); }
        public static iPhoneKeyboard OpenOlderText(string text) { return iPhoneKeyboard.Open(text); }

        public static string Describe(TouchScreenKeyboard k) { return k.text + "|" + k.active + "|" + k.done + "|" + k.wasCanceled; }
        public static string DescribeOlder(iPhoneKeyboard k) { return k.text + "|" + k.active + "|" + k.done; }
        public static void SetText(TouchScreenKeyboard k, string text) { k.text = text; }
        public static void SetActive(TouchScreenKeyboard k, bool active) { k.active = active; }
        public static void SetOlderActive(iPhoneKeyboard k, bool active) { k.active = active; }

        public static string KeyboardStatics(bool hide)
        {
            TouchScreenKeyboard.hideInput = hide;
            Rect area = TouchScreenKeyboard.area;
            Rect older = iPhoneKeyboard.area;
            return TouchScreenKeyboard.hideInput + " " + iPhoneKeyboard.hideInput + " " + TouchScreenKeyboard.visible + " " + iPhoneKeyboard.visible + " " +
                   area.x + "," + area.y + "," + area.width + "," + area.height + " " + (area == older);
        }

        public static string Identifiers()
        {
            return iPhone.generation + "|" + iPhoneSettings.generation + "|" + (iPhone.vendorIdentifier ?? "null") + "|" +
                   (iPhone.advertisingIdentifier ?? "null") + "|" + iPhone.advertisingTrackingEnabled;
        }

        public static string Settings()
        {
            return iPhoneSettings.uniqueIdentifier + "|" + iPhoneSettings.name + "|" + iPhoneSettings.model + "|" + iPhoneSettings.systemName + "|" +
                   iPhoneSettings.systemVersion + "|" + iPhoneSettings.internetReachability;
        }

        public static string Orientation(bool vertical)
        {
            string before = iPhoneSettings.screenOrientation + " " + iPhoneSettings.verticalOrientation;
            iPhoneSettings.verticalOrientation = vertical;
            return before;
        }

        public static void RequestOrientation(int orientation) { iPhoneSettings.screenOrientation = orientation; }

        public static bool ScreenCanDarken(bool canDarken)
        {
            iPhoneSettings.screenCanDarken = canDarken;
            return iPhoneSettings.screenCanDarken;
        }

        public static void SetNoBackupFlag(string path) { iPhone.SetNoBackupFlag(path); }
        public static void ResetNoBackupFlag(string path) { iPhone.ResetNoBackupFlag(path); }

        // The profiler's neutral answers, after each setter once (every one logs).
        public static string ProfilerTable()
        {
            Profiler.enabled = true;
            Profiler.enabled = true;
            Profiler.logFile = "profile.log";
            Profiler.enableBinaryLog = true;
            Profiler.BeginSample("a");
            Profiler.BeginSample("b", null);
            Profiler.EndSample();
            Profiler.EndSample();
            Profiler.AddFramesFromFile("frames");
            return Profiler.supported + " " + Profiler.enabled + " " + (Profiler.logFile == null) + " " + Profiler.enableBinaryLog + " " + Profiler.usedHeapSize + " " +
                   Profiler.GetRuntimeMemorySize(null) + " " + Profiler.GetMonoHeapSize() + " " + Profiler.GetMonoUsedSize();
        }

        // Allocated, reserved and unused reserved bytes.
        public static string MemoryTotals()
        {
            return Profiler.GetTotalAllocatedMemory() + " " + Profiler.GetTotalReservedMemory() + " " + Profiler.GetTotalUnusedReservedMemory();
        }

        public static string Reproduce()
        {
            try
            {
                Reproduction.CaptureScreenshot();
                return "no exception";
            }
            catch (Exception e)
            {
                return e.GetType().Name + ": " + e.Message;
            }
        }

        public static void DefaultCursor() { Cursor.SetCursor(null, 0); }

        // The cached reports are read again (a script sees them once per process).
        public static void ForgetCrashReports()
        {
            typeof(CrashReport).GetField("internalReports", BindingFlags.NonPublic | BindingFlags.Static).SetValue(null, null);
        }

        // Each report's seconds since 1970 in the order given, then the last report's.
        public static string CrashReports()
        {
            StringBuilder text = new StringBuilder();
            foreach (CrashReport report in CrashReport.reports)
                text.Append((report.time - s_Epoch).TotalSeconds).Append(" ");
            CrashReport last = CrashReport.lastReport;
            text.Append("last=").Append(last != null ? (last.time - s_Epoch).TotalSeconds.ToString() : "null");
            return text.ToString();
        }

        public static void RemoveOldestCrashReport() { CrashReport.reports[0].Remove(); }
        public static void RemoveAllCrashReports() { CrashReport.RemoveAll(); }

        // A local time set as the fire date reads back as the same instant in UTC, in whatever
        // zone the process runs: "<UTC read back> <kind> <seconds since 2001>" for the zone.
        public static string FireDateInZone(string zone)
        {
            string previous = Environment.GetEnvironmentVariable("TZ");
            try
            {
                Environment.SetEnvironmentVariable("TZ", zone);
                TimeZoneInfo.ClearCachedData();
                LocalNotification n = new LocalNotification();
                StringBuilder text = new StringBuilder();
                n.fireDate = new DateTime(2030, 1, 2, 3, 4, 5, DateTimeKind.Local);
                Describe(text, n);
                n.fireDate = new DateTime(2030, 1, 2, 3, 4, 5, 900, DateTimeKind.Unspecified);
                Describe(text, n);
                n.fireDate = new DateTime(2030, 1, 2, 3, 4, 5, DateTimeKind.Utc);
                Describe(text, n);
                return text.ToString();
            }
            finally
            {
                Environment.SetEnvironmentVariable("TZ", previous);
                TimeZoneInfo.ClearCachedData();
            }
        }

        private static void Describe(StringBuilder text, LocalNotification n)
        {
            DateTime value = n.fireDate;
            text.Append(value.ToString("yyyy-MM-dd HH:mm:ss.fff")).Append(" ").Append(value.Kind).Append("; ");
        }
    }
}
