// Turns its object at a steady rate, degrees per second about x, y and z.
using VezerEngine;

public class Spinner : MonoBehaviour
{
    public Vector3 spinRate;

    public void Update()
    {
        transform.Rotate(spinRate * Time.deltaTime);
    }
}
