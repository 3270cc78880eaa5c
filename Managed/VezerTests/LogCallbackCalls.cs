using System;
using System.Collections.Generic;
using VezerEngine;

namespace VezerTests
{
    // A log callback that records what reaches it, and the Debug members as a script calls them.
    public static class LogCallbackCalls
    {
        private static readonly List<string> s_Entries = new List<string>();

        private static void Record(string condition, string stackTrace, LogType type)
        {
            lock (s_Entries)
                s_Entries.Add((int)type + " " + condition + (stackTrace.Length == 0 ? "" : " +trace"));
        }

        private static void RecordSecond(string condition, string stackTrace, LogType type)
        {
            lock (s_Entries)
                s_Entries.Add("second " + condition);
        }

        public static void Register(int which)
        {
            if (which == 0)
                Application.RegisterLogCallback(null);
            else if (which == 1)
                Application.RegisterLogCallback(Record);
            else if (which == 2)
                Application.RegisterLogCallback(RecordSecond);
            else
                Application.RegisterThreadedLogCallback(Record);
        }

        // The entries since the last call, joined with "|".
        public static string Take()
        {
            lock (s_Entries)
            {
                string joined = string.Join("|", s_Entries.ToArray());
                s_Entries.Clear();
                return joined;
            }
        }

        public static void LogEachLevel()
        {
            Debug.Log("plain");
            Debug.LogWarning("warned");
            Debug.LogError("failed");
            try
            {
                throw new InvalidOperationException("broken");
            }
            catch (Exception e)
            {
                Debug.LogException(e);
            }
        }

        // Which null-message overloads log the placeholder and which raise.
        public static string NullMessages()
        {
            string result = "";
            Action[] calls = {
                () => Debug.Log(null), () => Debug.Log(null, null), () => Debug.LogError(null),
                () => Debug.LogError(null, null), () => Debug.LogWarning(null), () => Debug.LogWarning(null, null),
            };
            foreach (Action call in calls)
            {
                try
                {
                    call();
                    result += "logged;";
                }
                catch (NullReferenceException)
                {
                    result += "raised;";
                }
            }
            return result;
        }

        public static void DrawAndOpenConsole()
        {
            Debug.DrawLine(new Vector3(0f, 0f, 0f), new Vector3(1f, 1f, 1f));
            Debug.DrawRay(new Vector3(0f, 0f, 0f), new Vector3(0f, 1f, 0f), new Color(1f, 0f, 0f));
            Debug.OpenConsoleFile();
        }

        public static int VezerExceptionResult()
        {
            return new VezerException("x").HResult;
        }
    }
}
