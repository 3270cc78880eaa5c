using VezerEngine;

// Removes its game object a fixed time after it starts: a played effect's own end. Markers that
// must stay until their counter ends lose this component when they are spawned.
public class TimedRemoval : MonoBehaviour
{
    public float lifetime = 2f;

    private void Start()
    {
        Destroy(gameObject, lifetime);
    }
}
