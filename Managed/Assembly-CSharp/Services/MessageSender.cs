// Publish and subscribe between the game's scripts: scene objects register under a channel, and a
// message of that channel is delivered to each live one, in registration order, by calling the
// message's method with the message (no receiver required).
using System.Collections.Generic;
using VezerEngine;

public static class MessageSender
{
    public static readonly Dictionary<string, List<GameObject>> receivers = new Dictionary<string, List<GameObject>>();

    public static void Register(string channel, GameObject receiver)
    {
        List<GameObject> list;
        if (!receivers.TryGetValue(channel, out list))
            receivers[channel] = list = new List<GameObject>();
        if (!list.Contains(receiver))
            list.Add(receiver);
    }

    public static void RegisterComponent(string channel, Component component)
    {
        Register(channel, component.gameObject);
    }

    public static void Unregister(string channel, GameObject receiver)
    {
        List<GameObject> list;
        if (receivers.TryGetValue(channel, out list))
            list.Remove(receiver);
    }

    public static bool IsRegistered(string channel, GameObject receiver)
    {
        List<GameObject> list;
        return receivers.TryGetValue(channel, out list) && list.Contains(receiver);
    }

    // Delivers over a copy of the list, so that a receiver may register or unregister from its
    // handler; destroyed receivers stay in the list and are skipped.
    public static void Send(MessageBase message)
    {
        List<GameObject> list;
        if (message == null || message.channel == null || !receivers.TryGetValue(message.channel, out list))
            return;
        foreach (GameObject receiver in list.ToArray())
            if (receiver != null)
                receiver.SendMessage(message.methodName, message, SendMessageOptions.DontRequireReceiver);
    }
}
