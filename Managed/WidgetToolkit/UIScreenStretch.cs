using VezerEngine;

// Scales the object to a fraction of a camera's view width and/or height, every frame.
[AddedAtRunTime]
public class UIScreenStretch : MonoBehaviour
{
    public enum Mode
    {
        StretchNone = 0,
        StretchHorizontal = 1,
        StretchVertical = 2,
        StretchBoth = 3,
        StretchByHeight = 4,
    }

    public Camera uiCamera;
    public Transform ownTransform;
    public UIScreenRoot screenRoot;
    public Mode stretchMode = Mode.StretchNone;
    public Vector2 relativeSize = Vector2.one;

    private void Start()
    {
        if (uiCamera == null)
            uiCamera = UIToolUtil.FindCameraForLayer(gameObject.layer);
        screenRoot = UIToolUtil.FindInParents<UIScreenRoot>(gameObject);
    }

    private void Update()
    {
        if (uiCamera == null || stretchMode == Mode.StretchNone)
            return;
        if (ownTransform == null)
            ownTransform = transform;
        Rect r = uiCamera.pixelRect;
        float w = r.width;
        float h = r.height;
        if (screenRoot != null && !screenRoot.automaticHeight && h > 1f)
        {
            float k = screenRoot.manualHeight / h;
            w *= k;
            h *= k;
        }
        Vector3 s = ownTransform.localScale;
        if (stretchMode == Mode.StretchByHeight)
        {
            s.x = relativeSize.x * h;
            s.y = relativeSize.y * h;
        }
        else
        {
            if (stretchMode == Mode.StretchHorizontal || stretchMode == Mode.StretchBoth)
                s.x = relativeSize.x * w;
            if (stretchMode == Mode.StretchVertical || stretchMode == Mode.StretchBoth)
                s.y = relativeSize.y * h;
        }
        if (ownTransform.localScale != s)
            ownTransform.localScale = s;
    }
}
