using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace VezerEngine.Serialization
{
    // Writes a Dictionary<TKey, TValue> as the dictionary itself does and reads it back into a new
    // dictionary with the stored comparer ("Comparer") and pairs ("KeyValuePairs", absent for a
    // dictionary that never held an entry).
    public class DictionarySurrogate<TKey, TValue> : ISerializationSurrogate
    {
        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            ((Dictionary<TKey, TValue>)obj).GetObjectData(info, context);
        }

        // A duplicate key among the pairs raises ArgumentException.
        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            var comparer = (IEqualityComparer<TKey>)info.GetValue("Comparer", typeof(IEqualityComparer<TKey>));
            var dictionary = new Dictionary<TKey, TValue>(comparer);
            if (info.MemberCount > 3)
            {
                var pairs = (KeyValuePair<TKey, TValue>[])info.GetValue("KeyValuePairs", typeof(KeyValuePair<TKey, TValue>[]));
                if (pairs != null)
                {
                    foreach (KeyValuePair<TKey, TValue> pair in pairs)
                        dictionary.Add(pair.Key, pair.Value);
                }
            }
            return dictionary;
        }
    }
}
