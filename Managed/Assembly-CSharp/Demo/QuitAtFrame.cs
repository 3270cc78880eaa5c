using VezerEngine;

// Quits the application in the Update of a given frame and logs the scripts' quit notice; with a
// crash mode of 0 or more it ends the process that way instead (Application.CommitSuicide).
public class QuitAtFrame : MonoBehaviour
{
    public int quitAtFrame = 3;
    public int crashMode = -1;

    void Update()
    {
        if (Time.frameCount == quitAtFrame && crashMode >= 0)
        {
            Debug.Log("QuitAtFrame: crashing at frame " + Time.frameCount);
            Application.CommitSuicide(crashMode);
        }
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
