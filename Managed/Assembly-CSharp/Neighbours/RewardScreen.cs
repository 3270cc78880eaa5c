// Stand-in for the quest reward panel (game menus and screens): its show routine takes the quest's
// reward object, records it and runs until the panel is closed.
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

public class RewardScreen : MonoBehaviour
{
    public static readonly List<string> shown = new List<string>();

    public IEnumerator ShowRoutine(Object reward)
    {
        shown.Add(reward != null ? reward.name : "(none)");
        while (this != null && gameObject.activeSelf)
            yield return null;
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
