using System.Globalization;
using VezerEngine;

// The tween library shown: on a clock fixed at 30 frames a second it uncovers the screen from a
// fade texture over two seconds, moves the path cube along a curve through four points facing
// along it, pulses and turns the pulse cube, pauses every tween for a while and resumes them, stops
// the spinner's tweens and the pulse cube's turn by kind, and ends by fading to the cover. With
// "sound" it fades the named audio source's volume to 0 over fadeSeconds instead, then plays the
// beep clip once at pitch 2 on the beep object (which has no audio source of its own). It quits after
// quitAfterSeconds of game time; each step is logged with the tweens counted.
public class TweenDemo : MonoBehaviour
{
    public string mode = "seen";
    public Texture2D fadeTexture;
    public string pathCubeName = "PathCube";
    public string pulseCubeName = "PulseCube";
    public string spinnerName = "Spinner";
    public string soundName = "Tone";
    public float fadeSeconds = 1f;
    public AudioClip beepClip;
    public string beepName = "Beep";
    public float beepAtSeconds = 1.2f;
    public float quitAfterSeconds = 5f;

    private GameObject m_PathCube, m_PulseCube, m_Spinner;
    private int m_Step;
    private float m_BeepStart = -1f;

    // The times of the steps after the start, in seconds of game time.
    private static readonly float[] s_StepTimes = { 1.5f, 2.2f, 2.8f, 3.2f, 3.5f };

    void Start()
    {
        if (mode == "sound")
        {
            GameObject source = GameObject.Find(soundName);
            TweenEngine.QuickSoundTo(source, 0f, 1f, fadeSeconds);
            Debug.Log("TweenDemo: fading " + soundName + " out over " + fadeSeconds.ToString(CultureInfo.InvariantCulture) + " s");
            return;
        }
        Time.captureFramerate = 30;
        m_PathCube = GameObject.Find(pathCubeName);
        m_PulseCube = GameObject.Find(pulseCubeName);
        m_Spinner = GameObject.Find(spinnerName);
        TweenEngine.SetFadeTexture(fadeTexture, -1);
        TweenEngine.QuickTween(1f, 2f);
        Vector3[] path = { new Vector3(-2f, -1f, 0f), new Vector3(-1f, 1f, 1f), new Vector3(1f, -1f, 1f), new Vector3(2f, 1f, 0f) };
        TweenEngine.LaunchTransformTween(m_PathCube, TweenEngine.MakeArgs("path", path, "duration", 3f, "easing", TweenEngine.Ease.InOutQuad,
                                                                         "faceAlongPath", true));
        TweenEngine.LaunchScaleAdd(m_PulseCube, TweenEngine.MakeArgs("amount", new Vector3(0.3f, 0.3f, 0.3f), "duration", 0.5f,
                                                                    "loopType", TweenEngine.Loop.PingPong, "easing", TweenEngine.Ease.InOutSine));
        TweenEngine.LaunchTurnBy(m_PulseCube, TweenEngine.MakeArgs("y", 1f, "duration", 2f, "loopType", TweenEngine.Loop.Restart, "easing", TweenEngine.Ease.Linear));
        TweenEngine.LaunchTurnAdd(m_Spinner, TweenEngine.MakeArgs("z", 720f, "duration", 4f, "easing", TweenEngine.Ease.Linear));
        Log("started");
    }

    void OnClipDone()
    {
        Debug.Log("TweenDemo: the clip's playback ended after " + (Time.time - m_BeepStart).ToString("0.00", CultureInfo.InvariantCulture) + " s");
    }

    private void Log(string step)
    {
        Debug.Log("TweenDemo: " + step + ": " + TweenEngine.CountAllTweens() + " tweens, " + TweenEngine.CountTweens(m_PathCube) + " on the path cube, " +
                  TweenEngine.CountTweensOfKind(m_PulseCube, "turn") + " turning and " + TweenEngine.CountTweensOfKind(m_PulseCube, "scaleaddamount") +
                  " pulsing the pulse cube, " + TweenEngine.CountTweens(m_Spinner) + " on the spinner");
    }

    void Update()
    {
        if (Time.time >= quitAfterSeconds)
        {
            Application.Quit();
            return;
        }
        if (mode == "sound")
        {
            if (m_BeepStart < 0f && beepClip != null && Time.time >= beepAtSeconds)
            {
                m_BeepStart = Time.time;
                TweenEngine.LaunchClipPlayback(GameObject.Find(beepName), TweenEngine.MakeArgs("audioClip", beepClip, "pitch", 2f,
                                                                                              "completeCallback", "OnClipDone", "completeCallbackTarget", gameObject));
                Debug.Log("TweenDemo: playing a clip of " + beepClip.length.ToString(CultureInfo.InvariantCulture) + " s at pitch 2");
            }
            return;
        }
        if (m_Step >= s_StepTimes.Length || Time.time < s_StepTimes[m_Step])
            return;
        switch (m_Step++)
        {
            case 0:
                TweenEngine.StopTweens(m_Spinner);
                Log("stopped the spinner");
                break;
            case 1:
                TweenEngine.PauseAllTweens();
                Log("paused");
                break;
            case 2:
                TweenEngine.ResumeAllTweens();
                Log("resumed");
                break;
            case 3:
                TweenEngine.StopTweensOfKind(m_PulseCube, "TURN");
                Log("stopped the pulse cube's turn");
                break;
            case 4:
                TweenEngine.QuickScreenFadeTo(1f, 1f);
                Log("fading to the cover");
                break;
        }
    }
}
