// A message on the "value" channel; its value is one value.
public class MessageValue : MessageBase
{
    public const string Channel = "value";

    public int value;

    public MessageValue(int value) : base(Channel, value)
    {
    }

    protected override void TakeValue(int value)
    {
        this.value = value;
    }
}
