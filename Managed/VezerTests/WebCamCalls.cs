using System;
using System.Reflection;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Camera textures as scripts use them; answers are values or "exception type|message", several
    // joined with ";".
    public static class WebCamCalls
    {
        private static WebCamTexture s_Playing;

        private static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        private static string C(Color c)
        {
            return Math.Round(c.r * 255) + "," + Math.Round(c.g * 255) + "," + Math.Round(c.b * 255) + "," + Math.Round(c.a * 255);
        }

        // The device list: name and front-facing per entry.
        public static string Devices()
        {
            StringBuilder text = new StringBuilder();
            CameraDeviceInfo[] devices = WebCamTexture.devices;
            text.Append(devices == null ? "null" : devices.Length.ToString());
            if (devices != null)
                foreach (CameraDeviceInfo device in devices)
                    text.Append(";" + device.name + "," + device.isFrontFacing);
            return text.ToString();
        }

        // The name of a camera texture made without one, and the request members.
        public static string Requests()
        {
            WebCamTexture unnamed = new WebCamTexture();
            WebCamTexture named = new WebCamTexture("Front", 320, 240, 30);
            string text = unnamed.deviceName + ";" + named.deviceName + ";" + named.requestedWidth + "x" + named.requestedHeight + "@" +
                          named.requestedFPS.ToString("0.0");
            named.requestedWidth = 640;
            named.requestedHeight = 480;
            named.requestedFPS = 15.5f;
            named.deviceName = "Back";
            text += ";" + named.deviceName + ";" + named.requestedWidth + "x" + named.requestedHeight + "@" + named.requestedFPS.ToString("0.0");
            WebCamTexture sized = new WebCamTexture(100, 50);
            text += ";" + sized.requestedWidth + "x" + sized.requestedHeight + "@" + sized.requestedFPS + "," + (sized.deviceName == unnamed.deviceName);
            text += ";" + unnamed.isPlaying + "," + unnamed.isReadable + "," + unnamed.videoVerticallyMirrored + "," + unnamed.videoRotationAngle;
            DestroyEngineObject(unnamed);
            DestroyEngineObject(named);
            DestroyEngineObject(sized);
            return text;
        }

        private static void DestroyEngineObject(VezerEngine.Object o)
        {
            VezerEngine.Object.DestroyImmediate(o);
        }

        // Pixel reads of a camera texture that does not play.
        public static string NotPlaying()
        {
            WebCamTexture texture = new WebCamTexture();
            string text = C(texture.GetPixel(1, 1));
            text += ";" + texture.GetPixels(0, 0, 0, 10).Length;
            Color[] block = texture.GetPixels(0, 0, 2, 2);
            text += ";" + block.Length + "," + C(block[3]);
            text += ";" + (texture.GetPixels32(new Color32[5]) == null);
            Color32[] all = texture.GetPixels32();
            text += ";" + (all == null ? "null" : all.Length.ToString());
            text += ";" + Try(() => texture.GetPixels(0, 0, -1, 4).Length.ToString());
            text += ";" + Try(() => texture.GetPixels(0, 0, 65536, 65536).Length.ToString());
            DestroyEngineObject(texture);
            return text;
        }

        // Starts a camera texture for the device with the requested width.
        public static string Play(string device, int width)
        {
            s_Playing = new WebCamTexture(device, width, 0, 60);
            s_Playing.Play();
            return s_Playing.isPlaying + "," + s_Playing.deviceName;
        }

        public static WebCamTexture Playing()
        {
            return s_Playing;
        }

        // Reads of the playing texture: size, pixels and blocks, the range checks.
        public static string Read()
        {
            WebCamTexture t = s_Playing;
            string text = t.width + "x" + t.height + "," + t.didUpdateThisFrame;
            Color p = t.GetPixel(7, 0);
            text += ";" + Math.Round(p.b * 255) + "," + Math.Round(p.g * 255) + "," + Math.Round(p.a * 255);
            Color[] block = t.GetPixels(2, 1, 3, 2);
            text += ";" + block.Length + "," + Math.Round(block[0].b * 255) + "," + Math.Round(block[0].g * 255) + "," +
                    Math.Round(block[5].b * 255) + "," + Math.Round(block[5].g * 255);
            Color32[] all = t.GetPixels32();
            text += ";" + all.Length + "," + all[7].b + "," + all[7].g + "," + all[t.width + 300].b + "," + all[t.width + 300].g;
            Color32[] again = new Color32[t.width * t.height];
            text += ";" + (t.GetPixels32(again) == again) + "," + again[1].b;
            text += ";" + C(t.GetPixel(t.width, 0)) + "," + C(t.GetPixel(-1, 5));
            Color[] outside = t.GetPixels(t.width - 1, 0, 2, 1);
            text += ";" + outside.Length + "," + C(outside[0]);
            text += ";" + t.GetPixels().Length;
            return text;
        }

        public static string Stop()
        {
            s_Playing.Pause();
            string text = s_Playing.isPlaying.ToString();
            s_Playing.Stop();
            text += "," + s_Playing.isPlaying + "," + C(s_Playing.GetPixel(0, 0));
            s_Playing.MarkNonReadable();
            text += "," + s_Playing.isReadable;
            DestroyEngineObject(s_Playing);
            WebCamTexture gone = s_Playing;
            s_Playing = null;
            text += ";" + Try(() => gone.isPlaying.ToString()) + ";" + Try(() => { gone.Play(); return "played"; });
            return text;
        }

        // Members on a camera wrapper that stands for a Texture2D.
        public static string WrongClass()
        {
            WebCamTexture camera = new WebCamTexture();
            Texture2D other = new Texture2D(4, 4);
            FieldInfo id = typeof(VezerEngine.Object).GetField("m_InstanceID", BindingFlags.NonPublic | BindingFlags.Instance);
            FieldInfo pointer = typeof(VezerEngine.Object).GetField("m_CachedPointer", BindingFlags.NonPublic | BindingFlags.Instance);
            object ownID = id.GetValue(camera);
            object ownPointer = pointer.GetValue(camera);
            id.SetValue(camera, id.GetValue(other));
            pointer.SetValue(camera, pointer.GetValue(other));
            string text = Try(() => camera.requestedWidth.ToString()) + ";" + Try(() => camera.GetPixels32().Length.ToString()) + ";" +
                          Try(() => { camera.Play(); return "played"; });
            id.SetValue(camera, ownID);
            pointer.SetValue(camera, ownPointer);
            DestroyEngineObject(camera);
            DestroyEngineObject(other);
            return text;
        }
    }
}
