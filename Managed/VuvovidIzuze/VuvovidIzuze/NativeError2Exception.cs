using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of native failure 2; it carries its message only.
[Serializable]
public class NativeError2Exception : NativeErrorException
{
    public NativeError2Exception(ErrorCodes code, object[] arguments) : base(code, arguments) {}
    public NativeError2Exception(StringID id, object[] arguments) : base(id, arguments) {}
    protected NativeError2Exception(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
