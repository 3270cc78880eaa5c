using VezerEngine;

// Logs a horizontal swipe. On the phone players the ended first touch's last movement is taken;
// elsewhere the mouse's press position less its release position. Beyond the threshold on either
// side one of two lines is written; at the threshold or within it nothing.
public class TouchInputScreen : MonoBehaviour
{
    public float swipeThreshold = 50f;
    public Vector2 swipeStart;
    public Vector2 swipeEnd;

    // The phone players, which read touches.
    public static bool ReadsTouches(int platform)
    {
        return platform == 8 || platform == 11;
    }

    // The line for a movement of that many screen units along x, or null.
    public static string SwipeLine(float x, float threshold)
    {
        if (x > threshold)
            return ScreenTexts.SwipePositiveLog;
        if (x < -threshold)
            return ScreenTexts.SwipeNegativeLog;
        return null;
    }

    public void Update()
    {
        if (ReadsTouches((int)Application.platform))
        {
            if (Input.touchCount < 1)
                return;
            Touch first = Input.GetTouch(0);
            if (first.phase == TouchPhase.Ended)
                Examine(first.deltaPosition.x);
            return;
        }
        if (Input.GetMouseButtonDown(0))
            swipeStart = Input.mousePosition;
        if (Input.GetMouseButtonUp(0))
        {
            swipeEnd = Input.mousePosition;
            Examine((swipeStart - swipeEnd).x);
        }
    }

    private void Examine(float x)
    {
        string line = SwipeLine(x, swipeThreshold);
        if (line != null)
            Debug.Log(line);
    }
}
