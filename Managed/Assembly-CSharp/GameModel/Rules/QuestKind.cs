// What completes a quest; the text of a kind is looked up by the enumerator's name.
public enum QuestKind
{
    Hunt = 0,
    Collect = 1,
    ClearPlace = 2,
    FightA = 3,
    FightB = 4,
    Visit = 5,
    Boss = 6,
}
