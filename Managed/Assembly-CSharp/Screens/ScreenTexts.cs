// The screens' fixed texts: registry names of the interface objects they find, sprite names, the
// messages they send and the texts the player reads. Save keys are in GameSaverKeys.
public static class ScreenTexts
{
    // The language table of the screens' texts.
    public const string ScreenTable = "Screens";
    // Width over height above this is a wide screen.
    public const float WideAspect = 1.2f;
    // The screen fade's depth.
    public const int FadeDepth = -1;

    // --- Completion panel and ending ---
    public const string CampaignCompletedEvent = "campaignCompleted";
    public const string CampaignCompletedValue = "1";
    public const string CampaignStepsEvent = "campaignSteps";
    public const string QuickCampaignAchievement = "quickCampaign";
    public const string CampaignDoneTitleKey = "campaignDoneTitle";
    public const string CampaignDoneTextKey = "campaignDoneText";
    public const string CompletionLevel = "Ending";
    public const string SpecialFigureName = "dragon";
    public const string FigureSpriteChild = GameConstants.FigureSpriteChildName;
    public const string AnimationSuffix = "_walk";

    // --- Backdrops and overlays ---
    public const string DefaultBackdrop = "menu";
    public const string BackdropHolderObject = "BackdropHolder";
    public const string BackdropChild = "Backdrop";
    public const string BackdropSpriteChild = "Sprite";
    public const string BackdropResourcePrefix = "Backdrops/";
    public const string BackdropMessage = "OnBackdropChanged";
    public const string OverlayMusic = "overlay";

    // --- Small panels ---
    public const string TextBackdropObject = "TextBackdrop";
    public const string ChoiceNormalSprite = "choice";
    public const string ChoiceSelectedSprite = "choiceSelected";
    public static readonly string[] ChoiceNames = { "attack", "guard", "flee" };
    public const string RetreatTitleKey = "retreatTitle";
    public const string RetreatTextKey = "retreatText";
    public const string RetreatMethod = "Retreat";
    public const string RetreatSwellMethod = "SwellBanner";
    public const string RetreatAchievement = "retreated";
    public const string RetreatFollowUpObject = "GameOverWindow";

    // --- Save slots ---
    // A count of steps: "<count><separator><unit>", the unit from the language table (singular for
    // a count of 1 or less). Also the completion panel's counter.
    public const string StepUnitSeparator = " ";
    public const string StepUnitKey = "stepUnit";
    public const string StepsUnitKey = "stepsUnit";
    public const string SlotSeparator = "  ";
    public const string RoundSymbol = "*";
    public const string LastSlotInitialText = "0";
    public const string EmptySlotKey = "emptySlot";
    public const string OverwriteSlotTitleKey = "overwriteSlotTitle";
    public const string OverwriteSlotTextKey = "overwriteSlotText";
    public const string NextRoundTitleKey = "nextRoundTitle";
    public const string NextRoundTextKey = "nextRoundText";
    public const string StartNewGameInSlotMethod = "StartNewGameInSlot";
    public const string StartNextRoundMethod = "StartNextRound";
    public const string CancelPopupMethod = "CancelPopup";
    public const string NextRoundEvent = "nextRound";

