// The screens' fixed texts: registry names of the interface objects they find, sprite names, the
// messages they send and the texts the player reads. Save keys are in GameSaverKeys.
public static class ScreenTexts
{
    // Shared by the screens.
    // Whole numbers written from floats (and read back as integers).
    public const string NumberFormat = "0";
    public const string FirstPlaceholder = "{0}";
    public const string SecondPlaceholder = "{1}";
    public const string ScreensTable = "Screens";
    public const string PercentSuffix = "%";

    // Place facilities panel: the pop-in pulse and the button grid (pixels).
    public const float PlacePanelPulse = 0.1f;
    public const float PlacePanelPulseSeconds = 0.6f;
    public const float PlaceGridOriginX = -98f;
    public const float PlaceGridOriginFiveX = -68f;
    public const float PlaceGridOriginY = 157f;
    public const float PlaceGridPitch = 67f;

    // Upgrade workshop.
    public const string WorkshopLevelPrefix = "Lv ";
    public const string WorkshopSeparator = ": ";
    public const string WorkshopCurrentPrefix = "[FFE080]";
    public const string WorkshopCurrentSuffix = "[-]\n";
    public const string WorkshopChanceKey = "workshopChance";
    public const string WorkshopCurrentKey = "workshopCurrent";
    public const string WorkshopBuyKey = "workshopBuy";
    public const string WorkshopMaxedTitleKey = "workshopMaxedTitle";
    public const string WorkshopMaxedTextKey = "workshopMaxed";
    public const string WorkshopMaxedBuyKey = "workshopMaxedBuy";
    public const string WorkshopLockedTitleKey = "workshopLockedTitle";
    public const string WorkshopLockedTextKey = "workshopLocked";
    public const string WorkshopAskTitleKey = "workshopAskTitle";
    public const string WorkshopAskTextKey = "workshopAsk";
    public const string WorkshopNoMoneyTitleKey = "workshopNoMoneyTitle";
    public const string WorkshopNoMoneyTextKey = "workshopNoMoney";
    public const string WorkshopSuccessTitleKey = "workshopSuccessTitle";
    public const string WorkshopSuccessTextKey = "workshopSuccess";
    public const string WorkshopFailTitleKey = "workshopFailTitle";
    public const string WorkshopRetryTextKey = "workshopRetry";
    public const string WorkshopConvertTitleKey = "workshopConvertTitle";
    public const string WorkshopConvertNoneKey = "workshopConvertNone";
    public const string WorkshopConvertAskKey = "workshopConvertAsk";
    public const string WorkshopUpgradeMessage = "Upgrade";
    public const string WorkshopConvertMessage = "ConvertItems";
    public const string WorkshopResetMessage = "ResetAnimation";
    public const string WorkshopUpgradeEvent = "workshopUpgrade";
    public const string WorkshopFirstTrackAchievement = "workshopFirstTrack";
    public const string WorkshopSecondTrackAchievement = "workshopSecondTrack";
    public const string WorkshopConversionItem = "Scrap";
    public const string WorkshopRollingPrefix = "workshopRoll";
    public const string WorkshopLevelUpPrefix = "workshopLevelUp";
    public const string WorkshopIdleSprite = "workshopIdle";
    public const string WorkshopKeyFrame = "workshopRoll03";
    public const string WorkshopFrameSound = "hammer";
    public const string WorkshopLevelUpSound = "workshopLevelUp";
    public const float WorkshopLevelUpSeconds = 3f;
    public const int WorkshopUpgradePoints = 50;
    public const int WorkshopConversionPoints = 12;
    public const string ValuePlaceholder = FirstPlaceholder;
    public const string NamePlaceholder = FirstPlaceholder;
    public const string CountPlaceholder = SecondPlaceholder;
    public const string QuotePrefix = "[FFE080]";
    public const string QuoteSuffix = "[-]";

    // Search spots: the save key's separators and values, the still picture, the search.
    public const string SpotKeySeparator = "spot";
    public const string SpotIndexSeparator = "#";
    public const string SpotOnText = "1";
    public const string SpotOffText = "0";
    public const string SpotStillSuffix = "00";
    public const string PlaceSpotsMessage = "PlaceSpots";
    public const float PlaceSpotsDelay = 1.5f;
    public const string SpotSearchSound = "rustle";
    public const float SpotShakeAmount = 0.3f;
    public const float SpotShakeSeconds = 0.4f;
    public const float SpotShakeGap = 0.8f;
    public const float SpotAnimationDelay = 2f;
    public const string SpotAchievementA = "spotsFound";
    public const string SpotAchievementB = "spotsFoundMany";
    public const string SpotRewardItem = "Herb";
    public const int SpotFoundChat = 63;
    public const int SpotEmptyChat = 64;

    // Event place panel and the reward notice.
    public const string EventMarkerChild = "Marker";
    public const string EventRemovedChild = "Preview";
    public const float EventMarkerScale = 3f;
    public const string EventSpecialSprite = "eventSpecial";
    public const string EventWaitingSprite = "eventLocked";
    public const string EventFinishedSprite = "eventFinished";
    public const string EventPlayedSprite = "eventPlayed";
    public const string EventOpenSprite = "eventOpen";
    public const string SelectEventMessage = "SelectEvent";
    public const string EventCloseMessage = "Close";
    public const float EventCloseDelay = 1f;
    public const string EventWaitingTitle = "Not yet";
    public const string EventWaitingText = "Reach this place's goal first.";
    public const string RewardMusic = "reward";
    public const string RewardAmountPrefix = "+";
}
