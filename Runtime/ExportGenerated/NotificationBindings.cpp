/*
 * Lets scripts build, schedule and read local notifications, read received remote ones, and follow
 * remote registration. Managed objects hold untyped pointers to heap records made here, which the
 * matching Destroy function frees. Received notifications, the device token and the registration
 * error live in file-level variables, filled by the application side and read by the script side
 * without locking. Registering clears the token and error, then posts a failure to the run loop; a
 * generation counter lets a later register, unregister or reset cancel that pending answer.
 */
#include "Runtime/ExportGenerated/NotificationBindings.h"

#include <cmath>
#include <memory>

#include "Platform/PlatformRunLoop.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedPropertyList.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// Shared by the user-info getters and setter, so that a failed conversion reads the same to a
// script in either direction.
constexpr const char* kInvalidType = "Invalid key/value type.";
// Calendar indexes 0 to 10 (the managed calendar enumeration's order); all exist on this host.
constexpr int kCalendarCount = 11;

// These lists own their records. Entries are appended in order of arrival, and a script's index
// counts from the oldest one still held.
std::vector<std::unique_ptr<LocalNotificationHandle>> gReceivedLocal;
std::vector<std::unique_ptr<RemoteNotificationData>> gReceivedRemote;
std::vector<uint8_t> gDeviceToken;
// Kept apart from the bytes so that an empty token differs from no token. Wherever this becomes
// false the bytes are cleared as well, so false also means that gDeviceToken is empty.
bool gHasDeviceToken = false;
std::string gRegistrationError;
// Outlives ResetNotificationServicesState, which does not touch it.
std::function<void(const std::string&)> gFailureHandler;
uint64_t gRegistrationGeneration = 0; // a failure posted before a newer (un)registration is dropped

// The single place where a script's pointer becomes a notification. The cast cannot check
// anything: the pointer must come from a LocalNotificationHandle that has not been destroyed. Null
// passes through as null, which the callers treat as nothing to do or a default value.
PlatformLocalNotification* NotificationOf(void* handle)
{
    return handle != nullptr ? &static_cast<LocalNotificationHandle*>(handle)->notification : nullptr;
}

// Tests whether a text is present, not whether it has characters, so an unset field gives null
// while a field set to an empty text is still converted.
MonoString* OptionalToManaged(const std::optional<std::string>& text)
{
    return text ? NewManagedStringFromStdString(*text) : nullptr;
}

// Mirror of the function above: a null string clears the field, and any other string, even an
// empty one, sets it.
std::optional<std::string> OptionalFromManaged(MonoString* text)
{
    if (text == nullptr)
        return std::nullopt;
    return ManagedStringToStdString(text);
}
} // namespace

void AddReceivedLocalNotification(const PlatformLocalNotification& notification)
{
    // The handle is built with braces and then moved in, because make_unique initialises with
    // parentheses, which an aggregate without constructors does not accept before C++20.
    gReceivedLocal.push_back(std::make_unique<LocalNotificationHandle>(LocalNotificationHandle{notification}));
}

void AddReceivedRemoteNotification(const PropertyListValue& payload)
{
    // The payload is parsed once on arrival; later reads by scripts use the parsed record.
    gReceivedRemote.push_back(std::make_unique<RemoteNotificationData>(RemoteNotificationData::FromPayload(payload)));
}

// Leaves any stored registration error in place; the error is cleared by registering,
// unregistering or resetting.
void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token)
{
    gDeviceToken = token;
    gHasDeviceToken = true;
}

void SetRemoteNotificationRegistrationError(const std::string* description)
{
    // An empty error text means that there is no error, so a null or empty description must be
    // replaced by some words, or the failure would look like no failure to a script.
    gRegistrationError = description != nullptr && !description->empty() ? *description : "unknown error";
}

bool GetRemoteNotificationDeviceToken(std::vector<uint8_t>& token)
{
    // The caller's vector is overwritten in both cases; when the result is false it ends up empty.
    token = gDeviceToken;
    return gHasDeviceToken;
}

// Refers to the live variable, so the text seen through it changes with the next registration or
// reset. Copy it to keep it.
const std::string& GetRemoteNotificationRegistrationError() { return gRegistrationError; }

void SetRemoteRegistrationFailureHandler(std::function<void(const std::string&)> handler) { gFailureHandler = std::move(handler); }

