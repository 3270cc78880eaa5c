// How far a quest has got.
public enum QuestState
{
    NotTaken = 0,
    Active = 1,
    TurnIn = 2,
    Completed = 3,
    Failed = 4,
    Abandoned = 5,
}
