using VezerEngine;

// The content's wiring between panels: a tap on its object (or a call of Switch) hides the
// objects of one list and shows those of the other, each with its children. A main-menu entry
// opens the save slots this way, a close button hides its panel.
public class PanelSwitch : MonoBehaviour
{
    public GameObject[] hidden = new GameObject[0];
    public GameObject[] shown = new GameObject[0];

    public void OnPointerClick()
    {
        if (enabled)
            Switch();
    }

    public void Switch()
    {
        foreach (GameObject target in hidden)
            if (target != null)
                target.SetActiveRecursively(false);
        foreach (GameObject target in shown)
            if (target != null)
                target.SetActiveRecursively(true);
    }
}
