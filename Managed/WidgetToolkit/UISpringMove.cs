using VezerEngine;

// Pulls a transform towards a position (local, or world with worldSpace) and ends exactly on it
// once 0.5 % of the run's distance remains.
[AddedAtRunTime]
public class UISpringMove : UIRealTimeBehaviour
{
    public Transform ownTransform;
    public Vector3 springTarget = Vector3.zero;
    public float springStrength = 10f;
    public bool worldSpace;
    public bool ignoreTimeScale;
    public float stopDistance;

    protected override void Awake()
    {
        base.Awake();
        ownTransform = transform;
    }

    public static UISpringMove Begin(GameObject target, Vector3 position, float strength)
    {
        UISpringMove spring = target.GetComponent<UISpringMove>();
        if (spring == null)
            spring = target.AddComponent<UISpringMove>();
        spring.springTarget = position;
        spring.springStrength = strength;
        if (!spring.enabled)
        {
            spring.stopDistance = 0f;
            spring.enabled = true;
        }
        return spring;
    }

    private Vector3 Position
    {
        get { return worldSpace ? ownTransform.position : ownTransform.localPosition; }
        set
        {
            if (worldSpace)
                ownTransform.position = value;
            else
                ownTransform.localPosition = value;
        }
    }

    private void Update()
    {
        float real = AdvanceRealTime();
        float dt = ignoreTimeScale ? real : Time.deltaTime;
        Vector3 position = Position;
        if (stopDistance == 0f)
            stopDistance = Vector3.Distance(springTarget, position) * 0.005f;
        position = UIMathUtil.SpringLerp(position, springTarget, springStrength, dt);
        if (stopDistance >= Vector3.Distance(springTarget, position))
        {
            Position = springTarget;
            enabled = false;
        }
        else
        {
            Position = position;
        }
    }
}
