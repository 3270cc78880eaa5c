// Calling delegates whose targets may be destroyed engine objects, Unix time and query strings.
using System;
using System.Collections.Generic;
using System.Reflection;

public static class RestDelegateUtil
{
    private static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

    // Logs instead of calling an instance method whose target is gone.
    public static void SafeInvoke(Delegate callback, object[] arguments)
    {
        MethodInfo method = callback.Method;
        object target = callback.Target;
        if (!method.IsStatic && (target == null || target.Equals(null)))
        {
            RestDebugUtil.LogObject("RestDelegateUtil: the target of the callback is gone: " + method.Name);
            return;
        }
        method.Invoke(target, arguments);
    }

    public static void InvokeAll(Delegate callback)
    {
        InvokeEach(callback, new object[0]);
    }

    public static void InvokeAll(Delegate callback, object a)
    {
        InvokeEach(callback, new object[] { a });
    }

    public static void InvokeAll(Delegate callback, object a, object b)
    {
        InvokeEach(callback, new object[] { a, b });
    }

    public static void InvokeAll(Delegate callback, object a, object b, object c)
    {
        InvokeEach(callback, new object[] { a, b, c });
    }

    private static void InvokeEach(Delegate callback, object[] arguments)
    {
        if (callback == null)
            return;
        foreach (Delegate each in callback.GetInvocationList())
            SafeInvoke(each, arguments);
    }

    // Whole seconds since 1970-01-01 UTC, rounded half to even; an overflow error outside 64 bits.
    public static long ToUnixTime(DateTime time)
    {
        return Convert.ToInt64((time - Epoch).TotalSeconds);
    }

    // The pairs after the '?' (or of the whole text without one); a piece without '=' is skipped,
    // a repeated name keeps its last value.
    public static Dictionary<string, string> ParseQueryString(string address)
    {
        string[] parts = address.Split('?');
        string query = parts.Length == 2 ? parts[1] : address;
        var result = new Dictionary<string, string>();
        foreach (string piece in query.Split('&'))
        {
            string[] pair = piece.Split('=');
            if (pair.Length < 2)
                continue;
            result[pair[0]] = pair[1];
        }
        return result;
    }
}
