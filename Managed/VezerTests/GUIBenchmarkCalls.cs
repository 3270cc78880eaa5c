using VezerEngine;

namespace VezerTests
{
    // One frame of an OnGUI with 200 automatic-layout image buttons in a vertical group (its layout pass,
    // then its repaint), and the anchor: the same 200 rectangles drawn by Graphics.DrawTexture in a
    // repaint pass.
    public static class GUIBenchmarkCalls
    {
        public const int Controls = 200;
        private static Rect[] s_Rects;
        private static Texture2D s_Texture;
        private static Event s_Layout;
        private static Event s_Repaint;
        private static GUIStyle s_Style;

        public static string Prepare()
        {
            s_Rects = new Rect[Controls];
            s_Style = new GUIStyle();
            s_Style.padding = new RectOffset(8, 8, 4, 4);
            s_Style.margin = new RectOffset(4, 4, 4, 4);
            s_Style.fixedHeight = 20f;
            // Images only: the bare runtime has no font to measure text with.
            s_Style.imagePosition = ImagePosition.ImageOnly;
            s_Texture = new Texture2D(4, 4);
            // The buttons measure and draw their image only when the engine recognises the content
            // (a script host is running): its 4 px beside the 16 px of padding.
            if (s_Style.CalcSize(new GUIContent(s_Texture)).x <= 16f)
                return "the buttons' content reached the engine without its image";
            s_Layout = GUIPass.Make(EventType.Layout, 5f, 5f);
            s_Repaint = GUIPass.Make(EventType.Repaint, 5f, 5f);
            // The anchor draws where the layout places the buttons.
            GUIPass.Run(s_Layout, 0, 1, Buttons);
            GUIPass.Run(s_Repaint, 0, 1, () => {
                GUIAutoLayout.BeginVertical();
                for (int i = 0; i < Controls; i++)
                {
                    GUIAutoLayout.Button(s_Texture, s_Style);
                    s_Rects[i] = GUILayoutUtility.GetLastRect();
                }
                GUIAutoLayout.EndVertical();
            });
            return s_Rects[Controls - 1].height > 0f ? "" : "the layout placed nothing";
        }

        private static void Buttons()
        {
            GUIAutoLayout.BeginVertical();
            for (int i = 0; i < Controls; i++)
                GUIAutoLayout.Button(s_Texture, s_Style);
            GUIAutoLayout.EndVertical();
        }

        public static void AutoLayoutFrame()
        {
            s_Layout.type = EventType.Layout;
            GUIPass.Run(s_Layout, 0, 1, Buttons);
            s_Repaint.type = EventType.Repaint;
            GUIPass.Run(s_Repaint, 0, 1, Buttons);
        }

        private static void Textures()
        {
            for (int i = 0; i < Controls; i++)
                Graphics.DrawTexture(s_Rects[i], s_Texture);
        }

        public static void DirectFrame()
        {
            s_Repaint.type = EventType.Repaint;
            GUIPass.Run(s_Repaint, 1, Textures);
        }
    }
}
