using System.Collections;
using System.Collections.Generic;
using VezerEngine;
using K = TweenConstants;

// Stopping, pausing, resuming and counting running tweens: on one object (optionally with its
// descendants), of one kind on one object, or over the whole registry. A kind is the type text
// followed by the method text; an argument matches the tweens whose kind begins with it, case
// ignored.
public partial class TweenEngine
{
    private static TweenEngine[] TweensOn(GameObject target)
    {
        if (target == null)
            return new TweenEngine[0];
        return target.GetComponents<TweenEngine>();
    }

    private static string KindOf(string type, string method)
    {
        return (type ?? string.Empty) + (method ?? string.Empty);
    }

    private static bool KindMatches(string kind, string type, string method)
    {
        string own = KindOf(type, method);
        return kind != null && own.Length >= kind.Length && string.Compare(own, 0, kind, 0, kind.Length, System.StringComparison.OrdinalIgnoreCase) == 0;
    }

    // The target, then each direct child in child order with its descendants.
    private static void OnTree(GameObject target, bool includeChildren, System.Action<GameObject> act)
    {
        if (target == null)
            return;
        act(target);
        if (!includeChildren)
            return;
        foreach (Transform child in target.transform)
            OnTree(child.gameObject, true, act);
    }

    // The targets of the registry's tables, in registry order, duplicates kept.
    private static List<GameObject> RegisteredTargets()
    {
        var targets = new List<GameObject>(tweenRegistry.Count);
        foreach (Hashtable table in tweenRegistry)
            targets.Add(table[K.Target] as GameObject);
        return targets;
    }

    private static void ForKind(GameObject target, string kind, System.Action<TweenEngine> act)
    {
        foreach (TweenEngine tween in TweensOn(target))
            if (KindMatches(kind, tween.tweenType, tween.tweenMethod))
                act(tween);
    }

    private static void Stop(TweenEngine tween) { tween.Dispose(); }
    private static void Pause(TweenEngine tween) { tween.PauseTween(); }
    private static void Resume(TweenEngine tween) { tween.enabled = true; }

    public static void StopTweens(GameObject target) { StopTweens(target, false); }

    public static void StopTweens(GameObject target, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => { foreach (TweenEngine tween in TweensOn(holder)) Stop(tween); });
    }

    public static void StopTweensOfKind(GameObject target, string kind) { StopTweensOfKind(target, kind, false); }

    public static void StopTweensOfKind(GameObject target, string kind, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => ForKind(holder, kind, Stop));
    }

    public static void StopAllTweens()
    {
        foreach (GameObject target in RegisteredTargets())
            StopTweens(target);
        tweenRegistry.Clear();
    }

    public static void StopAllTweensOfKind(string kind)
    {
        foreach (GameObject target in RegisteredTargets())
            StopTweensOfKind(target, kind);
    }

    public static void PauseTweens(GameObject target) { PauseTweens(target, false); }

    public static void PauseTweens(GameObject target, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => { foreach (TweenEngine tween in TweensOn(holder)) Pause(tween); });
    }

    public static void PauseTweensOfKind(GameObject target, string kind) { PauseTweensOfKind(target, kind, false); }

    public static void PauseTweensOfKind(GameObject target, string kind, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => ForKind(holder, kind, Pause));
    }

    public static void PauseAllTweens()
    {
        for (int i = 0; i < tweenRegistry.Count; ++i)
            PauseTweens(tweenRegistry[i][K.Target] as GameObject);
    }

    public static void PauseAllTweensOfKind(string kind)
    {
        foreach (GameObject target in RegisteredTargets())
            PauseTweensOfKind(target, kind);
    }

    public static void ResumeTweens(GameObject target) { ResumeTweens(target, false); }

    public static void ResumeTweens(GameObject target, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => { foreach (TweenEngine tween in TweensOn(holder)) Resume(tween); });
    }

    public static void ResumeTweensOfKind(GameObject target, string kind) { ResumeTweensOfKind(target, kind, false); }

    public static void ResumeTweensOfKind(GameObject target, string kind, bool includeChildren)
    {
        OnTree(target, includeChildren, holder => ForKind(holder, kind, Resume));
    }

    public static void ResumeAllTweens()
    {
        for (int i = 0; i < tweenRegistry.Count; ++i)
            ResumeTweens(tweenRegistry[i][K.Target] as GameObject);
    }

    public static void ResumeAllTweensOfKind(string kind)
    {
        foreach (GameObject target in RegisteredTargets())
            ResumeTweensOfKind(target, kind);
    }

    // Disposed components that the engine has not destroyed yet are not counted.
    public static int CountTweens(GameObject target)
    {
        int count = 0;
        foreach (TweenEngine tween in TweensOn(target))
            if (!tween.isDisposed)
                ++count;
        return count;
    }

    public static int CountTweensOfKind(GameObject target, string kind)
    {
        int count = 0;
        ForKind(target, kind, tween => { if (!tween.isDisposed) ++count; });
        return count;
    }

    public static int CountAllTweens()
    {
        return tweenRegistry.Count;
    }

    public static int CountAllTweensOfKind(string kind)
    {
        int count = 0;
        for (int i = 0; i < tweenRegistry.Count; ++i)
            if (KindMatches(kind, tweenRegistry[i][K.TweenType] as string, tweenRegistry[i][K.TweenMethod] as string))
                ++count;
        return count;
    }
}
