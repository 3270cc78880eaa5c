using VezerEngine;

// Scales the root of a widget tree so that one local unit is one pixel of screen height (or of a
// fixed virtual height), for a camera of orthographic size 1.
public class UIScreenRoot : MonoBehaviour
{
    public Transform ownTransform;
    public bool automaticHeight = true;
    public int manualHeight = 800;

    private void Awake()
    {
        ownTransform = transform;
        UIPixelCamera pixelCamera = GetComponent<UIPixelCamera>();
        if (pixelCamera == null)
            return;
        Debug.LogWarning(UIToolkitTexts.RootWithPixelCamera, pixelCamera);
        pixelCamera.enabled = false;
        Camera cam = pixelCamera.camera;
        if (cam != null)
            cam.orthographicSize = 1f;
    }

    private void Update()
    {
        int h = automaticHeight ? Screen.height : manualHeight;
        manualHeight = Mathf.Max(2, h);
        float s = 2f / manualHeight;
        Vector3 ls = ownTransform.localScale;
        if (!Mathf.Approximately(ls.x, s) || !Mathf.Approximately(ls.y, s) || !Mathf.Approximately(ls.z, s))
            ownTransform.localScale = new Vector3(s, s, s);
    }
}
