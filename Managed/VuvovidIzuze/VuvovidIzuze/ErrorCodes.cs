namespace VuvovidIzuze
{
// The binding's own failure codes; native failure codes (1 to 4000) come from the native library.
public enum ErrorCodes
{
    NoError = 0,
    InterfaceVersionMismatch = 5001,
    ServiceNotStarted = 5002,
    NativeStructSizeMismatch = 5003,
    ErrorCode5004 = 5004,
    CallbackNotRegistered = 5005,
    ResultNotRegistered = 5006,
    NoManagedText = 5007,
    NoServiceForResponse = 5008,
    NoMatchmakingServersForResponse = 5009,
    ValueTooLong = 5010,
}
}
