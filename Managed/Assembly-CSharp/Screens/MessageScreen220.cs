using VezerEngine;

// The cancel control of a member pick: it sends the pick message with no member and hides itself.
public class MessageScreen220 : MonoBehaviour
{
    public const int NoMember = -1;

    public void CancelMemberPick()
    {
        new MessageCall(NoMember);
        gameObject.SetActiveRecursively(false);
    }
}
