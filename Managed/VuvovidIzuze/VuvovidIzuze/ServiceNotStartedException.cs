using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of an operation that needs a started service; it carries its message only.
[Serializable]
public class ServiceNotStartedException : BindingErrorException
{
    public ServiceNotStartedException(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public ServiceNotStartedException(StringID id, object[] arguments) : base(id, arguments) {}
    protected ServiceNotStartedException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
