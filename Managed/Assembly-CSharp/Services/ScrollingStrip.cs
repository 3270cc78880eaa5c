// An endless strip: it and a copy one strip width beside it step along by the scroll speed every
// |speed| seconds, one strip width in 100 / |speed| steps, then start again where they began, so
// the two swap places seamlessly. A negative speed scrolls the other way.
using System.Collections;
using VezerEngine;

public class ScrollingStrip : MonoBehaviour
{
    public const float CycleLength = 100f;
    public const float EndDistanceSquared = 1e-10f;

    public GameObject stripTwin;
    public float scrollSpeed = 0.03f;
    public float scrollProgress;
    public Vector3 stripStart;
    public Vector3 stripOffset;

    private bool Forward
    {
        get { return scrollSpeed >= 0f; }
    }

    public void Start()
    {
        stripStart = transform.localPosition;
        stripOffset = new Vector3(transform.localScale.x, 0f, 0f);
        stripTwin = (GameObject)Instantiate(gameObject);
        stripTwin.transform.parent = transform.parent;
        stripTwin.transform.localScale = transform.localScale;
        stripTwin.transform.localPosition = Forward ? stripStart + stripOffset : stripStart - stripOffset;
        // At once, before the copy could start a strip of its own.
        DestroyImmediate(stripTwin.GetComponent<ScrollingStrip>());
        StartCoroutine(Step());
    }

    private IEnumerator Step()
    {
        float step = Mathf.Abs(scrollSpeed);
        yield return new WaitForSeconds(step);
        scrollProgress += step;
        Vector3 end = Forward ? stripStart - stripOffset : stripStart + stripOffset;
        Vector3 p = Vector3.Lerp(stripStart, end, scrollProgress / CycleLength);
        if (stripTwin != null)
            stripTwin.transform.localPosition = Forward ? p + stripOffset : p - stripOffset;
        transform.localPosition = p;
        if ((p - end).sqrMagnitude < EndDistanceSquared)
            scrollProgress = 0f;
        StartCoroutine(Step());
    }
}
