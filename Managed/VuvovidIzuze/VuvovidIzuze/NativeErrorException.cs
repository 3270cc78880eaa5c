using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of a failure the native library reported (codes 1 to 4000); it carries its message only.
[Serializable]
public class NativeErrorException : Exception
{
    public NativeErrorException(ErrorCodes code, object[] arguments) : base(ErrorText.Format(code, arguments)) {}
    public NativeErrorException(StringID id, object[] arguments) : base(ErrorText.Format(id, arguments)) {}
    protected NativeErrorException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
