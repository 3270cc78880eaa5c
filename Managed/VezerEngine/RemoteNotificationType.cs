namespace VezerEngine
{
    // Kinds of remote notification an application registers for (bits, passed through unchanged).
    public enum RemoteNotificationType
    {
        None = 0,
        Badge = 1,
        Sound = 2,
        Alert = 4,
    }
}
