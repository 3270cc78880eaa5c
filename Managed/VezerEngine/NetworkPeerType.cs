namespace VezerEngine
{
    // What this process is in the session.
    public enum NetworkPeerType
    {
        Disconnected = 0,
        Server = 1,
        Client = 2,
    }
}
