using System.Collections.Generic;
using VezerEngine;

// The event camera: turns mouse, touches, keys and the controller into the toolkit's messages,
// sent to the objects under the pointer, the pressed, hovered or selected object. Every event
// camera registers in one list ordered by camera depth; only the first live one polls input,
// once a frame, and each pointer's ray tries the cameras from the highest depth down.
public class UICamera : MonoBehaviour
{
    public enum ClickMode
    {
        None = 0,
        Always = 1,
        UnlessDragged = 2,
    }

    // One pointer: the mouse (all three buttons), a finger, or the keys and controller.
    public class MouseOrTouch
    {
        public Camera pressCamera;
        public GameObject underPointer;
        public GameObject hovered;
        public GameObject pressTarget;
        public Vector2 screenPosition;
        public Vector2 moveDelta;
        public Vector2 totalMove;
        public ClickMode clickMode = ClickMode.Always;
    }

    public class HoverRecord
    {
        public GameObject hoverTarget;
        public int voteCount;
    }

    // The records of the fingers down, by finger ID. A few at a time, so a linear search of an
    // array of pairs (of structures: a store into it has no element type to check); removing one
    // moves the last into its place.
    private sealed class PointerTable
    {
        private struct Entry
        {
            public int id;
            public MouseOrTouch record;
        }

        private Entry[] entries = new Entry[8];
        private int count;

        public int Count { get { return count; } }

        public int IdAt(int index) { return entries[index].id; }

        public MouseOrTouch Find(int id)
        {
            for (int i = 0; i < count; ++i)
                if (entries[i].id == id)
                    return entries[i].record;
            return null;
        }

        // The ID must not be in the table.
        public void Add(int id, MouseOrTouch record)
        {
            if (count == entries.Length)
                System.Array.Resize(ref entries, count * 2);
            entries[count].id = id;
            entries[count].record = record;
            ++count;
        }

        public void RemoveAt(int index)
        {
            --count;
            entries[index] = entries[count];
            entries[count].record = null;
        }

        public void Remove(int id)
        {
            for (int i = 0; i < count; ++i)
            {
                if (entries[i].id == id)
                {
                    RemoveAt(i);
                    return;
                }
            }
        }

        public void Clear()
        {
            System.Array.Clear(entries, 0, count);
            count = 0;
        }
    }

    private const float AxisStepSeconds = 0.25f;

    public string wheelAxis = UIToolkitTexts.WheelAxis;
    // Shared by the event cameras: the primary one may change while a finger is down (the list is
    // sorted by depth at every ray pass), and the finger's press must outlive that.
    private static readonly PointerTable pointers = new PointerTable();
    public GameObject tooltipTarget;
    private Camera ownCamera;
    public bool acceptMouse = true;
    public bool acceptTouch = true;
    public bool acceptKeyboard = true;
    public bool acceptController = true;
    public int hitLayerMask = -1;
    public float tooltipWaitTime = 1f;
    public float mouseClickTolerance = 10f;
    public float touchClickTolerance = 40f;
    public float rayLength = -1f;
    public float tooltipDueTime;
    public bool editorMouse;

    public static Vector2 pointerPosition = Vector2.zero;
    public static RaycastHit lastRayHit;
    private static Camera eventCamera;
    private static int pointerId = -1;
    public static MouseOrTouch activePointer;
    public static GameObject missReceiver;
    public static readonly List<UICamera> eventCameras = new List<UICamera>();
    private static readonly List<HoverRecord> hoverRecords = new List<HoverRecord>();
    private static GameObject selection;
    private static MouseOrTouch mousePointer = new MouseOrTouch();
    private static MouseOrTouch controllerPointer = new MouseOrTouch();
    private static float nextAxisStepTime;
    private static readonly List<int> s_Fingers = new List<int>();
    // The frame last polled: the re-sort by depth may make another camera primary within a frame.
    private static int s_PolledFrame = -1;

    public static Camera EventCamera { get { return eventCamera; } }

    public static int PointerId { get { return pointerId; } }

    public static GameObject ObjectUnderMouse { get { return mousePointer.underPointer; } }

