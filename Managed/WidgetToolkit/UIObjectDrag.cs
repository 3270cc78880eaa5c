using VezerEngine;

// Drags any transform with the finger or mouse, optionally kept inside its panel's clip area,
// with momentum after release and a spring back inside.
public class UIObjectDrag : UIRealTimeBehaviour
{
    public enum Effect
    {
        NoEffect = 0,
        Momentum = 1,
        MomentumAndSpring = 2,
    }

    public Transform dragTarget;
    private UIWidgetPanel ownerPanel;
    public bool restrictWithinPanel;
    public Vector3 dragScale = Vector3.one;
    public float wheelFactor;
    public Effect dragEffect = Effect.MomentumAndSpring;
    public float momentumAmount = 35f;
    private Plane dragPlane;
    private Vector3 lastHitPoint;
    private bool pressed;
    private Vector3 momentum = Vector3.zero;
    private float wheelMomentum;
    private Bounds contentBounds;

    private bool Acts { get { return enabled && gameObject.active && dragTarget != null; } }

    private bool Clips { get { return ownerPanel != null && ownerPanel.clipping != UIBatchDrawer.ClipMode.None; } }

    public void FindPanel()
    {
        ownerPanel = dragTarget != null ? UIWidgetPanel.Find(dragTarget, false) : null;
        if (ownerPanel == null)
            restrictWithinPanel = false;
    }

    private void StopSpring()
    {
        UISpringMove spring = dragTarget.GetComponent<UISpringMove>();
        if (spring != null)
            spring.enabled = false;
    }

    private void OnPointerPress(bool isPressed)
    {
        if (!Acts)
            return;
        pressed = isPressed;
        if (isPressed)
        {
            if (restrictWithinPanel && ownerPanel == null)
                FindPanel();
            if (restrictWithinPanel)
                contentBounds = UIMathUtil.CalculateRelativeWidgetBounds(ownerPanel.transform, dragTarget);
            momentum = Vector3.zero;
            wheelMomentum = 0f;
            StopSpring();
            lastHitPoint = UICamera.lastRayHit.point;
            Camera eventCamera = UICamera.EventCamera;
            Quaternion rotation = ownerPanel != null ? ownerPanel.transform.rotation : eventCamera != null ? eventCamera.transform.rotation : Quaternion.identity;
            dragPlane = new Plane(rotation * Vector3.back, lastHitPoint);
        }
        else if (restrictWithinPanel && Clips && dragEffect == Effect.MomentumAndSpring)
        {
            ownerPanel.ConstrainTargetToBounds(dragTarget, ref contentBounds, false);
        }
    }

    private void OnPointerDrag(Vector2 delta)
    {
        if (!Acts || UICamera.activePointer == null || UICamera.EventCamera == null)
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
            offset = UIDragMath.Weigh(dragTarget, offset, dragScale);
        offset.z = 0f;
        momentum = Vector3.Lerp(momentum, offset * (RealDelta * momentumAmount), 0.5f);
        if (!restrictWithinPanel)
        {
            dragTarget.position += offset;
            return;
        }
        Vector3 before = dragTarget.localPosition;
        dragTarget.position += offset;
        contentBounds.center += dragTarget.localPosition - before;
        if (dragEffect != Effect.MomentumAndSpring && Clips && ownerPanel.ConstrainTargetToBounds(dragTarget, ref contentBounds, true))
        {
            momentum = Vector3.zero;
            wheelMomentum = 0f;
        }
    }

    private void OnScrollWheel(float delta)
    {
        if (enabled && gameObject.active)
            wheelMomentum = UIDragMath.AddWheel(wheelMomentum, delta, wheelFactor);
    }

    private void Update()
    {
        float dt = AdvanceRealTime();
        if (dragTarget == null)
            return;
        if (pressed)
        {
            StopSpring();
            wheelMomentum = 0f;
            return;
        }
        momentum += Vector3.Scale(dragScale, new Vector3(1f, 1f, 1f) * (-wheelMomentum * 0.05f));
        wheelMomentum = UIMathUtil.SpringLerp(wheelMomentum, 0f, 20f, dt);
        if (momentum.magnitude <= 0.0001f)
        {
            wheelMomentum = 0f;
            return;
        }
        Vector3 movement = UIMathUtil.SpringDampen(ref momentum, 9f, dt);
        if (ownerPanel == null)
            FindPanel();
        if (ownerPanel == null)
            return;
        dragTarget.position += movement;
        if (restrictWithinPanel && Clips)
        {
            contentBounds = UIMathUtil.CalculateRelativeWidgetBounds(ownerPanel.transform, dragTarget);
            if (!ownerPanel.ConstrainTargetToBounds(dragTarget, ref contentBounds, dragEffect == Effect.NoEffect))
                StopSpring();
        }
    }
}
