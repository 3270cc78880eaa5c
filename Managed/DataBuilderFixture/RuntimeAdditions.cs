using System.Collections;
using VezerEngine;

// Script classes that code adds to game objects while the game runs, some marked and some not.
[AddedAtRunTime]
public class MarkedAddition : MonoBehaviour
{
}

// Added by its class from three methods (one a coroutine), never marked.
public class UnmarkedAddition : MonoBehaviour
{
}

// Added by typeof, never marked.
public class UnmarkedTypeOfAddition : MonoBehaviour
{
}

// Added only through a generic method's parameter, which names no class in the adding code.
public class GenericallyAddedBehaviour : MonoBehaviour
{
}

public static class RuntimeAdditions
{
    public static void AddMarked(GameObject target)
    {
        target.AddComponent<MarkedAddition>();
        target.AddComponent(typeof(MarkedAddition));
    }

    // Beside the script, an engine component, which is no script.
    public static void AddUnmarked(GameObject target)
    {
        target.AddComponent<BoxCollider>();
        target.AddComponent<UnmarkedAddition>();
    }

    public static UnmarkedAddition AddUnmarkedAgain(GameObject target)
    {
        return target.AddComponent<UnmarkedAddition>();
    }

    public static IEnumerator AddLater(GameObject target)
    {
        yield return null;
        target.AddComponent<UnmarkedAddition>();
    }

    public static void AddByType(GameObject target)
    {
        target.AddComponent(typeof(BoxCollider));
        target.AddComponent(typeof(UnmarkedTypeOfAddition));
    }

    // A marked class of another assembly (the REST kit's).
    public static void AddFromAnotherAssembly(GameObject target)
    {
        target.AddComponent<RestHostBehaviour>();
    }

    public static T AddAny<T>(GameObject target) where T : Component
    {
        return target.AddComponent<T>();
    }

    public static void AddThroughGenericMethod(GameObject target)
    {
        AddAny<GenericallyAddedBehaviour>(target);
    }
}
