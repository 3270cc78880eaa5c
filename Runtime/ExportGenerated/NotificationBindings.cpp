#include "Runtime/ExportGenerated/NotificationBindings.h"

#include <cmath>
#include <memory>

#include "Platform/PlatformRunLoop.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// DateTime ticks (100 ns) of 2001-01-01 00:00:00 UTC.
constexpr int64_t kTicksAt2001 = 631139040000000000LL;
constexpr double kTicksPerSecond = 10000000.0;
constexpr const char* kInvalidType = "Invalid key/value type.";
// Calendar indexes 0 to 10 (the managed calendar enumeration's order); all exist on this host.
constexpr int kCalendarCount = 11;

std::vector<std::unique_ptr<LocalNotificationHandle>> gReceivedLocal;
std::vector<std::unique_ptr<RemoteNotificationData>> gReceivedRemote;
std::vector<uint8_t> gDeviceToken;
bool gHasDeviceToken = false;
std::string gRegistrationError;
std::function<void(const std::string&)> gFailureHandler;
uint64_t gRegistrationGeneration = 0; // a failure posted before a newer (un)registration is dropped

PlatformLocalNotification* NotificationOf(void* handle)
{
    return handle != nullptr ? &static_cast<LocalNotificationHandle*>(handle)->notification : nullptr;
}

MonoString* OptionalToManaged(const std::optional<std::string>& text)
{
    return text ? NewManagedStringFromStdString(*text) : nullptr;
}

std::optional<std::string> OptionalFromManaged(MonoString* text)
{
    if (text == nullptr)
        return std::nullopt;
    return ManagedStringToStdString(text);
}

MonoClass* CoreClass(const char* nameSpace, const char* name) { return mono_class_from_name(mono_get_corlib(), nameSpace, name); }

// Invokes the object's implementation of an interface (or class) method; null on an exception.
MonoObject* Invoke(MonoClass* declaring, const char* name, int arguments, MonoObject* target, void** values, bool& ok)
{
    MonoMethod* method = declaring != nullptr ? mono_class_get_method_from_name(declaring, name, arguments) : nullptr;
    if (method == nullptr)
    {
        ok = false;
        return nullptr;
    }
    MonoMethod* resolved = mono_object_get_virtual_method(target, method);
    MonoObject* exception = nullptr;
    void* self = target;
    if (mono_class_is_valuetype(mono_object_get_class(target)))
        self = mono_object_unbox(target);
    MonoObject* result = mono_runtime_invoke(resolved != nullptr ? resolved : method, self, values, &exception);
    if (exception != nullptr)
        ok = false;
    return result;
}

MonoObject* NewObject(MonoClass* klass)
{
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    mono_runtime_object_init(object);
    return object;
}

MonoObject* NewDateTime(int64_t ticks, bool& ok)
{
    MonoClass* klass = CoreClass("System", "DateTime");
    MonoMethodDesc* description = mono_method_desc_new(":.ctor(long)", false);
    MonoMethod* constructor = mono_method_desc_search_in_class(description, klass);
    mono_method_desc_free(description);
    if (constructor == nullptr)
    {
        ok = false;
        return nullptr;
    }
    MonoObject* boxed = mono_object_new(mono_domain_get(), klass);
    void* arguments[] = {&ticks};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(constructor, mono_object_unbox(boxed), arguments, &exception);
    if (exception != nullptr)
        ok = false;
    return boxed;
}

template <typename T>
MonoObject* Box(MonoClass* klass, T value)
{
    return mono_value_box(mono_domain_get(), klass, &value);
}

template <typename T>
T Unbox(MonoObject* object)
{
    return *static_cast<T*>(mono_object_unbox(object));
}

// Walks an enumerable, calling visit with each IEnumerator; false when a call failed.
template <typename Visit>
bool Enumerate(MonoObject* enumerable, Visit visit)
{
    bool ok = true;
    MonoObject* enumerator = Invoke(CoreClass("System.Collections", "IEnumerable"), "GetEnumerator", 0, enumerable, nullptr, ok);
    if (!ok || enumerator == nullptr)
        return false;
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    while (true)
    {
        MonoObject* more = Invoke(enumeratorInterface, "MoveNext", 0, enumerator, nullptr, ok);
        if (!ok || more == nullptr)
            return false;
        if (!Unbox<MonoBoolean>(more))
            return true;
        if (!visit(enumerator))
            return false;
    }
}

