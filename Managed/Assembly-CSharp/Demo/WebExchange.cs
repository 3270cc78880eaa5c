using System;
using System.Collections;
using System.Text;
using VezerEngine;
using VezerEngine.SocialPlatforms;

// Talks to the web server named by the environment variable WEB_EXCHANGE_BASE (a base URL): a GET,
// a URL-encoded form post, a multipart upload and a missing page, logging each answer. Then signs in
// to Game Center, logs what an earlier run stored, reports a score and an achievement and reads them
// back as their answers arrive in later frames, logs the ranks of the offline platform, and quits.
public class WebExchange : MonoBehaviour
{
    const string kBoard = "vezer.demo.best";
    const string kAchievement = "vezer.demo.exchanged";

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

        yield return StartCoroutine(GameCenterExchange());
        LogOfflineRanks();
        Application.Quit();
    }

    IEnumerator GameCenterExchange()
    {
        bool done = false;
        bool signedIn = false;
        Social.localUser.Authenticate(ok => { signedIn = ok; done = true; });
        while (!done)
            yield return null;
        Debug.Log("WebExchange: Game Center signed in: " + signedIn + " as " + Social.localUser.userName);
        if (!signedIn)
            yield break;

        IScore[] scores = null;
        Social.LoadScores(kBoard, loaded => scores = loaded);
        while (scores == null)
            yield return null;
        IAchievement[] achievements = null;
        Social.LoadAchievements(loaded => achievements = loaded);
        while (achievements == null)
            yield return null;
        Debug.Log("WebExchange: Game Center stored scores:" + Describe(scores) + "; achievements:" + Describe(achievements));

        done = false;
        Social.ReportScore(1815, kBoard, ok => { done = true; Debug.Log("WebExchange: score reported: " + ok); });
        while (!done)
            yield return null;
        done = false;
        Social.ReportProgress(kAchievement, 100.0, ok => { done = true; Debug.Log("WebExchange: achievement reported: " + ok); });
        while (!done)
            yield return null;

        scores = null;
        Social.LoadScores(kBoard, loaded => scores = loaded);
        while (scores == null)
            yield return null;
        achievements = null;
        Social.LoadAchievements(loaded => achievements = loaded);
        while (achievements == null)
            yield return null;
        Debug.Log("WebExchange: Game Center read back scores:" + Describe(scores) + "; achievements:" + Describe(achievements));
    }

    // The offline platform answers inside each call: its sample board, with one more score.
    static void LogOfflineRanks()
    {
        LocalPlatform offline = new LocalPlatform();
        offline.Authenticate(offline.localUser, ok => { });
        offline.ReportScore(250, "Leaderboard01", ok => { });
        offline.LoadScores("Leaderboard01", scores => Debug.Log("WebExchange: offline ranks:" + Describe(scores)));
    }

    static string Describe(IScore[] scores)
    {
        if (scores.Length == 0)
            return " none";
        StringBuilder text = new StringBuilder();
        foreach (IScore score in scores)
            text.Append(' ').Append(score.rank).Append(':').Append(score.userID).Append('=').Append(score.value);
        return text.ToString();
    }

    static string Describe(IAchievement[] achievements)
    {
        if (achievements.Length == 0)
            return " none";
        StringBuilder text = new StringBuilder();
        foreach (IAchievement achievement in achievements)
            text.Append(' ').Append(achievement.id).Append('=').Append(achievement.percentCompleted).Append(achievement.completed ? " (completed)" : "");
        return text.ToString();
    }
}
