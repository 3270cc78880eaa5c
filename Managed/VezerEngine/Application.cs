using System;
using System.Collections;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace VezerEngine
{
    // The running application.
    public sealed partial class Application
    {
        // Receives every entry of the engine's log: its text, its managed stack trace (empty for
        // plain messages) and its kind.
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        private static volatile LogCallback s_LogCallback;

        // Asks the player to quit after the current frame: the scripts hear OnApplicationQuit and the
        // application ends through its normal termination.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();

        // Opens the URL in the application that handles it (the browser for web addresses).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenURL(string url);

        // Withdraws a quit request (from OnApplicationQuit).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();

        // Whether the user authorised every device class of the mode bits (1 web camera, 2 microphone).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HasUserAuthorization(UserAuthorization mode);

        // The authorization dialog's answer to the open request.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void ReplyToUserAuthorizationRequest(bool reply, bool remember);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetUserAuthorizationRequestMode_Internal();

        // The handler replaces any earlier one; null stops the callbacks. It runs on the main thread
        // only: entries logged on other threads do not reach it.
        public static void RegisterLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // The handler registered now (null: none), for a script that takes back only its own.
        internal static LogCallback registeredLogCallback { get { return s_LogCallback; } }

        // The same, for a handler that may run on whichever thread logs.
        public static void RegisterThreadedLogCallback(LogCallback handler)
        {
            s_LogCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        // The engine's entry for each log entry.
        private static void CallLogCallback(string condition, string stackTrace, LogType type)
        {
            LogCallback handler = s_LogCallback;
            if (handler != null)
                handler(condition, stackTrace, type);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetLogCallbackDefined(bool defined, bool threaded);

        // Levels ------------------------------------------------------------------------------

        // Replaces the current level at the start of the next frame.
        public static void LoadLevel(int index) { LoadLevelAsync(null, index, false, true); }
        public static void LoadLevel(string name) { LoadLevelAsync(name, -1, false, true); }
        // Adds the level's objects to the current level at the start of the next frame.
        public static void LoadLevelAdditive(int index) { LoadLevelAsync(null, index, true, true); }
        public static void LoadLevelAdditive(string levelName) { LoadLevelAsync(levelName, -1, true, true); }
        // Loads in the background; null (after the build-settings error) for an unknown level.
        public static AsyncOperation LoadLevelAsync(int index) { return LoadLevelAsync(null, index, false, false); }
        public static AsyncOperation LoadLevelAsync(string levelName) { return LoadLevelAsync(levelName, -1, false, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(int index) { return LoadLevelAsync(null, index, true, false); }
        public static AsyncOperation LoadLevelAdditiveAsync(string levelName) { return LoadLevelAsync(levelName, -1, true, false); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AsyncOperation LoadLevelAsync(string monoLevelName, int index, bool additive, bool mustCompleteNextFrame);

        // The build-settings index of the loaded level; -1 for a level loaded by stream name.
        public static extern int loadedLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string loadedLevelName
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isLoadingLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern int levelCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Every level of the player's data is there at once: 1.
        public static float GetStreamProgressForLevel(string levelName) { return GetStreamProgressForLevelByName(levelName); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float GetStreamProgressForLevelByName(string levelName);

        // 1 for a level of the build settings, else 0.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetStreamProgressForLevel(int levelIndex);

        public static extern int streamedBytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static bool CanStreamedLevelBeLoaded(string levelName) { return CanStreamedLevelBeLoadedByName(levelName); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CanStreamedLevelBeLoadedByName(string levelName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CanStreamedLevelBeLoaded(int levelIndex);

        // Player and platform ---------------------------------------------------------------------

        public static extern bool isPlaying
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isEditor
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isWebPlayer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern RuntimePlatform platform
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Setting true also resumes a paused player.
        public static extern bool runInBackground
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Frames per second the display follows (60 divided by a whole interval; 0 or less: 30).
        public static extern int targetFrameRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern SystemLanguage systemLanguage
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Asked of the system on every read.
        public static extern NetworkReachability internetReachability
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Saves the next presented frame as a PNG file in the documents folder; the name must be a
        // plain file name. superSize (clamped to 0..16) multiplies the resolution.
        public static void CaptureScreenshot(string filename) { CaptureScreenshot(filename, 0); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot(string filename, int superSize);

        // Ends the process on purpose, for testing crash handling: 0 by a fatal signal, 1 by a fatal
        // error log, 2 by abort; other modes do nothing.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CommitSuicide(int mode);

        public static extern string vezerVersion
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The packed engine version the player's data was built with.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetBuildVezerVersion();

        // A version text such as "4.2.0f4" packed into one comparable number.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetNumericVezerVersion(string version);

        public static extern bool webSecurityEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string webSecurityHostUrl
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string srcValue
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string absoluteURL
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static string absoluteUrl { get { return absoluteURL; } }

        // Folders ---------------------------------------------------------------------------------

        // The application's "Data" folder.
        public static extern string dataPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // dataPath followed by "/Raw".
        public static extern string streamingAssetsPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The documents folder, kept across runs; created when missing.
        public static extern string persistentDataPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string temporaryCachePath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Calls into a hosting page; this player only logs the call text.

        // Logs functionName(arguments); each argument is written as a JavaScript literal (strings
        // as JSON string literals).
        public static void ExternalCall(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildInvocationForArguments(functionName, args));
        }

        public static void ExternalEval(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ';';
            Internal_ExternalCall(script);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExternalCall(string script);

        private const string kArgumentSeparator = ", ";

        internal static string BuildInvocationForArguments(string functionName, object[] args)
        {
            var text = new StringBuilder();
            text.Append(functionName).Append('(');
            int count = args != null ? args.Length : 0;
            for (int i = 0; i < count; ++i)
            {
                if (i > 0)
                    text.Append(kArgumentSeparator);
                AppendLiteral(text, args[i]);
            }
            return text.Append(')').Append(';').ToString();
        }

        private static void AppendLiteral(StringBuilder text, object value)
        {
            if (value == null)
                text.Append("null");
            else if (value is string)
                AppendStringLiteral(text, (string)value);
            else if (value is char)
                AppendStringLiteral(text, ((char)value).ToString());
            else if (value is int || value is short || value is long || value is byte)
                text.Append(Convert.ToString(value, CultureInfo.InvariantCulture));
            else if (value is bool)
                text.Append((bool)value ? "true" : "false");
            else if (value is float)
                text.Append(((float)value).ToString("R", CultureInfo.InvariantCulture));
            else if (value is double)
                text.Append(((double)value).ToString("R", CultureInfo.InvariantCulture));
            else if (value is IList)
            {
                text.Append('[');
                bool first = true;
                foreach (object element in (IList)value)
                {
                    if (!first)
                        text.Append(kArgumentSeparator);
                    first = false;
                    AppendLiteral(text, element);
                }
                text.Append(']');
            }
            else
                AppendStringLiteral(text, value.ToString());
        }

        // A JSON string literal: quotes, backslashes and control characters escaped, and the two
        // characters that end a JavaScript line and "</" too, so the text cannot leave the literal.
        private static void AppendStringLiteral(StringBuilder text, string value)
        {
            text.Append('"');
            for (int i = 0; i < value.Length; ++i)
            {
                char c = value[i];
                switch (c)
                {
                    case '"': text.Append("\\\""); break;
                    case '\\': text.Append("\\\\"); break;
                    case '\n': text.Append("\\n"); break;
                    case '\r': text.Append("\\r"); break;
                    case '\t': text.Append("\\t"); break;
                    case '\b': text.Append("\\b"); break;
                    case '\f': text.Append("\\f"); break;
                    case '/':
                        text.Append(i > 0 && value[i - 1] == '<' ? "\\/" : "/");
                        break;
                    default:
                        if (c < ' ' || c == '\u2028' || c == '\u2029')
                            text.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                        else
                            text.Append(c);
                        break;
                }
            }
            text.Append('"');
        }

        // Background loading and authorization -----------------------------------------------------

        // The loading thread's priority, which also sets how long each frame integrates its results.
        public static extern ThreadPriority backgroundLoadingPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Done at once when every mode is granted already, or (after an error) when a request is open.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation RequestUserAuthorization(UserAuthorization mode);

        internal static void ReplyToUserAuthorizationRequest(bool reply) { ReplyToUserAuthorizationRequest(reply, false); }

        internal static int GetUserAuthorizationRequestMode() { return GetUserAuthorizationRequestMode_Internal(); }
    }
}
