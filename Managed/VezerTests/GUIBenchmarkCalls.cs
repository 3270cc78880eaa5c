using System;
using System.Runtime.CompilerServices;
using VezerEngine;

namespace VezerTests
{
    // The automatic layout's benchmark: 200 bordered boxes of 6 x 3 pixels in 20 rows of 10, laid
    // out and repainted in one layout pass and one repaint pass of one behaviour, against the same
    // 200 rectangles drawn by Graphics.DrawTexture in a repaint pass.
    public static class GUIBenchmarkCalls
    {
        private const int kRows = 20;
        private const int kColumns = 10;
        private const int kBehaviourID = 1;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void BeginNative();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void EndNative();

        private static GUIStyle s_Style;
        private static readonly Event s_Layout = new Event();
        private static readonly Event s_Repaint = new Event();

        private static GUIStyle BoxStyle(Texture2D texture)
        {
            if (s_Style == null)
            {
                s_Style = new GUIStyle();
                s_Style.normal.background = texture;
                s_Style.border = new RectOffset(4, 4, 4, 4);
                s_Style.fixedWidth = 6f;
                s_Style.fixedHeight = 3f;
                s_Layout.type = EventType.Layout;
                s_Repaint.type = EventType.Repaint;
            }
            return s_Style;
        }

        // The layout cache's part of a GUI pass around the boxes (no skin is needed).
        private static void Pass(Event evt, GUIStyle style)
        {
            Event.current = evt;
            BeginNative();
            GUILayoutUtility.SelectCache(kBehaviourID, false);
            GUILayoutUtility.BeginPass(kBehaviourID);
            for (int row = 0; row < kRows; row++)
            {
                GUIAutoLayout.BeginHorizontal();
                for (int column = 0; column < kColumns; column++)
                    GUIAutoLayout.Box(GUIContent.none, style);
                GUIAutoLayout.EndHorizontal();
            }
            if (evt.type == EventType.Layout)
                GUILayoutUtility.LayoutTopLevel();
            EndNative();
        }

        public static void AutoLayoutFrame(Texture2D texture)
        {
            GUIStyle style = BoxStyle(texture);
            Pass(s_Layout, style);
            Pass(s_Repaint, style);
        }

        public static void DrawTextures(Texture2D texture)
        {
            BoxStyle(texture);
            Event.current = s_Repaint;
            BeginNative();
            for (int i = 0; i < kRows * kColumns; i++)
                Graphics.DrawTexture(new Rect((i % kColumns) * 6f, (i / kColumns) * 3f, 6f, 3f), texture, 4, 4, 4, 4);
            EndNative();
        }
    }
}
