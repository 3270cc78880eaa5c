using VezerEngine;

// Sends one message of a configurable name, with its own object as argument, to a receiver (and
// optionally every object below it) on a chosen pointer event.
public class UIClickMessage : MonoBehaviour
{
    public enum Trigger
    {
        Click = 0,
        HoverStart = 1,
        HoverEnd = 2,
        Press = 3,
        Release = 4,
    }

    public GameObject messageReceiver;
    public string messageName = "";
    public Trigger fireOn = Trigger.Click;
    public bool includeDescendants;

    private void OnPointerHover(bool over)
    {
        if ((over && fireOn == Trigger.HoverStart) || (!over && fireOn == Trigger.HoverEnd))
            Fire();
    }

    private void OnPointerPress(bool pressed)
    {
        if ((pressed && fireOn == Trigger.Press) || (!pressed && fireOn == Trigger.Release))
            Fire();
    }

    private void OnPointerClick()
    {
        if (fireOn == Trigger.Click)
            Fire();
    }

    public void Fire()
    {
        if (!enabled || !gameObject.active || string.IsNullOrEmpty(messageName))
            return;
        if (messageReceiver == null)
            messageReceiver = gameObject;
        if (!includeDescendants)
        {
            messageReceiver.SendMessage(messageName, gameObject, SendMessageOptions.DontRequireReceiver);
            return;
        }
        // The receiver and every object below it, once each.
        foreach (Transform t in messageReceiver.GetComponentsInChildren<Transform>())
            t.gameObject.SendMessage(messageName, gameObject, SendMessageOptions.DontRequireReceiver);
    }
}
