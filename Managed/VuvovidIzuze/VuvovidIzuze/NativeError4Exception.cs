using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of native failure 4; it carries its message only.
[Serializable]
public class NativeError4Exception : NativeErrorException
{
    public NativeError4Exception(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public NativeError4Exception(StringID id, object[] arguments) : base(id, arguments) {}
    protected NativeError4Exception(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
