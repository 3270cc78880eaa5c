using VezerEngine;

// Activates or deactivates an object and its children as a check mark changes, also while it is
// disabled itself.
public class UICheckObjectSwitch : MonoBehaviour
{
    public GameObject switchedObject;
    public bool invertSwitch;

    private void OnCheckChange(bool state)
    {
        if (switchedObject != null)
            UIToolUtil.SetActive(switchedObject, invertSwitch ? !state : state);
    }
}