    // --- Account form ---
    public const string SignInUrl = "https://accounts.vezer-games.example/signin";
    public const string RegisterUrl = "https://accounts.vezer-games.example/register";
    public const string ResetUrl = "https://accounts.vezer-games.example/reset";
    public const string SignInMethod = "GET";
    public const string AccountPostMethod = "POST";
    public const string AccountCredentialsHeader = "X-Account";
    public const string AccountContentTypeHeader = "Content-Type";
    public const string AccountContentType = "application/json; charset=utf-8";
    public const string AccountEnvelopeField = "user";
    public const string AccountActionField = "action";
    public const string AccountNameField = "name";
    public const string AccountDigestField = "digest";
    public const string AccountStatusField = "status";
    public const string AccountMessageField = "message";
    public const string AccountTokenField = "token";
    public const string AccountSuccessStatus = "ok";
    public const string DigestSalt = "#vezer.salt";
    public const string DigestByteFormat = "x2";
    // A digest an older form kept; deleted wherever it may still be.
    public const string PasswordDigestKey = "accountDigest";
    public const string NoAccountKey = "noAccount";
    public const string NoAccountValue = "1";
    // The game level, which the account form opens.
    public const string StartSceneName = "Game";
    public const string AccountSeparator = ": ";
    public const string PlayWithoutAccountMethod = "PlayWithoutAccount";
    public const string RegisterMethod = "Register";
    public const string RequestPasswordResetMethod = "RequestPasswordReset";
    public const string InsecureAccountAddressError = "AccountFormScreen: the account service must be an https address; nothing is sent";
    public const string AccountRedirectText = "The account service answered with a redirect, which is not followed.";
    public const string AccountWaitingKey = "accountWaiting";
    public const string AccountSyncingKey = "accountSyncing";
    public const string AccountUnreachableKey = "accountUnreachable";
    public const string AccountErrorTitleKey = "accountErrorTitle";
    public const string SignInTitleKey = "signInTitle";
    public const string RegisterTitleKey = "registerTitle";
    public const string RegisterQuestionKey = "registerQuestion";
    public const string FieldsNeededKey = "fieldsNeeded";
    public const string ResetTitleKey = "resetTitle";
    public const string ResetQuestionKey = "resetQuestion";
    public const string ResetSentKey = "resetSent";
    public const string NameNeededKey = "nameNeeded";
    public const string NoAccountTitleKey = "noAccountTitle";
    public const string NoAccountTextKey = "noAccountText";

    // The main menu.
    public const string MenuHeaderSprite = "title_header";
    public const string MenuDesktopVariant = "DesktopVariant";
    public const string MenuOtherVariant = "OtherVariant";
    public const string MenuPhoneVariant = "PhoneVariant";
    public const string MenuOtherPlatformVariant = "OtherPlatformVariant";
    public const string MenuDeactivateHandler = "Deactivate";
    public const string MenuFirstLink = "https://vezer.example/";
    public const string MenuSecondLink = "https://vezer.example/help";
    public const string MenuThirdLink = "https://vezer.example/games";
    // The notice that a link was handed to the browser, naming its address.
    public const string LinkOpenedTitleKey = "linkOpenedTitle";
    public const string LinkOpenedKey = "linkOpened";
    public const string LinkAddressToken = "{address}";
    // The achievements window.
    public const string AchievementTitlePrefix = "achievement_";
    public const string AchievementsSignedInKey = "achievementsSignedIn";
    public const string AchievementsOfflineKey = "achievementsOffline";
    public const string AchievementsPlayerToken = "{player}";
    public const string AchievementCountSeparator = " / ";

    // The table of the interface texts.
    public const string InterfaceTable = Quest.UiTable;

    // The dice roll panel.
    public const string DiceTargetSuffix = "+";
    public const string DiceBonusPrefix = "+";
    public const string DiceBonusLineBreak = "\n";
    public const string DiceBonusCaptionKey = "diceBonus";
    public const string DiceRollingPrefix = "dieRoll";
    public const string DiceRestingSprite = "die";
    public const string DiceSuccessSound = "diceSuccess";
    public const string DiceFailureSound = "diceFailure";
    public const string DiceNaturalOneAchievement = "naturalOne";
    public const string DiceNaturalTwentyAchievement = "naturalTwenty";

    // The combat command panel.
    public const string CombatFleeTitleKey = "combatFleeTitle";
    public const string CombatFleeQuestionKey = "combatFleeQuestion";
    public const string CombatFleeHandler = "ChooseFlee";
    public const string CombatNoMember = "CombatScreen: the party holds no member in slot ";

    // The item and skill lists.
    public const string ListBodyChild = "Body";
    public const string ListIconChild = "Icon";
    public const string ListShowPopupHandler = "ShowItemPopup";
    public const string ListConfirmHandler = "ConfirmUse";
    public const string ListCountSeparator = " (";
    public const string ListCountClosing = ")";
    public const string ListUseTitleKey = "itemUseTitle";
    public const string ListUseQuestionKey = "itemUseQuestion";
    public const string ListUseSeparator = " ";
    public const string ListUseClosing = "?\n";
    public const string ListPickMemberText = "Tap the member to use it on";
    public const string ListPickDownMemberText = "Tap the fallen member to revive";
    public const string ListPickLog = "Item list: waiting for a member to be picked";
    public const string ListPromptLog = "Item list: the pick prompt is shown";
    public const string ListNoContainer = "Item list: no entry container on ";
    public const string ListNoPrefab = "Item list: no entry prefab on ";
    public const string ListNoEntry = "Item list: no entry ";
    public const string SkillCostSeparator = " ";
    public const string CharacterPanelObject = "SlotPanel";
    // The encounter's count of foes added: "<count>/<limit>".
    public const string EncounterCountSeparator = "/";
    public const string CharacterDisplayObject = ServiceTexts.CharacterDisplayObject;
    public const string CharacterChangedMessage = ServiceTexts.CharacterChangedMessage;

