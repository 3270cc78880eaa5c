// The base of plug-in managers: one shared persistent game object holds the kit's components;
// managers are made under it, and each names its own object after its class and survives level
// loads.
using System;
using VezerEngine;

public class RestManagerBase : MonoBehaviour
{
    public const string PersistentObjectName = "RestKitManagers";

    private static RestMainThreadQueue mainThreadQueue;
    private static GameObject persistentObject;

    public static RestMainThreadQueue MainThreadQueue
    {
        get { return mainThreadQueue; }
    }

    public static GameObject GetPersistentObject()
    {
        if (persistentObject == null)
        {
            persistentObject = GameObject.Find(PersistentObjectName);
            if (persistentObject == null)
            {
                persistentObject = new GameObject(PersistentObjectName);
                DontDestroyOnLoad(persistentObject);
            }
        }
        return persistentObject;
    }

    public static void CreateManager(Type type)
    {
        if (FindObjectOfType(type) != null)
            return;
        GameObject holder = GetPersistentObject();
        var manager = new GameObject(type.FullName);
        manager.AddComponent(type);
        manager.transform.parent = holder.transform;
        DontDestroyOnLoad(manager);
    }

    public static void EnsureMainThreadQueue()
    {
        if (mainThreadQueue == null)
            mainThreadQueue = (RestMainThreadQueue)FindObjectOfType(typeof(RestMainThreadQueue));
        if (mainThreadQueue == null)
            mainThreadQueue = GetPersistentObject().AddComponent<RestMainThreadQueue>();
    }

    public virtual void Awake()
    {
        gameObject.name = GetType().FullName;
        DontDestroyOnLoad(gameObject);
    }
}
