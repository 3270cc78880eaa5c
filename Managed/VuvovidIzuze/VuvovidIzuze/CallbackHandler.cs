namespace VuvovidIzuze
{
// A subscriber of a callback event.
public delegate void CallbackHandler<T>(T value);
}
