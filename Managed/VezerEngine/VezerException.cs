using System;
using System.Runtime.Serialization;

namespace VezerEngine
{
    // What the engine raises when a script passes it bad arguments. The runtime builds it through
    // the parameterless constructor and then sets the engine's formatted message.
    [Serializable]
    public class VezerException : SystemException
    {
        private const string kDefaultMessage = "The engine refused the call.";
        private const int kResult = unchecked((int)0x80004003);

        public VezerException() : base(kDefaultMessage)
        {
            HResult = kResult;
        }

        public VezerException(string message) : base(message)
        {
            HResult = kResult;
        }

        public VezerException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = kResult;
        }

        protected VezerException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
