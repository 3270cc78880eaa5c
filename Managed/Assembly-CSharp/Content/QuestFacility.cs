using VezerEngine;

// The place panel's quest button: with a quest under way it opens the quest log, which shows
// where that quest stands (taking another on the board would drop it unseen); otherwise the quest
// board of the place. A board with nothing to offer closes at once, and the window that says there
// is no quest shows instead.
public class QuestFacility : MonoBehaviour
{
    public GameObject[] hidden = new GameObject[0];
    public GameObject questBoard;
    public GameObject questLog;
    public GameObject noQuestWindow;

    public void OnPointerClick()
    {
        if (!enabled)
            return;
        foreach (GameObject target in hidden)
            if (target != null)
                target.SetActiveRecursively(false);
        GameHub hub = GameHub.instance;
        Quest quest = hub != null ? hub.activeQuest : null;
        GameObject shown = quest != null ? questLog : questBoard;
        if (shown == null)
            return;
        shown.SetActiveRecursively(true);
        if (quest == null && !shown.activeSelf && noQuestWindow != null)
            noQuestWindow.SetActiveRecursively(true);
    }
}
