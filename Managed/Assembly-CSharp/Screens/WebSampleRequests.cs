using System;
using System.Collections;
using VezerEngine;

// What the web samples share: a request made from an address that may be malformed (logged, no
// request), and the wait for an exchange to end either way, logging its failure or its answer and
// then the completion line.
public static class WebSampleRequests
{
    // A request of the method to the address, or null (logged) when the address is no absolute URI.
    public static HTTP.Request New(string method, string address)
    {
        Uri uri;
        if (string.IsNullOrEmpty(address) || !Uri.TryCreate(address, UriKind.Absolute, out uri))
        {
            Debug.LogError(ScreenTexts.SampleBadAddressError + address);
            return null;
        }
        return new HTTP.Request(method, address);
    }

    // The failure of a request, or null when it brought an answer.
    public static string Failure(HTTP.Request request)
    {
        if (request.exception != null)
            return ScreenTexts.SampleFailurePrefix + request.exception.Message;
        return request.response == null ? ScreenTexts.SampleFailurePrefix + ScreenTexts.SampleNoAnswerText : null;
    }

    // The answer as the samples log it.
    public static string Answer(HTTP.Request request)
    {
        return ScreenTexts.SampleAnswerPrefix + request.response.status + " " + request.response.Text;
    }

    // Sends the request and waits, one end of frame at a time, until it has failed or is done;
    // then logs the failure or the answer, and the completion line.
    public static IEnumerator SendAndWait(HTTP.Request request)
    {
        request.Send();
        while (request.exception == null && !request.isDone)
            yield return new WaitForEndOfFrame();
        Debug.Log(Failure(request) ?? Answer(request));
        Debug.Log(ScreenTexts.SampleDoneLog);
    }
}
