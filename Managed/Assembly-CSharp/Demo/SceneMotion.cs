using System.Globalization;
using VezerEngine;

// Moves the demo scene each frame by Time.deltaTime: it turns the listed objects about their up
// axis and flies the mover (the trail's object) round a circle whose centre follows the device's
// tilt (Input.acceleration.x), so an input script changes what is drawn. It fixes the clock at
// captureFramerate frames a second, so every run with the same input draws the same frames, and
// keeps the line renderer's two ends on the mover and on the line's anchor.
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
    private float m_Angle;
    private float m_CentreX;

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
        m_CentreX += (Input.acceleration.x * 4f - m_CentreX) * Mathf.Min(1f, step * 4f);
        m_Angle += orbitSpeed * step;
        m_Mover.position = new Vector3(m_CentreX + Mathf.Cos(m_Angle) * orbitRadius, orbitHeight, 1f + Mathf.Sin(m_Angle) * orbitRadius);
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
