// A message between the game's scripts. Making one is the whole act of sending: the constructor
// names the receivers' method after the message's class, lets the class take its value, and
// delivers the message at once to every live object registered on the channel.
public abstract class MessageBase
{
    // The receivers' method is this prefix followed by the class name without "Message".
    public const string MethodPrefix = "On";
    private const int ClassPrefixLength = 7;

    public string channel;
    public string methodName;

    protected MessageBase(string channel, int value)
    {
        this.channel = channel;
        methodName = MethodPrefix + GetType().Name.Substring(ClassPrefixLength);
        TakeValue(value);
        MessageSender.Send(this);
    }

    // Stores the message's value before it is delivered.
    protected abstract void TakeValue(int value);
}
