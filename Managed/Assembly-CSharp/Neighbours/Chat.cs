// One chat line of a quest scene (game services and managers): the text in the current and in the
// base language, and the speaker (0 to 3 a party position, 4 anyone else).
public class Chat
{
    public string text;
    public string baseText;
    public int speaker;
}
