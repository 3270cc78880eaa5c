using System.Collections;
using System.Globalization;
using VezerEngine;

// The demo level's script: it logs its life cycle and its first frames, shows a field whose value
// the level data sets, runs a coroutine that waits for time and then for frames, and tours the
// scripting API: game objects made, found, parented, moved, turned and destroyed, a message, and a
// coroutine through each kind of wait and a nested one.
public class DemoBehaviour : MonoBehaviour
{
    // Set in the demo data; the default shows when the data did not reach the script.
    public string greeting = "(not set by the data)";
    public int loggedFrames = 3;
    public float waitSeconds = 0.5f;

    private int m_Updates;
    private int m_LateUpdates;

    void Awake()
    {
        Debug.Log("DemoBehaviour.Awake: greeting = \"" + greeting + "\"");
    }

    void OnEnable()
    {
        Debug.Log("DemoBehaviour.OnEnable");
    }

    void Start()
    {
        Debug.Log("DemoBehaviour.Start at frame " + Time.frameCount);
        StartCoroutine(WaitThenCount());
        StartCoroutine(Tour());
    }

    void Update()
    {
        m_Updates++;
        if (m_Updates <= loggedFrames)
            Debug.Log("DemoBehaviour.Update #" + m_Updates + " at frame " + Time.frameCount);
    }

    void LateUpdate()
    {
        m_LateUpdates++;
        if (m_LateUpdates <= loggedFrames)
            Debug.Log("DemoBehaviour.LateUpdate #" + m_LateUpdates + " at frame " + Time.frameCount);
    }

    IEnumerator WaitThenCount()
    {
        float start = Time.time;
        Debug.Log("Coroutine: waiting " + Seconds(waitSeconds) + " s from frame " + Time.frameCount);
        yield return new WaitForSeconds(waitSeconds);
        int frame = Time.frameCount;
        Debug.Log("Coroutine: resumed after " + Seconds(Time.time - start) + " s at frame " + frame);
        yield return null;
        yield return null;
        Debug.Log("Coroutine: two frames later, at frame " + Time.frameCount + " (" + (Time.frameCount - frame) + " frames)");
    }

    IEnumerator Tour()
    {
        var root = new GameObject("DemoRoot");
        var child = new GameObject("DemoChild");
        child.transform.parent = root.transform;
        Debug.Log("Demo: made " + root.name + " and " + child.name + ", parent of " + child.name + ": " + child.transform.parent.name);

        root.tag = "Finish";
        Debug.Log("Demo: found " + GameObject.Find("DemoRoot").name + " by name, " + GameObject.Find("/DemoRoot/DemoChild").name +
                  " and " + GameObject.Find("World/Player/Head").name + " by path, " + GameObject.FindWithTag("Finish").name + " by tag");

        root.transform.position = new Vector3(1f, 2f, 3f);
        child.transform.localPosition = new Vector3(1f, 0f, 0f);
        Debug.Log("Demo: moved DemoRoot to " + Text(root.transform.position) + ", DemoChild at " + Text(child.transform.position));
        root.transform.Rotate(0f, 90f, 0f);
        Debug.Log("Demo: turned DemoRoot to " + Text(root.transform.eulerAngles) + ", DemoChild at " + Text(child.transform.position) +
                  ", its forward " + Text(child.transform.forward));
        Debug.Log("Demo: maths: DemoChild.TransformPoint(0, 0, 2) = " + Text(child.transform.TransformPoint(0f, 0f, 2f)) +
                  ", InverseTransformPoint(1, 2, 3) = " + Text(child.transform.InverseTransformPoint(1f, 2f, 3f)) +
                  ", Math.Sqrt(2) = " + System.Math.Sqrt(2.0).ToString("0.0000", CultureInfo.InvariantCulture));

        Maths();
        gameObject.SendMessage("OnDemoMessage", "hello");

        int frame = Time.frameCount;
        yield return null;
        Debug.Log("Demo: after null, " + (Time.frameCount - frame) + " frame later");
        yield return new WaitForSeconds(0.1f);
        Debug.Log("Demo: after WaitForSeconds(0.1)");
        yield return new WaitForFixedUpdate();
        Debug.Log("Demo: after WaitForFixedUpdate");
        yield return new WaitForEndOfFrame();
        Debug.Log("Demo: after WaitForEndOfFrame");
        yield return StartCoroutine(Nested());
        Debug.Log("Demo: back from the nested coroutine");

        Destroy(root);
        Debug.Log("Demo: destroying DemoRoot; still found this frame: " + ((object)GameObject.Find("DemoRoot") != null));
        yield return null;
        Debug.Log("Demo: DemoRoot found after the frame: " + ((object)GameObject.Find("DemoRoot") != null) +
                  ", DemoChild: " + ((object)GameObject.Find("DemoChild") != null));
    }

    // The value types and Mathf, Random and Color on fixed inputs.
    private static void Maths()
    {
        Debug.Log("Demo: maths: Cross(right, up) = " + Text(Vector3.Cross(Vector3.right, Vector3.up)) +
                  ", Normalize(3, 0, 4) = " + Text(Vector3.Normalize(new Vector3(3f, 0f, 4f))));
        Debug.Log("Demo: maths: Euler(0, 90, 0) * forward = " + Text(Quaternion.Euler(0f, 90f, 0f) * Vector3.forward));
        Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.Euler(0f, 0f, 90f), new Vector3(2f, 2f, 2f));
        Debug.Log("Demo: maths: TRS((1, 2, 3), Euler(0, 0, 90), 2).MultiplyPoint(1, 0, 0) = " + Text(trs.MultiplyPoint(new Vector3(1f, 0f, 0f))));
        Debug.Log("Demo: maths: Round(0.5, 1.5, 2.5, -2.5) = " + Mathf.Round(0.5f) + ", " + Mathf.Round(1.5f) + ", " +
                  Mathf.Round(2.5f) + ", " + Mathf.Round(-2.5f));
        Random.seed = 42;
        string draws = Random.Range(1, 7) + ", " + Random.Range(1, 7) + ", " + Random.Range(1, 7);
        Debug.Log("Demo: maths: seed 42, three dice: " + draws + ", then value " + Random.value.ToString("0.0000", CultureInfo.InvariantCulture));
        Color mix = Color.Lerp(Color.red, Color.blue, 0.25f);
        Debug.Log("Demo: maths: Lerp(red, blue, 0.25) = RGBA(" + Coordinate(mix.r) + ", " + Coordinate(mix.g) + ", " + Coordinate(mix.b) + ", " +
                  Coordinate(mix.a) + ")");
    }

    IEnumerator Nested()
    {
        Debug.Log("Demo: nested coroutine starts");
        yield return null;
        Debug.Log("Demo: nested coroutine ends");
    }

    void OnDemoMessage(string text)
    {
        Debug.Log("Demo: message OnDemoMessage(" + text + ")");
    }

    private static string Text(Vector3 v)
    {
        return "(" + Coordinate(v.x) + ", " + Coordinate(v.y) + ", " + Coordinate(v.z) + ")";
    }

    // Two decimals; minus zero reads as zero.
    private static string Coordinate(float value)
    {
        string text = value.ToString("0.00", CultureInfo.InvariantCulture);
        return text == "-0.00" ? "0.00" : text;
    }

    private static string Seconds(float value)
    {
        return value.ToString("0.00", CultureInfo.InvariantCulture);
    }
}
