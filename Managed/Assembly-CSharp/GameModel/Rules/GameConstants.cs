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
    public const string ZeroDamageText = "0";
    public const string DamagePrefix = "-";
    public const string GainPrefix = "+";
    public static readonly string[] ResistTextKeys = { "resist0", "resist1", "resist2", "resist3" };
    public const string WeakTextKey = "weak";
    public const string CriticalEffectName = "Critical";
    // The hit's kick swings along x.
    public const string HitTweenKeyA = TweenConstants.X;
    public const string TweenAmountKey = TweenConstants.Amount;
    public const string TweenTimeKey = TweenConstants.Duration;
    // Widgets whose name holds this keep their colour in the hit flash.
    public const string FlashSkipMarker = "NoFlash";
    public const string DeathNoticeObject = "DeathNotice";
    public const string DeathNoticeMessage = "OnCharacterDied";
    public const string ReviveObject = "Battle";
    public const string ReviveMessage = "OnCharacterRevived";
    public const string ItemUseSound = "itemUse";
    public const string HealAtFullAchievement = "healAtFull";
    public const string TweenEaseKey = TweenConstants.Easing;
    public const string DelayedSoundName = "distantBell";
    public const string HubActivatorKey = "gateOpened";
    public const string BlastSound = "blast";
    public const string ImpactSound = "impact";
    public const string BlastText = "BOOM";
    public const string BlastPlaceName = "Crater";
    public const string IdleAnimA = "idleA";
    public const string IdleAnimB = "idleB";
    public const string IdleSpriteB = "idleB0";
    public const string ItemsTable = "Items";
    public const string SkillsTable = "Skills";
    public const string StatsLabelTable = "Stats";
    public const string ItemNameKeyPrefix = "item_";
    public const string ModifierNameKeyPrefix = "mod_";
    public const string DescriptionKeyPrefix = "desc_";
    public const string SkillNameKeyPrefix = "skill_";
    // A description holding this text is replaced by the bonus text alone.
    public const string DescriptionMarker = "{stats}";
    public const string WordSeparator = " ";
    public const string PlusPrefix = "+";
    public const string AlternatePrefix = "x";
    public const string LineSeparator = "\n";
    public const string PercentText = "%";
    public const string PercentFormat = "0.#";
    public const string StatLabelPrefix = "stat_";
    public const string AllResistancesLabel = "stat_allResistances";
    public const string NoBonusLabel = "stat_none";
    public const string ConsumableHealthLabel = "stat_restoreHealthUse";
    public const string ConsumableEnergyLabel = "stat_restoreEnergyUse";
    public const string DurationPlaceholder = "{turns}";
    // The units after a restored amount, from the stats table in the player's language.
    public const string HealthUnitLabel = "stat_healthUnit";
    public const string EnergyUnitLabel = "stat_energyUnit";
    // The name of a buff's object: the prefix, then the skill's or item's object name.
    public const string BuffPrefix = "Buff_";
    // Appended to the name of the effect a buff carries.
    public const string EffectSuffix = "_effect";
    public const string SkillDescriptionKeyPrefix = "skilldesc_";
    public const string SkillLevelUpKeyPrefix = "skillup_";
    public const string CloneSuffix = "(Clone)";
    public const string RangeSeparator = "-";
    // The skills table's words around a skill's numbers, in the player's language: the cost line
    // under a description ("Cost: 2 EP") and the damage range's unit ("4-6 dmg").
    public const string CostKey = "skillCost";
    public const string CostSeparator = ": ";
    public const string CostUnitKey = "skillCostUnit";
    public const string DamageUnitKey = "skillDamageUnit";
    public const string TransformRefreshMessage = "OnTransformed";
    public const string PictureChildName = "Picture";
    // A hero's figure: its picture child.
    public const string FigureSpriteChildName = "Sprite";
    public const string IdleAnimationSuffix = "_idle";
    public const string AttackAnimationSuffix = "_attack";
    public const string IdleSpriteSuffix = "_idle0";
    // The result of a skill used outside battle: "<name>: +<health> / +<energy>".
    public const string SkillUseHealText = ": +";
    public const string SkillUseEnergyText = " / +";
    public const string AttackSound = "attack";
    public const string AttackEffectName = "Hit";
    public const string ActionPanelObject = "ActionMenu";
    public const string PromptPanelObject = "PromptMenu";
    public const string ItemPanelObject = "ItemMenu";
    public const string SkillPanelObject = "SkillMenu";
    // Message keys of the battle slot widgets' taps, and the hero's receivers of them.
    public const string ChooseEnemyTextKey = "chooseEnemy";
    public const string ChooseAllyTextKey = "chooseAlly";
    public const string DamageWordTextKey = "damageWord";
    public const string AllHiddenTitleKey = "allHiddenTitle";
    public const string AllHiddenTextKey = "allHidden";
    public const string FleeFailTitleKey = "fleeFailTitle";
    public const string FleeFailTextKey = "fleeFail";
    public const string DamageWordSeparator = " ";
    public const string DiceEffectName = "Dice";
    public const string DiceParentObject = "DiceHolder";
    public const string DiceParentChild = "Anchor";
    // The hero's method reached only by name when a flee succeeds.
    public const string FleeMethodName = "PlayFleeSound";
    public const string FleeSoundName = "flee";
    public const string FleeTweenKeyPosition = TweenConstants.Position;
    public const string FleeTweenKeyEase = TweenEaseKey;
    public const string FleeTweenKeyDelay = TweenConstants.Delay;
    public const string ScrollAxisName = "Mouse ScrollWheel";
    // The skill texts' placeholders in the order their values are filled; a follow-up skill's set
    // carries the FollowUpMark before the closing brace.
    public static readonly string[] SkillPlaceholders = {
        "damage", "multiplier", "extraAttacks", "attack", "maxHealth", "maxEnergy", "amount", "speed",
        "threat", "heal", "energy", "stun", "sleep", "buffTurns", "threatShare", "crit", "guard",
        "berserk", "lifeSteal", "energySteal", "skillEffect", "experience", "itemEffect", "bonusC",
        "displayedBonus", "bonusD", "bonusE", "resist0", "resist1", "resist2", "resist3" };
    public const string FollowUpMark = "2";
}
