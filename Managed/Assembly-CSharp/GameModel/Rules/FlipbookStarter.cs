using VezerEngine;

// Starts its object's sprite animation after a delay.
public class FlipbookStarter : MonoBehaviour
{
    public string namePrefix;
    public float delay;
    public bool loop;

    private void Start()
    {
        Invoke("StartFlipbook", delay);
    }

    public void StartFlipbook()
    {
        UIFlipbook flipbook = GetComponent<UIFlipbook>();
        if (flipbook == null)
        {
            Debug.Log("FlipbookStarter on " + name + ": no flipbook");
            return;
        }
        flipbook.SetNamePrefix(namePrefix);
        flipbook.loop = loop;
    }
}
