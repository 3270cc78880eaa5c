// The services' fixed texts: registry names of interface objects, messages, sounds, music, event
// names, achievement identifiers and the texts the player reads. Save keys are in GameSaverKeys.
public static class ServiceTexts
{
    // The hub.
    public const string StartPlaceName = "Village";
    public const string MenuMusic = "menu";
    public const string MainMenuObject = "MainMenu";
    public const string ContinueChildName = "Continue";
    public const string WindowA = "Credits";
    public const string WindowB = "Settings";
    public const string MoneyDisplayObject = "MoneyDisplay";
    public const string CoinSound = "coins";
    public const string SpendSound = "spend";
    public const string GainPrefix = "+";
    public const string SpendPrefix = "-";
    public const string LevelUpDisplayObject = "LevelUpDisplay";
    public const string LevelUpMessage = "OnProfileLevelUp";
    public const string NewGameMessage = "OnNewGame";
    public static readonly string[] StartingItemNames = { "Potion", "Bread" };
    public const string ExcludedConsumableName = "QuestScroll";
    public const string MoneyEarnedAchievement = "moneyEarned";
    public const string MoneySpentAchievement = "moneySpent";
    // Its running total lives in the save store under this identifier, apart from the balance.
    public const string MoneyLeaderboard = "moneyTotal";
    public const string MoneyEarnedEvent = "moneyEarned";
    public const string MoneySpentEvent = "moneySpent";
    public const string InventoryFullEvent = "inventoryFull";
    public const string ItemEvent = "item";
    public const string PlaceEvent = "place";
    public const string QuestEvent = "quest";
    public const string CampaignFinishedEvent = "campaignFinished";
    public const string NewGameEvent = "newGame";
    public const string NewGameEventValue = "start";
    public const string RecruitEvent = "recruit";
    public const string NoticeTable = "Notices";
    public const string InventoryFullTitleKey = "inventoryFullTitle";
    public const string InventoryFullTextKey = "inventoryFull";
    public const string SpecialPlaceName = "Summit";
    public const string SpecialPlaceAchievement = "summit";
    public const string AllPlacesAchievement = "allPlaces";
    public static readonly string[] SpecialQuestNames = { "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7" };
    public static readonly string[] SpecialQuestAchievements = { "quest1", "quest2", "quest3", "quest4", "quest5", "quest6", "quest7" };
    public const string CampaignFinishedTitleKey = "campaignFinishedTitle";
    public const string CampaignFinishedTextKey = "campaignFinished";
    public const string RepeatedQuestError = "GameHub: a quest was recorded as completed twice: ";
    public const string LevelUpAchievementA = "profileLevel";
    public const string LevelUpAchievementB = "profileLevels";
    // The stored language texts and the languages they select; anything else is English.
    public static readonly string[] LanguageTexts = { "fr", "es", "it", "de" };
    public static readonly LanguageCode[] LanguageChoices = { LanguageCode.fr, LanguageCode.es, LanguageCode.it, LanguageCode.de };
    public const LanguageCode DefaultLanguage = LanguageCode.en;

    // The party.
    public const string StepsMessage = "OnSteps";
    public const string RecruitedMessage = "OnRecruited";
    public const string RecruitEffectName = "Recruit";
    public const string ClassIconChildName = "ClassIcon";
    public const string GoodieMarkerParentObject = "GoodieMarkers";
    // The frame-number suffix a goodie's sprite name ends in.
    public const string FrameSuffixCharacters = "0123456789_";
    public static readonly string[] HeroTypeNames =
    {
        "Knight", "Archer", "Mage", "Priest", "Thief", "Monk", "Bard", "Druid", "Ranger", "Paladin", "Warlock", "Sage",
    };
    public static readonly string[] ClassNames = { "Fighter", "Scout", "Caster", "Healer", "Rogue", "Mystic" };
    // Hero type and class pairs that count for the combination achievement.
    public static readonly string[] CombinationHeroes = { "Knight", "Archer", "Mage", "Priest", "Thief" };
    public static readonly string[] CombinationClasses = { "Fighter", "Scout", "Caster", "Healer", "Rogue" };
    public const string AllHeroTypesAchievement = "allHeroTypes";
    public const string AllClassesAchievement = "allClasses";
    public const string CombinationAchievement = "combination";

    // The saver and the loader.
    public const float PlayClockSeconds = 10f;
    public const int LongAbsenceDays = 7;
    public const ChatCategory LongAbsenceChat = ChatCategory.LongAbsence;
    public const ChatCategory ShortAbsenceChat = ChatCategory.ShortAbsence;
    public static readonly string[] DefaultGoodieNames = { "Lantern", "Compass", "Map", "Charm", "Banner" };
    public static readonly int[] DefaultGoodieTypes = { 4, 3, 7, 9, 13 };

