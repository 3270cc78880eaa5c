using VezerEngine;

// Keeps the whole picture, laid out for a screen of 9:16, inside a narrower screen: the camera's
// view grows until the full width shows, with the background above and below. At 9:16 and wider
// the view keeps its height (the interface root scales by height) and the sides have room to spare.
// Set in LateUpdate, after the frame's input, so the frame drawn and the next taps share one view.
public class ScreenFit : MonoBehaviour
{
    public const float LaidOutAspect = 9f / 16f;
    // The view's half height at the laid-out aspect and wider.
    public float fullHeightSize = 1f;

    private Camera fitted;

    public static float SizeForScreen(float fullHeightSize, int width, int height)
    {
        if (width <= 0 || height <= 0)
            return fullHeightSize;
        float aspect = (float)width / height;
        return aspect < LaidOutAspect ? fullHeightSize * LaidOutAspect / aspect : fullHeightSize;
    }

    private void Awake()
    {
        fitted = GetComponent<Camera>();
    }

    private void LateUpdate()
    {
        if (fitted == null)
            return;
        float size = SizeForScreen(fullHeightSize, Screen.width, Screen.height);
        if (!Mathf.Approximately(fitted.orthographicSize, size))
            fitted.orthographicSize = size;
    }
}
