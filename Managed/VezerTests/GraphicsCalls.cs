using System;
using VezerEngine;

namespace VezerTests
{
    // Graphics as scripts use it; answers are values joined with ";".
    public static class GraphicsCalls
    {
        private static string B(RenderBuffer buffer)
        {
            return buffer.m_RenderTextureInstanceID + ":" + (buffer.m_BufferPtr != IntPtr.Zero ? "surface" : "none");
        }

        private static bool Same(RenderBuffer a, RenderBuffer b)
        {
            return a.m_RenderTextureInstanceID == b.m_RenderTextureInstanceID && a.m_BufferPtr == b.m_BufferPtr;
        }

        public static Texture2D NewTexture()
        {
            return new Texture2D(4, 4);
        }

        // A red texture over the left half of a 16 x 16 pixel target at full colour, over the right
        // half with the default tint; then a draw without texture.
        public static void DrawTextures()
        {
            Texture2D texture = new Texture2D(4, 4);
            Color[] colors = new Color[16];
            for (int i = 0; i < colors.Length; ++i)
                colors[i] = new Color(1, 0, 0, 1);
            texture.SetPixels(colors);
            texture.Apply();
            Graphics.DrawTexture(new Rect(0, 0, 8, 16), texture, new Rect(0, 0, 1, 1), 0, 0, 0, 0, Color.white);
            Graphics.DrawTexture(new Rect(8, 0, 8, 16), texture);
            Graphics.DrawTexture(new Rect(5, 6, 7, 8), null, 1, 2, 3, 4);
        }

        // Render targets by texture and by buffers; the active buffers follow.
        public static string Targets()
        {
            RenderTexture a = new RenderTexture(8, 8, 16);
            RenderTexture b = new RenderTexture(4, 4, 16);
            a.Create();
            b.Create();
            string text = B(Graphics.activeColorBuffer) + "," + B(Graphics.activeDepthBuffer);
            Graphics.SetRenderTarget(a);
            text += ";" + Same(Graphics.activeColorBuffer, a.colorBuffer) + "," + Same(Graphics.activeDepthBuffer, a.depthBuffer) + "," +
                    (RenderTexture.active == a);
            Graphics.SetRenderTarget(b.colorBuffer, b.depthBuffer);
            text += ";" + Same(Graphics.activeColorBuffer, b.colorBuffer) + "," + (RenderTexture.active == b);
            Graphics.SetRenderTarget(new RenderBuffer[] { a.colorBuffer }, a.depthBuffer);
            text += ";" + (RenderTexture.active == a);
            RenderBuffer screen = new RenderBuffer();
            Graphics.SetRenderTarget(screen, screen);
            text += ";" + (RenderTexture.active == null) + "," + B(Graphics.activeColorBuffer);
            Graphics.SetRenderTarget(a);
            Graphics.SetRenderTarget((RenderTexture)null);
            text += ";" + (RenderTexture.active == null);
            Graphics.ClearRandomWriteTargets();
            Graphics.SetRandomWriteTarget(1, a);
            Graphics.SetRandomWriteTarget(1, null);
            VezerEngine.Object.DestroyImmediate(a);
            VezerEngine.Object.DestroyImmediate(b);
            return text;
        }

        // Buffer forms that are refused: counts, mixing, forged and released buffers. The target
        // stays the texture set first.
        public static string Refusals()
        {
            RenderTexture a = new RenderTexture(8, 8, 16);
            RenderTexture b = new RenderTexture(4, 4, 16);
            a.Create();
            b.Create();
            Graphics.SetRenderTarget(a);
            RenderBuffer screen = new RenderBuffer();
            Graphics.SetRenderTarget(new RenderBuffer[0], a.depthBuffer);
            Graphics.SetRenderTarget((RenderBuffer[])null, a.depthBuffer);
            Graphics.SetRenderTarget(new RenderBuffer[] { a.colorBuffer, a.colorBuffer, a.colorBuffer, a.colorBuffer, a.colorBuffer },
                                     a.depthBuffer);
            Graphics.SetRenderTarget(a.colorBuffer, screen);
            Graphics.SetRenderTarget(screen, a.depthBuffer);
            RenderBuffer forged = a.colorBuffer;
            forged.m_BufferPtr = b.colorBuffer.m_BufferPtr;
            Graphics.SetRenderTarget(forged, a.depthBuffer);
            Graphics.SetRenderTarget(new RenderBuffer[] { a.colorBuffer, screen }, a.depthBuffer);
            RenderBuffer released = b.colorBuffer;
            RenderBuffer releasedDepth = b.depthBuffer;
            VezerEngine.Object.DestroyImmediate(b);
            Graphics.SetRenderTarget(released, releasedDepth);
            string text = (RenderTexture.active == a).ToString();
            Graphics.SetRenderTarget((RenderTexture)null);
            VezerEngine.Object.DestroyImmediate(a);
            return text;
        }
    }
}
