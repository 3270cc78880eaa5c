using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// A web sample: five rounds of three image downloads sent at once, each image applied in turn as
// the renderer's texture a second apart, 30 s between rounds; a failed download is logged and the
// round goes on. Every log line is kept and drawn as a label, one under another.
public class WebRequestScript245 : MonoBehaviour
{
    public const int Rounds = 5;
    public const int ImageSide = 512;
    public const float ImageSeconds = 1f;
    public const float RoundSeconds = 30f;

    public List<string> logLines = new List<string>();
    public string[] imageUrls = { ScreenTexts.SampleImageUrlA, ScreenTexts.SampleImageUrlB, ScreenTexts.SampleImageUrlC };

    private Texture2D m_Shown;

    public void Start()
    {
        StartCoroutine(ImageRoundsRoutine());
    }

    public void OnLogMessage(string text, string stackTrace, LogType type)
    {
        logLines.Add(text);
    }

    public void OnGUI()
    {
        GUIAutoLayout.BeginVertical();
        foreach (string line in logLines)
            GUIAutoLayout.Label(line);
        GUIAutoLayout.EndVertical();
    }

    // The log callback goes with the sample, unless another has been registered since.
    public void OnDestroy()
    {
        if (m_Shown != null)
            Destroy(m_Shown);
        Application.LogCallback mine = OnLogMessage;
        if (Application.registeredLogCallback == mine)
            Application.RegisterLogCallback(null);
    }

    private IEnumerator ImageRoundsRoutine()
    {
        Application.RegisterLogCallback(OnLogMessage);
        for (int round = 0; round < Rounds; ++round)
        {
            var requests = new List<HTTP.Request>();
            foreach (string address in imageUrls)
            {
                HTTP.Request request = WebSampleRequests.New("GET", address);
                if (request == null)
                    continue;
                request.Send();
                requests.Add(request);
            }
            while (!requests.TrueForAll(r => r.isDone))
                yield return null;
            foreach (HTTP.Request request in requests)
            {
                string failure = WebSampleRequests.Failure(request);
                if (failure != null)
                {
                    Debug.LogError(failure);
                    continue;
                }
                Show(request.response.Bytes);
                yield return new WaitForSeconds(ImageSeconds);
            }
            yield return new WaitForSeconds(RoundSeconds);
        }
    }

    // The image as the renderer's texture; the one shown before goes.
    private void Show(byte[] image)
    {
        var texture = new Texture2D(ImageSide, ImageSide);
        texture.LoadImage(image);
        Renderer shownOn = renderer;
        if (shownOn != null)
            shownOn.material.SetTexture(ScreenTexts.SampleTextureProperty, texture);
        if (m_Shown != null)
            Destroy(m_Shown);
        m_Shown = texture;
    }
}
