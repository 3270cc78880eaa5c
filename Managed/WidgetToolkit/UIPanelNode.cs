using System.Runtime.CompilerServices;
using VezerEngine;

// A panel's record of one transform between a widget and the panel: what the last change test saw
// and this frame's change state (1 changed, 0 unchanged, -1 not yet known).
public class UIPanelNode
{
    public Transform trans;
    public UIWidget widget;
    public int ownVisibleFlag = -1;
    public bool lastActive;
    public Vector3 lastPosition;
    public Quaternion lastRotation;
    public Vector3 lastScale;
    public int changeFlag = -1;
    // A widget whose alpha is at most this counts as switched off.
    internal const float ShownAlpha = 0.001f;
    // The panel whose table holds this record; null once it is taken out.
    public UIWidgetPanel listedIn;
    // The record's place in that panel's node list, as last listed.
    internal int index;

    public UIPanelNode(Transform t)
    {
        trans = t;
        lastPosition = t.localPosition;
        lastRotation = t.localRotation;
        lastScale = t.localScale;
    }

    // A widget destroyed with its transform still answers for the node until the node is dropped.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public int GetVisibleFlag() { return !ReferenceEquals(widget, null) ? widget.GetVisibleFlag() : ownVisibleFlag; }

    public void SetVisibleFlag(int value)
    {
        if (!ReferenceEquals(widget, null))
            widget.SetVisibleFlag(value);
        else
            ownVisibleFlag = value;
    }

    public bool HasChanged()
    {
        bool active = trans.gameObject.activeInHierarchy && (widget == null || (widget.enabled && widget.m_Color.a > ShownAlpha));
        if (lastActive != active || (active && (lastPosition != trans.localPosition || lastRotation != trans.localRotation || lastScale != trans.localScale)))
        {
            lastActive = active;
            lastPosition = trans.localPosition;
            lastRotation = trans.localRotation;
            lastScale = trans.localScale;
            return true;
        }
        return false;
    }

    // Vector3's != (the squared length of the difference against its tolerance, the same terms in
    // the same order), written out: the operator is a call into the engine's assembly.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static bool Moved(ref Vector3 last, ref Vector3 now)
    {
        float x = last.x - now.x;
        float y = last.y - now.y;
        float z = last.z - now.z;
        return x * x + y * y + z * z >= 9.99999944E-11f;
    }

    // Quaternion's != (its dot product, in the same order), without copying the two.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static bool Turned(ref Quaternion a, ref Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w <= 0.999999f;
    }

    // The same test on the transform's and widget's state as one batch read gave it. A pose the read
    // did not write is the one an earlier read of this node wrote, and that read left the last pose
    // either equal to it or within the tolerances of it: the comparisons would find no move again.
    internal bool HasChanged(ref TransformState state)
    {
        int flags = state.flags;
        bool widgetMissing = ReferenceEquals(widget, null) || (flags & TransformState.BehaviourLives) == 0;
        bool active = (flags & TransformState.ActiveInHierarchy) != 0 &&
                      (widgetMissing || ((flags & TransformState.BehaviourEnabled) != 0 && widget.m_Color.a > ShownAlpha));
        if (lastActive != active || (active && (flags & TransformState.PoseRead) != 0 && (Moved(ref lastPosition, ref state.localPosition) || Turned(ref lastRotation, ref state.localRotation) || Moved(ref lastScale, ref state.localScale))))
        {
            lastActive = active;
            lastPosition = state.localPosition;
            lastRotation = state.localRotation;
            lastScale = state.localScale;
            return true;
        }
        return false;
    }
}
