using VezerEngine;

// Answers two messages with nothing.
public class SmallModelBehaviour : MonoBehaviour
{
    public void OnFirstMessage()
    {
    }

    public void OnSecondMessage()
    {
    }
}
