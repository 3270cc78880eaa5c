// Values set in the scene for other scripts; it has no behaviour of its own.
using VezerEngine;

public class PlainBehaviour160 : MonoBehaviour
{
    public float valueA;
    public float valueB;
}
