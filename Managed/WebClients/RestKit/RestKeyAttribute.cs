// Names the table key a field is mapped from and to (RestObjectMapper): with the element type of a
// list field or the type of a nested object.
using System;

[AttributeUsage(AttributeTargets.Field, AllowMultiple = true, Inherited = true)]
public class RestKeyAttribute : Attribute
{
    public string key;
    public Type valueType;
    public bool isList;

    public RestKeyAttribute(string key)
    {
        this.key = key;
    }

    public RestKeyAttribute(string key, Type valueType)
    {
        this.key = key;
        this.valueType = valueType;
    }

    public RestKeyAttribute(string key, Type valueType, bool isList)
    {
        this.key = key;
        this.valueType = valueType;
        this.isList = isList;
    }
}
