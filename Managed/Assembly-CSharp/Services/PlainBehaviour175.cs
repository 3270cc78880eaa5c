// Values set in the scene for other scripts; it has no behaviour of its own.
using VezerEngine;

public class PlainBehaviour175 : MonoBehaviour
{
    public float valueA;
    public float valueB;
    public string textA;
    public GameObject objectA;
}