PropertyListValue DictionaryFromManaged(MonoObject* dictionary, bool& ok)
{
    PropertyListValue result = PropertyListValue::MakeDictionary();
    MonoClass* entries = CoreClass("System.Collections", "IDictionaryEnumerator");
    // IDictionary.GetEnumerator gives an IDictionaryEnumerator: read its Key and Value.
    MonoObject* enumerator = Invoke(CoreClass("System.Collections", "IDictionary"), "GetEnumerator", 0, dictionary, nullptr, ok);
    if (!ok || enumerator == nullptr)
    {
        ok = false;
        return result;
    }
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    while (ok)
    {
        MonoObject* more = Invoke(enumeratorInterface, "MoveNext", 0, enumerator, nullptr, ok);
        if (!ok || more == nullptr || !Unbox<MonoBoolean>(more))
            break;
        MonoObject* key = Invoke(entries, "get_Key", 0, enumerator, nullptr, ok);
        MonoObject* value = Invoke(entries, "get_Value", 0, enumerator, nullptr, ok);
        if (!ok)
            break;
        if (key == nullptr || mono_object_get_class(key) != mono_get_string_class())
        {
            ok = false;
            break;
        }
        if (value == nullptr)
            continue;
        PropertyListValue converted = PropertyListFromManagedValue(value, ok);
        if (ok && !converted.IsNull())
            result.GetDictionary()[ManagedStringToStdString(reinterpret_cast<MonoString*>(key))] = converted;
    }
    return result;
}

PropertyListValue ListFromManaged(MonoObject* list, bool& ok)
{
    MonoObject* countObject = Invoke(CoreClass("System.Collections", "ICollection"), "get_Count", 0, list, nullptr, ok);
    if (!ok || countObject == nullptr)
    {
        ok = false;
        return PropertyListValue();
    }
    const int count = Unbox<int32_t>(countObject);
    bool isData = false;
    if (count > 0)
    {
        int32_t zero = 0;
        void* arguments[] = {&zero};
        MonoObject* first = Invoke(CoreClass("System.Collections", "IList"), "get_Item", 1, list, arguments, ok);
        isData = ok && first != nullptr && mono_object_get_class(first) == mono_get_byte_class();
    }
    MonoClass* enumeratorInterface = CoreClass("System.Collections", "IEnumerator");
    std::vector<uint8_t> bytes;
    PropertyListValue::Array items;
    const bool walked = ok && Enumerate(list, [&](MonoObject* enumerator) {
        MonoObject* item = Invoke(enumeratorInterface, "get_Current", 0, enumerator, nullptr, ok);
        if (!ok)
            return false;
        if (isData)
        {
            if (item == nullptr || mono_object_get_class(item) != mono_get_byte_class())
                return ok = false;
            bytes.push_back(Unbox<uint8_t>(item));
            return true;
        }
        if (item == nullptr)
            return true;
        PropertyListValue converted = PropertyListFromManagedValue(item, ok);
        if (ok && !converted.IsNull())
            items.push_back(converted);
        return ok;
    });
    if (!walked)
    {
        ok = false;
        return PropertyListValue();
    }
    return isData ? PropertyListValue::MakeData(bytes) : PropertyListValue::MakeArray(items);
}
} // namespace