    // A camera counts when it is enabled and its game object active in the hierarchy, asked of
    // the component in one call.
    public static UICamera PrimaryEventCamera
    {
        get
        {
            foreach (UICamera cam in eventCameras)
                if (cam != null && cam.enabledAndActive)
                    return cam;
            return null;
        }
    }

    public static Camera PrimaryCamera
    {
        get
        {
            UICamera primary = PrimaryEventCamera;
            return primary != null ? primary.OwnCamera : null;
        }
    }

    public Camera OwnCamera
    {
        get
        {
            if (ownCamera == null)
                ownCamera = camera;
            return ownCamera;
        }
    }

    public bool IsPrimary { get { return PrimaryEventCamera == this; } }

    public static UICamera FindEventCameraForLayer(int layer)
    {
        int mask = 1 << (layer & 31);
        foreach (UICamera cam in eventCameras)
        {
            if (cam == null)
                continue;
            Camera own = cam.OwnCamera;
            if (own != null && (own.cullingMask & mask) != 0)
                return cam;
        }
        return null;
    }

    public static int CompareByDepth(UICamera a, UICamera b)
    {
        float da = a.OwnCamera.depth;
        float db = b.OwnCamera.depth;
        if (da < db)
            return 1;
        if (da > db)
            return -1;
        return 0;
    }

    private static readonly System.Comparison<UICamera> s_ByDepth = CompareByDepth;

    private static void SortCameras()
    {
        // Those without a camera leave the list, the others keeping their order; each is asked once.
        int kept = 0;
        for (int i = 0; i < eventCameras.Count; ++i)
        {
            UICamera cam = eventCameras[i];
            if (cam == null || cam.OwnCamera == null)
                continue;
            if (kept != i)
                eventCameras[kept] = cam;
            ++kept;
        }
        if (kept != eventCameras.Count)
            eventCameras.RemoveRange(kept, eventCameras.Count - kept);
        // A list in strictly decreasing depth has no other sorted order: only one out of that
        // order (equal depths included, whose order is the sort's) is sorted.
        for (int i = 1; i < eventCameras.Count; ++i)
        {
            if (CompareByDepth(eventCameras[i - 1], eventCameras[i]) >= 0)
            {
                eventCameras.Sort(s_ByDepth);
                return;
            }
        }
    }

    public static bool CastPointerRay(Vector3 screenPoint, ref RaycastHit hit)
    {
        // Sorted at every pass: a camera's depth may have changed since it registered.
        SortCameras();
        // By index: nothing below changes the list.
        for (int i = 0; i < eventCameras.Count; ++i)
        {
            UICamera cam = eventCameras[i];
            if (!cam.enabledAndActive)
                continue;
            Camera own = cam.OwnCamera;
            eventCamera = own;
            if (Physics.RaycastScreenPoint(own, screenPoint, cam.rayLength, cam.hitLayerMask, ref hit))
                return true;
        }
        return false;
    }

    private static GameObject RayTarget(Vector3 screenPoint)
    {
        return CastPointerRay(screenPoint, ref lastRayHit) ? lastRayHit.collider.gameObject : missReceiver;
    }

    private static void Send(GameObject target, string message)
    {
        target.SendMessage(message, SendMessageOptions.DontRequireReceiver);
    }

