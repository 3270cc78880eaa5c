using VezerEngine;

// A placeholder component of scenes; it does nothing.
public class EmptyBehaviour : MonoBehaviour
{
}