MonoObject* ManagedValueFromPropertyList(const PropertyListValue& value, bool& ok)
{
    switch (value.GetKind())
    {
        case PropertyListValue::kDictionary:
        {
            MonoClass* klass = CoreClass("System.Collections", "Hashtable");
            MonoObject* table = NewObject(klass);
            MonoMethod* add = mono_class_get_method_from_name(klass, "Add", 2);
            for (const auto& [key, item] : value.GetDictionary())
            {
                MonoObject* converted = ManagedValueFromPropertyList(item, ok);
                if (!ok)
                    return nullptr;
                if (converted == nullptr)
                    continue;
                void* arguments[] = {NewManagedStringFromStdString(key), converted};
                MonoObject* exception = nullptr;
                mono_runtime_invoke(add, table, arguments, &exception);
                if (exception != nullptr)
                    return ok = false, nullptr;
            }
            return table;
        }
        case PropertyListValue::kArray:
        case PropertyListValue::kData:
        {
            MonoClass* klass = CoreClass("System.Collections", "ArrayList");
            MonoObject* list = NewObject(klass);
            MonoMethod* add = mono_class_get_method_from_name(klass, "Add", 1);
            auto append = [&](MonoObject* item) {
                void* arguments[] = {item};
                MonoObject* exception = nullptr;
                mono_runtime_invoke(add, list, arguments, &exception);
                if (exception != nullptr)
                    ok = false;
            };
            if (value.GetKind() == PropertyListValue::kData)
            {
                for (uint8_t byte : value.GetData())
                    append(Box(mono_get_byte_class(), byte));
            }
            else
            {
                for (const PropertyListValue& item : value.GetArray())
                {
                    MonoObject* converted = ManagedValueFromPropertyList(item, ok);
                    if (ok && converted != nullptr)
                        append(converted);
                }
            }
            return ok ? list : nullptr;
        }
        case PropertyListValue::kString: return reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(value.GetString()));
        case PropertyListValue::kDate:
            return NewDateTime(static_cast<int64_t>(value.GetDate() * kTicksPerSecond) + kTicksAt2001, ok);
        case PropertyListValue::kNumber:
        {
            const std::string& type = value.GetObjCType();
            if (type == "c")
                return Box(mono_get_boolean_class(), MonoBoolean(value.GetBool()));
            if (type == "d")
                return Box(mono_get_double_class(), value.GetDouble());
            if (type == "f")
                return Box(mono_get_single_class(), static_cast<float>(value.GetDouble()));
            if (type == "i")
                return Box(mono_get_int32_class(), value.GetInt32());
            if (type == "q")
                return Box(mono_get_int64_class(), value.GetInt64());
            return nullptr; // an encoding without a managed form: the entry is dropped
        }
        case PropertyListValue::kNull: break;
    }
    ok = false;
    return nullptr;
}

PropertyListValue PropertyListFromManagedValue(MonoObject* value, bool& ok)
{
    if (value == nullptr)
        return PropertyListValue();
    MonoClass* klass = mono_object_get_class(value);
    if (mono_class_is_assignable_from(CoreClass("System.Collections", "IDictionary"), klass))
        return DictionaryFromManaged(value, ok);
    if (mono_class_is_assignable_from(CoreClass("System.Collections", "IList"), klass))
        return ListFromManaged(value, ok);
    if (klass == mono_get_string_class())
        return PropertyListValue::MakeString(ManagedStringToStdString(reinterpret_cast<MonoString*>(value)));
    if (klass == CoreClass("System", "DateTime"))
    {
        MonoObject* universal = Invoke(klass, "ToUniversalTime", 0, value, nullptr, ok);
        MonoObject* ticks = ok && universal != nullptr ? Invoke(klass, "get_Ticks", 0, universal, nullptr, ok) : nullptr;
        if (!ok || ticks == nullptr)
            return ok = false, PropertyListValue();
        return PropertyListValue::MakeDate(static_cast<double>(Unbox<int64_t>(ticks) - kTicksAt2001) / kTicksPerSecond);
    }
    if (klass == mono_get_int32_class())
        return PropertyListValue::MakeInt32(Unbox<int32_t>(value));
    if (klass == mono_get_int64_class())
        return PropertyListValue::MakeInt64(Unbox<int64_t>(value));
    if (klass == mono_get_single_class())
        return PropertyListValue::MakeFloat(Unbox<float>(value));
    if (klass == mono_get_double_class())
        return PropertyListValue::MakeDouble(Unbox<double>(value));
    if (klass == mono_get_boolean_class())
        return PropertyListValue::MakeBool(Unbox<MonoBoolean>(value) != 0);
    ok = false;
    return PropertyListValue();
}

void AddReceivedLocalNotification(const PlatformLocalNotification& notification)
{
    gReceivedLocal.push_back(std::make_unique<LocalNotificationHandle>(LocalNotificationHandle{notification}));
}

