// The fade and the move a FadeAndDestroy starts, stepped by one component of its own: the label's
// alpha from 1 to 0 on the exponential in-curve (through the owner's OnFadeStep) and the world
// position in a straight line to its end, over the same seconds. Each frame's values are those
// the tween library's value and move tweens give (the same curves, the same progress from the
// frame times, the end values set on the frame after the last step, then the component goes),
// without their argument tables, registry entries, per-frame message by name and second component:
// every hit shows a floating text, and its two tweens cost more than the rest of its life.
using VezerEngine;

[AddedAtRunTime]
public class FadeAndMove : MonoBehaviour
{
    public const float FromAlpha = 1f;
    public const float ToAlpha = 0f;

    // Set by the owner before this component starts.
    public FadeAndDestroy owner;
    public float duration = 1f;
    public Vector3 end;

    private Vector3 m_Start;
    private float m_Elapsed;
    private float m_Progress;
    private bool m_Running;

    // The move starts from where the object stands now, as the move tween prepared it.
    private void Start()
    {
        m_Start = transform.position;
        m_Running = true;
    }

    private void Update()
    {
        if (!m_Running)
            return;
        if (m_Progress < 1f)
        {
            Fade(InExpo(FromAlpha, ToAlpha, m_Progress));
            Move();
            m_Elapsed += Time.deltaTime;
            m_Progress = m_Elapsed / duration;
            return;
        }
        // The frame after the last step: the end values, then the component goes.
        m_Running = false;
        m_Progress = 1f;
        Fade(ToAlpha);
        Move();
        transform.position = end;
        Destroy(this);
    }

    private void Fade(float alpha)
    {
        if (owner != null)
            owner.OnFadeStep(alpha);
    }

    // Linear: the straight line at the progress clamped to [0, 1], axis by axis.
    private void Move()
    {
        float t = Mathf.Clamp01(m_Progress);
        Vector3 position;
        position.x = m_Start.x + (end.x - m_Start.x) * t;
        position.y = m_Start.y + (end.y - m_Start.y) * t;
        position.z = m_Start.z + (end.z - m_Start.z) * t;
        transform.position = position;
    }

    // The tween library's exponential in-curve, in its arithmetic.
    private static float InExpo(float start, float end, float value)
    {
        double c = (double)end - start;
        return (float)(c * Mathf.Pow(2f, (float)(10 * ((double)value - 1))) + start);
    }
}
