using System.Collections;
using VezerEngine;

// A web sample: a form of one text field and one four-byte binary field posted to the address,
// waited for as the single request's sample does.
public class WebRequestScript248 : MonoBehaviour
{
    public static readonly byte[] SampleBytes = { 0x56, 0x5a, 0x00, 0xff };

    public string requestUrl = ScreenTexts.SampleFormUrl;

    public void Start()
    {
        StartCoroutine(FormPostRoutine());
    }

    private IEnumerator FormPostRoutine()
    {
        if (WebSampleRequests.New("POST", requestUrl) == null)
            yield break;
        var form = new WWWForm();
        form.AddField(ScreenTexts.SampleFormTextField, ScreenTexts.SampleFormTextValue);
        form.AddBinaryData(ScreenTexts.SampleFormBinaryField, SampleBytes);
        yield return StartCoroutine(WebSampleRequests.SendAndWait(new HTTP.Request(requestUrl, form)));
    }
}