void AddReceivedRemoteNotification(const PropertyListValue& payload)
{
    gReceivedRemote.push_back(std::make_unique<RemoteNotificationData>(RemoteNotificationData::FromPayload(payload)));
}

void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token)
{
    gDeviceToken = token;
    gHasDeviceToken = true;
}

void SetRemoteNotificationRegistrationError(const std::string* description)
{
    gRegistrationError = description != nullptr && !description->empty() ? *description : "unknown error";
}

bool GetRemoteNotificationDeviceToken(std::vector<uint8_t>& token)
{
    token = gDeviceToken;
    return gHasDeviceToken;
}

const std::string& GetRemoteNotificationRegistrationError() { return gRegistrationError; }

void SetRemoteRegistrationFailureHandler(std::function<void(const std::string&)> handler) { gFailureHandler = std::move(handler); }

void ResetNotificationServicesState()
{
    gReceivedLocal.clear();
    gReceivedRemote.clear();
    gDeviceToken.clear();
    gHasDeviceToken = false;
    gRegistrationError.clear();
    ++gRegistrationGeneration;
}

// LocalNotification

void* LocalNotificationInitWrapper()
{
    return new LocalNotificationHandle{PlatformLocalNotification::Make()};
}

void LocalNotificationDestroy(void* handle) { delete static_cast<LocalNotificationHandle*>(handle); }

double LocalNotificationGetFireDate(void* handle)
{
    PlatformLocalNotification* n = NotificationOf(handle);
    return n != nullptr ? n->fireDate : 0.0;
}

void LocalNotificationSetFireDate(void* handle, double secondsSince2001)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        n->fireDate = secondsSince2001;
}

#define VEZER_NOTIFICATION_TEXT(Name, field)                                                            \
    MonoString* LocalNotificationGet##Name(void* handle)                                                \
    {                                                                                                   \
        PlatformLocalNotification* n = NotificationOf(handle);                                          \
        return n != nullptr ? OptionalToManaged(n->field) : nullptr;                                    \
    }                                                                                                   \
    void LocalNotificationSet##Name(void* handle, MonoString* value)                                    \
    {                                                                                                   \
        if (PlatformLocalNotification* n = NotificationOf(handle))                                      \
            n->field = OptionalFromManaged(value);                                                      \
    }

#define VEZER_NOTIFICATION_VALUE(Name, Type, field)                                                     \
    Type LocalNotificationGet##Name(void* handle)                                                       \
    {                                                                                                   \
        PlatformLocalNotification* n = NotificationOf(handle);                                          \
        return n != nullptr ? Type(n->field) : Type();                                                  \
    }                                                                                                   \
    void LocalNotificationSet##Name(void* handle, Type value)                                           \
    {                                                                                                   \
        if (PlatformLocalNotification* n = NotificationOf(handle))                                      \
            n->field = value;                                                                           \
    }

VEZER_NOTIFICATION_TEXT(TimeZone, timeZone)
VEZER_NOTIFICATION_TEXT(AlertBody, alertBody)
VEZER_NOTIFICATION_TEXT(AlertAction, alertAction)
VEZER_NOTIFICATION_TEXT(AlertLaunchImage, alertLaunchImage)
VEZER_NOTIFICATION_TEXT(SoundName, soundName)
VEZER_NOTIFICATION_VALUE(RepeatInterval, int, repeatInterval)
VEZER_NOTIFICATION_VALUE(HasAction, MonoBoolean, hasAction)
VEZER_NOTIFICATION_VALUE(ApplicationIconBadgeNumber, int, applicationIconBadgeNumber)

#undef VEZER_NOTIFICATION_TEXT
#undef VEZER_NOTIFICATION_VALUE

int LocalNotificationGetRepeatCalendar(void* handle)
{
    // No calendar set: the device's current calendar, the Gregorian one (index 0).
    PlatformLocalNotification* n = NotificationOf(handle);
    return n != nullptr && n->repeatCalendar >= 0 && n->repeatCalendar < kCalendarCount ? n->repeatCalendar : 0;
}

void LocalNotificationSetRepeatCalendar(void* handle, int index)
{
    PlatformLocalNotification* n = NotificationOf(handle);
    if (n != nullptr && index >= 0 && index < kCalendarCount)
        n->repeatCalendar = index;
}

