// Stand-in for the chat feed (game services and managers). The reseed from the whole seconds of
// real time and the draw are the feed's own; the line goes to the output instead of the screen: "<category>
// <speaker>".
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VezerEngine;

public static class ChatFeed
{
    public static IStandInOutput output;

    private static void Show(string line)
    {
        if (output != null)
            output.Write(line);
    }

    public static void ShowRandomLine(int category, float chance, int speaker)
    {
        Random.seed = (int)Time.realtimeSinceStartup;
        if (Random.Range(0f, 1f) < chance)
            Show(category.ToString(CultureInfo.InvariantCulture) + " " + speaker.ToString(CultureInfo.InvariantCulture));
    }

    // A random line of the category, drawn below chance (1.0 always): shown as "line <category>".
    public static void ShowLine(int category, float chance)
    {
        if (chance >= 1f || Random.Range(0f, 1f) < chance)
            Show("line " + category.ToString(CultureInfo.InvariantCulture));
    }

    public const float QuestLineSeconds = 1f;
    public const string LineShownMessage = "OnChatLine";

    // Plays a quest's chat: each line is shown as "chat <speaker> <text>" and sent to the quest's
    // object with its countdown (the line count first), one a second; the quest's AfterChat follows.
    public static void PlayQuestChat(List<Chat> lines, GameObject questObject)
    {
        Quest quest = questObject != null ? questObject.GetComponent<Quest>() : null;
        if (quest == null)
        {
            Debug.LogError("ChatFeed: no quest to play a chat for");
            return;
        }
        quest.StartCoroutine(PlayRoutine(new List<Chat>(lines), quest));
    }

    private static IEnumerator PlayRoutine(List<Chat> lines, Quest quest)
    {
        for (int i = 0; i < lines.Count; ++i)
        {
            Chat line = lines[i];
            Show("chat " + line.speaker.ToString(CultureInfo.InvariantCulture) + " " + line.text);
            quest.gameObject.SendMessage(LineShownMessage, lines.Count - i, SendMessageOptions.DontRequireReceiver);
            yield return new WaitForSeconds(QuestLineSeconds);
        }
        if (quest != null)
            quest.StartCoroutine(quest.AfterChat());
    }
}
