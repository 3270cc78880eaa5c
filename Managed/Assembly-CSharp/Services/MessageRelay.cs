// Forwards a message to a target object one frame later: at start, and on presses (0 pressed, 1
// released). The target is its parent or the scene object of a name; the text argument, when set,
// goes instead of the number.
using System.Collections;
using VezerEngine;

public class MessageRelay : MonoBehaviour
{
    public string targetName;
    public string messageName;
    public string textArgument;
    public GameObject target;
    public bool useParent;
    public float floatArgument;
    public bool sendOnStart = true;
    public bool sendOnPress;

    public void Awake()
    {
        if (useParent)
            target = transform.parent != null ? transform.parent.gameObject : null;
        else
            target = string.IsNullOrEmpty(targetName) ? null : GameObject.Find(targetName);
    }

    public void Start()
    {
        if (sendOnStart)
            StartCoroutine(Relay());
    }

    public void OnPointerPress(bool pressed)
    {
        if (!sendOnPress)
            return;
        floatArgument = pressed ? 0f : 1f;
        StartCoroutine(Relay());
    }

    private IEnumerator Relay()
    {
        yield return null;
        if (target == null)
            Debug.LogError(ServiceTexts.MissingRelayTargetError + targetName, this);
        else if (!string.IsNullOrEmpty(textArgument))
            target.SendMessage(messageName, textArgument, SendMessageOptions.RequireReceiver);
        else
            target.SendMessage(messageName, floatArgument, SendMessageOptions.RequireReceiver);
    }
}
