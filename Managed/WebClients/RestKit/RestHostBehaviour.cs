// The component on the REST kit's host object that runs the requests' coroutines.
using VezerEngine;

public class RestHostBehaviour : MonoBehaviour
{
}