void ResetNotificationServicesState()
{
    gReceivedLocal.clear();
    gReceivedRemote.clear();
    gDeviceToken.clear();
    gHasDeviceToken = false;
    gRegistrationError.clear();
    // Without this step, a failure posted before the reset would still arrive afterwards and bring
    // an error back into the emptied state.
    ++gRegistrationGeneration;
}

// LocalNotification

void* LocalNotificationInitWrapper()
{
    // Ownership passes to the caller as a raw pointer, to be given back once through
    // LocalNotificationDestroy.
    return new LocalNotificationHandle{PlatformLocalNotification::Make()};
}

// The cast restores the real type so that the right destructor runs; deleting null does nothing.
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

// Writes a getter and setter for an optional text field, pasting Name into both function names:
// TimeZone gives LocalNotificationGetTimeZone and LocalNotificationSetTimeZone. Searching for
// those full names therefore does not lead to a written-out definition.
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

// The same pattern for plain values. The getter converts the field to the type the script expects,
// and a null handle yields Type(), which is 0 for the integer types used below.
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

// Five text fields and three value fields, so sixteen functions. The names and types must agree
// with the declarations in the header and the names in the call table.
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
    // The whole && chain is the condition of the ?: operator. A stored 10 is returned as 10, while
    // -1, 11 or a null handle gives 0.
    return n != nullptr && n->repeatCalendar >= 0 && n->repeatCalendar < kCalendarCount ? n->repeatCalendar : 0;
}

void LocalNotificationSetRepeatCalendar(void* handle, int index)
{
    PlatformLocalNotification* n = NotificationOf(handle);
    // An index out of range is ignored and the earlier choice stays: with 3 stored, setting 11
    // leaves 3. It follows that a script cannot go back to having no calendar by passing -1.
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
    // A user info that is not a dictionary, such as one never set, is replaced by an empty
    // dictionary, so that a script has a table to work with instead of null.
    MonoObject* table = ManagedValueFromPropertyList(
        n->userInfo.GetKind() == PropertyListValue::kDictionary ? n->userInfo : PropertyListValue::MakeDictionary(), ok);
    if (!ok)
    {
        // The message is passed as an argument to "%s" and not as the format itself, so its
        // characters are never read as format directives.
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
    // Converted into a local value first; the notification is not touched until the checks below
    // have passed.
    PropertyListValue converted = PropertyListFromManagedValue(dictionary, ok);
    // Two ways to fail: something inside could not be converted, or the result is another kind of
    // value, such as an array. A null result is let through and stored, and the getter then shows
    // it as an empty dictionary.
    if (!ok || (!converted.IsNull() && converted.GetKind() != PropertyListValue::kDictionary))
    {
        RaiseVezerException("%s", kInvalidType); // nothing of a half-converted dictionary is kept
        return;
    }
    n->userInfo = converted;
}

// RemoteNotification

void RemoteNotificationDestroy(void* record) { delete static_cast<RemoteNotificationData*>(record); }

// As with local handles, the pointer's type is taken on trust: it must be a
// RemoteNotificationData, never a local notification's handle. Null is returned for a null record;
// a missing alert text gets no special treatment here, unlike the optional fields of a local
// notification.
MonoString* RemoteNotificationGetAlertBody(void* record)
{
    return record != nullptr ? NewManagedStringFromStdString(static_cast<RemoteNotificationData*>(record)->alertBody) : nullptr;
}

MonoBoolean RemoteNotificationGetHasAction(void* record)
{
    return record != nullptr && static_cast<RemoteNotificationData*>(record)->hasAction;
}

// A badge number of 0 can also mean that the record was null.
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
    // Borrowed from the record, so the record has to stay alive until the conversion is done.
    const PropertyListValue& info = static_cast<RemoteNotificationData*>(record)->userInfo;
    bool ok = true;
    // Narrower than the local getter: a null value becomes an empty dictionary, but any other kind
    // is converted as it is.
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
    // The centre receives the notification inside the handle, not the handle, whose lifetime
    // remains the script's business. A null handle is ignored.
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().Schedule(*n);
}

void NotificationServicesPresentLocalNotificationNow(void* handle)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().PresentNow(*n);
}

// Handles from the scheduled list are new objects, so a handle's address cannot identify a
// scheduled entry; the notification's content is passed instead.
void NotificationServicesCancelLocalNotification(void* handle)
{
    if (PlatformLocalNotification* n = NotificationOf(handle))
        LocalNotificationCenter::Main().Cancel(*n);
}

void NotificationServicesCancelAllLocalNotifications() { LocalNotificationCenter::Main().CancelAll(); }

