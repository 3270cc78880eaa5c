using System;
using System.Reflection;
using VezerEngine;

namespace VezerGameTests
{
    // Counts the clicks its object receives.
    public class ClickCounter : MonoBehaviour
    {
        public static int clicks;

        private void OnPointerClick() { ++clicks; }
    }

    // An event camera over 200 flat trigger boxes (20 x 10 cells of 16 x 48 pixels on a 320 x 480
    // screen), each counting its clicks and nothing else; the bare ray through the tapped box's
    // centre with the camera's mask and length, called for twice as the two polls of a touch are.
    public static class WidgetBenchmarks
    {
        public const float TapX = 168f;
        public const float TapY = 264f;
        private static UICamera s_Camera;
        private static Ray s_Ray;
        private static float s_Length;
        private static int s_Mask;

        public static string PrepareTouch()
        {
            CleanUp();
            Camera cam = WidgetMotionTables.PixelCamera("BenchEye", 0f);
            s_Camera = cam.gameObject.AddComponent<UICamera>();
            if (!s_Camera.acceptTouch)
                return "the event camera does not take touches";
            for (int row = 0; row < 10; ++row)
                for (int column = 0; column < 20; ++column)
                    WidgetInputSupport.Box("Cell" + row + "," + column, 0, column * 16f + 8f, row * 48f + 24f, 16f, 48f).AddComponent<ClickCounter>();
            s_Ray = cam.ScreenPointToRay(new Vector3(TapX, TapY, 0f));
            s_Length = cam.farClipPlane - cam.nearClipPlane;
            s_Mask = cam.cullingMask & s_Camera.hitLayerMask;
            ClickCounter.clicks = 0;
            RaycastHit hit;
            if (!Physics.Raycast(s_Ray, out hit, s_Length, s_Mask) || hit.collider.name != "Cell5,10")
                return "the ray misses the tapped box";
            return "";
        }

        // One pass of the event camera's touch polling over the touches the device shows.
        public static int Poll()
        {
            s_Camera.PollTouches();
            return ClickCounter.clicks;
        }

        // The ray of one of a touch's polls (began, ended): 1 for a hit.
        public static int Ray()
        {
            RaycastHit hit;
            return Physics.Raycast(s_Ray, out hit, s_Length, s_Mask) ? 1 : 0;
        }

        private static UIWidgetPanel s_Panel;
        private static Material s_PanelMaterial;

        // A panel of 500 quads of one material, all of depth 0 (25 x 20 cells of 12 pixels).
        public static string PreparePanel()
        {
            CleanUp();
            s_PanelMaterial = WidgetToolkitSupport.NewMaterial("Toolkit/Benchmark", "Quads");
            GameObject root = WidgetToolkitSupport.NewObject("BenchmarkPanel", null);
            for (int i = 0; i < 500; ++i)
                WidgetToolkitSupport.NewQuad("Quad" + i, root, s_PanelMaterial, 0, new Vector3((i % 25) * 12f, (i / 25) * 12f, 0f));
            s_Panel = root.GetComponent<UIWidgetPanel>();
            return s_Panel != null && s_Panel.GetWidgets().Count == 500 ? "" : "the panel did not take the 500 widgets";
        }

        // The panel's sort order: its own (depth, then the order taken) or the plain depth
        // comparison, for the anchor.
        public static void SortPlainly(bool plain)
        {
            FieldInfo order = typeof(UIWidgetPanel).GetField("sortOrder", BindingFlags.NonPublic | BindingFlags.Instance);
            order.SetValue(s_Panel, plain ? (Comparison<UIWidget>)UIWidget.CompareByDepth : UIWidget.CompareByDepthThenRegistration);
        }

        // One rebuild of the panel: its widgets sorted and its batch refilled; the widget count.
        public static int Rebuild()
        {
            s_Panel.MarkMaterialAsChanged(s_PanelMaterial, true);
            s_Panel.SendMessage("LateUpdate");
            return s_Panel.GetWidgets().Count;
        }

        public static void CleanUp()
        {
            WidgetInputSupport.ResetEventCamera();
            WidgetToolkitSupport.CleanUp();
            s_Camera = null;
            s_Panel = null;
        }
    }
}
