// The screens' fixed texts: registry names of the interface objects they find, sprite names, the
// messages they send and the texts the player reads. Save keys are in GameSaverKeys.
public static class ScreenTexts
{
    // The main menu.
    public const string MenuHeaderSprite = "title_header";
    public const string MenuDesktopVariant = "DesktopVariant";
    public const string MenuOtherVariant = "OtherVariant";
    public const string MenuPhoneVariant = "PhoneVariant";
    public const string MenuOtherPlatformVariant = "OtherPlatformVariant";
    public const string MenuDeactivateHandler = "Deactivate";
    public const string MenuFirstLink = "https://www.vezer-games.example/";
    public const string MenuSecondLink = "https://www.vezer-games.example/support";
    public const string MenuThirdLink = "https://www.vezer-games.example/more-games";

    // The table of the interface texts.
    public const string InterfaceTable = Quest.UiTable;

    // The travel map and the journey.
    public const string MapCompanionObject = "TravelMapPanel";
    public const string MapFrameChild = "Frame";
    public const string MapMarkersChild = "Markers";
    public const string MapMarkerIconChild = "Icon";
    public const string MapQuestSignChild = "QuestSign";
    public const string MapTitleSeparator = " - ";
    public const string MapProgressFormat = "0";
    public const string MapTitleClosing = "%";
    public const string MapLevelSeparator = "\n" + LevelPrefix;
    public const string MapLevelClosing = "";
    public const string MapTravelKey = "mapTravel";
    public const string MapPriceSeparator = " $";
    public const string MapNoMoneyTitleKey = "mapNoMoneyTitle";
    public const string MapNoMoneyKey = "mapNoMoney";
    public const string MapEncounterTitleKey = "mapEncounterTitle";
    public const string MapEncounterKey = "mapEncounter";
    public const string MapWaterSprite = "boat0";
    public const string MapWaterPrefix = "boat";
    public const string MapWalkSound = "walk";
    public const string MapEncounterSound = "encounter";
    public const string MapNoFightError = "Travel map: no fight controller for the encounter at ";

    // The quest board.
    public const string BoardTable = InterfaceTable;
    public const string BoardKindTitlePrefix = "boardKind_";
    public const string BoardTargetSeparator = " (";
    public const string BoardTargetClosing = ")";
    public const string BoardNoCandidateLog = "Quest board: no quest fits the kind and target shown";
    public const string BoardNoQuestError = "Quest board: the campaign names no quest to start";
    public const string BoardNotAQuestError = "Quest board: the copy is no quest object, nothing starts: ";

    // Shared by the screens.
    public const string LevelPrefix = "Lv ";
    // Whole numbers written from floats (and read back as integers).
    public const string NumberFormat = "0";
    public const string FirstPlaceholder = "{0}";
    public const string SecondPlaceholder = "{1}";
    public const string PercentSuffix = "%";

    // Place facilities panel: the pop-in pulse and the button grid (pixels).
    public const float PlacePanelPulse = 0.1f;
    public const float PlacePanelPulseSeconds = 0.6f;
    public const float PlaceGridOriginX = -98f;
    public const float PlaceGridOriginFiveX = -68f;
    public const float PlaceGridOriginY = 157f;
    public const float PlaceGridPitch = 67f;

    // Upgrade workshop.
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
    public const ChatCategory SpotFoundChat = ChatCategory.DiceWon;
    public const ChatCategory SpotEmptyChat = ChatCategory.DiceLost;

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

    // Party and foe bars: the parts of a slot, found by name among its children.
    public const string BarsFrameChild = "Frame";
    public const string BarsHealthChild = "HealthBar";
    public const string BarsEnergyChild = "EnergyBar";
    public const string BarsDownMarkerChild = "DownMarker";
    public const string BarsUnviewedMarkerChild = "UnviewedMarker";
    public const string BarsSecondBarChild = "SecondBar";
    public const string FoeFrameSprite = "foeFrame";
    public const string FoeFrameMarkedSprite = "foeFrameMarked";
    public const string BarsMissingPart = "CharacterBarsScreen: no ";
    public const string BarsInSlot = " in slot ";
    public const string BarsTooFewSlots = "CharacterBarsScreen: needs 5 party and 8 foe slots, has ";

    // Shop.
    public const string ShopTable = "Shop";
    public const string ShopExtrasKey = "shopExtras";
    public const string ShopNoMoneyTitleKey = "shopNoMoneyTitle";
    public const string ShopNoMoneyKey = "shopNoMoney";
    public const string ShopBuyTitleKey = "shopBuyTitle";
    public const string ShopBuyQuestionKey = "shopBuyQuestion";
    public const string ShopLevelWarningKey = "shopLevelWarning";
    public const string ShopPricePrefix = "$";
    public const string ShopLevelWarningPrefix = "[FF6040]! ";
    public const string ShopNameMark = "[FFE080]";
    public const string ShopPriceMark = "[FFE080]$";
    public const string ShopMarkEnd = "[-]";
    public const string ShopWarningSeparator = "\n";
    public const string ShopBuyMethod = "Buy";
    public const string ShopResetAnimationMethod = "ResetAnimation";
    public const string ShopBoughtMessage = "OnBought";
    public const string ShopDetailObject = "ShopDetail";
    public const string ShopDetailRefreshMessage = "OnRefresh";
    public const string ShopKeeperIdleSprite = "keeperIdle";
    public const string ShopPurchaseEvent = "shopPurchase";
    public const string ShopUsablePriceEvent = "shopUsablePrice";
    public const string ShopEquipmentPriceEvent = "shopEquipmentPrice";
    public const string ShopNoEntryPrefab = "ShopScreen: no entry prefab on ";
    public const string ShopNoDetail = "ShopScreen: no detail panel registered as ";

    // Encounter screen.
    public const string RangeSeparator = " - ";
    public const string PortraitSuffix = GameConstants.IdleSpriteSuffix;
    public const string EncounterCurrentBarMethod = "SetCurrentBar";
    public const string EncounterPredictedBarMethod = "SetPredictedBar";
}
