using System.Globalization;
using VezerEngine;

// Plays the hero's Animator on a fixed clock (captureFramerate frames a second): Speed by name from
// frame 1, Wave by its id at waveFrame (for one frame), and from reachFrame on the look-at and the
// right hand on the ball in OnAnimatorIK. It logs each new current state of the base layer by its
// hash, each transition, and the root motion once. From recordFrame it records recordFrames
// frames, then rewinds at speed -1 for rewindFrames frames, stops recording and plays the
// recording back at the middle of its times. It steers the Sign's 2D blend round a circle and has
// the Stranger, outside the view, walk.
public class AnimatorDemo : MonoBehaviour
{
    public int captureFramerate = 32;
    public float speed = 0.5f;
    public int waveFrame = 60;
    public int reachFrame = 90;
    public int rootMotionFrame = 30;
    public int strangerFrame = 100;
    public int recordFrame = 110;
    public int recordFrames = 60;
    public int rewindFrames = 20;

    private Animator m_Animator;
    private Animator m_Sign;
    private Animator m_Stranger;
    private Transform m_Ball;
    private int m_Wave;
    private int m_State;
    private bool m_InTransition;

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_Animator = GetComponent<Animator>();
        m_Wave = Animator.StringToHash("Wave");
        GameObject ball = GameObject.Find("Ball");
        m_Ball = ball != null ? ball.transform : null;
        GameObject sign = GameObject.Find("Sign");
        m_Sign = sign != null ? sign.GetComponent<Animator>() : null;
        GameObject stranger = GameObject.Find("Stranger");
        m_Stranger = stranger != null ? stranger.GetComponent<Animator>() : null;
        Transform hips = m_Animator != null ? m_Animator.GetBoneTransform(HumanBodyBones.Hips) : null;
        Debug.Log("AnimatorDemo: " + (m_Animator != null ? "hero human " + m_Animator.isHuman + ", layers " + m_Animator.layerCount : "no animator") +
                  ", hips " + (hips != null ? hips.name + (m_Animator.IsControlled(hips) ? " (controlled)" : "") : "none") + ", sign " + (m_Sign != null) +
                  ", stranger " + (m_Stranger != null));
    }

    void Update()
    {
        if (m_Animator == null)
            return;
        int frame = Time.frameCount;
        // The capture rate set in Start counts from frame 2; frame 1 keeps the clock's first step,
        // which the hero's speed stretches to one frame of the fixed clock.
        if (frame == 1 || frame == 2)
            m_Animator.speed = frame == 1 && Time.deltaTime > 0 ? 1f / (captureFramerate * Time.deltaTime) : 1f;
        m_Animator.SetFloat("Speed", speed);
        if (frame == waveFrame || frame == waveFrame + 1)
            m_Animator.SetBool(m_Wave, frame == waveFrame);
        if (m_Sign != null)
        {
            float angle = Time.time * 2f;
            m_Sign.SetFloat("X", Mathf.Cos(angle));
            m_Sign.SetFloat("Y", Mathf.Sin(angle));
        }
        if (m_Stranger != null)
            m_Stranger.SetFloat("Speed", 1f);
        Record(frame);
    }

    void Record(int frame)
    {
        int rewindFrame = recordFrame + recordFrames, stopFrame = rewindFrame + rewindFrames;
        if (frame == recordFrame)
        {
            m_Animator.StartRecording(recordFrames);
            Debug.Log("AnimatorDemo: frame " + frame + " records " + recordFrames + " frames");
        }
        if (frame == rewindFrame)
            m_Animator.speed = -1f;
        if (frame == stopFrame)
        {
            m_Animator.speed = 1f;
            m_Animator.StopRecording();
            float start = m_Animator.recorderStartTime, stop = m_Animator.recorderStopTime;
            Debug.Log("AnimatorDemo: frame " + frame + " recorded from " + Number(start) + " to " + Number(stop));
            m_Animator.StartPlayback();
            m_Animator.playbackTime = (start + stop) / 2f;
        }
        if (frame == stopFrame + 1)
            Debug.Log("AnimatorDemo: frame " + frame + " plays back at " + Number(m_Animator.playbackTime));
    }

    // After the animators' pass: what this frame's evaluation left.
    void LateUpdate()
    {
        if (m_Animator == null)
            return;
        int frame = Time.frameCount;
        AnimatorStateInfo state = m_Animator.GetCurrentAnimatorStateInfo(0);
        if (state.nameHash != m_State)
        {
            m_State = state.nameHash;
            Debug.Log("AnimatorDemo: frame " + frame + " state " + state.nameHash + " " + StateName(state));
        }
        bool inTransition = m_Animator.IsInTransition(0);
        if (inTransition && !m_InTransition)
        {
            AnimatorTransitionInfo transition = m_Animator.GetAnimatorTransitionInfo(0);
            AnimatorStateInfo next = m_Animator.GetNextAnimatorStateInfo(0);
            Debug.Log("AnimatorDemo: frame " + frame + " transition " + transition.nameHash + " to " + next.nameHash + " " + StateName(next));
        }
        m_InTransition = inTransition;
        if (frame == rootMotionFrame)
            Debug.Log("AnimatorDemo: frame " + frame + " moved " + Number(m_Animator.deltaPosition.z) + " along z");
        Transform board = m_Sign != null ? m_Sign.transform.Find("post/board") : null;
        if (board != null && (frame == rootMotionFrame || frame == strangerFrame))
            Debug.Log("AnimatorDemo: frame " + frame + " sign board at x " + Number(board.localPosition.x));
        if (frame == strangerFrame && m_Stranger != null)
        {
            // Culled, it moves through its character controller but poses no bone.
            Transform thigh = m_Stranger.GetBoneTransform(HumanBodyBones.LeftUpperLeg);
            Debug.Log("AnimatorDemo: frame " + frame + " stranger at z " + Number(m_Stranger.transform.position.z) + ", thigh rotation w " +
                      (thigh != null ? Number(thigh.localRotation.w) : "none"));
        }
    }

    void OnAnimatorIK(int layerIndex)
    {
        if (m_Ball == null || Time.frameCount < reachFrame || layerIndex != 0)
            return;
        m_Animator.SetLookAtPosition(m_Ball.position);
        m_Animator.SetLookAtWeight(1f, 0.3f);
        m_Animator.SetIKPosition(AvatarIKGoal.RightHand, m_Ball.position);
        m_Animator.SetIKPositionWeight(AvatarIKGoal.RightHand, 1f);
    }

    // States are named by their layer and their own name.
    static string StateName(AnimatorStateInfo state)
    {
        return state.HasName("Locomotion.Wave") ? "Wave" : state.HasName("Locomotion.Locomotion") ? "Locomotion" : "?";
    }

    static string Number(float value)
    {
        return value.ToString("0.0000", CultureInfo.InvariantCulture);
    }
}