    private static void Send(GameObject target, string message, object argument)
    {
        target.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    public static void CountHover(GameObject target, bool on)
    {
        if (target == null)
            return;
        for (int i = hoverRecords.Count - 1; i >= 0; --i)
        {
            HoverRecord record = hoverRecords[i];
            if (record == null || record.hoverTarget == null)
            {
                hoverRecords.RemoveAt(i);
                continue;
            }
            if (record.hoverTarget != target)
                continue;
            if (on)
            {
                ++record.voteCount;
            }
            else if (--record.voteCount < 1)
            {
                hoverRecords.RemoveAt(i);
                Send(target, UIToolkitTexts.PointerHover, false);
            }
            return;
        }
        if (!on)
            return;
        hoverRecords.Add(new HoverRecord { hoverTarget = target, voteCount = 1 });
        Send(target, UIToolkitTexts.PointerHover, true);
    }

    public static void ClearHoverRecords() { hoverRecords.Clear(); }

    public static GameObject Selection
    {
        get { return selection; }
        set
        {
            if (selection == value)
                return;
            if (selection != null)
            {
                UICamera cam = FindEventCameraForLayer(selection.layer);
                if (cam != null)
                {
                    eventCamera = cam.OwnCamera;
                    Send(selection, UIToolkitTexts.SelectionChange, false);
                    CountHover(selection, false);
                }
            }
            selection = value;
            if (selection != null)
            {
                UICamera cam = FindEventCameraForLayer(selection.layer);
                if (cam != null)
                {
                    eventCamera = cam.OwnCamera;
                    CountHover(selection, true);
                    Send(selection, UIToolkitTexts.SelectionChange, true);
                }
            }
        }
    }

    public static int KeyStep(KeyCode up1, KeyCode up2, KeyCode down1, KeyCode down2)
    {
        if (Input.GetKeyDown(up1) || Input.GetKeyDown(up2))
            return 1;
        if (Input.GetKeyDown(down1) || Input.GetKeyDown(down2))
            return -1;
        return 0;
    }

    public static int AxisStep(string axis)
    {
        float now = Time.realtimeSinceStartup;
        if (nextAxisStepTime >= now)
            return 0;
        float value = Input.GetAxis(axis);
        if (value > 0.75f)
        {
            nextAxisStepTime = now + AxisStepSeconds;
            return 1;
        }
        if (value < -0.75f)
        {
            nextAxisStepTime = now + AxisStepSeconds;
            return -1;
        }
        return 0;
    }

    public MouseOrTouch GetPointer(int id)
    {
        MouseOrTouch pointer = pointers.Find(id);
        if (pointer == null)
        {
            pointer = new MouseOrTouch();
            pointers.Add(id, pointer);
        }
        return pointer;
    }

    public void ReleasePointer(int id) { pointers.Remove(id); }

    private void Awake()
    {
        int platform = (int)Application.platform;
        if (platform == 8 || platform == 11)
        {
            acceptMouse = false;
            acceptTouch = true;
            acceptKeyboard = false;
            acceptController = false;
        }
        else if (platform == 9 || platform == 10)
        {
            acceptMouse = false;
            acceptTouch = false;
            acceptKeyboard = false;
            acceptController = true;
        }
        else if (platform == 7 || platform == 0)
        {
            editorMouse = true;
        }
        Vector3 mouse = Input.mousePosition;
        mousePointer.screenPosition = new Vector2(mouse.x, mouse.y);
        pointerPosition = mousePointer.screenPosition;
        eventCameras.Add(this);
        SortCameras();
        if (hitLayerMask == -1 && OwnCamera != null)
            hitLayerMask = OwnCamera.cullingMask;
    }

    private void OnDestroy() { eventCameras.Remove(this); }

    private void FixedUpdate()
    {
        if (!acceptMouse || !Application.isPlaying || !IsPrimary)
            return;
        mousePointer.underPointer = RayTarget(Input.mousePosition);
    }

    private void Update()
    {
        if (!Application.isPlaying || !IsPrimary || s_PolledFrame == Time.frameCount)
            return;
        s_PolledFrame = Time.frameCount;
        if (acceptMouse || (acceptTouch && editorMouse))
            PollMouse();
        if (acceptTouch)
            PollTouches();
        if (acceptKeyboard && selection != null && Input.GetKeyDown(KeyCode.Escape))
            Selection = null;
        if (selection != null)
        {
            string typed = Input.inputString;
            if (acceptKeyboard && Input.GetKeyDown(KeyCode.Delete))
                typed += UIToolkitTexts.DeleteMarker;
            if (!string.IsNullOrEmpty(typed))
            {
                if (tooltipTarget != null)
                    SendTooltip(false);
                Send(selection, UIToolkitTexts.TextInput, typed);
            }
            PollKeysAndController();
        }
        if (acceptMouse && mousePointer.hovered != null)
        {
            float wheel = Input.GetAxis(wheelAxis);
            if (wheel != 0f)
                Send(mousePointer.hovered, UIToolkitTexts.ScrollWheel, wheel);
            if (tooltipDueTime != 0f && tooltipDueTime < Time.realtimeSinceStartup)
            {
                tooltipTarget = mousePointer.hovered;
                SendTooltip(true);
            }
        }
    }

    public void PollMouse()
    {
        activePointer = mousePointer;
        Vector3 mouse = Input.mousePosition;
        pointerPosition = new Vector2(mouse.x, mouse.y);
        mousePointer.moveDelta = pointerPosition - mousePointer.screenPosition;
        bool anyButton = false;
        for (int b = 0; b < 3; ++b)
            anyButton |= Input.GetMouseButton(b) || Input.GetMouseButtonUp(b);
        if (Time.timeScale < 0.9f || anyButton)
            mousePointer.underPointer = RayTarget(mouse);
        for (int b = 0; b < 3; ++b)
        {
            bool pressed = Input.GetMouseButtonDown(b);
            bool released = Input.GetMouseButtonUp(b);
            pointerId = -1 - b;
            if (pressed)
                mousePointer.pressCamera = eventCamera;
            else if (mousePointer.pressTarget != null)
                eventCamera = mousePointer.pressCamera;
            if (b == 0 && (mousePointer.screenPosition - pointerPosition).sqrMagnitude >= 9.99999944e-11f)
            {
                if (tooltipDueTime != 0f)
                    tooltipDueTime = Time.realtimeSinceStartup + tooltipWaitTime;
                else if (tooltipTarget != null)
                    SendTooltip(false);
                mousePointer.screenPosition = pointerPosition;
            }
            DispatchPointer(pressed, released);
        }
        activePointer = null;
    }

    public void PollTouches()
    {
        s_Fingers.Clear();
        Touch first;
        int count = Input.GetTouchCountAndFirst(out first);
        for (int i = 0; i < count; ++i)
        {
            Touch touch = i == 0 ? first : Input.GetTouch(i);
            // The touch is a copy: its fields are read once. Nothing before the dispatch changes
            // the active pointer, kept in a local too.
            int id = touch.fingerId;
            TouchPhase phase = touch.phase;
            Vector2 position = touch.position;
            pointerId = id;
            s_Fingers.Add(id);
            MouseOrTouch pointer = GetPointer(id);
            activePointer = pointer;
            bool pressed = phase == TouchPhase.Began;
            bool released = phase == TouchPhase.Ended || phase == TouchPhase.Canceled;
            pointer.moveDelta = pressed ? Vector2.zero : position - pointer.screenPosition;
            pointer.screenPosition = position;
            pointer.underPointer = RayTarget(position);
            pointerPosition = position;
            if (pressed)
                pointer.pressCamera = eventCamera;
            else if (pointer.pressTarget != null)
                eventCamera = pointer.pressCamera;
            DispatchPointer(pressed, released);
            if (released)
                ReleasePointer(pointerId);
            activePointer = null;
        }
        // A finger that left without an end phase leaves no record behind.
        if (pointers.Count <= s_Fingers.Count)
            return;
        // From the end: a removal moves the last record, already seen, into the gap.
        for (int i = pointers.Count - 1; i >= 0; --i)
            if (!s_Fingers.Contains(pointers.IdAt(i)))
                pointers.RemoveAt(i);
    }

    public void PollKeysAndController()
    {
        pointerId = -100;
        activePointer = controllerPointer;
        bool submitDown = (acceptKeyboard && (Input.GetKeyDown(KeyCode.Return) || Input.GetKeyDown(KeyCode.Space))) ||
                          (acceptController && Input.GetKeyDown(KeyCode.JoystickButton0));
        bool submitUp = (acceptKeyboard && (Input.GetKeyUp(KeyCode.Return) || Input.GetKeyUp(KeyCode.Space))) ||
                        (acceptController && Input.GetKeyUp(KeyCode.JoystickButton0));
        if (submitDown || submitUp)
        {
            controllerPointer.hovered = selection;
            controllerPointer.underPointer = selection;
            DispatchPointer(submitDown, submitUp);
        }
        int vertical = 0;
        int horizontal = 0;
        if (acceptKeyboard)
        {
            vertical += KeyStep(KeyCode.W, KeyCode.UpArrow, KeyCode.S, KeyCode.DownArrow);
            horizontal += KeyStep(KeyCode.D, KeyCode.RightArrow, KeyCode.A, KeyCode.LeftArrow);
        }
        if (acceptController)
        {
            vertical += AxisStep(UIToolkitTexts.VerticalAxis);
            horizontal += AxisStep(UIToolkitTexts.HorizontalAxis);
        }
        // The keys and controller may have changed or cleared the selection on the way.
        if (selection != null && vertical != 0)
            Send(selection, UIToolkitTexts.NavigationKey, vertical > 0 ? KeyCode.UpArrow : KeyCode.DownArrow);
        if (selection != null && horizontal != 0)
            Send(selection, UIToolkitTexts.NavigationKey, horizontal > 0 ? KeyCode.RightArrow : KeyCode.LeftArrow);
        if (selection != null && acceptKeyboard && Input.GetKeyDown(KeyCode.Tab))
            Send(selection, UIToolkitTexts.NavigationKey, KeyCode.Tab);
        if (selection != null && acceptController && Input.GetKeyUp(KeyCode.JoystickButton1))
            Send(selection, UIToolkitTexts.NavigationKey, KeyCode.Escape);
        activePointer = null;
    }

    private void HideTooltip()
    {
        if (tooltipTarget != null)
            SendTooltip(false);
    }

    public void DispatchPointer(bool pressed, bool released)
    {
        MouseOrTouch a = activePointer;
        if (a.pressTarget == null && a.hovered != a.underPointer && a.hovered != null)
        {
            HideTooltip();
            CountHover(a.hovered, false);
        }
        if (pressed)
        {
            HideTooltip();
            a.pressTarget = a.underPointer;
            a.clickMode = ClickMode.Always;
            a.totalMove = Vector2.zero;
            if (a.pressTarget != null)
                Send(a.pressTarget, UIToolkitTexts.PointerPress, true);
            if (a.pressTarget != selection)
            {
                HideTooltip();
                Selection = null;
            }
        }
        else if (a.pressTarget != null && a.moveDelta.magnitude != 0f)
        {
            HideTooltip();
            a.totalMove += a.moveDelta;
            bool wasNone = a.clickMode == ClickMode.None;
            Send(a.pressTarget, UIToolkitTexts.PointerDrag, a.moveDelta);
            if (wasNone)
            {
                a.clickMode = ClickMode.None;
            }
            else if (a.clickMode == ClickMode.UnlessDragged)
            {
                float tolerance = a == mousePointer ? mouseClickTolerance : Mathf.Max(touchClickTolerance, Screen.height * 0.1f);
                if (a.totalMove.magnitude > tolerance)
                    a.clickMode = ClickMode.None;
            }
        }
        if (released)
        {
            HideTooltip();
            if (a.pressTarget != null)
            {
                Send(a.pressTarget, UIToolkitTexts.PointerPress, false);
                if (a.pressTarget == a.hovered)
                    Send(a.pressTarget, UIToolkitTexts.PointerHover, true);
                if (a.pressTarget == a.underPointer)
                {
                    if (a.pressTarget != selection)
                    {
                        selection = a.pressTarget;
                        Send(a.pressTarget, UIToolkitTexts.SelectionChange, true);
                    }
                    else
                    {
                        selection = a.pressTarget;
                    }
                    if (a.clickMode != ClickMode.None)
                        Send(a.pressTarget, UIToolkitTexts.PointerClick);
                }
                else
                {
                    if (a.underPointer != null)
                        Send(a.underPointer, UIToolkitTexts.PointerDrop, a.pressTarget);
                    CountHover(a.pressTarget, false);
                }
            }
            a.pressTarget = null;
        }
        if (acceptMouse && a.pressTarget == null && a.hovered != a.underPointer)
        {
            tooltipDueTime = Time.realtimeSinceStartup + tooltipWaitTime;
            a.hovered = a.underPointer;
            CountHover(a.hovered, true);
        }
    }

    public void SendTooltip(bool show)
    {
        tooltipDueTime = 0f;
        if (tooltipTarget != null)
            Send(tooltipTarget, UIToolkitTexts.TooltipRequest, show);
        if (!show)
            tooltipTarget = null;
    }
}
