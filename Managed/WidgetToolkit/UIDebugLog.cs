using System.Collections.Generic;
using VezerEngine;

// A development aid: the latest lines logged through it, shown on screen by the immediate-mode
// GUI on an object of its own that survives scene loads, and outlines of bounds as debug lines.
[AddedAtRunTime]
public class UIDebugLog : MonoBehaviour
{
    // More than this many lines held, the oldest goes before a new one comes (so one more shows).
    private const int LinesKept = 20;
    private static readonly GUILayoutConstraint[] NoOptions = new GUILayoutConstraint[0];

    private static readonly List<string> lines = new List<string>();
    private static UIDebugLog instance;

    public static IList<string> Lines { get { return lines.AsReadOnly(); } }

    public static void Log(string text)
    {
        if (lines.Count > LinesKept)
            lines.RemoveAt(0);
        lines.Add(text ?? "");
        if (instance != null)
            return;
        var go = new GameObject(UIToolkitTexts.DebugLogObject);
        instance = go.AddComponent<UIDebugLog>();
        DontDestroyOnLoad(go);
    }

    // The outline of the bounds in the x-y plane at the centre's depth, in red.
    public static void DrawBounds(Bounds bounds)
    {
        Vector3 c = bounds.center;
        Vector3 min = c - bounds.extents;
        Vector3 max = c + bounds.extents;
        Debug.DrawLine(new Vector3(min.x, min.y, c.z), new Vector3(max.x, min.y, c.z), Color.red);
        Debug.DrawLine(new Vector3(min.x, min.y, c.z), new Vector3(min.x, max.y, c.z), Color.red);
        Debug.DrawLine(new Vector3(max.x, min.y, c.z), new Vector3(max.x, max.y, c.z), Color.red);
        Debug.DrawLine(new Vector3(min.x, max.y, c.z), new Vector3(max.x, max.y, c.z), Color.red);
    }

    private void OnGUI()
    {
        foreach (string line in lines)
            GUIAutoLayout.Label(line, NoOptions);
    }

    private void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }
}
