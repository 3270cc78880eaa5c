using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Texture, Texture2D, Cubemap, Texture3D, RenderTexture and QualitySettings as scripts use them;
    // each answer is a value or "exception type|message", several joined with ";".
    public static class TextureCalls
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

        private static string Bytes(Color32 c)
        {
            return c.r + "," + c.g + "," + c.b + "," + c.a;
        }

        // Format, mip count, size of GetPixels32 at levels 0, 3 and 10 of a fresh 16 x 16 texture.
        public static string FreshTexture()
        {
            Texture2D texture = new Texture2D(16, 16);
            return texture.format + ";" + texture.mipmapCount + ";" + texture.width + "x" + texture.height + ";" +
                   texture.GetPixels32().Length + ";" + texture.GetPixels32(3).Length + ";" + texture.GetPixels32(10).Length +
                   ";" + texture.GetPixels(1).Length + ";" + texture.texelSize.x;
        }

        // The constructors' answers for the sizes and format given.
        public static string Create(int width, int height, int format)
        {
            return Try(() => { Texture2D t = new Texture2D(width, height, (TextureFormat)format, false); return t.width + "x" + t.height; });
        }

        public static string CreateCubemap(int size)
        {
            return Try(() => { Cubemap c = new Cubemap(size, TextureFormat.ARGB32, false); return c.width + ";" + c.format; });
        }

        public static string CreateVolume(int width, int height, int depth)
        {
            return Try(() => { Texture3D t = new Texture3D(width, height, depth, TextureFormat.ARGB32, true); return t.depth + ";" + t.GetPixels().Length; });
        }

        // Setting a size on a texture that is not a render texture.
        public static string SetWidth()
        {
            Texture2D texture = new Texture2D(4, 4);
            return Try(() => { texture.width = 8; return "set"; }) + ";" + texture.width;
        }

        // A pixel set, read back, then the texture made unreadable: every pixel member refuses.
        public static string Readability()
        {
            Texture2D texture = new Texture2D(4, 4, TextureFormat.RGBA32, false);
            texture.SetPixel(1, 2, new Color(1f, 0.5f, 0f, 1f));
            string before = Bytes(texture.GetPixel(1, 2));
            texture.Apply(true, true);
            return before + ";" + Try(() => texture.GetPixel(0, 0).ToString()) + ";" +
                   Try(() => texture.GetPixels32().Length.ToString()) + ";" +
                   Try(() => { texture.Apply(); return "applied"; }) + ";" + Try(() => texture.EncodeToPNG().Length.ToString()) +
                   ";" + Try(() => texture.Resize(2, 2).ToString()) + ";" + Try(() => texture.format.ToString());
        }

        // Pixels through PNG bytes into another texture.
        public static string PngRoundTrip()
        {
            Texture2D source = new Texture2D(3, 2, TextureFormat.RGBA32, false);
            Color32[] colors = new Color32[6];
            for (int i = 0; i < colors.Length; ++i)
                colors[i] = new Color32((byte)(i * 40), (byte)(255 - i * 30), (byte)(i * 7), (byte)(200 + i));
            source.SetPixels32(colors);
            byte[] png = source.EncodeToPNG();
            Texture2D target = new Texture2D(1, 1, TextureFormat.RGBA32, false);
            bool loaded = target.LoadImage(png);
            Color32[] back = target.GetPixels32();
            StringBuilder text = new StringBuilder();
            text.Append(png[1] == (byte)'P' && png[2] == (byte)'N' && png[3] == (byte)'G' ? "png" : "not png");
            text.Append(";" + loaded + ";" + target.width + "x" + target.height + ";");
            bool same = back.Length == colors.Length;
            for (int i = 0; same && i < back.Length; ++i)
                same = Bytes(back[i]) == Bytes(colors[i]);
            text.Append(same ? "same" : "different");
            return text.ToString();
        }

        // Bytes that are no image: false and the decoder's placeholder.
        public static string LoadCorrupt(int length)
        {
            Texture2D texture = new Texture2D(4, 4);
            byte[] bytes = new byte[Math.Max(length, 0)];
            for (int i = 0; i < length; ++i)
                bytes[i] = (byte)(i * 37 + 11);
            if (length >= 4)
            {
                bytes[0] = 0x89;
                bytes[1] = (byte)'P';
                bytes[2] = (byte)'N';
                bytes[3] = (byte)'G';
            }
            return texture.LoadImage(length < 0 ? null : bytes) + ";" + texture.width + "x" + texture.height;
        }

        // Block reads of the sizes given.
        public static string GetPixelsBlock(int x, int y, int width, int height)
        {
            Texture2D texture = new Texture2D(8, 8);
            return Try(() => texture.GetPixels(x, y, width, height).Length.ToString());
        }

        // SetPixels32 with a count that is not the level's.
        public static string SetPixels32Count(int count, int miplevel)
        {
            Texture2D texture = new Texture2D(4, 4, TextureFormat.RGBA32, true);
            Color32[] colors = new Color32[count];
            for (int i = 0; i < count; ++i)
                colors[i] = new Color32(9, 9, 9, 9);
            texture.SetPixels32(colors, miplevel);
            return Bytes(texture.GetPixels32(miplevel)[0]);
        }

        public static string UpdateExternal(long name)
        {
            Texture2D texture = new Texture2D(2, 2);
            int before = texture.GetNativeTextureID();
            return Try(() => { texture.UpdateExternalTexture(new IntPtr(name));
                               int after = texture.GetNativeTextureID();
                               return after == before ? "unchanged" : after.ToString(); });
        }

        public static string CreateExternal(long name)
        {
            return Try(() => Texture2D.CreateExternalTexture(2, 2, TextureFormat.RGBA32, false, false, new IntPtr(name)).width.ToString());
        }

        // Members of a destroyed texture, and a destroyed texture as an argument.
        public static string Destroyed()
        {
            Texture2D texture = new Texture2D(2, 2);
            Texture2D atlas = new Texture2D(2, 2);
            VezerEngine.Object.DestroyImmediate(texture);
            Rect[] rects = atlas.PackTextures(new Texture2D[] { texture, null }, 0);
            return Try(() => texture.width.ToString()) + ";" + Try(() => texture.GetPixel(0, 0).ToString()) + ";" +
                   Try(() => { texture.filterMode = FilterMode.Point; return "set"; }) + ";" + rects.Length + ";" + rects[0].width;
        }

        // Sampler settings set and read back.
        public static string Sampler()
        {
            Texture2D texture = new Texture2D(2, 2);
            texture.filterMode = FilterMode.Trilinear;
            texture.wrapMode = TextureWrapMode.Clamp;
            texture.anisoLevel = 4;
            texture.mipMapBias = 0.5f;
            return texture.filterMode + ";" + texture.wrapMode + ";" + texture.anisoLevel + ";" + texture.mipMapBias;
        }

        // A readable and an unreadable source packed into an atlas.
        public static string Pack()
        {
            Texture2D a = new Texture2D(4, 4);
            Texture2D b = new Texture2D(4, 4);
            b.Apply(false, true);
            Texture2D atlas = new Texture2D(1, 1);
            Rect[] rects = atlas.PackTextures(new Texture2D[] { a, b }, 0, 64);
            return rects == null ? "null" : rects.Length + ";" + (rects[0].width > 0f) + ";" + rects[1].width;
        }

        // Depth bits of render textures made with the depths given.
        public static string RenderTextureDepth(int depth)
        {
            RenderTexture texture = new RenderTexture(64, 32, depth);
            return texture.depth + ";" + texture.width + "x" + texture.height + ";" + texture.format + ";" + texture.isPowerOfTwo;
        }

        public static string PowerOfTwo(int width, int height)
        {
            RenderTexture texture = new RenderTexture(width, height, 0);
            return texture.isPowerOfTwo.ToString();
        }

        // The description of a volume texture turned plain, then of a created texture changed.
        public static string RenderTextureDescription()
        {
            RenderTexture texture = new RenderTexture(16, 16, 16);
            texture.isVolume = true;
            string volume = texture.isVolume + "," + texture.isCubemap;
            texture.isCubemap = false;
            string plain = texture.isVolume + "," + texture.isCubemap;
            bool created = texture.Create();
            texture.width = 32;
            texture.antiAliasing = 3;
            string after = texture.width + "," + texture.antiAliasing + "," + texture.IsCreated();
            texture.Release();
            return volume + ";" + plain + ";" + created + ";" + after + ";" + texture.IsCreated();
        }

        // The buffers of a texture never created, and of none.
        public static string RenderBuffers()
        {
            RenderTexture texture = new RenderTexture(8, 8, 16);
            RenderBuffer depth = texture.depthBuffer;
            bool createdByDepth = texture.IsCreated();
            RenderBuffer color = texture.colorBuffer;
            return createdByDepth + ";" + (depth.m_RenderTextureInstanceID == texture.GetInstanceID()) + ";" +
                   (color.m_BufferPtr != IntPtr.Zero) + ";" + texture.IsCreated();
        }

        // The active render target set, read and released while active.
        public static string Active()
        {
            RenderTexture texture = new RenderTexture(8, 8, 0);
            RenderTexture.active = texture;
            bool same = RenderTexture.active == texture;
            texture.Release();
            bool cleared = RenderTexture.active == null;
            RenderTexture.active = null;
            return same + ";" + cleared;
        }

        // A temporary texture of the pool, and a release of one the pool never lent.
        public static string Temporary()
        {
            RenderTexture temp = RenderTexture.GetTemporary(32, 16);
            string text = temp.width + "x" + temp.height + ";" + temp.depth + ";" + temp.format + ";" + temp.antiAliasing;
            RenderTexture.ReleaseTemporary(temp);
            RenderTexture.ReleaseTemporary(null);
            RenderTexture mine = new RenderTexture(4, 4, 0);
            RenderTexture.ReleaseTemporary(mine);
            return text;
        }

        // A destroyed render texture as the object of members and as an argument.
        public static string DestroyedRenderTexture()
        {
            RenderTexture texture = new RenderTexture(4, 4, 0);
            VezerEngine.Object.DestroyImmediate(texture);
            RenderBuffer buffer = texture.colorBuffer;
            RenderTexture.active = texture;
            return Try(() => texture.depth.ToString()) + ";" + Try(() => texture.Create().ToString()) + ";" +
                   buffer.m_RenderTextureInstanceID + ";" + (RenderTexture.active == null) + ";" +
                   RenderTexture.SupportsStencil(texture);
        }

        // Quality level changes and the clamps of the level's fields.
        public static string Quality()
        {
            StringBuilder text = new StringBuilder();
            int last = QualitySettings.names.Length - 1;
            QualitySettings.SetQualityLevel(-3);
            text.Append(QualitySettings.GetQualityLevel() + ",");
            QualitySettings.SetQualityLevel(99, false);
            text.Append((QualitySettings.currentLevel == last) + ",");
            QualitySettings.IncreaseLevel();
            text.Append((QualitySettings.currentLevel == last) + ",");
            QualitySettings.DecreaseLevel();
            text.Append((QualitySettings.currentLevel == last - 1) + ";");
            QualitySettings.shadowCascades = 3;
            text.Append(QualitySettings.shadowCascades + ",");
            QualitySettings.shadowCascades = 0;
            text.Append(QualitySettings.shadowCascades + ",");
            QualitySettings.shadowCascades = 9;
            text.Append(QualitySettings.shadowCascades + ",");
            QualitySettings.shadowProjection = 5;
            text.Append(QualitySettings.shadowProjection + ",");
            QualitySettings.shadowDistance = -4f;
            text.Append(QualitySettings.shadowDistance + ",");
            QualitySettings.antiAliasing = 3;
            text.Append(QualitySettings.antiAliasing + ",");
            QualitySettings.pixelLightCount = 7;
            text.Append(QualitySettings.pixelLightCount + ";");
            QualitySettings.maxQueuedFrames = 50;
            text.Append(QualitySettings.maxQueuedFrames + ",");
            QualitySettings.maxQueuedFrames = -7;
            text.Append(QualitySettings.maxQueuedFrames + ";");
            text.Append(QualitySettings.activeColorSpace + "," + QualitySettings.desiredColorSpace);
            return text.ToString();
        }
    }
}
