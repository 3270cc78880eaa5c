using System.Globalization;
using VezerEngine;

// The legacy particle demo's director, on the embers: runs the level on a fixed clock
// (captureFramerate frames a second), logs the first collisionLines "OnParticleCollision" messages
// the embers' collider sends, and ringFrame frames after Start sets the ring emitter's particles: a
// circle of particles in rainbow colours, then reads them back and logs what it read.
public class LegacyParticleDemo : MonoBehaviour
{
    public int captureFramerate = 30;
    public ParticleEmitter ring;
    public int ringFrame = 5;
    public int collisionLines = 3;

    private int m_StartFrame;
    private int m_Collisions;

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_StartFrame = Time.frameCount;
    }

    void Update()
    {
        if (Time.frameCount != m_StartFrame + ringFrame || ring == null)
            return;
        Particle[] circle = new Particle[12];
        for (int i = 0; i < circle.Length; ++i)
        {
            float angle = i * 6.2831855f / circle.Length;
            circle[i].position = ring.transform.position + new Vector3(Mathf.Cos(angle), Mathf.Sin(angle), 0f) * 0.8f;
            circle[i].size = 0.35f;
            circle[i].energy = 100f;
            circle[i].startEnergy = 100f;
            // Red to green to blue around the circle.
            float t = i / (float)circle.Length;
            circle[i].color = new Color(Mathf.Clamp01(1f - 3f * t) + Mathf.Clamp01(3f * t - 2f), Mathf.Clamp01(1f - Mathf.Abs(3f * t - 1f)),
                                        Mathf.Clamp01(1f - Mathf.Abs(3f * t - 2f)), 1f);
        }
        ring.particles = circle;
        Particle[] read = ring.particles;
        Debug.Log("LegacyParticleDemo: frame " + (Time.frameCount - m_StartFrame) + " the ring holds " + read.Length + " particles, the first at " +
                  read[0].position.x.ToString("F2", CultureInfo.InvariantCulture) + " " + read[0].position.y.ToString("F2", CultureInfo.InvariantCulture) +
                  " with red " + read[0].color.r.ToString("F2", CultureInfo.InvariantCulture));
    }

    void OnParticleCollision(GameObject other)
    {
        if (m_Collisions++ < collisionLines)
            Debug.Log("LegacyParticleDemo: OnParticleCollision with " + other.name + " at frame " + (Time.frameCount - m_StartFrame));
    }
}
