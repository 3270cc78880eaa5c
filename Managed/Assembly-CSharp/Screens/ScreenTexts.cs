// The screens' fixed texts: registry names of the interface objects they find, sprite names, the
// messages they send and the texts the player reads. Save keys are in GameSaverKeys.
public static class ScreenTexts
{
}
