using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

namespace VezerGameTests
{
    // Receives a tween's messages and writes "<message>@<frame> <argument>" for each.
    public class TweenCallbackRecorder : MonoBehaviour
    {
        public static readonly List<string> lines = new List<string>();
        public static int firstFrame;

        private static string Shown(object value)
        {
            if (value == null)
                return "-";
            return value is float ? ((float)value).ToString("0.#", CultureInfo.InvariantCulture) : value.ToString();
        }

        private void Record(string message, object value)
        {
            lines.Add(message + "@" + (Time.frameCount - firstFrame) + " " + Shown(value));
        }

        // The engine hands a message without an argument to a handler without parameters.
        public void OnTweenStart() { Record("start", null); }
        public void OnTweenNote() { Record("note", null); }
        public void OnTweenUpdate(object value) { Record("update", value); }
        public void OnTweenDone(object value) { Record("done", value); }

        // Stops every tween of its object when the tween completes.
        public void OnTweenStopAll(object value)
        {
            Record("stop", value);
            TweenEngine.StopTweens(gameObject);
        }

        public static string Take()
        {
            string text = string.Join(" ", lines.ToArray());
            lines.Clear();
            return text;
        }
    }
}
