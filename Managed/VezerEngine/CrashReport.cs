using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The crash reports that earlier runs left, oldest first; read once per process.
    public sealed class CrashReport
    {
        private static List<CrashReport> internalReports;
        private static object reportsLock = new object();

        private readonly string id;
        public readonly DateTime time;
        public readonly string text;

        private CrashReport(string id, DateTime time, string text)
        {
            this.id = id;
            this.time = time;
            this.text = text;
        }

        private static int Compare(CrashReport c1, CrashReport c2)
        {
            long t1 = c1.time.Ticks, t2 = c2.time.Ticks;
            return t1 > t2 ? 1 : (t1 < t2 ? -1 : 0);
        }

        private static void PopulateReports()
        {
            lock (reportsLock)
            {
                if (internalReports != null)
                    return;
                string[] ids = GetReports();
                internalReports = new List<CrashReport>(ids.Length);
                foreach (string id in ids)
                {
                    double secondsSinceUnixEpoch = 0;
                    string text = null;
                    GetReportData(id, out secondsSinceUnixEpoch, out text);
                    DateTime time = new DateTime(1970, 1, 1).AddSeconds(secondsSinceUnixEpoch);
                    internalReports.Add(new CrashReport(id, time, text));
                }
                internalReports.Sort(Compare);
            }
        }

        public static CrashReport[] reports
        {
            get
            {
                PopulateReports();
                lock (reportsLock)
                    return internalReports.ToArray();
            }
        }

        public static CrashReport lastReport
        {
            get
            {
                PopulateReports();
                lock (reportsLock)
                    return internalReports.Count > 0 ? internalReports[internalReports.Count - 1] : null;
            }
        }

        public static void RemoveAll()
        {
            foreach (CrashReport report in reports)
                report.Remove();
        }

        public void Remove()
        {
            if (!RemoveReport(id))
                return;
            lock (reportsLock)
                internalReports.Remove(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string[] GetReports();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetReportData(string id, out double secondsSinceUnixEpoch, out string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool RemoveReport(string id);
    }
}
