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

        public VezerException() : base(kDefaultMessage)
        {
        }

        public VezerException(string message) : base(message)
        {
        }

        public VezerException(string message, Exception innerException) : base(message, innerException)
        {
        }

        protected VezerException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