    // The results panel.
    public const string ResultsEmptyText = "-";
    public const string ResultsLineBreak = "\n";
    public const string ResultsFirstCaptionKey = "resultsExperience";
    public const string ResultsSecondPrefix = "+";
    public const string ResultsSecondSeparator = "% ";
    public const string ResultsSecondCaptionKey = "resultsBonus";
    public const string ResultsAmountPrefix = "$";
    public const string ResultsBonusCaptionKey = "resultsMoneyBonus";
    public const string ResultsItemCountPrefix = "x";

    // The travel map and the journey.
    public const string MapCompanionObject = "TravelMapPanel";
    public const string MapFrameChild = "Frame";
    public const string MapMarkersChild = "Markers";
    public const string MapMarkerIconChild = "Icon";
    public const string MapQuestSignChild = "QuestSign";
    public const string MapTitleSeparator = " - ";
    public const string MapProgressFormat = "0";
    public const string MapTitleClosing = "%";
    public const string MapLevelSeparator = "\n";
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
    public const string BoardNotAQuestError = "Quest board: the copy is no quest object, nothing starts: ";

    // Shared by the screens. A level shows as its language's prefix, a space and the number
    // (GameUtil.FormatLevel).
    public const string LevelPrefixKey = "levelPrefix";
    public const string LevelNumberSeparator = " ";
    // Whole numbers written from floats (and read back as integers; a missing leaderboard total
    // starts from it).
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
    public const string EventSpecialSprite = "eventRare";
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

    // The reward screen: the reveal times (seconds after it is shown: the reward text at 1.0,
    // experience and money at 2.1, or at 1.6 and the item at 2.1 with reward items) and the tap
    // that closes it after 2.35 s.
    public const float RewardTextDelay = 1.0f;
    public const float RewardAmountsDelay = 1.1f;
    public const float RewardAmountsDelayWithItems = 0.6f;
    public const float RewardItemDelay = 0.5f;
    public const float RewardDismissSeconds = 2.35f;
    public const float RewardRevealPulse = 0.3f;
    public const float RewardRevealSeconds = 0.5f;
    public static readonly VezerEngine.Vector3 RewardTitleScale = new VezerEngine.Vector3(270f, 70f, 1f);
    public const float RewardTitleGrowth = 1.2f;
    public const float RewardTitleGrowSeconds = 0.6f;
    public const float RewardTitlePulseSeconds = 0.5f;
    public const string RewardUnitSeparator = " ";
    public const string RewardExperienceUnitKey = "rewardExperienceUnit";
    public const string RewardMoneyPrefix = "$ ";
    public const string RewardCountPrefix = "";
    public const string RewardCountSeparator = " x ";
    public const string RewardAchievementPrefix = "campaign_done_";
    public static readonly string[] RewardCampaignCompletedKeys = { "campaignDone0", "campaignDone1", "campaignDone2", "campaignDone3", "campaignDone4" };
    public const string RewardAllCampaignsAchievement = "campaign_done_all";
    public const string RewardCampaignEndObject = "CampaignEndPanel";

    // The quest log: its texts, the placeholders they carry and the highlight around a name.
    public const string LogOwnStateKey = "questLogOwnState";
    public const string LogHandInKey = "questLogHandIn";
    public const string LogTravelKey = "questLogTravel";
    public const string LogHuntKey = "questLogHunt";
    public const string LogCollectKey = "questLogCollect";
    public const string LogAbandonedKey = "questLogAbandoned";
    public const string LogButtonBKey = "questLogButtonB";
    public const string LogPlacePlaceholder = "{place}";
    public const string LogHighlightPrefix = "[ffd700]";
    public const string LogHighlightSuffix = "[-]";
    public const string LogRewardScreenObject = "RewardPanel";
    public const string LogSecondPanelObject = ServiceTexts.PartyWindowObject;
    public const int LogPlaceButtonFlag = 4;
    public const int LogHideButtonEFlag = 6;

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

