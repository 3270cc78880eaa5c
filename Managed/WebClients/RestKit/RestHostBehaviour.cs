// The component on the REST kit's host object that runs the requests' coroutines.
using VezerEngine;

[AddedAtRunTime]
public class RestHostBehaviour : MonoBehaviour
{
}