MonoString* LocalNotificationGetDefaultSoundName() { return NewManagedString("UILocalNotificationDefaultSoundName"); }

MonoObject* LocalNotificationGetUserInfo(void* handle)
{
    PlatformLocalNotification* n = NotificationOf(handle);
    if (n == nullptr)
        return nullptr;
    bool ok = true;
    MonoObject* table = ManagedValueFromPropertyList(
        n->userInfo.GetKind() == PropertyListValue::kDictionary ? n->userInfo : PropertyListValue::MakeDictionary(), ok);
    if (!ok)
    {
        RaiseVezerException("%s", kInvalidType);
        return nullptr;
    }
    return table;
}

void LocalNotificationSetUserInfo(void* handle, MonoObject* dictionary)
{
    PlatformLocalNotification* n = NotificationOf(handle);
    if (n == nullptr)
        return;
    bool ok = true;
    PropertyListValue converted = PropertyListFromManagedValue(dictionary, ok);
    if (!ok || (!converted.IsNull() && converted.GetKind() != PropertyListValue::kDictionary))
    {
        RaiseVezerException("%s", kInvalidType); // nothing of a half-converted dictionary is kept
        return;
    }
    n->userInfo = converted;
}

// RemoteNotification

void RemoteNotificationDestroy(void* record) { delete static_cast<RemoteNotificationData*>(record); }

MonoString* RemoteNotificationGetAlertBody(void* record)
{
    return record != nullptr ? NewManagedStringFromStdString(static_cast<RemoteNotificationData*>(record)->alertBody) : nullptr;
}

MonoBoolean RemoteNotificationGetHasAction(void* record)
{
    return record != nullptr && static_cast<RemoteNotificationData*>(record)->hasAction;
}

int RemoteNotificationGetApplicationIconBadgeNumber(void* record)
{
    return record != nullptr ? static_cast<RemoteNotificationData*>(record)->badgeNumber : 0;
}

MonoString* RemoteNotificationGetSoundName(void* record)
{
    return record != nullptr ? NewManagedStringFromStdString(static_cast<RemoteNotificationData*>(record)->soundName) : nullptr;
}

MonoObject* RemoteNotificationGetUserInfo(void* record)
{
    if (record == nullptr)
        return nullptr;
    const PropertyListValue& info = static_cast<RemoteNotificationData*>(record)->userInfo;
    bool ok = true;
    MonoObject* table = ManagedValueFromPropertyList(info.IsNull() ? PropertyListValue::MakeDictionary() : info, ok);
    if (!ok)
    {
        RaiseVezerException("%s", kInvalidType);
        return nullptr;
    }
    return table;
}

// NotificationServices

void NotificationServicesScheduleLocalNotification(void* handle)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().Schedule(*n);
}

void NotificationServicesPresentLocalNotificationNow(void* handle)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().PresentNow(*n);
}

void NotificationServicesCancelLocalNotification(void* handle)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().Cancel(*n);
}

void NotificationServicesCancelAllLocalNotifications() { LocalNotificationCenter::Main().CancelAll(); }

MonoArray* NotificationServicesGetScheduledLocalNotifications()
{
    const std::vector<PlatformLocalNotification>& scheduled = LocalNotificationCenter::Main().GetScheduled();
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_intptr_class(), scheduled.size());
    for (size_t i = 0; i < scheduled.size(); ++i)
        mono_array_set(array, void*, i, new LocalNotificationHandle{scheduled[i]});
    return array;
}

int NotificationServicesGetLocalNotificationCount() { return static_cast<int>(gReceivedLocal.size()); }

void* NotificationServicesGetLocalNotification(int index)
{
    if (index < 0 || index >= static_cast<int>(gReceivedLocal.size()))
        return nullptr;
    return new LocalNotificationHandle(*gReceivedLocal[index]);
}

int NotificationServicesGetRemoteNotificationCount() { return static_cast<int>(gReceivedRemote.size()); }

void* NotificationServicesGetRemoteNotification(int index)
{
    if (index < 0 || index >= static_cast<int>(gReceivedRemote.size()))
        return nullptr;
    return new RemoteNotificationData(*gReceivedRemote[index]);
}

void NotificationServicesClearLocalNotifications() { gReceivedLocal.clear(); }

