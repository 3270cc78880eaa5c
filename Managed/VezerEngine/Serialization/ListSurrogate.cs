using System;
using System.Collections;
using System.Reflection;
using System.Runtime.Serialization;

namespace VezerEngine.Serialization
{
    // Writes a List<T> as the list itself does ("_size", "_items" exactly that long, "_version" 0)
    // and reads it back into a new list of the same type.
    public class ListSurrogate : ISerializationSurrogate
    {
        public static readonly ListSurrogate Default;

        static ListSurrogate()
        {
            Default = new ListSurrogate();
        }

        public void GetObjectData(object obj, SerializationInfo info, StreamingContext context)
        {
            var list = (IList)obj;
            int count = list.Count;
            Array items = Array.CreateInstance(ElementType(obj.GetType()), count);
            list.CopyTo(items, 0);
            info.AddValue("_size", count);
            info.AddValue("_items", items);
            info.AddValue("_version", 0);
        }

        // A new list of obj's type with the first size items read (obj itself stays empty). Items
        // fewer than the size raise InvalidOperationException.
        public object SetObjectData(object obj, SerializationInfo info, StreamingContext context, ISurrogateSelector selector)
        {
            var list = (IList)Activator.CreateInstance(obj.GetType());
            int size = info.GetInt32("_size");
            if (size == 0)
                return list;
            var items = (Array)info.GetValue("_items", typeof(Array));
            if (items.Length >= size && AdoptItems(list, items, size))
                return list;
            IEnumerator item = items.GetEnumerator();
            for (int i = 0; i < size; ++i)
            {
                if (!item.MoveNext())
                    throw new InvalidOperationException("The list's items hold fewer elements than its size.");
                list.Add(item.Current);
            }
            return list;
        }

        // A formatter calls SetObjectData before it has filled the items array with the objects it
        // rebuilds later (lists inside the list, for one): copied now, those elements would stay
        // null. So a list of the base library's own kind takes the array as its store, as its own
        // deserialization does, and sees the elements once the formatter has put them in.
        private static bool AdoptItems(IList list, Array items, int size)
        {
            const BindingFlags kFields = BindingFlags.Instance | BindingFlags.NonPublic;
            Type type = list.GetType();
            FieldInfo store = type.GetField("_items", kFields);
            FieldInfo count = type.GetField("_size", kFields);
            if (store == null || count == null || store.FieldType != items.GetType() || count.FieldType != typeof(int))
                return false;
            store.SetValue(list, items);
            count.SetValue(list, size);
            return true;
        }

        private static Type ElementType(Type listType)
        {
            return listType.IsGenericType ? listType.GetGenericArguments()[0] : typeof(object);
        }
    }
}
