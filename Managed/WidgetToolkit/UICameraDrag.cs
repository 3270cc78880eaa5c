using VezerEngine;

// Pans a camera with the finger or mouse over a region bounded by a set of widgets, with momentum
// after release and a spring back inside.
public class UICameraDrag : UIRealTimeBehaviour
{
    public Component dragCamera;
    public Transform boundsRoot;
    public Vector2 dragScale = Vector2.one;
    public float wheelFactor;
    public UIObjectDrag.Effect dragEffect = UIObjectDrag.Effect.MomentumAndSpring;
    public float momentumAmount = 35f;
    private Transform cameraTransform;
    private Camera viewCamera;
    private bool pressed;
    private Vector2 momentum = Vector2.zero;
    private float wheelMomentum;
    private Bounds contentBounds;

    protected override void Awake()
    {
        base.Awake();
        Transform given = dragCamera as Transform;
        viewCamera = given != null ? given.camera : dragCamera as Camera;
        if (viewCamera != null)
            cameraTransform = viewCamera.transform;
        else
            enabled = false;
    }

    private void StopSpring()
    {
        if (cameraTransform == null)
            return;
        UISpringMove spring = cameraTransform.GetComponent<UISpringMove>();
        if (spring != null)
            spring.enabled = false;
    }

    // The press and drag act even while the component is disabled; the wheel does not.
    private void OnPointerPress(bool isPressed)
    {
        if (boundsRoot == null)
            return;
        pressed = isPressed;
        if (isPressed)
        {
            contentBounds = UIMathUtil.CalculateAbsoluteWidgetBounds(boundsRoot);
            momentum = Vector2.zero;
            wheelMomentum = 0f;
            StopSpring();
        }
        else if (dragEffect == UIObjectDrag.Effect.MomentumAndSpring)
        {
            ConstrainToBounds(false);
        }
    }

    private void OnPointerDrag(Vector2 delta)
    {
        if (viewCamera == null)
            return;
        if (UICamera.activePointer != null)
            UICamera.activePointer.clickMode = UICamera.ClickMode.UnlessDragged;
        Vector2 offset = Vector2.Scale(delta, -dragScale) * viewCamera.orthographicSize;
        cameraTransform.localPosition += (Vector3)offset;
        momentum = Vector2.Lerp(momentum, offset * (RealDelta * momentumAmount), 0.5f);
        if (dragEffect != UIObjectDrag.Effect.MomentumAndSpring && ConstrainToBounds(true))
        {
            momentum = Vector2.zero;
            wheelMomentum = 0f;
        }
    }

    private void OnScrollWheel(float delta)
    {
        if (enabled && gameObject.active)
            wheelMomentum = UIDragMath.AddWheel(wheelMomentum, delta, wheelFactor);
    }

    public Vector3 CalculateConstrainOffset()
    {
        if (viewCamera == null || boundsRoot == null || boundsRoot.childCount == 0)
            return Vector3.zero;
        Rect r = viewCamera.rect;
        float sw = Screen.width;
        float sh = Screen.height;
        if (sw <= 0f || sh <= 0f)
            return Vector3.zero;
        Vector3 bottomLeft = viewCamera.ScreenToWorldPoint(new Vector3(r.x * sw, r.y * sh, 0f));
        Vector3 topRight = viewCamera.ScreenToWorldPoint(new Vector3((r.x + r.width) * sw, (r.y + r.height) * sh, 0f));
        Vector2 offset = UIMathUtil.ConstrainRect(new Vector2(contentBounds.min.x, contentBounds.min.y), new Vector2(contentBounds.max.x, contentBounds.max.y),
                                                  new Vector2(bottomLeft.x, bottomLeft.y), new Vector2(topRight.x, topRight.y));
        return new Vector3(offset.x, offset.y, 0f);
    }

    public bool ConstrainToBounds(bool immediate)
    {
        if (cameraTransform == null || boundsRoot == null)
            return false;
        Vector3 offset = CalculateConstrainOffset();
        if (offset.magnitude == 0f)
            return false;
        if (immediate)
        {
            cameraTransform.position -= offset;
        }
        else
        {
            UISpringMove spring = UISpringMove.Begin(cameraTransform.gameObject, cameraTransform.position - offset, 13f);
            spring.worldSpace = true;
            spring.ignoreTimeScale = true;
        }
        return true;
    }

    private void Update()
    {
        float dt = AdvanceRealTime();
        if (viewCamera == null)
            return;
        if (pressed)
        {
            StopSpring();
            wheelMomentum = 0f;
            return;
        }
        momentum += dragScale * (wheelMomentum * 20f);
        wheelMomentum = UIMathUtil.SpringLerp(wheelMomentum, 0f, 20f, dt);
        if (momentum.magnitude <= 0.01f)
        {
            wheelMomentum = 0f;
            return;
        }
        Vector2 movement = UIMathUtil.SpringDampen(ref momentum, 9f, dt);
        cameraTransform.localPosition += (Vector3)movement;
        contentBounds = UIMathUtil.CalculateAbsoluteWidgetBounds(boundsRoot);
        if (!ConstrainToBounds(dragEffect == UIObjectDrag.Effect.NoEffect))
            StopSpring();
    }
}
