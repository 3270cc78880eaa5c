using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace VuvovidIzuze
{
// The binding's message texts and the raiser that turns a code into its exception kind. A text
// takes its arguments at each '%': argument i follows piece i.
public static class ErrorText
{
    private static readonly Dictionary<StringID, string> strings = new Dictionary<StringID, string>
    {
        { StringID.ServiceAlreadyStarted, "The service % is already started." },
    };

    private static readonly Dictionary<ErrorCodes, string> errors = new Dictionary<ErrorCodes, string>
    {
        { ErrorCodes.NoError, "No error." },
        { ErrorCodes.ServiceNotStarted, "The Steam service is not started." },
        { ErrorCodes.InterfaceVersionMismatch, "The native Steam library has interface version %; the binding needs %." },
        { ErrorCodes.NativeStructSizeMismatch, "The native record's size differs from the layout of %." },
        { ErrorCodes.ErrorCode5004, "Binding error 5004." },
        { ErrorCodes.CallbackNotRegistered, "No handler is registered for callback %." },
        { ErrorCodes.ResultNotRegistered, "No handler is registered for call result %." },
        { ErrorCodes.NoManagedText, "The text was made from native text and has no native copy of its own." },
        { ErrorCodes.NoServiceForResponse, "A server browser response needs a running Steam service." },
        { ErrorCodes.NoMatchmakingServersForResponse, "A server browser response needs the service's server browser." },
        { ErrorCodes.ValueTooLong, "The text must be shorter than % bytes." },
    };

    // The code's text; a code without one (native failure codes) reads as its decimal number.
    public static string GetText(ErrorCodes code)
    {
        string text;
        return errors.TryGetValue(code, out text) ? text : ((int)code).ToString(CultureInfo.InvariantCulture);
    }

    public static string GetText(StringID id)
    {
        string text;
        return strings.TryGetValue(id, out text) ? text : ((int)id).ToString(CultureInfo.InvariantCulture);
    }

    public static string Format(ErrorCodes code, params object[] arguments) { return FormatMessage(GetText(code), arguments); }
    public static string Format(StringID id, params object[] arguments) { return FormatMessage(GetText(id), arguments); }

    // The text with argument i after its i-th '%'-separated piece; arguments beyond the pieces are
    // dropped, and a null list leaves the text as it is.
    public static string FormatMessage(string text, object[] arguments)
    {
        if (arguments == null)
            return text;
        string[] pieces = text.Split('%');
        var result = new StringBuilder(text.Length + 4 * (pieces.Length - 1));
        for (int i = 0; i < pieces.Length; i++)
        {
            result.Append(pieces[i]);
            if (i < arguments.Length)
                result.Append(Convert.ToString(arguments[i], CultureInfo.InvariantCulture));
        }
        return result.ToString();
    }

    // Throws the exception kind of the code; never returns. Kinds without a code of their own get
    // the code's text with no arguments.
    public static void RaiseError(ErrorCodes code, params object[] arguments)
    {
        int value = (int)code;
        switch (value)
        {
        case 2: throw new NativeError2Exception(code, arguments);
        case 3: throw new NativeError3Exception(code, arguments);
        case 4: throw new NativeError4Exception(code, arguments);
        case 5001: throw new InterfaceVersionMismatchException(code, arguments);
        case 5002: throw new ServiceNotStartedException(code, arguments);
        case 5003: throw new NativeStructSizeMismatchException(code, arguments);
        }
        if (value >= 1 && value <= 4000)
            throw new NativeErrorException(code, new object[0]);
        if (value >= 5000 && value <= 9000)
            throw new BindingErrorException(code, new object[0]);
        throw new UnclassifiedErrorException(code, new object[0]);
    }
}
}
