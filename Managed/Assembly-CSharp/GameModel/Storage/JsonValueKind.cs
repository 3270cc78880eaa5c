// Which field of a JSONValue holds its value.
public enum JsonValueKind
{
    String = 0,
    Number = 1,
    Map = 2,
    List = 3,
    Boolean = 4,
    Null = 5,
}
