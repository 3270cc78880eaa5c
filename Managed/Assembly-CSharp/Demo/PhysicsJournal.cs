using VezerEngine;

// Logs the physics messages its game object receives: triggers entered and left, collisions begun
// with their contacts, and touches that land on its collider.
public class PhysicsJournal : MonoBehaviour
{
    void OnTriggerEnter(Collider other)
    {
        Debug.Log("Physics: " + gameObject.name + " OnTriggerEnter " + other.name + " in frame " + Time.frameCount);
    }

    void OnTriggerExit(Collider other)
    {
        Debug.Log("Physics: " + gameObject.name + " OnTriggerExit " + other.name + " in frame " + Time.frameCount);
    }

    void OnCollisionEnter(Collision collision)
    {
        ContactPoint[] contacts = collision.contacts;
        string first = contacts.Length > 0 ? ", the first at y " + contacts[0].point.y.ToString("0.00") + " on " + contacts[0].otherCollider.name : "";
        Debug.Log("Physics: " + gameObject.name + " OnCollisionEnter " + collision.gameObject.name + " with " + contacts.Length + " contacts" + first +
                  " in frame " + Time.frameCount);
    }

    void OnMouseDown()
    {
        Debug.Log("Physics: " + gameObject.name + " OnMouseDown in frame " + Time.frameCount);
    }
}
