using VezerEngine;

// Settings every effect prefab carries: where it sits relative to the character's effect anchor
// (a third of the offset) and whether it must never be mirrored.
public class MarkerBehaviour : MonoBehaviour
{
    public Vector3 offset;
    public bool keepOrientation;
}
