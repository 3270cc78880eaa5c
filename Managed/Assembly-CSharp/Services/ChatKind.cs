// How a chat line is shown: a narrator's or a speaker's bubble, or one of two dialogue panels.
public enum ChatKind
{
    Narrator = 0,
    PartyMember = 1,
    Opponent = 2,
    DialogueA = 3,
    DialogueB = 4,
}
