using System.Collections;
using VezerEngine;

// Two players on one machine, meeting through the master server the settings name. The first finds
// no host listed, serves on any port and registers; the second lists it, connects, calls the server
// ("Greet": a text, a position and the call's facts), instantiates the shot prefab and is answered
// by a call back ("Welcome"). The server moves the mover, whose view keeps it in sync, and numbers
// its states in OnSerializeNetworkView; the client logs every state it receives. Once the client has
// seen statesToSee states, its answer and the shot, both players save a picture (named by
// NETWORK_DEMO_SCREENSHOT, when set, in the documents folder) and quit: the client leaves, the
// server follows.
public class NetworkDemo : MonoBehaviour
{
    public const string GameType = "VezerNetworkDemo";

    public GameObject shotPrefab;
    public Transform mover;
    public int statesToSee = 30;

    private int state;          // the server's last state sent; the client's last received
    private bool answered;
    private bool shotMade;
    private bool leaving;

    IEnumerator Start()
    {
        Application.targetFrameRate = 60;
        MasterServer.RequestHostList(GameType);
        float until = Time.realtimeSinceStartup + 2f;
        HostData[] hosts = MasterServer.PollHostList();
        while (hosts.Length == 0 && Time.realtimeSinceStartup < until)
        {
            yield return null;
            hosts = MasterServer.PollHostList();
        }
        if (hosts.Length == 0)
        {
            Debug.Log("NetworkDemo: no host is listed");
            Debug.Log("NetworkDemo: InitializeServer answered " + Network.InitializeServer(4, 0, false));
            MasterServer.RegisterHost(GameType, "Network demo", "two players on one machine");
            yield break;
        }
        HostData host = hosts[0];
        Debug.Log("NetworkDemo: listed \"" + host.gameName + "\" (" + host.comment + ") on port " + host.port + ", connecting: " + Network.Connect(host));
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Debug.Log("NetworkDemo: serving on port " + Network.player.port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Debug.Log("NetworkDemo: player " + player + " connected");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Debug.Log("NetworkDemo: player " + player + " left after " + state + " states");
        StartCoroutine(Leave());
    }

    void OnConnectedToServer()
    {
        Debug.Log("NetworkDemo: connected as player " + Network.player);
        networkView.RPC("Greet", RPCMode.Server, "hello from the client", new Vector3(1, 2, 3));
        Network.Instantiate(shotPrefab, new Vector3(0, 1.6f, 0), Quaternion.identity, 0);
    }

    void OnDisconnectedFromServer(NetworkDisconnection how)
    {
        Debug.Log("NetworkDemo: disconnected (" + how + ")");
    }

    [RPC]
    void Greet(string text, Vector3 at, NetworkMessageInfo info)
    {
        Debug.Log("NetworkDemo: the server got \"" + text + "\" at " + at.x + "," + at.y + "," + at.z + " from player " + info.sender);
        networkView.RPC("Welcome", info.sender, "welcome, player " + info.sender);
    }

    [RPC]
    void Welcome(string text, NetworkMessageInfo info)
    {
        Debug.Log("NetworkDemo: the client got \"" + text + "\" from player " + info.sender);
        answered = true;
    }

    public void ShotArrived(NetworkPlayer owner)
    {
        Debug.Log("NetworkDemo: a shot of player " + owner + " was made" + (Network.isServer ? " on the server" : " on the client"));
        shotMade = true;
    }

    void Update()
    {
        if (Network.isServer && Network.connections.Length > 0)
            mover.position = new Vector3(-3f + (Time.frameCount % 180) / 30f, 0.5f, 0);
        if (Network.isClient && !leaving && answered && shotMade && state >= statesToSee)
        {
            Debug.Log("NetworkDemo: the client has seen " + state + " states, leaving");
            StartCoroutine(Leave());
        }
    }

    IEnumerator Leave()
    {
        leaving = true;
        string picture = System.Environment.GetEnvironmentVariable("NETWORK_DEMO_SCREENSHOT");
        if (!string.IsNullOrEmpty(picture))
            Application.CaptureScreenshot(picture);
        for (int frame = 0; frame < 3; ++frame)
            yield return null;
        Network.Disconnect();
        Application.Quit();
    }

    void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
    {
        Vector3 at = mover.position;
        if (stream.isWriting)
        {
            ++state;
            stream.Serialize(ref state);
            stream.Serialize(ref at);
            return;
        }
        int received = 0;
        stream.Serialize(ref received);
        stream.Serialize(ref at);
        Debug.Log("NetworkDemo: state " + received + ", the mover at " + at.x.ToString("F2"));
        state = received;
    }
}
