using VezerEngine;

// Flags other code reads; nothing in the model sets them.
public class ModelDataBehaviour : MonoBehaviour
{
    public bool flagA;
    public bool flagB;
    public bool flagC;

    public void SetFlags()
    {
        flagA = true;
        flagB = true;
        flagC = true;
    }
}
