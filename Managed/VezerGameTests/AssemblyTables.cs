using System;
using VezerEngine;

namespace VezerGameTests
{
    public static class AssemblyTables
    {
        // The game's assembly is loaded and the scripts' log lines reach the capture.
        public static string LoadsAndCaptures()
        {
            var m = new Mismatches();
            m.ExpectTrue("DemoBehaviour in Assembly-CSharp",
                         typeof(DemoBehaviour).Assembly.GetName().Name == "Assembly-CSharp");
            using (var log = new LogCapture())
            {
                Debug.Log("plain line");
                Debug.LogError("error line");
                m.Expect("captured", "log: plain line | error: error line", log.Joined);
            }
            return m.ToString();
        }
    }
}
