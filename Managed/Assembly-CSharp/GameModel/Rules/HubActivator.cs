using VezerEngine;

// Hides its object at start once the hub's done list holds its step.
public class HubActivator : MonoBehaviour
{
    private void Start()
    {
        if (GameHub.instance != null && GameHub.instance.IsPlaceVisited(GameConstants.HubActivatorKey))
            gameObject.SetActive(false);
    }
}
