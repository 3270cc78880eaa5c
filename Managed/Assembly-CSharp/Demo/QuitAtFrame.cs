using VezerEngine;

// Quits the application in the Update of a given frame and logs the scripts' quit notice; with a
// crash mode of 0 or more it ends the process that way instead (Application.CommitSuicide). With
// catchNullFirst it first reads through a null reference and logs the exception it catches.
public class QuitAtFrame : MonoBehaviour
{
    public int quitAtFrame = 3;
    public int crashMode = -1;
    public bool catchNullFirst = false;

    void Update()
    {
        if (Time.frameCount == quitAtFrame && catchNullFirst)
        {
            string missing = null;
            try
            {
                Debug.Log("QuitAtFrame: " + missing.Length);
            }
            catch (System.NullReferenceException)
            {
                Debug.Log("QuitAtFrame: a null reference caught at frame " + Time.frameCount);
            }
        }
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
