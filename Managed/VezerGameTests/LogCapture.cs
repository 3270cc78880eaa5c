using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Collects what the scripts log while it is open, as "log: ", "warning: " or "error: " and the
    // text; then gives the log back to the fakes' sound recorder.
    public sealed class LogCapture : IDisposable
    {
        public readonly List<string> lines = new List<string>();

        public LogCapture()
        {
            Application.RegisterLogCallback(OnLog);
        }

        private void OnLog(string condition, string stackTrace, LogType type)
        {
            NeighbourFakes.OnLog(condition, stackTrace, type);
            string kind = type == LogType.Log ? "log" : type == LogType.Warning ? "warning" : "error";
            lines.Add(kind + ": " + condition);
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(NeighbourFakes.OnLog);
        }

        // Lines of that kind containing the fragment.
        public int Count(string kind, string fragment)
        {
            int count = 0;
            foreach (string line in lines)
                if (line.StartsWith(kind + ": ", StringComparison.Ordinal) && line.IndexOf(fragment, StringComparison.Ordinal) >= 0)
                    ++count;
            return count;
        }

        public string Joined
        {
            get { return string.Join(" | ", lines.ToArray()); }
        }

        public void Clear()
        {
            lines.Clear();
        }
    }
}
