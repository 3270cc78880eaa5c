using VezerEngine;

// Receives the messages native plug-ins send to its game object and logs each as
// "<label>.<method>(<text>)".
public class MessageReceiver : MonoBehaviour
{
    public string label = "";

    void OnAuthenticated(string text)
    {
        Record("OnAuthenticated", text);
    }

    void OnScore(string text)
    {
        Record("OnScore", text);
    }

    void OnPurchase(string text)
    {
        Record("OnPurchase", text);
    }

    private void Record(string method, string text)
    {
        Debug.Log(label + "." + method + "(" + text + ")");
    }
}
