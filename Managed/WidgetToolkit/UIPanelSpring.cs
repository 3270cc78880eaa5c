using VezerEngine;

// Pulls a clipping panel towards a local position while its clip window stays put on screen (the
// spring-back of a scroll view); stops 0.5 % of the run's distance short of the target.
[AddedAtRunTime]
public class UIPanelSpring : UIRealTimeBehaviour
{
    public UIWidgetPanel springPanel;
    public Transform ownTransform;
    public Vector3 springTarget = Vector3.zero;
    public float springStrength = 10f;
    public float stopDistance;

    protected override void Awake()
    {
        base.Awake();
        springPanel = GetComponent<UIWidgetPanel>();
        ownTransform = transform;
    }

    public static UIPanelSpring Begin(GameObject target, Vector3 position, float strength)
    {
        UIPanelSpring spring = target.GetComponent<UIPanelSpring>();
        if (spring == null)
            spring = target.AddComponent<UIPanelSpring>();
        spring.springTarget = position;
        spring.springStrength = strength;
        if (!spring.enabled)
        {
            spring.stopDistance = 0f;
            spring.enabled = true;
        }
        return spring;
    }

    private void Update()
    {
        float dt = AdvanceRealTime();
        Vector3 position = ownTransform.localPosition;
        if (stopDistance == 0f)
            stopDistance = Vector3.Distance(springTarget, position) * 0.005f;
        Vector3 after = UIMathUtil.SpringLerp(position, springTarget, springStrength, dt);
        ownTransform.localPosition = after;
        Vector3 moved = after - position;
        if (springPanel != null)
        {
            Vector4 range = springPanel.GetClipRange();
            range.x -= moved.x;
            range.y -= moved.y;
            springPanel.SetClipRange(range);
        }
        if (stopDistance >= Vector3.Distance(springTarget, after))
            enabled = false;
    }
}
