// Stand-in for the panel controller (game services and managers): the open panel, which tests set,
// and the flags the game model reads and writes.
using VezerEngine;

public static class PanelController
{
    public static GameObject openPanel;
    public static bool menuEnabled = true;
    public static bool inBattle;
    public static bool fled;
    public static bool detailView;

    public static GameObject GetPanel()
    {
        return openPanel;
    }

    // The menu may be used: allowed, no registry window open and no fight running.
    public static bool IsMenuAvailable()
    {
        SceneObjectRegistry registry = SceneObjectRegistry.instance;
        return menuEnabled && (registry == null || registry.GetOpenWindow() == null) && !inBattle;
    }

    // The goodie indicator marker; nothing shows it yet.
    public static void UpdateIndicator(bool on)
    {
    }
}
