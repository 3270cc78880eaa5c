using System.Globalization;
using VezerEngine;

// Plays the particle demo on a fixed clock (captureFramerate frames a second from the frame after
// Start): at that frame it plays the listed systems (each with the systems below it), and
// burstFrame frames later it pauses the burst system, emits 5 particles into it, simulates it 2
// seconds on without restarting and logs its particle counts and times.
public class ParticleDemo : MonoBehaviour
{
    public int captureFramerate = 30;
    public ParticleSystem[] systems = new ParticleSystem[0];
    public ParticleSystem burst;
    public int burstFrame = 20;

    private int m_PlayFrame;

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_PlayFrame = Time.frameCount + 1;
    }

    void Update()
    {
        int frame = Time.frameCount;
        if (frame == m_PlayFrame)
        {
            foreach (ParticleSystem system in systems)
                system.Play();
            Debug.Log("ParticleDemo: frame " + frame + " plays " + systems.Length + " systems");
        }
        if (frame == m_PlayFrame + burstFrame && burst != null)
        {
            float time = burst.time;
            int before = burst.particleCount;
            burst.Pause();
            burst.Emit(5);
            int emitted = burst.particleCount;
            burst.Simulate(2.0f, false, false);
            Debug.Log("ParticleDemo: frame " + frame + " burst at time " + time.ToString("R", CultureInfo.InvariantCulture) +
                      " rate " + burst.emissionRate.ToString("R", CultureInfo.InvariantCulture) + " paused with " + before +
                      ", " + emitted + " after emitting 5, " + burst.particleCount + " after simulating 2 s, time " +
                      burst.time.ToString("R", CultureInfo.InvariantCulture) + ", paused " + burst.isPaused);
        }
    }
}
