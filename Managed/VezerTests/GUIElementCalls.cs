using System;
using VezerEngine;

namespace VezerTests
{
    // GUI texts, textures and layers as scripts use them; answers joined with ";".
    public static class GUIElementCalls
    {
        private static GUITexture NewTexture(string name, Rect inset)
        {
            GameObject holder = new GameObject(name);
            holder.transform.localScale = Vector3.zero;
            GUITexture texture = holder.AddComponent<GUITexture>();
            texture.pixelInset = inset;
            return texture;
        }

        private static string Channels(Color c)
        {
            return Math.Round(c.r * 255) + "," + Math.Round(c.g * 255) + "," + Math.Round(c.b * 255) + "," + Math.Round(c.a * 255);
        }

        // A text's colour is stored in bytes (clamped, NaN 0), a texture's as given.
        public static string Colours()
        {
            GUIText text = new GameObject("Text").AddComponent<GUIText>();
            text.color = new Color(1.2f, -0.3f, 0.5f, float.NaN);
            GUITexture texture = NewTexture("Texture", new Rect(0, 0, 1, 1));
            texture.color = new Color(1.2f, -0.3f, 0.5f, 2f);
            Color t = texture.color;
            return Channels(text.color) + ";" + (text.color.b == 128f / 255f) + ";" + t.r + "," + t.g + "," + t.b + "," + t.a;
        }

        // The first read of a text's material makes its own instance of the font's material; later
        // reads answer the same one.
        public static string MaterialInstance(Font font)
        {
            GUIText text = new GameObject("Text").AddComponent<GUIText>();
            text.font = font;
            Material first = text.material;
            Material second = text.material;
            text.font = null;
            return first.name + ";" + (first == second) + ";" + (first != font.material) + ";" + (text.font != null);
        }

        // The rectangle's left and bottom edges hit, its right and top edges do not; no camera is
        // the whole window, a camera its pixel rectangle.
        public static string HitTestEdges(Camera camera)
        {
            GUITexture texture = NewTexture("Edges", new Rect(10, 20, 30, 40));
            string edges = texture.HitTest(new Vector3(10, 20, 0)) + "," + texture.HitTest(new Vector3(39.9f, 59.9f, 0)) + "," +
                           texture.HitTest(new Vector3(40, 20, 0)) + "," + texture.HitTest(new Vector3(10, 60, 0)) + "," +
                           texture.HitTest(new Vector3(float.NaN, 30, 0));
            Rect r = texture.GetScreenRect();
            texture.transform.position = new Vector3(0.5f, 0.5f, 0);
            return edges + ";" + r.x + "," + r.y + "," + r.width + "," + r.height + ";" + texture.GetScreenRect().x + "," +
                   texture.GetScreenRect(camera).x + ";" + texture.HitTest(new Vector3(camera.pixelRect.width * 0.5f + 10, camera.pixelRect.height * 0.5f + 20, 0), camera);
        }

        private static RectOffset s_Border;

        // The border is a copy, kept here; assigning it back sets all four fields; a null one raises.
        public static string GetBorder(GUITexture texture)
        {
            s_Border = texture.border;
            return s_Border != null ? "copied" : "null";
        }

        public static string SetBorder(GUITexture texture)
        {
            texture.border = s_Border;
            try
            {
                texture.border = null;
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
            return "none raised";
        }

        private static GUITexture s_Front;
        private static GUITexture s_Back;

        // A camera's layer over two elements, the front one further forward; applied by the next draw.
        public static string MakeLayerScene(Camera camera)
        {
            camera.gameObject.AddComponent<GUILayer>();
            s_Back = NewTexture("Back", new Rect(0, 0, 20, 20));
            s_Front = NewTexture("Front", new Rect(10, 0, 20, 20));
            s_Front.transform.position = new Vector3(0, 0, 1);
            return "made";
        }

        public static string HitLayer(Camera camera)
        {
            GUILayer layer = camera.GetComponent<GUILayer>();
            GUIElement front = layer.HitTest(new Vector3(15, 5, 0));
            GUIElement back = layer.HitTest(new Vector3(5, 5, 0));
            GUIElement none = layer.HitTest(new Vector3(50, 50, 0));
            s_Front.gameObject.layer = 2;
            GUIElement ignored = layer.HitTest(new Vector3(15, 5, 0));
            return (front == s_Front) + "," + (back == s_Back) + "," + (none == null) + "," + (ignored == s_Back);
        }
    }
}
