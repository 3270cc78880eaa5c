using VezerEngine;

// A window that buttons close.
public class Window : MonoBehaviour
{
    // Escape closes the window when the menu cannot take it.
    public bool closeOnBack;

    public void Close()
    {
        gameObject.SetActiveRecursively(false);
    }
}