    // The content registry.
    public const string FallbackCharacterName = "Slime";
    public const string MissingPlaceError = "ContentRegistry: no place ";
    public const string MissingItemError = "ContentRegistry: no item ";
    public const string MissingCharacterError = "ContentRegistry: no character ";

    // The scene object registry.
    public const string MissingObjectError = "SceneObjectRegistry: nothing is registered as ";

    // The fight controller.
    public const string FightInterfaceObject = GameConstants.ReviveObject;
    public const string OpponentsChangedMessage = "OnOpponentsChanged";
    public static readonly string[] FightMenuObjects =
    {
        GameConstants.ActionPanelObject, GameConstants.PromptPanelObject, GameConstants.ItemPanelObject, GameConstants.SkillPanelObject,
    };
    public const string ResultsWindowObject = "ResultsWindow";
    public const string GameOverWindowObject = "GameOver";
    public const string FightMusic = "fight";
    public const string BossFightMusic = "bossFight";
    public const string VictoryMusic = "victory";
    public const string DefeatMusic = "defeat";
    public const string FightEndedTitleKey = "fightEndedTitle";
    public const string FightEndedTextKey = "fightEnded";
    public const string EliteTreasureAchievement = "eliteTreasure";
    // An opponent whose name holds the fragment counts for its achievement.
    public const string NamedOpponentFragment = "Dragon";
    public const string NamedOpponentAchievement = "dragonSlayer";
    public const string SevenOpponentsAchievement = "sevenOpponents";
    public const string CampaignDefeatAchievement = "campaignDefeat";
    public const string DefeatedLeaderboard = "opponentsDefeated";
    public const string FightEndedMessage = "OnFightEnded";
    public const string BonusPercentFormat = "0";
    public const ChatCategory VictoryChatCategory = ChatCategory.Idle;
    public const ChatCategory LossChatCategory = ChatCategory.Resting;
    public const float FightChatChance = 0.2f;
    public const string NoResultsWindowError = "FightController: no " + ResultsWindowObject + " is registered; the results are not shown";
    public const string NoGameOverWindowError = "FightController: no " + GameOverWindowObject + " is registered; the defeat is not shown";
    public const string NoOpponentsError = "FightController: the current place has no opponents for an encounter";

    // The panel controller.
    public const string MenuPanelObject = "GameMenu";
    public const string SlotPanelObject = "SlotPanel";
    public const string PartyWindowObject = "PartyWindow";
    public const string RecruitPanelObject = "RecruitPanel";
    public const string QuestWindowObject = Quest.QuestMenuObject;
    public const string NoQuestWindowObject = "NoQuestWindow";
    public const string TitleWindowObject = "TitleWindow";
    public const string TravelMapObject = "Map";
    // The menu's numbered windows, first to ninth (the third handler opens the second's window).
    public static readonly string[] MenuWindowNames = { "Inventory", "Skills", "Skills", TravelMapObject, "Goodies", "Achievements", "Options", "Help", "Shop" };
    public const string ReviveTitleKey = "reviveTitle";
    public const string ReviveQuestionKey = "reviveQuestion";
    public const string ReviveFreeQuestionKey = "reviveFreeQuestion";
    // The price in the money's own sign, as the status bar and the shop show it, and the question's
    // mark, as the free revive's question ends: "... back for $4?".
    public const string ReviveCostSeparator = " $";
    public const string ReviveCostSuffix = "?";
    public const string ConfirmReviveMethod = "ConfirmRevive";
    public const string NotEnoughMoneyKey = "notEnoughMoney";
    public const string NotEnoughMoneyText = "";
    public const string EnableMenuButtonMethod = "EnableMenuButton";
    public const GoodieType IndicatorGoodieType = GoodieType.Type4;

    // The small scene behaviours.
    public const string NoticeFollowUpObject = "NoticeFollowUp";
    public const string MissingRelayTargetError = "MessageRelay: no target object named ";
    public const string CursorSprite = "cursor";
    public const string CursorPressedSprite = "cursorPressed";

    // The item drag handler.
    public const string CannotEquipTitleKey = "cannotEquipTitle";
    public const string CannotEquipTextKey = "cannotEquip";
    public const string LevelTooLowTitleKey = "levelTooLowTitle";
    public const string LevelTooLowTextKey = "levelTooLow";
    // The character panel's display of the member looked at (its sheet page), told when the
    // member changes or its equipment does.
    public const string CharacterDisplayObject = "CharacterDisplay";
    public const string CharacterChangedMessage = "OnPartyChange";
    public const string SellTargetName = "SellTarget";
}
