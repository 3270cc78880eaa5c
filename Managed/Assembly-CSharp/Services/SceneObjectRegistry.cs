// Sits on the root of the game's interface. At wake it indexes every object below it by name,
// inactive ones included, so that any named interface object is one look-up away, and remembers
// the windows among them. Popups and floating texts are placed under its transform.
using System.Collections.Generic;
using VezerEngine;

[AddedAtRunTime]
public class SceneObjectRegistry : MonoBehaviour
{
    public static SceneObjectRegistry instance;

    public Dictionary<string, GameObject> objects = new Dictionary<string, GameObject>();
    public List<Window> windows = new List<Window>();

    public void Awake()
    {
        instance = this;
        objects = new Dictionary<string, GameObject>();
        foreach (Transform t in GetComponentsInChildren<Transform>(true))
        {
            GameObject holder = t.gameObject;
            if (!objects.ContainsKey(holder.name))
                objects.Add(holder.name, holder);
            Window window = holder.GetComponent<Window>();
            if (window != null)
                windows.Add(window);
        }
    }

    // The object registered under the name. A missing name is logged, then fails.
    public GameObject GetObject(string name)
    {
        GameObject found;
        if (name != null && objects.TryGetValue(name, out found))
            return found;
        Debug.LogError(ServiceTexts.MissingObjectError + name);
        throw new KeyNotFoundException(ServiceTexts.MissingObjectError + name);
    }

    public Window GetOpenWindow()
    {
        foreach (Window window in windows)
            if (window != null && window.gameObject.activeSelf)
                return window;
        return null;
    }

    // For the game model's optional objects: the registered object, or none (no registry, or the
    // name is not registered), without a log.
    public static GameObject Lookup(string name)
    {
        GameObject found;
        SceneObjectRegistry registry = instance;
        return registry != null && name != null && registry.objects.TryGetValue(name, out found) ? found : null;
    }
}
