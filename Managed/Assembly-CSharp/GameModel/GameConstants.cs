// The fixed texts the game model's classes share: one value each.
public static class GameConstants
{
    public const string CharacterNameTable = "Characters";
    public const string CombatTextTable = "Combat";
    public const string DefaultDeathSound = "death";
    public const string LevelUpEffectName = "LevelUp";
    public const string StunEffectName = "Stun";
    public const string SleepEffectName = "Sleep";
    public const string ImmuneStunTextKey = "immuneStun";
    public const string ImmuneSleepTextKey = "immuneSleep";
    public const string LevelAchievement5 = "level5";
    public const string LevelAchievement15 = "level15";
    public const string LevelAchievement30 = "level30";
    public const string PartyLevelAchievement3 = "partyLevel3";
    public const string PartyLevelAchievement5 = "partyLevel5";
    public const string LevelLeaderboard = "levels";
    public const string LevelUpEvent = "levelUp";
    // The name of a buff's object: the prefix, then the skill's or item's object name.
    public const string BuffPrefix = "Buff_";
}
