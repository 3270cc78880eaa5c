// A message on the "opponentSlot" channel; its value is the slot index of an opponent.
public class MessageOpponentSlot : MessageBase
{
    public const string Channel = "opponentSlot";

    public int value;

    public MessageOpponentSlot(int value) : base(Channel, value)
    {
    }

    protected override void TakeValue(int value)
    {
        this.value = value;
    }
}
