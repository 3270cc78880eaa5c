using VezerEngine;

// The dimmed backdrop behind the text bubbles and panels, a registered scene object.
public static class ScreenBackdrop
{
    public static void Show(bool shown)
    {
        GameObject backdrop = SceneObjectRegistry.Lookup(ScreenTexts.TextBackdropObject);
        if (backdrop != null)
            backdrop.SetActiveRecursively(shown);
    }
}
