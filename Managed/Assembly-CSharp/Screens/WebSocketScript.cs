using System.Collections;
using VezerEngine;

// A web sample: a WebSocket to the address, three texts sent at once (they go out when the
// connection opens), every text received logged with a prefix. The socket closes with the
// component.
public class WebSocketScript : MonoBehaviour
{
    public static readonly string[] SampleTexts = { "hello", "from the game", "bye for now" };

    public string socketUrl = ScreenTexts.SampleSocketUrl;

    private static readonly HTTP.WebSocket.TextHandler s_OnText = text => Debug.Log(ScreenTexts.SampleSocketPrefix + text);
    private HTTP.WebSocket m_Socket;

    public void Start()
    {
        StartCoroutine(SocketRoutine());
    }

    public void OnDestroy()
    {
        if (m_Socket != null)
            m_Socket.Close(HTTP.WebSocket.GoingAway, "");
    }

    private IEnumerator SocketRoutine()
    {
        yield return null;
        var socket = new HTTP.WebSocket();
        StartCoroutine(socket.Dispatcher());
        Debug.Log(socket);
        if (WebSampleRequests.New("GET", socketUrl) == null)
            yield break;
        m_Socket = socket;
        socket.Connect(socketUrl);
        socket.OnTextMessage += s_OnText;
        foreach (string text in SampleTexts)
            socket.Send(text);
    }
}
