using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of a native record whose size differs from its layout; it carries its message only.
[Serializable]
public class NativeStructSizeMismatchException : BindingErrorException
{
    public NativeStructSizeMismatchException(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public NativeStructSizeMismatchException(StringID id, object[] arguments) : base(id, arguments) {}
    protected NativeStructSizeMismatchException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
