using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Logs every toolkit message its object receives: "<object>.<message>(<argument>)".
    public class ToolkitMessageLog : MonoBehaviour
    {
        public static readonly List<string> log = new List<string>();

        public static string Take()
        {
            string text = string.Join("|", log.ToArray());
            log.Clear();
            return text;
        }

        private void Add(string message, object argument)
        {
            string shown = argument == null ? "" : argument is GameObject ? ((GameObject)argument).name : argument is float ? ((float)argument).ToString("0.###") : argument.ToString();
            log.Add(name + "." + message + "(" + shown.Replace("\b", "\\b") + ")");
        }

        private void OnPointerHover(bool over) { Add("OnPointerHover", over); }
        private void OnPointerPress(bool pressed) { Add("OnPointerPress", pressed); }
        private void OnPointerClick() { Add("OnPointerClick", null); }
        private void OnPointerDrag(Vector2 delta) { Add("OnPointerDrag", delta.x.ToString("0.#") + "," + delta.y.ToString("0.#")); }
        private void OnPointerDrop(GameObject dropped) { Add("OnPointerDrop", dropped); }
        private void OnSelectionChange(bool selected) { Add("OnSelectionChange", selected); }
        private void OnTextInput(string text) { Add("OnTextInput", text); }
        private void OnScrollWheel(float delta) { Add("OnScrollWheel", delta > 0f ? "up" : "down"); }
        private void OnNavigationKey(KeyCode key) { Add("OnNavigationKey", (int)key); }
        private void OnTooltipRequest(bool show) { Add("OnTooltipRequest", show); }
        private void OnInputSubmit() { Add("OnInputSubmit", null); }
        private void OnFired(GameObject sender) { Add("OnFired", sender); }
        private void OnCheckChange(bool state) { Add("OnCheckChange", state); }
        private void OnAnimationDone() { Add("OnAnimationDone", null); }
        private void OnSliderChange(float value) { Add("OnSliderChange", value); }
        private void OnOptionChange(string option) { Add("OnOptionChange", option); }
    }

    // Sets the click mode of the pointer that presses its object.
    public class ClickModeSetter : MonoBehaviour
    {
        public UICamera.ClickMode mode = UICamera.ClickMode.UnlessDragged;

        private void OnPointerPress(bool pressed)
        {
            if (pressed && UICamera.activePointer != null)
                UICamera.activePointer.clickMode = mode;
        }
    }

    public static class WidgetInputSupport
    {
        public const int ScreenHeight = 480;

        // A line of the input script: a touch at a screen pixel (origin bottom-left), written in
        // the view's points (origin top-left; one point a pixel on the tables' screen).
        public static string Touch(int frame, int finger, string phase, float x, float y)
        {
            return "frame " + frame + " touch " + finger + " " + phase + " " + x + " " + (ScreenHeight - y);
        }

        // An event camera on a pixel camera of that depth that sees one layer; the accept flags
        // are set after its wake-up, as platform 8 turns them to touch only.
        public static UICamera EventCamera(string name, float depth, int layer, bool mouse, bool touch, bool keys, bool controller)
        {
            Camera cam = WidgetMotionTables.PixelCamera(name, depth);
            cam.cullingMask = 1 << layer;
            UICamera events = cam.gameObject.AddComponent<UICamera>();
            events.acceptMouse = mouse;
            events.acceptTouch = touch;
            events.acceptKeyboard = keys;
            events.acceptController = controller;
            return events;
        }

        // A flat trigger box over a screen rectangle (centre and size in pixels) on a layer,
        // logging the messages it gets.
        public static GameObject Widget(string name, int layer, float x, float y, float w, float h)
        {
            GameObject go = Box(name, layer, x, y, w, h);
            go.AddComponent<ToolkitMessageLog>();
            return go;
        }

        // The same flat trigger box without the message log.
        public static GameObject Box(string name, int layer, float x, float y, float w, float h)
        {
            GameObject go = WidgetToolkitSupport.NewObject(name, null);
            go.layer = layer;
            go.transform.position = new Vector3(x - 160f, y - 240f, 0f);
            BoxCollider box = go.AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = new Vector3(w, h, 0f);
            return go;
        }

        // The event camera's state shared by every event camera back to that of a fresh run.
        public static void ResetEventCamera()
        {
            UICamera.Selection = null;
            UICamera.ClearHoverRecords();
            UICamera.activePointer = null;
            UICamera.missReceiver = null;
            var flags = System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static;
            typeof(UICamera).GetField("mousePointer", flags).SetValue(null, new UICamera.MouseOrTouch());
            typeof(UICamera).GetField("controllerPointer", flags).SetValue(null, new UICamera.MouseOrTouch());
            typeof(UICamera).GetField("nextAxisStepTime", flags).SetValue(null, 0f);
            object pointers = typeof(UICamera).GetField("pointers", flags).GetValue(null);
            pointers.GetType().GetMethod("Clear").Invoke(pointers, null);
            ToolkitMessageLog.log.Clear();
        }

        // The engine records that managed objects of a table own (curves, keyboards) released by
        // their finalizers now, not left for a process end that does not run them.
        public static void CollectRecords()
        {
            System.GC.Collect();
            System.GC.WaitForPendingFinalizers();
        }

        // The touch records the event cameras keep.
        public static int PointerCount()
        {
            var field = typeof(UICamera).GetField("pointers", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            object pointers = field.GetValue(null);
            return (int)pointers.GetType().GetProperty("Count").GetValue(pointers, null);
        }
    }
}
