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
