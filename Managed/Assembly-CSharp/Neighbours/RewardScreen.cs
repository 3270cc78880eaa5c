// Stand-in for the quest reward panel (game menus and screens): its show routine takes the quest's
// reward object, writes its name to the output and runs until the panel is closed.
using System.Collections;
using VezerEngine;

public class RewardScreen : MonoBehaviour
{
    public static IStandInOutput output;

    public IEnumerator ShowRoutine(Object reward)
    {
        if (output != null)
            output.Write(reward != null ? reward.name : "(none)");
        while (this != null && gameObject.activeSelf)
            yield return null;
    }

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
