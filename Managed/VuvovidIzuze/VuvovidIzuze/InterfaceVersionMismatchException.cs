using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of the native library speaks another interface version; it carries its message only.
[Serializable]
public class InterfaceVersionMismatchException : BindingErrorException
{
    public InterfaceVersionMismatchException(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public InterfaceVersionMismatchException(StringID id, object[] arguments) : base(id, arguments) {}
    protected InterfaceVersionMismatchException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
