using System;
using System.Collections;

namespace VezerGameTests
{
    // The loopback server as the web scenarios reach it: its two https origins and its plain one
    // ("https://127.0.0.1:<port>", no slash at the end), the save service and scripted peer on
    // them, and its authority trusted; its WebSocket peer ("ws://127.0.0.1:<port>"), and the folder
    // whose files it serves under /files/.
    public static class LoopbackOrigins
    {
        public static string Secure { get; private set; }
        public static string OtherSecure { get; private set; }
        public static string Plain { get; private set; }
        public static string Socket { get; private set; }
        public static string Folder { get; private set; }

        public static string Use(string secureBase, string otherSecureBase, string plainBase, string root, string socketBase)
        {
            Socket = socketBase.TrimEnd('/');
            Folder = System.IO.Path.GetDirectoryName(root);
            SaveStoreSupport.UseLoopbackServer(plainBase, secureBase, root);
            Secure = secureBase.TrimEnd('/');
            OtherSecure = otherSecureBase.TrimEnd('/');
            Plain = plainBase.TrimEnd('/');
            return "";
        }

        // Frames of the screen fixture, a millisecond of real time apart, until the condition
        // holds (the exchanges run on the thread pool); a mismatch after the wait.
        public const float WaitSeconds = 20f;

        public static IEnumerator Until(string what, Func<bool> condition)
        {
            DateTime end = DateTime.UtcNow.AddSeconds(WaitSeconds);
            while (!condition())
            {
                if (DateTime.UtcNow > end)
                {
                    ScreenFixture.m.Fail("waited " + WaitSeconds + " s in vain until " + what);
                    yield break;
                }
                System.Threading.Thread.Sleep(1);
                yield return ScreenFixture.Frames(1);
            }
        }
    }
}
