// A message on the "partySlot" channel; its value is the slot index of a party member, -1 for none.
public class MessageCall : MessageBase
{
    public const string Channel = "partySlot";

    public int value;

    public MessageCall(int value) : base(Channel, value)
    {
    }

    protected override void TakeValue(int value)
    {
        this.value = value;
    }
}