    // Character panel: the items tab's frame sprite, a child of the tab.
    public const string SlotPanelTabFrameChild = "Frame";

    // Inventory screen: the parts of a slot, the frames, texts and the sale.
    public const string InventoryIconChild = "Icon";
    public const string InventoryFrameChild = "Frame";
    public const string InventoryCountChild = "Count";
    public const string InventoryFrameSprite = "slotFrame";
    public const string InventoryFrameSelectedSprite = "slotFrameSelected";
    public const string InventoryCountPrefix = "x";
    public const string InventoryDetailPrefix = "[FFD080]";
    public const string InventoryDetailSeparator = "[-]\n";
    public const string InventoryClassItemSeparator = "[-]\n";
    public const string InventoryLevelSeparator = "\n";
    public const string InventoryLevelClosing = "";
    public const string InventorySellSprite = "sellCoins";
    public const string InventoryNoBuyerSprite = "sellNone";
    public const string InventorySaleTitleKey = "saleTitle";
    public const string InventorySaleKey = "saleQuestion";
    public const string InventoryNoBuyerTitleKey = "noBuyerTitle";
    public const string InventoryNoBuyerKey = "noBuyer";
    public const string InventorySellInfoTitleKey = "sellInfoTitle";
    public const string InventorySellInfoKey = "sellInfo";
    public const string InventoryNoBuyerInfoTitleKey = "noBuyerInfoTitle";
    public const string InventoryNoBuyerInfoKey = "noBuyerInfo";
    public const string InventoryPriceSeparator = " $";
    // Closes the sale question after its price.
    public const string InventorySaleQuestionEnd = "?";
    public const string InventoryConfirmSaleHandler = "ConfirmSale";
    public const string InventoryCancelSaleHandler = "CancelSale";
    public const string InventorySaleSound = "coins";
    public const string InventorySaleEffect = "SaleEffect";
    public const string InventorySaleListenerObject = "SaleListener";
    public const string InventorySaleMessage = "OnSale";

    // Character sheet.
    public const string SheetNameSeparator = " - ";
    public const string SheetEllipsis = "...";
    public const string SheetRangeSeparator = RangeSeparator;
    public const string SheetStatSeparator = " (";
    public const string SheetStatClosing = "%)";
    public const string SheetTagClosing = ")";
    public const string SheetPercentFormat = "0";
    public const string SheetPercentText = "%";
    public const string SheetBadgeSuffix = "_badge";
    public const string SheetTagKey = "sheetPassiveTag";
    public const string SheetTagSeparator = " (";
    // Between the count of skill points and its word (the language tables trim their texts).
    public const string SheetPointsSeparator = " ";
    public const string SheetPointsPluralKey = "sheetPointsPlural";
    public const string SheetPointsSingularKey = "sheetPointsSingular";
    public const string SheetUseTitleKey = "sheetUseTitle";
    public const string SheetUseConfirmHandler = "SkillUsed";
    public const string SheetUpgradeSound = "skillUp";
    public const string SheetMasteryAchievement = "skillMastery";

    // Recruit screen.
    public const string RecruitNoneLeftTitleKey = "recruitNoneLeftTitle";
    public const string RecruitNoneLeftKey = "recruitNoneLeft";
    public const string RecruitPartyFullTitleKey = "recruitPartyFullTitle";
    public const string RecruitPartyFullKey = "recruitPartyFull";
    public const string RecruitPriceKey = "recruitPrice";
    public const string RecruitPriceSeparator = " $";
    public const string RecruitFreeKey = "recruitFree";
    public const string RecruitPercentFormat = "0";
    public const string RecruitPercentText = "%";
    public const string RecruitBadgeSuffix = "_badge";
    public const string RecruitPassiveTagKey = "skillPassiveTag";
    public const string RecruitTagSeparator = " (";
    public const string RecruitTagClosing = ")";
    public const string RecruitQuestionTitleKey = "recruitQuestionTitle";
    public const string RecruitQuestionKey = "recruitQuestion";
    public const string RecruitCharacterPlaceholder = "{character}";
    public const string RecruitClassPlaceholder = "{class}";
    public const string RecruitHighlightPrefix = "[FFE080]";
    public const string RecruitHighlightSuffix = "[-]";
    public const string RecruitNoMoneyTitleKey = "recruitNoMoneyTitle";
    public const string RecruitNoMoneyKey = "recruitNoMoney";
    public const string RecruitHireEvent = "hire";
    public const string RecruitEventSeparator = " ";
    public const string RecruitSpecialCharacter = "Wanderer";
    public const string RecruitSpecialUnlockKey = "wandererUnlocked";
    public const string RecruitRosterMessage = "Refresh";
    public const string RecruitConfirmHandler = "ConfirmHire";

