using System.Collections;
using VezerEngine;

namespace VezerTests
{
    // A behaviour whose coroutine waits for a download: "www start", then, once done, "www done"
    // with the body's length and the error (or "ok").
    public class WWWWaiter : MonoBehaviour
    {
        public static string url = "";
        public static WWW last;

        public IEnumerator Fetch()
        {
            Journal.Add("www start");
            last = new WWW(url);
            yield return last;
            Journal.Add("www done " + last.bytes.Length + " " + (last.error ?? "ok"));
        }

        public static WWW Last() { return last; }
        public static void Forget() { last = null; }
    }
}
