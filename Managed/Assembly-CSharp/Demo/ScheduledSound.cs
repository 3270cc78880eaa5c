using VezerEngine;

// Starts its game object's audio source on the audio clock `delay` seconds after the frame given,
// logs the start time, and quits once the clock is `quitAfter` seconds past it.
public class ScheduledSound : MonoBehaviour
{
    public int scheduleAtFrame = 5;
    public float delay = 1.5f;
    public float quitAfter = 0.5f;
    private double m_Start = -1.0;

    void Update()
    {
        if (Time.frameCount == scheduleAtFrame)
        {
            m_Start = AudioSettings.dspTime + delay;
            GetComponent<AudioSource>().PlayScheduled(m_Start);
            Debug.Log("ScheduledSound: starting at " + m_Start.ToString("R"));
        }
        if (m_Start >= 0.0 && AudioSettings.dspTime > m_Start + quitAfter)
        {
            Debug.Log("ScheduledSound: quitting");
            Application.Quit();
        }
    }
}
