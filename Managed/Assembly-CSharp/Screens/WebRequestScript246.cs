using System.Collections;
using VezerEngine;

// A web sample: one request, waited for until it fails or succeeds; the failure or the answer is
// logged, then the completion line.
public class WebRequestScript246 : MonoBehaviour
{
    public string requestUrl = ScreenTexts.SampleRequestUrl;

    public void Start()
    {
        StartCoroutine(FailureWaitRoutine());
    }

    private IEnumerator FailureWaitRoutine()
    {
        HTTP.Request request = WebSampleRequests.New("GET", requestUrl);
        if (request != null)
            yield return StartCoroutine(WebSampleRequests.SendAndWait(request));
    }
}
