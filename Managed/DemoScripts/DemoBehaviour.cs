using System.Collections;
using System.Globalization;
using VezerEngine;

// The demo level's script: it logs its life cycle and its first frames, shows a field whose value
// the level data sets, and runs a coroutine that waits for time and then for frames.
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

    private static string Seconds(float value)
    {
        return value.ToString("0.00", CultureInfo.InvariantCulture);
    }
}
