using VezerEngine;

// The content's objects that belong to a game, not to the main menu (the HUD's menu button): shown
// with their children while a game runs, hidden while the hub is at the main menu.
public class GameOnlyObjects : MonoBehaviour
{
    public GameObject[] targets = new GameObject[0];

    public void LateUpdate()
    {
        GameHub hub = GameHub.instance;
        bool shown = hub != null && !hub.atMainMenu;
        foreach (GameObject target in targets)
            if (target != null && target.activeSelf != shown)
                target.SetActiveRecursively(shown);
    }
}
