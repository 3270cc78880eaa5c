using System.Collections.Generic;
using VezerEngine;

// The second level's physics yard. The walker: a character controller that SimpleMoves along x up
// the box steps, logging when it lands or leaves the ground and the first touch of each collider.
public class YardWalker : MonoBehaviour
{
    public float speed = 1.5f;
    private CharacterController m_Controller;
    private bool m_Grounded;
    private readonly HashSet<string> m_Touched = new HashSet<string>();

    void Start()
    {
        m_Controller = GetComponent<CharacterController>();
        Debug.Log("Yard: the walker starts at x " + transform.position.x.ToString("0.0"));
    }

    void Update()
    {
        m_Controller.SimpleMove(new Vector3(speed, 0f, 0f));
        if (m_Controller.isGrounded != m_Grounded)
        {
            m_Grounded = m_Controller.isGrounded;
            Debug.Log("Yard: the walker isGrounded " + m_Grounded + " at height " + transform.position.y.ToString("0.0"));
        }
    }

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        if (m_Touched.Add(hit.collider.name))
            Debug.Log("Yard: OnControllerColliderHit " + hit.collider.name);
    }
}

// The cart: motor torque on every wheel below it, and the first wheel's rpm every second.
public class YardCart : MonoBehaviour
{
    public float torque = 4f;
    private WheelCollider[] m_Wheels;
    private int m_Frames;

    void Start()
    {
        m_Wheels = GetComponentsInChildren<WheelCollider>();
        foreach (WheelCollider wheel in m_Wheels)
            wheel.motorTorque = torque;
        Debug.Log("Yard: the cart drives " + m_Wheels.Length + " wheels");
    }

    void Update()
    {
        if (++m_Frames % 30 == 0 && m_Wheels.Length > 0)
            Debug.Log("Yard: the cart's wheel turns at " + Mathf.Round(m_Wheels[0].rpm) + " rpm");
    }
}

// A chain link whose joint a ball breaks.
public class YardLink : MonoBehaviour
{
    void OnJointBreak(float force)
    {
        Debug.Log("Yard: OnJointBreak on " + name);
    }
}

// The flag: how many vertices its cloth simulates, and once a second how far its free corner hangs.
public class YardFlag : MonoBehaviour
{
    private InteractiveCloth m_Cloth;
    private int m_Frames;

    void Start()
    {
        m_Cloth = GetComponent<InteractiveCloth>();
        Debug.Log("Yard: the flag simulates " + m_Cloth.vertices.Length + " vertices");
    }

    void Update()
    {
        Vector3[] vertices = m_Cloth.vertices;
        if (++m_Frames % 30 == 0 && vertices.Length > 0)
            Debug.Log("Yard: the flag's far corner is at height " + vertices[vertices.Length - 1].y.ToString("0.0"));
    }
}

// The cape: a skinned cloth hanging from a shoulder bone that turns back and forth; its lower rows
// trail the turn within their distances of the skin.
public class YardCape : MonoBehaviour
{
    public float degreesPerSecond = 180f;
    private float m_Angle;

    void Start()
    {
        SkinnedCloth cape = GetComponentInChildren<SkinnedCloth>();
        Debug.Log("Yard: the cape simulates " + cape.vertices.Length + " vertices");
    }

    void Update()
    {
        m_Angle += degreesPerSecond * Time.deltaTime;
        transform.rotation = Quaternion.AngleAxis(40f * Mathf.Sin(m_Angle * 0.0174532924f), Vector3.up);
    }
}

// Stops the game clock a fixed number of frames after the yard starts, so its frames from then on
// are the same whichever frame the level finished loading in.
public class YardClock : MonoBehaviour
{
    public int frames = 30;
    private int m_Frames;

    void Update()
    {
        if (++m_Frames != frames)
            return;
        Time.timeScale = 0f;
        Debug.Log("Yard: the clock stops " + frames + " frames after the yard started");
    }
}
