namespace VuvovidIzuze
{
// A subscriber of a call-result event.
public delegate void ResultHandler<T>(T value, bool ioFailure);
}
