using VezerEngine;

// Keeps an orthographic camera at one world unit per pixel of its view.
public class UIPixelCamera : MonoBehaviour
{
    public Camera ownCamera;
    public Transform ownTransform;

    private void Awake()
    {
        ownCamera = camera;
        ownTransform = transform;
        if (ownCamera != null)
            ownCamera.orthographic = true;
    }

    private void Update()
    {
        if (ownCamera == null)
            return;
        Rect r = ownCamera.rect;
        float screenHeight = Screen.height;
        float size = ((r.y + r.height) * screenHeight - r.y * screenHeight) * 0.5f * ownTransform.lossyScale.y;
        if (!Mathf.Approximately(ownCamera.orthographicSize, size))
            ownCamera.orthographicSize = size;
    }
}
