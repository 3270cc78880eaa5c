// The HTTP client's own failure: a broken or oversized answer, a refused redirect, a header that
// would change the request.
using System;

namespace HTTP
{
    public class HttpError : Exception
    {
        public HttpError(string message) : base(message)
        {
        }
    }
}
