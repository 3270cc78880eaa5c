using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace VezerEngine
{
    // Stack traces as the engine logs them: one line per frame, "Namespace.Class:Method(ParamTypes)",
    // followed by " (at file:line)" when the frame has a source location. The runtime's own exception
    // traces ("  at Ns.Class.Method (Type name) [0x0001b] in /path/file.cs:6") are brought to the
    // same shape by PostprocessStacktrace.
    public static class StackTraceUtility
    {
        // Frame formatting.
        private const string kNamespaceSeparator = ".";
        private const string kMemberSeparator = ":";
        private const string kParametersOpen = "(";
        private const string kParameterSeparator = ", ";
        private const string kParametersClose = ")";
        private const string kFileReferenceOpen = " (at ";
        private const string kLineTerminator = "\n";
        // Frames of Debug point at the script that logged, so their own file is left out.
        private const string kExcludedTypeName = "Debug";
        private const string kExcludedTypeNamespace = "VezerEngine";

        // The exception walk.
        private const string kMessageSeparator = ": ";
        private const string kRethrowPrefix = "Rethrow as ";
        private const string kNullExceptionMessage = "ExtractStringFromExceptionInternal called with null exception";
        private const string kNotAnExceptionMessage = "ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception";

        // The line filter, on the runtime's trace lines ("at " + frame, trimmed).
        private const string kDroppedLinePrefix = "--- End of ";
        // The frame through which the engine called into scripts: nothing below it is the script's.
        private const string kEndOfScriptFramesPrefix = "at (wrapper runtime-invoke)";
        // The outermost frame of a script called through an unmanaged thunk; a call through the
        // invoke has none, so it is dropped and both log alike.
        private const string kThunkEntryFramePrefix = "at (wrapper native-to-managed)";
        // Below a script's method called in a behaviour run: the run's own frame and the delegate's
        // invoke that called the method, dropped as well so that a run logs as a single call does.
        private const string kBehaviourRunFramePrefix = "at VezerEngine.BehaviourRun`1";
        private const string kDelegateInvokeFramePrefix = "at (wrapper delegate-invoke)";
        private static readonly string[] kRuntimeFramePrefixes =
        {
            "at System.",
            "at Mono.",
            "at (wrapper managed-to-native)",
            "at (wrapper delegate-invoke)",
            "at (wrapper runtime-invoke)",
            "at (wrapper synchronized)",
        };
        // A runtime frame keeps its method and parameters, not the IL offset and assembly id.
        private const string kRuntimeFrameCut = " [0x";
        private static readonly string[] kDroppedLineMarkers =
        {
            "VezerEngine.StackTraceUtility:",
            "at VezerEngine.StackTraceUtility.",
            "VezerEngine.Debug:Internal_Log",
        };
        // An engine frame left with nothing after its IL offset carries no location.
        private const string kLocationlessEngineFramePrefix = "at VezerEngine.";
        private const string kFramePrefix = "at ";
        // The IL offset "[0x0001b]".
        private const string kOffsetOpen = "[0x";
        private const string kOffsetClose = "]";
        private const string kNoiseText = "(wrapper managed-to-native) ";
        // What stays of " [0x0001b] in " once the offset is gone.
        private const string kFileMarker = "  in ";

        private static string sourceRoot = "";

        static StackTraceUtility()
        {
            sourceRoot = "";
        }

        // The prefix cut from file names; the engine passes the current directory with a trailing
        // "/". SetProjectFolder is the same method under the host's name.
        internal static void SetSourceRoot(string folder)
        {
            sourceRoot = folder ?? "";
        }

        internal static void SetProjectFolder(string folder)
        {
            SetSourceRoot(folder);
        }

        public static string ExtractStackTrace()
        {
            return FormatStackFrames(new StackTrace(1, true));
        }

        internal static string ExtractExceptionText(Exception exception)
        {
            string message, stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + kLineTerminator + stackTrace;
        }

        // Runtime traces to the engine's frame form; with stripEngineInternalInformation the runtime's
        // and the engine's own frames go too.
        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            string[] lines = oldString.Split('\n');
            var builder = new StringBuilder(oldString.Length);
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Trim();

            for (int i = 0; i < lines.Length; i++)
            {
                string line = lines[i];
                if (line.Length == 0 || line.StartsWith(kDroppedLinePrefix, StringComparison.Ordinal))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kEndOfScriptFramesPrefix, StringComparison.Ordinal))
                    break;
                if (stripEngineInternalInformation && i < lines.Length - 1 && IsRuntimeFrame(line))
                {
                    if (IsRuntimeFrame(lines[i + 1]))
                        continue;
                    int cut = line.IndexOf(kRuntimeFrameCut, StringComparison.Ordinal);
                    if (cut != -1)
                        line = line.Substring(0, cut);
                }
                if (ContainsAny(line, kDroppedLineMarkers))
                    continue;
                if (stripEngineInternalInformation && line.StartsWith(kLocationlessEngineFramePrefix, StringComparison.Ordinal) &&
                    line.EndsWith(kOffsetClose, StringComparison.Ordinal))
                    continue;
                if (line.StartsWith(kFramePrefix, StringComparison.Ordinal))
                    line = line.Substring(kFramePrefix.Length);
                int open = line.IndexOf(kOffsetOpen, StringComparison.Ordinal);
                if (open != -1)
                {
                    int close = line.IndexOf(kOffsetClose, open, StringComparison.Ordinal);
                    if (close > open)
                        line = line.Remove(open, close + kOffsetClose.Length - open);
                }
                line = line.Replace(kNoiseText, "");
                if (sourceRoot.Length != 0)
                    line = line.Replace(sourceRoot, "");
                line = line.Replace('\\', '/');
                int marker = line.LastIndexOf(kFileMarker, StringComparison.Ordinal);
                if (marker != -1)
                {
                    line = line.Remove(marker, kFileMarker.Length);
                    line = line.Insert(marker, kFileReferenceOpen);
                    line += kParametersClose;
                }
                builder.Append(line);
                builder.Append(kLineTerminator);
            }
            return builder.ToString();
        }

        // The line must be a string (anything else raises InvalidCastException).
        internal static bool IsRuntimeFrame(object line)
        {
            string text = (string)line;
            foreach (string prefix in kRuntimeFramePrefixes)
            {
                if (text.StartsWith(prefix, StringComparison.Ordinal))
                    return true;
            }
            return false;
        }

        private static bool ContainsAny(string line, string[] markers)
        {
            foreach (string marker in markers)
            {
                if (line.IndexOf(marker, StringComparison.Ordinal) != -1)
                    return true;
            }
            return false;
        }

        // The message of the innermost exception ("Type: message", or the type alone when the message
        // is blank) and the runtime's traces of every exception in the chain, innermost first, each
        // outer one introduced by "Rethrow as <Type: message>"; then the frames of the caller.
        internal static void ExtractStringFromExceptionInternal(object exceptiono, out string message, out string stackTrace)
        {
            if (exceptiono == null)
                throw new ArgumentException(kNullExceptionMessage);
            Exception exception = exceptiono as Exception;
            if (exception == null)
                throw new ArgumentException(kNotAnExceptionMessage);

            string firstTrace = exception.StackTrace;
            var builder = new StringBuilder(firstTrace == null ? 512 : firstTrace.Length * 2);
            message = string.Empty;
            string trace = string.Empty;
            while (exception != null)
            {
                string frames = WithoutThunkEntryFrame(exception.StackTrace ?? string.Empty);
                trace = trace.Length == 0 ? frames : frames + kLineTerminator + trace;

                string line = exception.GetType().Name;
                string exceptionMessage = exception.Message;
                if (exceptionMessage != null && exceptionMessage.Trim().Length != 0)
                    line = line + kMessageSeparator + exceptionMessage;
                message = line;

                if (exception.InnerException != null)
                    trace = kRethrowPrefix + line + kLineTerminator + trace;
                exception = exception.InnerException;
            }
            builder.Append(trace + kLineTerminator);
            builder.Append(FormatStackFrames(new StackTrace(1, true)));
            stackTrace = builder.ToString();
        }

        private static string WithoutThunkEntryFrame(string frames)
        {
            if (!WithoutLastFrame(ref frames, kThunkEntryFramePrefix))
                return frames;
            if (WithoutLastFrame(ref frames, kBehaviourRunFramePrefix))
                WithoutLastFrame(ref frames, kDelegateInvokeFramePrefix);
            return frames;
        }

        // Drops the last line when it starts with the prefix (leading spaces aside).
        private static bool WithoutLastFrame(ref string frames, string prefix)
        {
            int lineStart = frames.LastIndexOf('\n') + 1;
            if (!frames.Substring(lineStart).Trim().StartsWith(prefix, StringComparison.Ordinal))
                return false;
            frames = lineStart == 0 ? string.Empty : frames.Substring(0, lineStart - 1);
            return true;
        }

        internal static string FormatStackFrames(StackTrace stackTrace)
        {
            var builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type classType = method.DeclaringType;
                if (classType == null)
                    continue;
                // A behaviour run's own frame below a script's method: left out, so the method's
                // trace reads as when the engine calls it alone.
                if (classType.IsGenericType && classType.GetGenericTypeDefinition() == typeof(BehaviourRun<>))
                    continue;

                string ns = classType.Namespace;
                if (!string.IsNullOrEmpty(ns))
                {
                    builder.Append(ns);
                    builder.Append(kNamespaceSeparator);
                }
                builder.Append(classType.Name);
                builder.Append(kMemberSeparator);
                builder.Append(method.Name);
                builder.Append(kParametersOpen);
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(kParameterSeparator);
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(kParametersClose);

                string fileName = frame.GetFileName();
                if (fileName != null && !(string.Equals(classType.Name, kExcludedTypeName, StringComparison.Ordinal) &&
                                          string.Equals(classType.Namespace, kExcludedTypeNamespace, StringComparison.Ordinal)))
                {
                    builder.Append(kFileReferenceOpen);
                    if (sourceRoot.Length != 0 && fileName.StartsWith(sourceRoot, StringComparison.Ordinal))
                        fileName = fileName.Substring(sourceRoot.Length);
                    builder.Append(fileName);
                    builder.Append(kMemberSeparator);
                    builder.Append(frame.GetFileLineNumber());
                    builder.Append(kParametersClose);
                }
                builder.Append(kLineTerminator);
            }
            return builder.ToString();
        }
    }
}
