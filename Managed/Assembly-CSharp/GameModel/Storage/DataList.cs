using System.Collections;

// The child elements of one name, in document order (DataTable entries).
public class DataList : ArrayList
{
}
