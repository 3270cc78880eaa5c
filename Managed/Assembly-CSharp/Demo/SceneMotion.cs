using System.Globalization;
using VezerEngine;

// Moves the demo scene each frame by Time.deltaTime: it turns the listed objects about their up
// axis and flies the mover (the trail's object) round a circle whose centre is the device's latest
// tilt (Input.acceleration.x), so an input script changes what is drawn. The mover's place is a
// function of the game clock and the latest tilt only: a sample that reaches the scripts a frame
// later (the sensors post from a thread of their own) changes the frames up to its arrival, not
// the ones after. It fixes the clock at captureFramerate frames a second, so every run with the
// same input draws the same frames, and keeps the line renderer's two ends on the mover and on the
// line's anchor.
public class SceneMotion : MonoBehaviour
{
    public int captureFramerate = 30;
    public string[] turnedNames = new string[0];
    public float degreesPerSecond = 30f;
    public string moverName = "Mover";
    public float orbitRadius = 2.5f;
    public float orbitHeight = 1.5f;
    public float orbitSpeed = 1.5f;
    public string lineName = "Tether";

    private Transform[] m_Turned;
    private Transform m_Mover;
    private LineRenderer m_Line;

    // In Start, not Awake: the first level's clock is reset after its objects awake. From the next
    // frame on every step is 1/captureFramerate s.
    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_Turned = new Transform[turnedNames.Length];
        for (int i = 0; i < turnedNames.Length; ++i)
        {
            GameObject turned = GameObject.Find(turnedNames[i]);
            m_Turned[i] = turned != null ? turned.transform : null;
        }
        GameObject mover = GameObject.Find(moverName);
        m_Mover = mover != null ? mover.transform : null;
        GameObject line = GameObject.Find(lineName);
        m_Line = line != null ? line.GetComponent<LineRenderer>() : null;
        Debug.Log("SceneMotion: turning " + m_Turned.Length + " objects at " + Number(degreesPerSecond) + " degrees a second, " +
                  (m_Mover != null ? "flying " + moverName : "no mover") + ", " + Time.captureFramerate + " frames a second");
    }

    void Update()
    {
        float step = Time.deltaTime;
        foreach (Transform turned in m_Turned)
            if (turned != null)
                turned.Rotate(0f, degreesPerSecond * step, 0f);
        if (m_Mover == null)
            return;
        float angle = orbitSpeed * Time.time;
        float centre = Input.acceleration.x * 3f;
        m_Mover.position = new Vector3(centre + Mathf.Cos(angle) * orbitRadius, orbitHeight, 1f + Mathf.Sin(angle) * orbitRadius);
        if (m_Line != null)
        {
            m_Line.SetPosition(0, m_Line.transform.position);
            m_Line.SetPosition(1, m_Mover.position);
        }
    }

    static string Number(float value)
    {
        return value.ToString("0.##", CultureInfo.InvariantCulture);
    }
}
