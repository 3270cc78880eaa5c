using VezerEngine;

// Scrolls the contents of a clipping panel with the finger or mouse, glides with momentum after
// release, scrolls with the wheel and springs the contents back inside the clip area.
public class UIDragScrollArea : UIRealTimeBehaviour
{
    public enum Mode
    {
        NoEffect = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    }

    public UIWidgetPanel scrollPanel;
    public bool restrictWithinPanel;
    public bool disableDragIfFits;
    public Vector3 dragScale = Vector3.one;
    public float wheelFactor;
    public Mode dragEffect = Mode.MomentumAndSpring;
    public float momentumAmount = 35f;
    private Plane dragPlane;
    private Vector3 lastHitPoint;
    private bool pressed;
    private Vector3 momentum = Vector3.zero;
    private float wheelMomentum;
    private Bounds contentBounds;
    private bool boundsValid;
    private bool shouldMove;

    private bool Clips { get { return scrollPanel.clipping != UIBatchDrawer.ClipMode.None; } }

    public Bounds ContentBounds
    {
        get
        {
            if (!boundsValid && scrollPanel != null)
            {
                boundsValid = true;
                Transform t = scrollPanel.transform;
                contentBounds = UIMathUtil.CalculateRelativeWidgetBounds(t, t);
            }
            return contentBounds;
        }
    }

    public bool ShouldMove()
    {
        if (!disableDragIfFits)
            return true;
        if (scrollPanel == null)
            scrollPanel = UIToolUtil.FindInParents<UIWidgetPanel>(gameObject);
        if (scrollPanel == null)
            return false;
        Vector4 clip = scrollPanel.clipRange;
        Bounds b = ContentBounds;
        float hx = clip.z * 0.5f;
        float hy = clip.w * 0.5f;
        if (!Mathf.Approximately(dragScale.x, 0f) && (b.min.x < clip.x - hx || b.max.x > clip.x + hx))
            return true;
        if (!Mathf.Approximately(dragScale.y, 0f) && (b.min.y < clip.y - hy || b.max.y > clip.y + hy))
            return true;
        return false;
    }

    public void DisableSpring()
    {
        UIPanelSpring spring = GetComponent<UIPanelSpring>();
        if (spring != null)
            spring.enabled = false;
    }

    public void RestrictWithinBounds()
    {
        Bounds b = ContentBounds;
        Vector3 c = scrollPanel.CalculateConstrainOffset(b.min, b.max);
        if (c.magnitude > 0.001f)
        {
            if (dragEffect == Mode.MomentumAndSpring)
            {
                UIPanelSpring.Begin(scrollPanel.gameObject, scrollPanel.transform.localPosition + c, 13f);
            }
            else
            {
                MoveRelative(c);
                momentum = Vector3.zero;
                wheelMomentum = 0f;
            }
        }
        else
        {
            DisableSpring();
        }
    }

    public void MoveRelative(Vector3 relative)
    {
        Transform t = scrollPanel.transform;
        t.localPosition += relative;
        Vector4 clip = scrollPanel.clipRange;
        clip.x -= relative.x;
        clip.y -= relative.y;
        scrollPanel.SetClipRange(clip);
    }

    public void MoveAbsolute(Vector3 absolute)
    {
        Transform t = scrollPanel.transform;
        MoveRelative(t.InverseTransformPoint(absolute) - t.InverseTransformPoint(Vector3.zero));
    }

    private bool Acts { get { return enabled && gameObject.active && scrollPanel != null; } }

    private void OnPointerPress(bool isPressed)
    {
        if (!Acts)
            return;
        boundsValid = false;
        shouldMove = ShouldMove();
        if (!shouldMove)
            return;
        pressed = isPressed;
        if (isPressed)
        {
            momentum = Vector3.zero;
            wheelMomentum = 0f;
            DisableSpring();
            lastHitPoint = UICamera.lastRayHit.point;
            dragPlane = new Plane(scrollPanel.transform.rotation * Vector3.back, lastHitPoint);
        }
        else if (restrictWithinPanel && Clips && dragEffect == Mode.MomentumAndSpring)
        {
            RestrictWithinBounds();
        }
    }

    private void OnPointerDrag(Vector2 delta)
    {
        if (!Acts || !shouldMove || UICamera.activePointer == null || UICamera.EventCamera == null)
            return;
        UICamera.activePointer.clickMode = UICamera.ClickMode.UnlessDragged;
        Ray ray = UICamera.EventCamera.ScreenPointToRay(UICamera.activePointer.screenPosition);
        float distance;
        if (!dragPlane.Raycast(ray, out distance))
            return;
        Vector3 hit = ray.GetPoint(distance);
        Vector3 offset = hit - lastHitPoint;
        lastHitPoint = hit;
        if (offset.x != 0f || offset.y != 0f)
            offset = UIDragMath.Weigh(scrollPanel.transform, offset, dragScale);
        momentum = Vector3.Lerp(momentum, offset * (RealDelta * momentumAmount), 0.5f);
        MoveAbsolute(offset);
        if (restrictWithinPanel && Clips && dragEffect != Mode.MomentumAndSpring)
            RestrictWithinBounds();
    }

    private void OnScrollWheel(float delta)
    {
        shouldMove = ShouldMove();
        if (!enabled || !gameObject.active)
            return;
        wheelMomentum = UIDragMath.AddWheel(wheelMomentum, delta, wheelFactor);
    }

    private void Update()
    {
        float dt = AdvanceRealTime();
        if (scrollPanel == null || pressed || !shouldMove)
            return;
        momentum += dragScale * (-wheelMomentum * 0.05f);
        if (momentum.magnitude > 0.0001f)
        {
            wheelMomentum = UIMathUtil.SpringLerp(wheelMomentum, 0f, 20f, dt);
            MoveAbsolute(UIMathUtil.SpringDampen(ref momentum, 9f, dt));
            if (restrictWithinPanel && Clips)
                RestrictWithinBounds();
        }
        else
        {
            wheelMomentum = 0f;
        }
    }
}
