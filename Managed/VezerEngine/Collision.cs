using System.Collections;
using System.Runtime.InteropServices;

namespace VezerEngine
{
    // What a collision message tells the receiver about the other side; the engine fills the
    // fields by name.
    [StructLayout(LayoutKind.Sequential)]
    public class Collision
    {
        internal Vector3 m_RelativeVelocity;
        internal Rigidbody m_Rigidbody;
        internal Collider m_Collider;
        internal ContactPoint[] m_Contacts;

        public Vector3 relativeVelocity { get { return m_RelativeVelocity; } }
        public Rigidbody rigidbody { get { return m_Rigidbody; } }
        public Collider collider { get { return m_Collider; } }
        public ContactPoint[] contacts { get { return m_Contacts; } }

        public Transform transform { get { return rigidbody != null ? rigidbody.transform : collider.transform; } }
        public GameObject gameObject { get { return m_Rigidbody != null ? m_Rigidbody.gameObject : m_Collider.gameObject; } }

        public virtual IEnumerator GetEnumerator()
        {
            return contacts.GetEnumerator();
        }

        // Retired names.
        public Vector3 relativeVelocityAlias { get { return relativeVelocity; } }
        public Vector3 zeroForce { get { return Vector3.zero; } }

        public Component otherBody
        {
            get
            {
                if (m_Rigidbody != null)
                    return m_Rigidbody;
                return m_Collider;
            }
        }
    }
}
