using System.Collections.Generic;

namespace VuvovidIzuze
{
// The registries of a service, through which the native reports reach its interface objects.
internal interface IServiceRegistries
{
    Dictionary<CallbackID, NativeCallback> CallbackRegistry { get; set; }
    Dictionary<ResultID, NativeResultCallback> ResultRegistry { get; set; }
}
}
