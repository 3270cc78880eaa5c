using VezerEngine;

// Beside a particle system with collision messages: logs the first collision message from each
// collider it meets, with the frame and the events of that collider that GetCollisionEvents reads.
public class ParticleCollisionLog : MonoBehaviour
{
    private readonly System.Collections.Generic.List<string> m_Seen = new System.Collections.Generic.List<string>();
    private readonly ParticleSystem.CollisionEvent[] m_Events = new ParticleSystem.CollisionEvent[64];

    void OnParticleCollision(GameObject other)
    {
        if (m_Seen.Contains(other.name))
            return;
        m_Seen.Add(other.name);
        ParticleSystem system = GetComponent<ParticleSystem>();
        int count = system.GetCollisionEvents(other, m_Events);
        Debug.Log("ParticleCollisionLog: " + name + " hit " + other.name + " at frame " + Time.frameCount + " with " + count +
                  (count == 1 ? " event" : " events") + ", the first at height " + m_Events[0].intersection.y.ToString("0.0"));
    }
}