void NotificationServicesClearRemoteNotifications() { gReceivedRemote.clear(); }

void NotificationServicesRegisterForRemoteNotificationTypes(int)
{
    gRegistrationError.clear();
    gDeviceToken.clear();
    gHasDeviceToken = false;
    // This host has no push service: registration fails, answered on the next turn of the run loop
    // as the system would answer.
    const uint64_t generation = ++gRegistrationGeneration;
    PlatformRunLoop::Main().PostSource([generation] {
        if (generation != gRegistrationGeneration)
            return;
        const std::string description = "remote notifications are not available on this system";
        if (gFailureHandler)
            gFailureHandler(description);
        else
            SetRemoteNotificationRegistrationError(&description);
    });
}

void NotificationServicesUnregisterForRemoteNotifications()
{
    gRegistrationError.clear();
    gDeviceToken.clear();
    gHasDeviceToken = false;
    ++gRegistrationGeneration;
}

int NotificationServicesGetEnabledRemoteNotificationTypes() { return 0; }

MonoArray* NotificationServicesGetDeviceToken()
{
    if (!gHasDeviceToken)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), gDeviceToken.size());
    for (size_t i = 0; i < gDeviceToken.size(); ++i)
        mono_array_set(array, uint8_t, i, gDeviceToken[i]);
    return array;
}

MonoString* NotificationServicesGetRegistrationError()
{
    return gRegistrationError.empty() ? nullptr : NewManagedStringFromStdString(gRegistrationError);
}

