// Maps decoded JSON tables to plain objects whose fields carry RestKey attributes, and back.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;

public static class RestObjectMapper
{
    private const BindingFlags InstanceFields = BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic;

    // A new T filled from the table; every key a field took is removed from the table.
    public static T ToObject<T>(IDictionary table) where T : new()
    {
        var result = new T();
        foreach (FieldInfo field in typeof(T).GetFields(InstanceFields))
        {
            foreach (RestKeyAttribute attribute in field.GetCustomAttributes(typeof(RestKeyAttribute), true))
            {
                if (!table.Contains(attribute.key))
                    continue;
                object value = table[attribute.key];
                if (value is IDictionary)
                {
                    field.SetValue(result, Generic("ToObject", attribute.valueType).Invoke(null, new object[] { value }));
                    table.Remove(attribute.key);
                }
                else if (value is IList)
                {
                    if (!attribute.isList)
                    {
                        RestDebugUtil.LogObject("RestObjectMapper: a list arrived for a field that is no list: " + attribute.key);
                        continue;
                    }
                    field.SetValue(result, Generic("ToList", attribute.valueType).Invoke(null, new object[] { value }));
                    table.Remove(attribute.key);
                }
                else
                {
                    field.SetValue(result, value == null ? null : Convert.ChangeType(value, field.FieldType, CultureInfo.InvariantCulture));
                    table.Remove(attribute.key);
                }
            }
        }
        return result;
    }

    // Every element (a table) as a T, in order.
    public static List<T> ToList<T>(IList list) where T : new()
    {
        var result = new List<T>();
        foreach (object element in list)
            result.Add(ToObject<T>((IDictionary)element));
        return result;
    }

    public static Dictionary<string, object> ToDictionary(object value)
    {
        var result = new Dictionary<string, object>();
        Fill(value, result, false);
        return result;
    }

    public static Hashtable ToHashtable(object value)
    {
        var result = new Hashtable();
        Fill(value, result, true);
        return result;
    }

    private static void Fill(object value, IDictionary result, bool hashtables)
    {
        foreach (FieldInfo field in value.GetType().GetFields(InstanceFields))
        {
            foreach (RestKeyAttribute attribute in field.GetCustomAttributes(typeof(RestKeyAttribute), true))
            {
                object member = field.GetValue(value);
                if (attribute.isList)
                {
                    var list = new ArrayList();
                    if (member != null)
                        foreach (object element in (IEnumerable)member)
                            list.Add(Nested(element, hashtables));
                    result[attribute.key] = list;
                }
                else if (attribute.valueType != null)
                    result[attribute.key] = member == null ? null : Nested(member, hashtables);
                else
                    result[attribute.key] = member;
            }
        }
    }

    private static object Nested(object value, bool hashtables)
    {
        return hashtables ? (object)ToHashtable(value) : ToDictionary(value);
    }

    private static MethodInfo Generic(string name, Type type)
    {
        return typeof(RestObjectMapper).GetMethod(name, BindingFlags.Public | BindingFlags.Static).MakeGenericMethod(type);
    }
}
