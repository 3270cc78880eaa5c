using VezerEngine;

// Fits the camera's viewport to the screen rectangle between two markers seen by another camera.
public class UIViewportCamera : MonoBehaviour
{
    public Camera sourceCamera;
    public Transform topLeftCorner;
    public Transform bottomRightCorner;
    public Camera ownCamera;
    public float fullSize = 1f;

    private void Start()
    {
        ownCamera = camera;
        if (sourceCamera == null)
            sourceCamera = Camera.main;
    }

    private void Update()
    {
        if (topLeftCorner == null || bottomRightCorner == null || sourceCamera == null || ownCamera == null)
            return;
        Vector3 tl = sourceCamera.WorldToScreenPoint(topLeftCorner.position);
        Vector3 br = sourceCamera.WorldToScreenPoint(bottomRightCorner.position);
        float sw = Screen.width;
        float sh = Screen.height;
        if (sw <= 0f || sh <= 0f)
            return;
        var rect = new Rect(tl.x / sw, br.y / sh, (br.x - tl.x) / sw, (tl.y - br.y) / sh);
        float size = fullSize * rect.height;
        if (rect != ownCamera.rect)
            ownCamera.rect = rect;
        if (ownCamera.orthographicSize != size)
            ownCamera.orthographicSize = size;
    }
}
