// One chat line: its text, the portrait of a dialogue panel, its group, how it is shown, the party
// slot of its speaker (-1 for none) and whether it belongs to a quest's dialogue.
public class Chat
{
    public string text = "";
    public string portraitSprite = "";
    public ChatCategory category;
    public ChatKind kind;
    public int speakerSlot = -1;
    public bool isQuestLine;
}