    // Member action panel.
    public const string MemberIdleKey = "memberIdle";
    public const string MemberResetPromptKey = "memberResetPrompt";
    public const string MemberPromptSuffix = "...";
    public const string MemberDismissPromptKey = "memberDismissPrompt";
    public const string MemberTooFewTitleKey = "memberTooFewTitle";
    public const string MemberTooFewKey = "memberTooFew";
    public const string MemberDismissTitleKey = "memberDismissTitle";
    public const string MemberDismissQuestionKey = "memberDismissQuestion";
    public const string MemberResetTitleKey = "memberResetTitle";
    public const string MemberResetQuestionKey = "memberResetQuestion";
    public const string MemberQuestionSeparator = "\n";
    public const string MemberClassSeparator = ", ";
    public const string MemberQuestionClosing = "?";
    public const string MemberConfirmDismissHandler = "ConfirmDismiss";
    public const string MemberConfirmResetHandler = "ConfirmReset";
    public const string MemberNoMoneyTitleKey = "memberNoMoneyTitle";
    public const string MemberNoMoneyKey = "memberNoMoney";

    // Roster screen.
    public const string RosterMusic = "roster";
    public const string RosterCharacterChild = "Character";
    public const string RosterClassChild = "Class";
    public const string RosterClassSuffix = "_badge";
    public const string RosterShowInfoMethod = "ShowInfoPanel";
    public const float RosterInfoDelay = 0.15f;
    public const float RosterStripSeconds = 0.5f;
    public const string RosterInfoSeparator = ", ";
    public const string RosterLevelSeparator = " ";
    public const string RosterPartyFullTitleKey = "rosterPartyFullTitle";
    public const string RosterPartyFullKey = "rosterPartyFull";
    public const string RosterTooFewTitleKey = "rosterTooFewTitle";
    public const string RosterTooFewKey = "rosterTooFew";
    public const string RosterDismissTitleKey = "rosterDismissTitle";
    public const string RosterDismissQuestionKey = "rosterDismissQuestion";
    public const string RosterDismissClosing = "?";
    public const string RosterDismissHandler = "DismissFocused";
    public const string RosterResetTitleKey = "rosterResetTitle";
    public const string RosterResetQuestionKey = "rosterResetQuestion";
    public const string RosterResetClosing = "? ($50)";
    public const string RosterResetHandler = "ResetSkills";
    public const string RosterQuestionSeparator = "\n";
    public const string RosterClassSeparator = ", ";
    public const string RosterNoMoneyTitleKey = "rosterNoMoneyTitle";
    public const string RosterNoMoneyKey = "rosterNoMoney";

    // --- Settings ---
    // The level the account form runs in.
    public const string TitleLevel = "Account";
    public const string ApplyLanguageMethod = "ApplyLanguage";
    public const string LanguageTitleKey = "languageTitle";
    // The question's text names the language where the token stands.
    public const string LanguageQuestionKey = "languageQuestion";
    public const string LanguageToken = "{language}";
    public const string LanguageNamePrefix = "[FFD040]";
    public const string LanguageNameSuffix = "[-]";
    // Followed by a language's code text: the key of the language's own name.
    public const string LanguageNameKeyPrefix = "languageName_";
    public const string SignOutTitleKey = "signOutTitle";
    public const string SignedOutTextKey = "signedOutText";
    public const string SignedOutCaptionKey = "signedOutCaption";

    // --- Rest ---
    public const string RestSafeSprite = "restSafe";
    public const string RestSafeTitleKey = "restSafeTitle";
    public const string RestWildSprite = "restWild";
    public const string RestWildTitleKey = "restWildTitle";
    public const string RestAmbientSound = "restAmbient";
    public const string RestInterruptedTitleKey = "restInterruptedTitle";
    public const string RestInterruptedKey = "restInterrupted";
    public const string RestMusicMethod = "SetMusicLevel";
    public const string RestOverlayMethod = "SetOverlayAlpha";
    public const string RestFlickerMethod = "SetFlicker";
    public const string RestFinishMethod = "FinishResting";

