using System.Globalization;
using VezerEngine;

// Drives the Animation component of its game object on a fixed clock (captureFramerate frames a
// second from the frame after Start): "bob" plays by itself; at blendFrame "tint" goes to layer 1
// and blends in, at crossFadeFrame the component cross-fades to "turn", and the frame after it
// queues "grow" behind it. It logs each event it hears with the event's string and times, and at
// every listed pose frame the states (time, weight, layer) and the pose the animation wrote: the
// local position, rotation and scale and the red of the renderer's colour.
public class AnimationDemo : MonoBehaviour
{
    public int captureFramerate = 25;
    public int blendFrame = 10;
    public int crossFadeFrame = 55;
    public float crossFadeLength = 0.3f;
    public int[] poseFrames = new int[0];

    private Animation m_Animation;
    private Renderer m_Renderer;

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_Animation = GetComponent<Animation>();
        m_Renderer = GetComponent<Renderer>();
        Debug.Log("AnimationDemo: " + (m_Animation != null ? m_Animation.GetClipCount() + " clips, playing bob " + m_Animation.IsPlaying("bob") : "no animation"));
    }

    void Update()
    {
        if (m_Animation == null)
            return;
        int frame = Time.frameCount;
        if (frame == blendFrame)
        {
            m_Animation["tint"].layer = 1;
            m_Animation.Blend("tint", 1f, crossFadeLength);
            Debug.Log("AnimationDemo: frame " + frame + " blends tint on layer 1");
        }
        if (frame == crossFadeFrame)
        {
            m_Animation.CrossFade("turn", crossFadeLength);
            Debug.Log("AnimationDemo: frame " + frame + " cross-fades to turn over " + Number(crossFadeLength) + " s");
        }
        if (frame == crossFadeFrame + 1)
        {
            AnimationState queued = m_Animation.PlayQueued("grow");
            Debug.Log("AnimationDemo: frame " + frame + " queues " + (queued != null ? queued.name : "nothing"));
        }
    }

    // After the animation pass: what it wrote this frame.
    void LateUpdate()
    {
        if (m_Animation == null || System.Array.IndexOf(poseFrames, Time.frameCount) < 0)
            return;
        string states = "";
        foreach (AnimationState state in m_Animation)
            if (state.enabled)
                states += " " + state.name + "@" + Number(state.time) + "x" + Number(state.weight) + "L" + state.layer;
        Transform t = transform;
        float red = m_Renderer != null && m_Renderer.sharedMaterial != null ? m_Renderer.sharedMaterial.color.r : -1f;
        Debug.Log("AnimationDemo: pose at frame " + Time.frameCount + " time " + Number(Time.time) + " states" + states +
                  " position " + Number(t.localPosition.x) + " " + Number(t.localPosition.y) + " " + Number(t.localPosition.z) +
                  " rotation " + Number(t.localRotation.x) + " " + Number(t.localRotation.y) + " " + Number(t.localRotation.z) + " " + Number(t.localRotation.w) +
                  " scale " + Number(t.localScale.x) + " " + Number(t.localScale.y) + " " + Number(t.localScale.z) + " red " + Number(red));
    }

    // An animation event of the clips: its string and time, the state's time and the frame.
    void OnAnimationMark(AnimationEvent e)
    {
        Debug.Log("AnimationDemo: event '" + e.stringParameter + "' at " + Number(e.time) + " of " + e.animationState.name + ", state time " +
                  Number(e.animationState.time) + ", frame " + Time.frameCount);
    }

    static string Number(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }
}
