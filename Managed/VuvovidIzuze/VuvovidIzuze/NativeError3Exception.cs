using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of native failure 3; it carries its message only.
[Serializable]
public class NativeError3Exception : NativeErrorException
{
    public NativeError3Exception(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public NativeError3Exception(StringID id, object[] arguments) : base(id, arguments) {}
    protected NativeError3Exception(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
