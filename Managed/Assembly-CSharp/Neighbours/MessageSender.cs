// Stand-in for the message sender (game services and managers): game objects registered under a key
// receive every message sent under it, as a script message of the message's method name with the
// message as argument.
using System.Collections.Generic;
using VezerEngine;

public class SenderMessage
{
    public string key;
    public string methodName;
    public int intValue;
}

public static class MessageSender
{
    private static readonly Dictionary<string, List<GameObject>> s_Receivers = new Dictionary<string, List<GameObject>>();

    public static void Register(string key, GameObject receiver)
    {
        if (key == null || receiver == null)
            return;
        List<GameObject> list;
        if (!s_Receivers.TryGetValue(key, out list))
            s_Receivers[key] = list = new List<GameObject>();
        if (!list.Contains(receiver))
            list.Add(receiver);
    }

    public static void Unregister(string key, GameObject receiver)
    {
        List<GameObject> list;
        if (key != null && s_Receivers.TryGetValue(key, out list))
            list.Remove(receiver);
    }

    public static bool IsRegistered(string key, GameObject receiver)
    {
        List<GameObject> list;
        return key != null && s_Receivers.TryGetValue(key, out list) && list.Contains(receiver);
    }

    // Delivers the message to every live receiver of its key; dead ones leave the list.
    public static void Send(SenderMessage message)
    {
        List<GameObject> list;
        if (message == null || message.key == null || !s_Receivers.TryGetValue(message.key, out list))
            return;
        list.RemoveAll(receiver => receiver == null);
        foreach (GameObject receiver in list.ToArray())
            receiver.SendMessage(message.methodName, message, SendMessageOptions.DontRequireReceiver);
    }

    // What a battle slot widget sends when it is tapped.
    public static void SendTap(string key, string methodName, int slot)
    {
        Send(new SenderMessage { key = key, methodName = methodName, intValue = slot });
    }
}
