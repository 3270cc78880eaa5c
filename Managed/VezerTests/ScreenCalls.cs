using System;
using System.Reflection;
using VezerEngine;

namespace VezerTests
{
    // Screen and Display as scripts use them; answers are values joined with ";".
    public static class ScreenCalls
    {
        // Size, resolutions, full screen, cursor and dots per inch.
        public static string Values()
        {
            Resolution[] all = Screen.resolutions;
            Resolution current = Screen.currentResolution;
            string text = Screen.width + "x" + Screen.height + ";" + (all == null ? "null" : all.Length.ToString()) + ";" + current.width + "x" +
                          current.height + "@" + current.refreshRate;
            text += ";" + Screen.fullScreen + "," + Screen.showCursor + "," + Screen.lockCursor + "," + (Screen.dpi >= 0);
            return text;
        }

        // Full screen set to the value it has already, then to the other value.
        public static void SetFullScreen(bool value)
        {
            Screen.fullScreen = value;
        }

        // Each autorotation flag set alone, then all of them; the orientation asked for.
        public static string Autorotation()
        {
            string text = "";
            Screen.autorotateToPortrait = false;
            Screen.autorotateToPortraitUpsideDown = false;
            Screen.autorotateToLandscapeLeft = false;
            Screen.autorotateToLandscapeRight = false;
            text += Flags();
            Screen.autorotateToLandscapeLeft = true;
            text += ";" + Flags();
            Screen.autorotateToPortrait = true;
            Screen.autorotateToPortraitUpsideDown = true;
            Screen.autorotateToLandscapeRight = true;
            text += ";" + Flags();
            Screen.orientation = ScreenOrientation.LandscapeLeft;
            return text;
        }

        private static string Flags()
        {
            return (Screen.autorotateToPortrait ? "P" : "-") + (Screen.autorotateToPortraitUpsideDown ? "U" : "-") +
                   (Screen.autorotateToLandscapeLeft ? "L" : "-") + (Screen.autorotateToLandscapeRight ? "R" : "-");
        }

        // The idle timer: never sleeping is -1, any other timeout reads back as 15.
        public static string Sleep()
        {
            Screen.sleepTimeout = SleepTimeout.NeverSleep;
            string text = Screen.sleepTimeout.ToString();
            Screen.sleepTimeout = 30;
            text += "," + Screen.sleepTimeout;
            Screen.sleepTimeout = SleepTimeout.SystemSetting;
            text += "," + Screen.sleepTimeout;
            return text;
        }

        // The display list: its length, and per display its size, rendering size and buffers.
        public static string Displays()
        {
            string text = Display.displays.Length + "," + (Display.main == Display.displays[0]);
            foreach (Display display in Display.displays)
            {
                RenderBuffer color = display.colorBuffer;
                RenderBuffer depth = display.depthBuffer;
                text += ";" + display.systemWidth + "x" + display.systemHeight + "," + display.renderingWidth + "x" + display.renderingHeight +
                        "," + Handle(color) + "," + Handle(depth);
            }
            return text;
        }

        private static long Handle(RenderBuffer buffer)
        {
            FieldInfo field = typeof(RenderBuffer).GetField("m_BufferPtr", BindingFlags.NonPublic | BindingFlags.Instance);
            return ((IntPtr)field.GetValue(buffer)).ToInt64();
        }

        public static void SetRenderingResolution(int index, int width, int height)
        {
            Display.displays[index].SetRenderingResolution(width, height);
        }
    }
}
