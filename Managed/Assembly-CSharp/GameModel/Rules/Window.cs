using VezerEngine;

// A window that buttons close.
public class Window : MonoBehaviour
{
    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
