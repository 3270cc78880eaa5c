using VezerEngine;

// Pins the object to a side, corner or the centre of a camera's view, every frame.
public class UIScreenAnchor : MonoBehaviour
{
    public enum Edge
    {
        AnchorBottomLeft = 0,
        AnchorLeft = 1,
        AnchorTopLeft = 2,
        AnchorTop = 3,
        AnchorTopRight = 4,
        AnchorRight = 5,
        AnchorBottomRight = 6,
        AnchorBottom = 7,
        AnchorCenter = 8,
    }

    public Camera uiCamera;
    public Transform ownTransform;
    public Edge anchorSide = Edge.AnchorCenter;
    public bool halfPixelOffset = true;
    public float screenDepth;
    public Vector2 relativeOffset = Vector2.zero;
    public bool convertToStretch;
    private bool onWindows;

    private void Awake()
    {
        if (!convertToStretch)
            return;
        convertToStretch = false;
        UIScreenStretch stretch = gameObject.AddComponent<UIScreenStretch>();
        stretch.stretchMode = UIScreenStretch.Mode.StretchBoth;
        stretch.uiCamera = uiCamera;
    }

    private void Start()
    {
        ownTransform = transform;
        int platform = (int)Application.platform;
        onWindows = platform == 2 || platform == 5 || platform == 7;
        if (uiCamera == null)
            uiCamera = UIToolUtil.FindCameraForLayer(gameObject.layer);
    }

    private void Update()
    {
        if (uiCamera == null)
            return;
        Rect r = uiCamera.pixelRect;
        float cx = (r.xMin + r.xMax) * 0.5f;
        float cy = (r.yMin + r.yMax) * 0.5f;
        var p = new Vector3(cx, cy, screenDepth);
        if (anchorSide != Edge.AnchorCenter)
        {
            switch (anchorSide)
            {
                case Edge.AnchorTopRight:
                case Edge.AnchorRight:
                case Edge.AnchorBottomRight:
                    p.x = r.xMax;
                    break;
                case Edge.AnchorTop:
                case Edge.AnchorBottom:
                    p.x = cx;
                    break;
                default:
                    p.x = r.xMin;
                    break;
            }
            switch (anchorSide)
            {
                case Edge.AnchorTopLeft:
                case Edge.AnchorTop:
                case Edge.AnchorTopRight:
                    p.y = r.yMax;
                    break;
                case Edge.AnchorLeft:
                case Edge.AnchorRight:
                    p.y = cy;
                    break;
                default:
                    p.y = r.yMin;
                    break;
            }
        }
        p.x += relativeOffset.x * r.width;
        p.y += relativeOffset.y * r.height;
        if (uiCamera.orthographic)
        {
            p.x = Mathf.Round(p.x);
            p.y = Mathf.Round(p.y);
            if (halfPixelOffset && onWindows)
            {
                p.x -= 0.5f;
                p.y += 0.5f;
            }
        }
        Vector3 w = uiCamera.ScreenToWorldPoint(p);
        if (ownTransform.position != w)
            ownTransform.position = w;
    }
}
