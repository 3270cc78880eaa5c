using System;
using System.Collections;
using VezerEngine;

// Talks to the web server named by the environment variable WEB_EXCHANGE_BASE (a base URL): a GET,
// a URL-encoded form post, a multipart upload and a missing page, logging each answer; then quits.
public class WebExchange : MonoBehaviour
{
    IEnumerator Start()
    {
        string baseUrl = Environment.GetEnvironmentVariable("WEB_EXCHANGE_BASE");
        if (string.IsNullOrEmpty(baseUrl))
        {
            Debug.Log("WebExchange: no server named");
            Application.Quit();
            yield break;
        }

        WWW get = new WWW(baseUrl + "/respond?body=pong");
        yield return get;
        Debug.Log("WebExchange: GET answered \"" + get.text + "\" (" + (get.error ?? "no error") + ")");

        WWWForm form = new WWWForm();
        form.AddField("player", "Ada Lovelace");
        form.AddField("score", 1815);
        WWW post = new WWW(baseUrl + "/echo", form);
        yield return post;
        string echoed = post.text;
        Debug.Log("WebExchange: form posted as \"" + echoed.Substring(echoed.IndexOf("\n\n") + 2) + "\"");

        WWWForm upload = new WWWForm();
        upload.AddField("note", "hi");
        upload.AddBinaryData("save", new byte[] { 1, 2, 3 }, "save.bin");
        WWW sent = new WWW(baseUrl + "/echo", upload);
        yield return sent;
        Debug.Log("WebExchange: multipart upload " + (sent.text.Contains("filename=\"save.bin\"") ? "carried the file" : "lost the file"));

        WWW missing = new WWW(baseUrl + "/nothing");
        yield return missing;
        Debug.Log("WebExchange: missing page: " + missing.error);
        Application.Quit();
    }
}
