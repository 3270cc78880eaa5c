using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of a code of no other kind; it carries its message only.
[Serializable]
public class UnclassifiedErrorException : Exception
{
    public UnclassifiedErrorException(ErrorCodes code, object[] arguments) : base(ErrorText.Format(code, arguments)) {}
    public UnclassifiedErrorException(StringID id, object[] arguments) : base(ErrorText.Format(id, arguments)) {}
    protected UnclassifiedErrorException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
