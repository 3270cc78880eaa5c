using System;
using System.Collections;
using System.Collections.Generic;
using System.Security.Cryptography;
using VezerEngine;

// The game's own web clients against the servers the environment names: WEB_CLIENT_HTTP and
// WEB_CLIENT_HTTPS (base URLs of one server, plain and over TLS), WEB_CLIENT_ROOT (the certificate
// of the authority the https server's certificate comes from), WEB_CLIENT_WS (a WebSocket peer). A
// chunked GET over https and a gzip POST, a redirect chain and a cookie through HTTP.Request; a
// WebSocket conversation (a fragmented echo and a ping); then Game Center: sign in, report an
// achievement and read the achievements back. Each answer is logged; then the player quits.
public class WebClientDemo : MonoBehaviour
{
    public const string Achievement = "vezer.demo.web";

    private static IEnumerator Exchange(HTTP.Request request)
    {
        request.Send();
        while (!request.isDone)
            yield return null;
        if (request.exception != null)
            Debug.LogError("WebClientDemo: " + request.method + " failed: " + request.exception.Message);
    }

    private IEnumerator Start()
    {
        string http = Environment.GetEnvironmentVariable("WEB_CLIENT_HTTP");
        string https = Environment.GetEnvironmentVariable("WEB_CLIENT_HTTPS");
        string socketUrl = Environment.GetEnvironmentVariable("WEB_CLIENT_WS");
        string root = Environment.GetEnvironmentVariable("WEB_CLIENT_ROOT");
        if (string.IsNullOrEmpty(http) || string.IsNullOrEmpty(https) || string.IsNullOrEmpty(socketUrl))
        {
            Debug.Log("WebClientDemo: no servers named");
            Application.Quit();
            yield break;
        }
        if (!string.IsNullOrEmpty(root))
            HTTP.ClientSettings.AddTrustedRootFile(root);

        HTTP.Request chunked = new HTTP.Request("GET", https + "/chunked?parts=Hello,%20chunked,%20world");
        yield return StartCoroutine(Exchange(chunked));
        if (chunked.response != null)
            Debug.Log("WebClientDemo: GET over https answered chunked: \"" + chunked.response.Text + "\"");

        HTTP.Request zipped = new HTTP.Request("POST", http + "/gzip?text=" + HTTP.UrlEncoder.Encode("a body the server compresses"));
        zipped.Text = "ignored";
        yield return StartCoroutine(Exchange(zipped));
        if (zipped.response != null)
        {
            byte[] bytes = zipped.response.Bytes;
            string digest;
            using (SHA256 sha = SHA256.Create())
                digest = BitConverter.ToString(sha.ComputeHash(bytes)).Replace("-", "").ToLowerInvariant();
            Debug.Log("WebClientDemo: POST answered gzip (" + zipped.response.GetHeader("Content-Encoding") + "): " + bytes.Length + " bytes as sent: " +
                      (bytes.Length.ToString() == zipped.response.GetHeader("X-Length") && digest == zipped.response.GetHeader("X-Digest")));
        }

        HTTP.Request chain = new HTTP.Request("GET", http + "/chain?n=3");
        yield return StartCoroutine(Exchange(chain));
        if (chain.response != null)
            Debug.Log("WebClientDemo: a redirect chain ended at " + chain.uri.PathAndQuery + " with \"" + chain.response.Text + "\"");

        yield return StartCoroutine(Exchange(new HTTP.Request("GET", http + "/cookie?set=demo%3Dcookie%3B%20Path%3D%2F")));
        HTTP.Request echo = new HTTP.Request("GET", http + "/echo");
        yield return StartCoroutine(Exchange(echo));
        if (echo.response != null)
            Debug.Log("WebClientDemo: the cookie went back: " + (echo.response.Text.IndexOf("Cookie: demo=cookie", StringComparison.Ordinal) >= 0));

        var socket = new HTTP.WebSocket();
        var received = new List<string>();
        socket.OnTextMessage += text =>
        {
            received.Add(text);
            Debug.Log("WebClientDemo: the socket received \"" + text + "\"");
        };
        socket.Connect(socketUrl);
        yield return socket.Wait();
        Debug.Log("WebClientDemo: the socket is connected: " + socket.isConnected);
        socket.Send("fragment Hello from a fragmented message");
        socket.Send("ping");
        float end = Time.realtimeSinceStartup + 10;
        while (received.Count < 2 && Time.realtimeSinceStartup < end)
            yield return null;
        socket.Close(1000, "demo done");
        HTTP.Request log = new HTTP.Request("GET", http + "/log");
        yield return StartCoroutine(Exchange(log));
        if (log.response != null)
            foreach (string line in log.response.Text.Split('\n'))
                if (line.StartsWith("websocket pong", StringComparison.Ordinal))
                    Debug.Log("WebClientDemo: the peer logged \"" + line + "\"");

        bool authenticated = false, reported = false, loaded = false;
        GameCenterManager.PlayerAuthenticated += () => authenticated = true;
        GameCenterManager.ReportAchievementFinished += id => reported = true;
        GameCenterManager.AchievementsLoaded += list => loaded = true;
        GameCenterBinding.AuthenticateLocalPlayer();
        end = Time.realtimeSinceStartup + 10;
        while (!authenticated && Time.realtimeSinceStartup < end)
            yield return null;
        Debug.Log("WebClientDemo: Game Center signed in as " + GameCenterBinding.PlayerAlias());
        GameCenterBinding.ReportAchievement(Achievement, 100);
        while (!reported && Time.realtimeSinceStartup < end)
            yield return null;
        loaded = false;
        GameCenterBinding.GetAchievements();
        while (!loaded && Time.realtimeSinceStartup < end)
            yield return null;
        Debug.Log("WebClientDemo: done");
        Application.Quit();
    }
}
