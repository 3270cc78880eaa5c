// Destroys its object after its lifetime.
using VezerEngine;

public class SelfDestroy : MonoBehaviour
{
    public float lifetime;

    public void Start()
    {
        Destroy(gameObject, lifetime);
    }
}
