using VezerEngine;

// Runs the navigation demo on a fixed clock (captureFramerate frames a second): at the first frame
// after Start it sends each agent to its target corner, logs every agent's path status once the
// paths are found, the frames at which agents take an off-mesh link and the frame each agent
// arrives; the obstacle walks back and forth across the
// middle passage meanwhile.
public class NavigationDemo : MonoBehaviour
{
    public int captureFramerate = 30;
    public NavMeshAgent[] agents = new NavMeshAgent[0];
    public Transform[] targets = new Transform[0];
    public Transform obstacle;
    public float obstacleSpeed = 1.5f;
    public float obstacleTravel = 3.0f;

    private int m_StartFrame;
    private bool[] m_Arrived;
    private bool[] m_OnLink;
    private bool m_StatusLogged;
    private Vector3 m_ObstacleHome;

    void Start()
    {
        Time.captureFramerate = captureFramerate;
        m_StartFrame = Time.frameCount + 1;
        m_Arrived = new bool[agents.Length];
        m_OnLink = new bool[agents.Length];
        if (obstacle != null)
            m_ObstacleHome = obstacle.position;
    }

    void Update()
    {
        int frame = Time.frameCount;
        if (frame == m_StartFrame)
            for (int i = 0; i < agents.Length && i < targets.Length; ++i)
                Debug.Log("NavigationDemo: agent " + agents[i].name + " heads for " + targets[i].name + ": " + agents[i].SetDestination(targets[i].position));
        if (frame < m_StartFrame)
            return;
        if (!m_StatusLogged && AllPathsFound())
        {
            m_StatusLogged = true;
            for (int i = 0; i < agents.Length; ++i)
                Debug.Log("NavigationDemo: frame " + frame + " agent " + agents[i].name + " path " + agents[i].pathStatus);
        }
        for (int i = 0; i < agents.Length; ++i)
        {
            NavMeshAgent agent = agents[i];
            if (agent.isOnOffMeshLink && !m_OnLink[i])
            {
                OffMeshLinkData link = agent.currentOffMeshLinkData;
                Debug.Log("NavigationDemo: frame " + frame + " agent " + agent.name + " takes the link to " + link.endPos + " of " +
                          (link.offMeshLink != null ? link.offMeshLink.name : "no component"));
            }
            m_OnLink[i] = agent.isOnOffMeshLink;
            if (m_Arrived[i] || agent.pathPending || agent.remainingDistance > 0.1f)
                continue;
            m_Arrived[i] = true;
            Debug.Log("NavigationDemo: frame " + frame + " agent " + agent.name + " arrived");
        }
        if (obstacle != null)
        {
            // Back and forth along z, a full sweep every 2 x travel / speed seconds.
            float t = (frame - m_StartFrame) * obstacleSpeed / captureFramerate;
            float phase = Mathf.PingPong(t, 2.0f * obstacleTravel) - obstacleTravel;
            obstacle.position = m_ObstacleHome + new Vector3(0, 0, phase);
        }
    }

    private bool AllPathsFound()
    {
        foreach (NavMeshAgent agent in agents)
            if (agent.pathPending)
                return false;
        return true;
    }
}
