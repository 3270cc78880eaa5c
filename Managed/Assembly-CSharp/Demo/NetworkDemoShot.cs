using VezerEngine;

// On the shot prefab: tells the demo where a network instantiation made it.
public class NetworkDemoShot : MonoBehaviour
{
    void OnNetworkInstantiate(NetworkMessageInfo info)
    {
        NetworkDemo demo = (NetworkDemo)FindObjectOfType(typeof(NetworkDemo));
        if (demo != null)
            demo.ShotArrived(networkView.owner);
    }
}
