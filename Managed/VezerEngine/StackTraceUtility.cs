using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace VezerEngine
{
    // Stack traces as the engine logs them: one line per frame, "Namespace.Class:Method(ParamTypes)",
    // followed by " (at file:line)" when the frame has a source location. Files inside the project
    // folder are written relative to it.
    public static class StackTraceUtility
    {
        private static string projectFolder = "";

        // The prefix cut from file names in formatted frames; the engine passes the current
        // directory with a trailing "/". SetProjectFolder is the same method under the host's name.
        internal static void SetSourceRoot(string folder)
        {
            projectFolder = folder != null ? folder.Replace("\\", "/") : "";
        }

        internal static void SetProjectFolder(string folder)
        {
            SetSourceRoot(folder);
        }

        public static string ExtractStackTrace()
        {
            return ExtractFormattedStackTrace(new StackTrace(1, true));
        }

        // Drops the frames of this class and of the engine's call helpers when asked to strip the
        // engine's own information; otherwise the text is returned as it came.
        internal static string PostprocessStacktrace(string oldString, bool stripEngineInternalInformation)
        {
            if (oldString == null)
                return string.Empty;
            if (!stripEngineInternalInformation)
                return oldString;
            string[] lines = oldString.Split('\n');
            var builder = new StringBuilder(oldString.Length);
            foreach (string line in lines)
            {
                if (line.StartsWith("VezerEngine.StackTraceUtility:", StringComparison.Ordinal) ||
                    line.StartsWith("VezerEngine.SetupCoroutine:", StringComparison.Ordinal))
                    continue;
                if (line.Length == 0)
                    continue;
                builder.Append(line);
                builder.Append('\n');
            }
            return builder.ToString();
        }

        // The message of the innermost exception ("Type: message", or the type alone when the message
        // is blank) and the frames of every exception in the chain, innermost first, each outer one
        // introduced by "Rethrow as <Type: message>".
        internal static void ExtractStringFromExceptionInternal(object exceptiono, out string message, out string stackTrace)
        {
            if (exceptiono == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception exception = exceptiono as Exception;
            if (exception == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");

            message = string.Empty;
            string trace = string.Empty;
            while (exception != null)
            {
                string frames = ExtractFormattedStackTrace(new StackTrace(exception, true));
                trace = trace.Length == 0 ? frames : frames + trace;

                string thisMessage = exception.GetType().Name;
                string exceptionMessage = exception.Message ?? string.Empty;
                if (exceptionMessage.Trim().Length != 0)
                    thisMessage += ": " + exceptionMessage;
                message = thisMessage;

                if (exception.InnerException != null)
                    trace = "Rethrow as " + thisMessage + "\n" + trace;
                exception = exception.InnerException;
            }
            stackTrace = trace;
        }

        internal static string ExtractFormattedStackTrace(StackTrace stackTrace)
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

                AppendTypeName(builder, classType);
                builder.Append(':');
                builder.Append(method.Name);
                builder.Append('(');
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(", ");
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(')');

                string fileName = frame.GetFileName();
                if (fileName != null)
                {
                    fileName = fileName.Replace("\\", "/");
                    if (projectFolder.Length != 0 && fileName.StartsWith(projectFolder, StringComparison.Ordinal))
                        fileName = fileName.Substring(projectFolder.Length);
                    builder.Append(" (at ");
                    builder.Append(fileName);
                    builder.Append(':');
                    builder.Append(frame.GetFileLineNumber());
                    builder.Append(')');
                }
                builder.Append('\n');
            }
            return builder.ToString();
        }

        // "Namespace.Outer+Inner".
        private static void AppendTypeName(StringBuilder builder, Type type)
        {
            if (type.DeclaringType != null)
            {
                AppendTypeName(builder, type.DeclaringType);
                builder.Append('+');
                builder.Append(type.Name);
                return;
            }
            if (!string.IsNullOrEmpty(type.Namespace))
            {
                builder.Append(type.Namespace);
                builder.Append('.');
            }
            builder.Append(type.Name);
        }
    }
}