MonoArray* NotificationServicesGetScheduledLocalNotifications()
{
    // A reference to the centre's own list, used for both the array size and the loop, so nothing
    // in between may schedule or cancel.
    const std::vector<PlatformLocalNotification>& scheduled = LocalNotificationCenter::Main().GetScheduled();
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_intptr_class(), scheduled.size());
    // Each element is a separate heap copy stored as a bare pointer. The garbage collector does
    // not free these; the receiver must destroy every one, including those it does not use.
    for (size_t i = 0; i < scheduled.size(); ++i)
        mono_array_set(array, void*, i, new LocalNotificationHandle{scheduled[i]});
    return array;
}

int NotificationServicesGetLocalNotificationCount() { return static_cast<int>(gReceivedLocal.size()); }

void* NotificationServicesGetLocalNotification(int index)
{
    // With two entries, 0 and 1 are valid while -1 and 2 give null. The size is cast to int so
    // that the comparison is signed, and negative indexes are refused before they reach
    // operator[].
    if (index < 0 || index >= static_cast<int>(gReceivedLocal.size()))
        return nullptr;
    // The copy belongs to the caller, who frees it through LocalNotificationDestroy.
    return new LocalNotificationHandle(*gReceivedLocal[index]);
}

int NotificationServicesGetRemoteNotificationCount() { return static_cast<int>(gReceivedRemote.size()); }

void* NotificationServicesGetRemoteNotification(int index)
{
    if (index < 0 || index >= static_cast<int>(gReceivedRemote.size()))
        return nullptr;
    // Freed through RemoteNotificationDestroy, not the local counterpart, since the record type
    // differs.
    return new RemoteNotificationData(*gReceivedRemote[index]);
}

// Indexes start again from 0 afterwards, so a script looping by index must read the count anew.
void NotificationServicesClearLocalNotifications() { gReceivedLocal.clear(); }

void NotificationServicesClearRemoteNotifications() { gReceivedRemote.clear(); }

// The requested types are unnamed because they have no influence on the outcome. The old token and
// error go first, so until the answer arrives a script sees neither, and cannot take an earlier
// result for the new one.
void NotificationServicesRegisterForRemoteNotificationTypes(int)
{
    gRegistrationError.clear();
    gDeviceToken.clear();
    gHasDeviceToken = false;
    // This host has no push service: registration fails, answered on the next turn of the run loop
    // as the system would answer.
    const uint64_t generation = ++gRegistrationGeneration;
    // The generation is captured by value, as it stood when posted. If registering made it 1 and
    // unregistering then made it 2, the block finds 1 against 2 and does nothing. Two
    // registrations in a row likewise report one failure, that of the second.
    PlatformRunLoop::Main().PostSource([generation] {
        if (generation != gRegistrationGeneration)
            return;
        const std::string description = "remote notifications are not available on this system";
        // An installed handler replaces the default completely: the error is not stored here in
        // that case, so a script sees it only if the handler passes it on.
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
    // Drops a failure still waiting in the run loop, which would otherwise set an error after the
    // script had unregistered. The received lists are kept.
    ++gRegistrationGeneration;
}

// Constant, because registration on this host always ends in failure and so never enables a type.
int NotificationServicesGetEnabledRemoteNotificationTypes() { return 0; }

MonoArray* NotificationServicesGetDeviceToken()
{
    // Tests the flag and not the length: a token that was set but is empty gives an array of
    // length zero, not null.
    if (!gHasDeviceToken)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), gDeviceToken.size());
    for (size_t i = 0; i < gDeviceToken.size(); ++i)
        mono_array_set(array, uint8_t, i, gDeviceToken[i]);
    return array;
}

// Null tells the script that no failure is recorded, which covers both never having registered and
// still waiting for the answer.
MonoString* NotificationServicesGetRegistrationError()
{
    return gRegistrationError.empty() ? nullptr : NewManagedStringFromStdString(gRegistrationError);
}

namespace
{
// Several managed names differ from their functions: Schedule is served by
// NotificationServicesScheduleLocalNotification, and GetLocalNotificationRecord by
// NotificationServicesGetLocalNotification. Follow a managed call through its text here instead of
// guessing the native name.
const InternalCallEntry kNotificationCallEntries[] = {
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

// Initialised from the whole array, so a new native is added by giving it an entry above, with no
// change here.
const InternalCallTable kNotificationInternalCalls = kNotificationCallEntries;
