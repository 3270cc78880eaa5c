using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// Runs per-frame callbacks in a set order for code that is not a component, and destroys objects
// after a delay of real time (unaffected by the time scale). It lives on a hidden object that it
// makes when first needed and removes as soon as it has nothing left to do.
[AddedAtRunTime]
public class UpdateManager : MonoBehaviour
{
    public delegate void UpdateCallback(float delta);

    public class UpdateEntry
    {
        public UpdateCallback callback;
        public MonoBehaviour behaviour;
        public int order;
        public bool hasBehaviour;
    }

    public class DelayedDestroy
    {
        public Object target;
        public float time;
    }

    private const int HostFlags = 4;

    private static UpdateManager instance;

    private readonly List<UpdateEntry> onUpdate = new List<UpdateEntry>();
    private readonly List<UpdateEntry> onLateUpdate = new List<UpdateEntry>();
    private readonly List<UpdateEntry> onCoroutine = new List<UpdateEntry>();
    private readonly FastList<DelayedDestroy> delayedDestroys = new FastList<DelayedDestroy>();
    private float lastTime;

    public static UpdateManager Instance { get { return instance; } }

    private static int CompareByDescendingOrder(UpdateEntry a, UpdateEntry b)
    {
        return b.order.CompareTo(a.order);
    }

    public static void CreateInstance()
    {
        if (instance != null)
            return;
        instance = (UpdateManager)Object.FindObjectOfType(typeof(UpdateManager));
        if (instance == null)
        {
            var go = new GameObject(UIToolkitTexts.UpdateManagerObject);
            go.hideFlags = (HideFlags)HostFlags;
            instance = go.AddComponent<UpdateManager>();
        }
    }

    private static void Add(MonoBehaviour behaviour, int order, UpdateCallback callback, List<UpdateEntry> list)
    {
        foreach (UpdateEntry entry in list)
            if (entry.callback == callback)
                return;
        list.Add(new UpdateEntry { callback = callback, behaviour = behaviour, order = order, hasBehaviour = behaviour != null });
        if (order != 0)
            list.Sort(CompareByDescendingOrder);
    }

    public static void AddUpdate(MonoBehaviour behaviour, int order, UpdateCallback callback)
    {
        CreateInstance();
        Add(behaviour, order, callback, instance.onUpdate);
    }

    public static void AddLateUpdate(MonoBehaviour behaviour, int order, UpdateCallback callback)
    {
        CreateInstance();
        Add(behaviour, order, callback, instance.onLateUpdate);
    }

    public static void AddCoroutine(MonoBehaviour behaviour, int order, UpdateCallback callback)
    {
        CreateInstance();
        Add(behaviour, order, callback, instance.onCoroutine);
    }

    public static void AddDestroy(Object obj, float delay)
    {
        if (obj == null)
            return;
        if (delay > 0f)
        {
            CreateInstance();
            instance.delayedDestroys.Add(new DelayedDestroy { target = obj, time = Time.realtimeSinceStartup + delay });
        }
        else
        {
            Object.Destroy(obj);
        }
    }

    private static void Run(List<UpdateEntry> list, float delta)
    {
        for (int i = list.Count - 1; i >= 0; --i)
        {
            if (i >= list.Count)
                continue;
            UpdateEntry entry = list[i];
            if (entry.hasBehaviour)
            {
                if (entry.behaviour == null)
                {
                    list.RemoveAt(i);
                    continue;
                }
                if (!entry.behaviour.enabled || !entry.behaviour.gameObject.activeInHierarchy)
                    continue;
            }
            entry.callback(delta);
        }
    }

    private void Start()
    {
        lastTime = Time.realtimeSinceStartup;
        StartCoroutine(CoroutineSteps());
    }

    private void Update()
    {
        if (instance != this)
            UIToolUtil.Destroy(gameObject);
        else
            Run(onUpdate, Time.deltaTime);
    }

    private void LateUpdate() { Run(onLateUpdate, Time.deltaTime); }

    // One step a frame; false once nothing is left and the host is on its way out.
    private bool CoroutineStep()
    {
        float now = Time.realtimeSinceStartup;
        float delta = now - lastTime;
        if (delta < 0.001f)
            return true;
        lastTime = now;
        Run(onCoroutine, delta);
        for (int i = delayedDestroys.count - 1; i >= 0; --i)
        {
            DelayedDestroy record = delayedDestroys.items[i];
            if (record.time < lastTime)
            {
                if (record.target != null)
                    UIToolUtil.Destroy(record.target);
                record.target = null;
                delayedDestroys.RemoveAt(i);
            }
        }
        if (onUpdate.Count == 0 && onLateUpdate.Count == 0 && onCoroutine.Count == 0 && delayedDestroys.count == 0)
        {
            // Gone from now on, so that an add later in this frame makes a new manager instead of
            // joining the one about to be destroyed.
            if (instance == this)
                instance = null;
            UIToolUtil.Destroy(gameObject);
            return false;
        }
        return true;
    }

    private IEnumerator CoroutineSteps()
    {
        while (CoroutineStep())
            yield return null;
    }

    private void OnApplicationQuit() { DestroyImmediate(gameObject); }

    private void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }
}
