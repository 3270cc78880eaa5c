// The message button of list entries. At start it finds its target: its parent's object with
// useParent set, otherwise the active scene object named targetName. A click (with sendOnClick set)
// waits one frame, then calls methodName on the target with stringArgument when that is not empty,
// otherwise with numericValue (the entry's index); a missing target is logged with its name.
using System.Collections;
using VezerEngine;

[AddedAtRunTime]
public class ParentFinder : MonoBehaviour
{
    public const string MissingTargetError = "ParentFinder: no target object ";

    public string targetName = "";
    public string methodName = "";
    public string stringArgument = "";
    public GameObject target;
    public bool useParent;
    public float numericValue;
    public bool sendOnClick = true;
    // Stored with the entry; a press alone sends nothing.
    public bool sendOnPress;

    public void Start()
    {
        if (useParent)
        {
            Transform parent = transform.parent;
            target = parent != null ? parent.gameObject : null;
        }
        else
            target = string.IsNullOrEmpty(targetName) ? null : GameObject.Find(targetName);
    }

    // A disabled button sends nothing: screens switch their tap behaviours off this way.
    public void OnPointerClick()
    {
        if (sendOnClick && enabled)
            StartCoroutine(SendNextFrame());
    }

    private IEnumerator SendNextFrame()
    {
        yield return null;
        if (target == null)
        {
            Debug.LogError(MissingTargetError + targetName, this);
            yield break;
        }
        if (!string.IsNullOrEmpty(stringArgument))
            target.SendMessage(methodName, stringArgument);
        else
            target.SendMessage(methodName, numericValue);
    }
}
