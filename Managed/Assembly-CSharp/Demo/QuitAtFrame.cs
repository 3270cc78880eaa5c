using VezerEngine;

// Quits the application in the Update of a given frame and logs the scripts' quit notice.
public class QuitAtFrame : MonoBehaviour
{
    public int quitAtFrame = 3;

    void Update()
    {
        if (Time.frameCount == quitAtFrame)
        {
            Debug.Log("QuitAtFrame: quitting at frame " + Time.frameCount);
            Application.Quit();
        }
    }

    void OnApplicationQuit()
    {
        Debug.Log("QuitAtFrame.OnApplicationQuit at frame " + Time.frameCount);
    }
}
