// The header maps of requests and answers: names matched without regard to case, each with its
// values in order.
using System;
using System.Collections.Generic;

namespace HTTP
{
    internal static class HeaderTable
    {
        // The values of the first header of that name; a new empty list, stored under the name as
        // given, when there is none.
        public static List<string> Values(Dictionary<string, List<string>> headers, string name)
        {
            foreach (var entry in headers)
                if (string.Equals(entry.Key, name, StringComparison.OrdinalIgnoreCase))
                    return entry.Value;
            var values = new List<string>();
            headers[name] = values;
            return values;
        }
    }
}
