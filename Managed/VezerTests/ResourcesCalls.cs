using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // A script a prefab of the resource tests carries.
    public class ResourceMarker : MonoBehaviour
    {
    }

    // Resources, TextAsset and LayerMask as scripts use them; failures read "exception type|message".
    public static class ResourcesCalls
    {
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

        private static string Describe(VezerEngine.Object found)
        {
            return found == null ? "null" : found.GetType().Name + ":" + found.name;
        }

        public static string Load(string path, string typeName)
        {
            Type type = typeName == "null" ? null : Type.GetType(typeName);
            return Try(() => Describe(type == null && typeName != "null" ? Resources.Load(path) : Resources.Load(path, type)));
        }

        public static string LoadAll(string path, string typeName)
        {
            Type type = typeName == "null" ? null : Type.GetType(typeName);
            return Try(() =>
            {
                VezerEngine.Object[] all = type == null && typeName != "null" ? Resources.LoadAll(path) : Resources.LoadAll(path, type);
                var text = new StringBuilder(all.GetType().GetElementType().Name + "[");
                foreach (VezerEngine.Object found in all)
                    text.Append(Describe(found)).Append(';');
                return text.Append(']').ToString();
            });
        }

        public static string Builtin(string path)
        {
            return Try(() => Describe(Resources.GetBuiltinResource(typeof(TextAsset), path))) + "|" +
                   Try(() => Describe(Resources.GetBuiltinResource(null, "x"))) + "|" + Describe(Resources.LoadAssetAtPath("Assets/x.txt", typeof(TextAsset)));
        }

        // The text, the bytes' length, and whether changing the returned bytes reached the asset.
        public static string Text(string path)
        {
            TextAsset asset = (TextAsset)Resources.Load(path, typeof(TextAsset));
            byte[] bytes = asset.bytes;
            if (bytes.Length > 0)
                bytes[0] = (byte)'#';
            return asset.text + "|" + bytes.Length + "|" + asset.bytes.Length + "|" + (asset.text == asset.ToString()) + "|" +
                   (bytes.Length == 0 || asset.bytes[0] != (byte)'#');
        }

        public static string Layers()
        {
            return LayerMask.NameToLayer("Ignore Raycast") + "|" + LayerMask.NameToLayer("No Such Layer") + "|" + LayerMask.LayerToName(2) + "|[" +
                   LayerMask.LayerToName(32) + "]|[" + LayerMask.LayerToName(-1) + "]";
        }

        public static bool UnloadUnusedAssetsIsNull() { return Resources.UnloadUnusedAssets() == null; }

        private static string[] s_TextPaths;

        // Loads "texts/t0" .. "texts/t<count - 1>" as text assets; the number found.
        public static int LoadTexts(int count)
        {
            if (s_TextPaths == null || s_TextPaths.Length != count)
            {
                s_TextPaths = new string[count];
                for (int i = 0; i < count; ++i)
                    s_TextPaths[i] = "texts/t" + i;
            }
            int found = 0;
            for (int i = 0; i < count; ++i)
                if (Resources.Load(s_TextPaths[i], typeof(TextAsset)) != null)
                    ++found;
            return found;
        }
    }

    // Player preferences and system information as scripts read them.
    public static class PreferenceCalls
    {
        public static void Write()
        {
            PlayerPrefs.SetInt("count", 7);
            PlayerPrefs.SetFloat("ratio", 1.5f);
            PlayerPrefs.SetString("name@home", "Ada \u00e9");
            PlayerPrefs.SetString("empty", "");
            PlayerPrefs.Save();
        }

        public static string Read()
        {
            return PlayerPrefs.GetInt("count") + "," + PlayerPrefs.GetInt("ratio", 7) + "," + PlayerPrefs.GetInt("name@home", 8) + "|" +
                   PlayerPrefs.GetFloat("ratio") + "," + PlayerPrefs.GetFloat("count", 2.5f) + "|" + PlayerPrefs.GetString("name@home") + "," +
                   PlayerPrefs.GetString("name_home") + "," + PlayerPrefs.GetString("count", "dflt") + ",[" + PlayerPrefs.GetString("empty", "dflt") + "]," +
                   (PlayerPrefs.GetString("missing", null) == null) + "|" + PlayerPrefs.HasKey("count") + "," + PlayerPrefs.HasKey("name_home") + "," +
                   PlayerPrefs.HasKey("missing") + "|" + PlayerPrefs.GetInt("missing") + "," + PlayerPrefs.GetInt("missing", -4);
        }

        public static string DeleteKeyThenAll()
        {
            PlayerPrefs.DeleteKey("name_home");
            string afterKey = PlayerPrefs.HasKey("name@home") + "," + PlayerPrefs.HasKey("count");
            PlayerPrefs.DeleteAll();
            PlayerPrefs.Save();
            return afterKey + "|" + PlayerPrefs.HasKey("count") + "," + PlayerPrefs.HasKey("ratio") + "," + PlayerPrefs.HasKey("empty");
        }

        public static string Graphics()
        {
            return SystemInfo.graphicsMemorySize + "|" + SystemInfo.graphicsDeviceName + "|" + SystemInfo.graphicsDeviceVendor + "|" +
                   SystemInfo.graphicsDeviceVersion + "|" + SystemInfo.graphicsDeviceID + "|" + SystemInfo.graphicsDeviceVendorID + "|" +
                   SystemInfo.graphicsShaderLevel + "|" + SystemInfo.graphicsPixelFillrate + "|" + SystemInfo.maxTextureSize + "|" +
                   SystemInfo.npotSupport + "|" + SystemInfo.supportedRenderTargetCount + "|" + SystemInfo.supportsRenderTextures + "," +
                   SystemInfo.supportsShadows + "," + SystemInfo.supportsImageEffects + "," + SystemInfo.supports3DTextures + "," +
                   SystemInfo.supportsComputeShaders + "," + SystemInfo.supportsInstancing + "," + SystemInfo.supportsStencil + "," +
                   SystemInfo.supportsVertexPrograms + "|" + SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.ARGB32) + "," +
                   SystemInfo.SupportsRenderTextureFormat(RenderTextureFormat.Depth) + "," + SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)99) + "," +
                   SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)(-1));
        }

        public static string Device()
        {
            return SystemInfo.operatingSystem + "|" + SystemInfo.processorType + "|" + SystemInfo.processorCount + "|" + SystemInfo.systemMemorySize + "|" +
                   SystemInfo.deviceUniqueIdentifier + "|" + SystemInfo.deviceName + "|" + SystemInfo.deviceModel + "|" + SystemInfo.supportsAccelerometer + "," +
                   SystemInfo.supportsLocationService + "," + SystemInfo.supportsGyroscope + "," + SystemInfo.supportsVibration + "|" + SystemInfo.deviceType;
        }
    }
}