namespace
{
const InternalCallEntry kInternalCalls[] = {
    // VezerEngine.LocalNotification
    {"VezerEngine.LocalNotification::InitWrapper", VEZER_ICALL(LocalNotificationInitWrapper)},
    {"VezerEngine.LocalNotification::Destroy", VEZER_ICALL(LocalNotificationDestroy)},
    {"VezerEngine.LocalNotification::GetFireDate", VEZER_ICALL(LocalNotificationGetFireDate)},
    {"VezerEngine.LocalNotification::SetFireDate", VEZER_ICALL(LocalNotificationSetFireDate)},
    {"VezerEngine.LocalNotification::GetTimeZone", VEZER_ICALL(LocalNotificationGetTimeZone)},
    {"VezerEngine.LocalNotification::SetTimeZone", VEZER_ICALL(LocalNotificationSetTimeZone)},
    {"VezerEngine.LocalNotification::GetRepeatInterval", VEZER_ICALL(LocalNotificationGetRepeatInterval)},
    {"VezerEngine.LocalNotification::SetRepeatInterval", VEZER_ICALL(LocalNotificationSetRepeatInterval)},
    {"VezerEngine.LocalNotification::GetRepeatCalendar", VEZER_ICALL(LocalNotificationGetRepeatCalendar)},
    {"VezerEngine.LocalNotification::SetRepeatCalendar", VEZER_ICALL(LocalNotificationSetRepeatCalendar)},
    {"VezerEngine.LocalNotification::GetAlertBody", VEZER_ICALL(LocalNotificationGetAlertBody)},
    {"VezerEngine.LocalNotification::SetAlertBody", VEZER_ICALL(LocalNotificationSetAlertBody)},
    {"VezerEngine.LocalNotification::GetAlertAction", VEZER_ICALL(LocalNotificationGetAlertAction)},
    {"VezerEngine.LocalNotification::SetAlertAction", VEZER_ICALL(LocalNotificationSetAlertAction)},
    {"VezerEngine.LocalNotification::GetHasAction", VEZER_ICALL(LocalNotificationGetHasAction)},
    {"VezerEngine.LocalNotification::SetHasAction", VEZER_ICALL(LocalNotificationSetHasAction)},
    {"VezerEngine.LocalNotification::GetAlertLaunchImage", VEZER_ICALL(LocalNotificationGetAlertLaunchImage)},
    {"VezerEngine.LocalNotification::SetAlertLaunchImage", VEZER_ICALL(LocalNotificationSetAlertLaunchImage)},
    {"VezerEngine.LocalNotification::GetApplicationIconBadgeNumber", VEZER_ICALL(LocalNotificationGetApplicationIconBadgeNumber)},
    {"VezerEngine.LocalNotification::SetApplicationIconBadgeNumber", VEZER_ICALL(LocalNotificationSetApplicationIconBadgeNumber)},
    {"VezerEngine.LocalNotification::GetSoundName", VEZER_ICALL(LocalNotificationGetSoundName)},
    {"VezerEngine.LocalNotification::SetSoundName", VEZER_ICALL(LocalNotificationSetSoundName)},
    {"VezerEngine.LocalNotification::GetDefaultSoundName", VEZER_ICALL(LocalNotificationGetDefaultSoundName)},
    {"VezerEngine.LocalNotification::GetUserInfo", VEZER_ICALL(LocalNotificationGetUserInfo)},
    {"VezerEngine.LocalNotification::SetUserInfo", VEZER_ICALL(LocalNotificationSetUserInfo)},

    // VezerEngine.RemoteNotification
    {"VezerEngine.RemoteNotification::Destroy", VEZER_ICALL(RemoteNotificationDestroy)},
    {"VezerEngine.RemoteNotification::GetAlertBody", VEZER_ICALL(RemoteNotificationGetAlertBody)},
    {"VezerEngine.RemoteNotification::GetHasAction", VEZER_ICALL(RemoteNotificationGetHasAction)},
    {"VezerEngine.RemoteNotification::GetApplicationIconBadgeNumber", VEZER_ICALL(RemoteNotificationGetApplicationIconBadgeNumber)},
    {"VezerEngine.RemoteNotification::GetSoundName", VEZER_ICALL(RemoteNotificationGetSoundName)},
    {"VezerEngine.RemoteNotification::GetUserInfo", VEZER_ICALL(RemoteNotificationGetUserInfo)},

    // VezerEngine.NotificationServices
    {"VezerEngine.NotificationServices::GetLocalNotificationCount", VEZER_ICALL(NotificationServicesGetLocalNotificationCount)},
    {"VezerEngine.NotificationServices::GetLocalNotificationRecord", VEZER_ICALL(NotificationServicesGetLocalNotification)},
    {"VezerEngine.NotificationServices::GetRemoteNotificationCount", VEZER_ICALL(NotificationServicesGetRemoteNotificationCount)},
    {"VezerEngine.NotificationServices::GetRemoteNotificationRecord", VEZER_ICALL(NotificationServicesGetRemoteNotification)},
    {"VezerEngine.NotificationServices::Schedule", VEZER_ICALL(NotificationServicesScheduleLocalNotification)},
    {"VezerEngine.NotificationServices::PresentNow", VEZER_ICALL(NotificationServicesPresentLocalNotificationNow)},
    {"VezerEngine.NotificationServices::Cancel", VEZER_ICALL(NotificationServicesCancelLocalNotification)},
    {"VezerEngine.NotificationServices::CancelAllLocalNotifications", VEZER_ICALL(NotificationServicesCancelAllLocalNotifications)},
    {"VezerEngine.NotificationServices::GetScheduledLocalNotifications", VEZER_ICALL(NotificationServicesGetScheduledLocalNotifications)},
    {"VezerEngine.NotificationServices::ClearLocalNotifications", VEZER_ICALL(NotificationServicesClearLocalNotifications)},
    {"VezerEngine.NotificationServices::ClearRemoteNotifications", VEZER_ICALL(NotificationServicesClearRemoteNotifications)},
    {"VezerEngine.NotificationServices::RegisterForRemoteNotifications", VEZER_ICALL(NotificationServicesRegisterForRemoteNotificationTypes)},
    {"VezerEngine.NotificationServices::UnregisterForRemoteNotifications", VEZER_ICALL(NotificationServicesUnregisterForRemoteNotifications)},
    {"VezerEngine.NotificationServices::GetEnabledRemoteNotificationTypes", VEZER_ICALL(NotificationServicesGetEnabledRemoteNotificationTypes)},
    {"VezerEngine.NotificationServices::GetDeviceToken", VEZER_ICALL(NotificationServicesGetDeviceToken)},
    {"VezerEngine.NotificationServices::GetRegistrationError", VEZER_ICALL(NotificationServicesGetRegistrationError)},
};
} // namespace

const InternalCallTable kNotificationInternalCalls = kInternalCalls;
