using System;
using System.Collections;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Two coroutines on one behaviour yielding the same operation: the first waits for it, the
    // second is told off and goes on next frame. Journal entries "<label>:<step>@<frame>".
    public class OperationWaiter : MonoBehaviour
    {
        public static AsyncOperation shared;

        public void StartBoth()
        {
            StartCoroutine(Wait("first"));
            StartCoroutine(Wait("second"));
        }

        private IEnumerator Wait(string label)
        {
            Journal.Add(label + ":yield@" + Time.frameCount);
            yield return shared;
            Journal.Add(label + ":resumed@" + Time.frameCount + " done=" + shared.isDone);
        }
    }

    // Application and AsyncOperation as scripts use them; failures read "exception type|message".
    public static class ApplicationCalls
    {
        private static string Try(Func<string> call)
        {
            try
            {
                return call();
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static void ExternalCall() { Application.ExternalCall("f", 1, "a \"quoted\" \\ line\n</script>\u2028"); }
        public static void ExternalCallOfEveryKind()
        {
            Application.ExternalCall("g", null, 'c', '"', (short)-2, 3L, (byte)4, true, 1.5f, 0.1, new object[] { 1, "x", new int[] { 2 } }, new StringBuilder("sb"));
        }
        public static void ExternalEval(string script) { Application.ExternalEval(script); }

        public static string Levels()
        {
            return Application.loadedLevel + "|" + Application.loadedLevelName + "|" + Application.levelCount + "|" + Application.isLoadingLevel + "|" +
                   Application.GetStreamProgressForLevel(-1) + "," + Application.GetStreamProgressForLevel(0) + "," +
                   Application.GetStreamProgressForLevel(Application.levelCount) + "," + Application.GetStreamProgressForLevel("any") + "|" +
                   Application.CanStreamedLevelBeLoaded(0) + "," + Application.CanStreamedLevelBeLoaded(-1) + "," +
                   Application.CanStreamedLevelBeLoaded("First") + "," + Application.CanStreamedLevelBeLoaded("Nope") + "|" + Application.streamedBytes;
        }

        public static string LoadUnknownLevel()
        {
            Application.LoadLevel("Nope");
            AsyncOperation byName = Application.LoadLevelAsync("Nope");
            AsyncOperation byIndex = Application.LoadLevelAdditiveAsync(7);
            return (byName == null) + "," + (byIndex == null);
        }

        public static AsyncOperation LoadLevelAsync(string name) { return Application.LoadLevelAsync(name); }

        public static string Platform()
        {
            return (int)Application.platform + "|" + Application.isPlaying + "|" + Application.isEditor + "|" + Application.isWebPlayer + "|" +
                   Application.vezerVersion + "|" + Application.GetNumericVezerVersion("4.2.0f4").ToString("x") + "|" + Application.webSecurityEnabled + "|" +
                   Application.webSecurityHostUrl.Length + "|" + (int)Application.systemLanguage;
        }

        public static string Folders()
        {
            return Application.dataPath + "|" + Application.streamingAssetsPath + "|" + Application.persistentDataPath + "|" + Application.temporaryCachePath;
        }

        public static string Priority(AsyncOperation operation, int priority)
        {
            operation.priority = priority;
            return operation.priority + "|" + operation.allowSceneActivation + "|" + operation.isDone + "|" + operation.progress;
        }

        public static AsyncOperation RequestUserAuthorization(int mode) { return Application.RequestUserAuthorization((UserAuthorization)mode); }
        public static bool HasUserAuthorization(int mode) { return Application.HasUserAuthorization((UserAuthorization)mode); }
        public static void Reply(bool granted) { Application.ReplyToUserAuthorizationRequest(granted); }
        public static int RequestMode() { return Application.GetUserAuthorizationRequestMode(); }
        public static bool IsDone(AsyncOperation operation) { return operation.isDone; }

        // Every member on an operation the engine never filled raises an empty NullReferenceException.
        public static string EmptyOperation()
        {
            var operation = (AsyncOperation)System.Runtime.Serialization.FormatterServices.GetUninitializedObject(typeof(AsyncOperation));
            return Try(() => operation.isDone.ToString()) + ";" + Try(() => { operation.priority = 1; return "set"; });
        }

        public static void SetTargetFrameRate(int rate) { Application.targetFrameRate = rate; }
        public static int TargetFrameRate() { return Application.targetFrameRate; }
        public static string BackgroundLoadingPriority(int priority)
        {
            ThreadPriority before = Application.backgroundLoadingPriority;
            Application.backgroundLoadingPriority = (ThreadPriority)priority;
            string text = (int)Application.backgroundLoadingPriority + "";
            Application.backgroundLoadingPriority = before;
            return text;
        }
        public static void CaptureScreenshot(string name, int superSize) { Application.CaptureScreenshot(name, superSize); }
        public static void CaptureScreenshotPlain(string name) { Application.CaptureScreenshot(name); }
        public static void CommitSuicide(int mode) { Application.CommitSuicide(mode); }
        public static int FrameCount() { return Time.frameCount; }
    }
}
