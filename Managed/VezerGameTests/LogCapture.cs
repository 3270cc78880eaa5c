using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Collects what the scripts log while it is open, as "log: ", "warning: " or "error: " and the
    // text; restores no earlier callback (the tests register none).
    public sealed class LogCapture : IDisposable
    {
        public readonly List<string> lines = new List<string>();

        public LogCapture()
        {
            Application.RegisterLogCallback(OnLog);
        }

        private void OnLog(string condition, string stackTrace, LogType type)
        {
            string kind = type == LogType.Log ? "log" : type == LogType.Warning ? "warning" : "error";
            lines.Add(kind + ": " + condition);
        }

        public void Dispose()
        {
            Application.RegisterLogCallback(null);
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
