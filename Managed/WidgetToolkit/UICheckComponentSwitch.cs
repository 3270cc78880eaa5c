using VezerEngine;

// Enables or disables a component as a check mark changes.
public class UICheckComponentSwitch : MonoBehaviour
{
    public Behaviour switchedComponent;
    public bool invertSwitch;

    private void OnCheckChange(bool state)
    {
        if (enabled && switchedComponent != null)
            switchedComponent.enabled = invertSwitch ? !state : state;
    }
}
