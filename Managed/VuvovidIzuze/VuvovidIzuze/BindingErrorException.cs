using System;
using System.Runtime.Serialization;

namespace VuvovidIzuze
{
// The exception of a failure of the binding itself (codes 5000 to 9000); it carries its message only.
[Serializable]
public class BindingErrorException : Exception
{
    public BindingErrorException(ErrorCodes code, object[] arguments) : base(ErrorText.Format(code, arguments)) {}
    public BindingErrorException(StringID id, object[] arguments) : base(ErrorText.Format(id, arguments)) {}
    protected BindingErrorException(SerializationInfo info, StreamingContext context) : base(info, context) {}
}
}