    // --- Goodies ---
    public const string GoodieGuideObject = "Guide";
    public const string GoodieGuideMessage = "OnGoodiesOpened";
    public const string GoodiePromptKey = "goodiePrompt";
    public const string GoodieNamePrefix = "[FFE080]";
    public const string GoodieNameSeparator = "[-]\n";
    public const string GoodieLineBreak = "\n";
    public const string GoodieNoAmountKey = "goodieNoAmount";
    public const string GoodieActiveKey = "goodieActive";
    public const string GoodieMinutesFormat = "0";
    public const string GoodieAmountKey = "goodieAmount";
    public const string GoodieAmountToken = "{minutes}";
    public const string GoodieActiveCaptionKey = "goodieActiveCaption";
    public const string GoodieOwnedCaptionKey = "goodieOwnedCaption";
    public const string GoodiePriceCaptionKey = "goodiePriceCaption";
    public const string GoodiePriceSeparator = " $";
    public const string GoodiePreviewAnchor = "GoodiePreview";
    public const string GoodiePreviewIconChild = "Icon";
    public const string GoodiePreviewFrameChild = "Frame";
    public const string GoodieNoMoneyTitleKey = "goodieNoMoneyTitle";
    public const string GoodieNoMoneyKey = "goodieNoMoney";
    public const string GoodieAchievementA = "goodieFirst";
    public const string GoodieAchievementB = "goodieCount";
    public const string GoodieAchievementAll = "goodieAll";
    // Refresh the map's goodie markers.
    public const string GoodieHubMessageA = "ShowGoodieMarkers";
    public const string GoodieHubMessageB = "ShowStartGoodieMarkers";
    public const string GoodieBoughtEvent = "goodie";
    public const string GoodiePriceEvent = "goodiePrice";
    public const string GoodieDeactivateMethod = "Deactivate";

    // --- Intro and status captions ---
    public const string StatusMoneyPrefix = "$ ";
    public const string ProgressCaptionKey = "progressCaption";
    public const string CaptionLineBreak = "\n";
    public const string SwipePositiveLog = "TouchInputScreen: a swipe past the threshold";
    public const string SwipeNegativeLog = "TouchInputScreen: a swipe past the negative threshold";

    // --- Gift codes ---
    public const string CodeServiceUrl = "https://codes.vezer-games.example/redeem";
    public const string CodePrefix = "VZ";
    public const string CodeFormField = "code";
    public const string CodeInvalidTitleKey = "codeInvalidTitle";
    public const string CodeInvalidKey = "codeInvalid";
    public const string CodeSuccessTitleKey = "codeSuccessTitle";
    // The success text names the amount where the token stands.
    public const string CodeSuccessKey = "codeSuccess";
    public const string CodeAmountToken = "{amount}";
    public const string CodeAmountPrefix = "[FFD040]$ ";
    public const string CodeAmountSuffix = "[-]";
    public const string InsecureCodeServiceError = "TextInputPanel: the code service must be an https address; nothing is sent";

    // --- Web samples ---
    public const string SampleImageUrlA = "https://samples.vezer-games.example/images/a.png";
    public const string SampleImageUrlB = "https://samples.vezer-games.example/images/b.png";
    public const string SampleImageUrlC = "https://samples.vezer-games.example/images/c.png";
    public const string SampleTextureProperty = "_MainTex";
    public const string SampleRequestUrl = "https://samples.vezer-games.example/missing";
    public const string SampleBurstUrl = "https://samples.vezer-games.example/burst";
    public const string SampleFormUrl = "https://samples.vezer-games.example/form";
    public const string SampleSocketUrl = "wss://samples.vezer-games.example/socket";
    public const string SampleFormTextField = "greeting";
    public const string SampleFormTextValue = "hello";
    public const string SampleFormBinaryField = "bytes";
    public const string SampleFailurePrefix = "Web sample: failed: ";
    public const string SampleNoAnswerText = "no answer";
    public const string SampleAnswerPrefix = "Web sample: answered ";
    public const string SampleDoneLog = "Web sample: done";
    public const string SampleSocketPrefix = "Web sample: the socket says ";
    public const string SampleBadAddressError = "Web sample: not an address: ";
}
