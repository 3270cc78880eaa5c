using System;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // GL as scripts use it: matrix stacks, viewport, clears and immediate quads; answers are values
    // or "exception type|message".
    public static class GLCalls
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

        private static Matrix4x4 Translation(float x)
        {
            Matrix4x4 m = Matrix4x4.identity;
            m[0, 3] = x;
            return m;
        }

        // Push, change, pop restores the three matrices; MultMatrix replaces the world matrix.
        public static string Stacks()
        {
            StringBuilder text = new StringBuilder();
            GL.LoadIdentity();
            GL.modelview = Translation(1f);
            GL.PushMatrix();
            GL.modelview = Translation(5f);
            GL.LoadProjectionMatrix(Translation(9f));
            GL.PopMatrix();
            text.Append(GL.modelview[0, 3] + ",");
            GL.LoadIdentity();
            text.Append(GL.modelview[0, 3] + ",");
            GL.MultMatrix(Translation(2f));
            GL.MultMatrix(Translation(3f));
            text.Append(GL.modelview[0, 3] + ",");
            GL.modelview = Translation(1f);
            GL.MultMatrix(Translation(3f));
            text.Append(GL.modelview[0, 3] + ";");
            Matrix4x4 projection = Matrix4x4.Perspective(60f, 1f, 0.3f, 100f);
            text.Append((GL.GetGPUProjectionMatrix(projection, true) == projection) + "," + (GL.GetGPUProjectionMatrix(projection, false) == projection));
            return text.ToString();
        }

        // Sixteen pushes and seventeen pops.
        public static string DeepStacks()
        {
            GL.LoadIdentity();
            for (int i = 1; i <= 16; ++i)
            {
                GL.modelview = Translation(i);
                GL.PushMatrix();
            }
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < 17; ++i)
            {
                GL.PopMatrix();
                text.Append(GL.modelview[0, 3] + ",");
            }
            return text.ToString();
        }

        public static string Begin(int mode)
        {
            return Try(() => { GL.Begin(mode); GL.End(); return "drawn"; });
        }

        public static void Viewport(float x, float y, float width, float height)
        {
            GL.Viewport(new Rect(x, y, width, height));
        }

        // A clear of the whole target, then a quad over the unit-square coordinates given.
        public static void ClearAndDrawQuad(float x0, float y0, float x1, float y1, bool clearColor)
        {
            GL.Viewport(new Rect(0f, 0f, 16f, 16f));
            GL.Clear(true, clearColor, new Color(0f, 0f, 1f, 1f));
            GL.PushMatrix();
            GL.LoadOrtho();
            GL.Begin(GL.QUADS);
            GL.Color(new Color(1f, 0f, 0f, 1f));
            GL.Vertex3(x0, y0, 0f);
            GL.Vertex3(x1, y0, 0f);
            GL.Vertex3(x1, y1, 0f);
            GL.Vertex3(x0, y1, 0f);
            GL.End();
            GL.PopMatrix();
        }

        // The device's state survives an invalidation.
        public static string Invalidate()
        {
            GL.modelview = Translation(4f);
            GL.InvalidateState();
            GL.IssuePluginEvent(3);
            GL.SetRevertBackfacing(false);
            GL.wireframe = true;
            return GL.modelview[0, 3] + "," + GL.wireframe;
        }
    }
}
