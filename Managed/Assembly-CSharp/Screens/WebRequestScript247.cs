using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// A web sample: a burst of requests to one address (the count is used up; at least one goes),
// checked once a second, each failure logged at every check, until all are done; then each
// request's failure or answer in order, and the completion line.
public class WebRequestScript247 : MonoBehaviour
{
    public const float CheckSeconds = 1f;

    public string requestUrl = ScreenTexts.SampleBurstUrl;
    public int requestCount = 30;

    public void Start()
    {
        StartCoroutine(BurstRoutine());
    }

    private IEnumerator BurstRoutine()
    {
        var requests = new List<HTTP.Request>();
        do
        {
            --requestCount;
            HTTP.Request request = WebSampleRequests.New("GET", requestUrl);
            if (request == null)
                yield break;
            request.Send();
            requests.Add(request);
        } while (requestCount > 0);

        bool allDone;
        do
        {
            yield return new WaitForSeconds(CheckSeconds);
            allDone = true;
            foreach (HTTP.Request request in requests)
            {
                if (request.exception != null)
                    Debug.Log(WebSampleRequests.Failure(request));
                allDone &= request.isDone;
            }
        } while (!allDone);

        foreach (HTTP.Request request in requests)
            Debug.Log(WebSampleRequests.Failure(request) ?? WebSampleRequests.Answer(request));
        Debug.Log(ScreenTexts.SampleDoneLog);
    }
}
