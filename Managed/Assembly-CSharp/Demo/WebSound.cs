using VezerEngine;

// Plays a clip on its game object's audio source as soon as the clip is ready: with a URL, the
// clip streamed in real time from that download (2D); without one, the microphone's recording of
// `seconds` seconds. Logs when it starts; with `quits` set, quits `quitAfter` seconds into the run.
public class WebSound : MonoBehaviour
{
    public string url = "";
    public int seconds = 3;
    public bool quits = false;
    public float quitAfter = 4.5f;
    private WWW m_Download;
    private AudioClip m_Clip;
    private bool m_Started;

    void Start()
    {
        if (url.Length > 0)
        {
            m_Download = new WWW(url);
            m_Clip = m_Download.GetAudioClip(false, true);
        }
        else
            m_Clip = Microphone.Start(null, false, seconds, 44100);
        if (m_Clip == null)
            Debug.Log("WebSound: no clip for '" + url + "'");
    }

    void Update()
    {
        if (!m_Started && m_Clip != null && m_Clip.isReadyToPlay)
        {
            AudioSource source = GetComponent<AudioSource>();
            source.clip = m_Clip;
            source.Play();
            m_Started = true;
            Debug.Log("WebSound: playing " + (url.Length > 0 ? url : "the microphone") + " at " + AudioSettings.dspTime.ToString("R"));
        }
        if (quits && Time.realtimeSinceStartup > quitAfter)
            Application.Quit();
    }
}
