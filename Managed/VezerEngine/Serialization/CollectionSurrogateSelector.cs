using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace VezerEngine.Serialization
{
    // Lets the object-graph formatters write and rebuild generic lists and dictionaries through
    // ListSurrogate and DictionarySurrogate, where the collections' own serialization is not
    // available. Install it as a formatter's surrogate selector; it cannot be chained.
    public class CollectionSurrogateSelector : ISurrogateSelector
    {
        public void ChainSelector(ISurrogateSelector selector)
        {
            throw new NotImplementedException();
        }

        public ISurrogateSelector GetNextSelector()
        {
            throw new NotImplementedException();
        }

        // ListSurrogate.Default for a List<T>, a new DictionarySurrogate for a Dictionary<K, V>,
        // null (and a null selector) for any other type.
        public ISerializationSurrogate GetSurrogate(Type type, StreamingContext context, out ISurrogateSelector selector)
        {
            if (type.IsGenericType)
            {
                Type definition = type.GetGenericTypeDefinition();
                if (definition == typeof(List<>))
                {
                    selector = this;
                    return ListSurrogate.Default;
                }
                if (definition == typeof(Dictionary<,>))
                {
                    selector = this;
                    Type surrogate = typeof(DictionarySurrogate<,>).MakeGenericType(type.GetGenericArguments());
                    return (ISerializationSurrogate)Activator.CreateInstance(surrogate);
                }
            }
            selector = null;
            return null;
        }
    }
}
