using System;
using System.Collections;
using VezerEngine;

namespace VezerGameTests
{
    // Reads back what the immediate-mode GUI draws in one frame, as the screen's size: its repaint
    // pass (this behaviour's comes first, at the greatest depth) draws into a render texture of the
    // screen's size, read at the end of the frame into a PNG file for the screen runner's picture
    // command. The test device's own surface is smaller than the screen.
    public class EndOfFrameReader : MonoBehaviour
    {
        public string path;
        private RenderTexture m_Target;

        public bool Done { get; private set; }

        // The reader's object goes once the file is written.
        public static EndOfFrameReader Start(string name)
        {
            var holder = new GameObject("End Of Frame Reader");
            EndOfFrameReader reader = holder.AddComponent<EndOfFrameReader>();
            reader.path = System.IO.Path.Combine(System.IO.Path.GetTempPath(), "vezer-" + name + "-" + Guid.NewGuid().ToString("N") + ".png");
            reader.m_Target = new RenderTexture(Screen.width, Screen.height, 16, RenderTextureFormat.ARGB32);
            reader.StartCoroutine(reader.Read());
            return reader;
        }

        private void OnGUI()
        {
            GUI.depth = 1000;
            if (Event.current.type != EventType.Repaint || Done)
                return;
            RenderTexture.active = m_Target;
            GL.Clear(true, true, Color.black);
        }

        private IEnumerator Read()
        {
            yield return new WaitForEndOfFrame();
            RenderTexture.active = m_Target;
            var read = new Texture2D(Screen.width, Screen.height, TextureFormat.RGB24, false);
            read.ReadPixels(new Rect(0, 0, Screen.width, Screen.height), 0, 0);
            read.Apply();
            RenderTexture.active = null;
            System.IO.File.WriteAllBytes(path, read.EncodeToPNG());
            Destroy(read);
            Destroy(m_Target);
            Done = true;
            Destroy(gameObject);
        }
    }
}
