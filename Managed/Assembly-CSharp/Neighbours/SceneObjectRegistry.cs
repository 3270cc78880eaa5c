// Stand-in for the scene object registry (game services and managers): objects registered under
// names, which tests and the demo fill.
using System.Collections.Generic;
using VezerEngine;

public static class SceneObjectRegistry
{
    private static readonly Dictionary<string, GameObject> s_Objects = new Dictionary<string, GameObject>();

    public static void Register(string name, GameObject target)
    {
        s_Objects[name] = target;
    }

    // The object under the name, or null.
    public static GameObject GetObject(string name)
    {
        GameObject found;
        return name != null && s_Objects.TryGetValue(name, out found) ? found : null;
    }

    public const string RootObjectName = "SceneObjects";
    private static GameObject s_Root;

    // The registry's own transform, which popups are placed under; made on first use.
    public static Transform RootTransform()
    {
        if (s_Root == null)
            s_Root = new GameObject(RootObjectName);
        return s_Root.transform;
    }
}
