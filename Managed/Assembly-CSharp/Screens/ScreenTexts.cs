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

    // The quest board.
    public const string BoardTable = Quest.UiTable;
    public const string BoardKindTitlePrefix = "boardKind_";
    public const string BoardTargetSeparator = " (";
    public const string BoardTargetClosing = ")";
    public const string BoardNoCandidateLog = "Quest board: no quest fits the kind and target shown";
    public const string BoardNoQuestError = "Quest board: the campaign names no quest to start";
    public const string BoardNotAQuestError = "Quest board: the copy is no quest object, nothing starts: ";
}
