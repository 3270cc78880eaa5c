using VezerEngine;

// A GUI element that answers taps: the mouse messages reach it through its camera's GUI layer.
public class GuiButton : MonoBehaviour
{
    void OnMouseDown()
    {
        Debug.Log("GuiButton: OnMouseDown on " + name);
    }
}
