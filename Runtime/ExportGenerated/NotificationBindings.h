#pragma once

// The natives behind the managed LocalNotification, RemoteNotification and NotificationServices
// classes, the received-notification lists, the device token and the registration error. The
// managed objects hold a pointer to a LocalNotificationHandle or a RemoteNotificationData; every
// item handed to a script is a copy, so clearing a list never invalidates a script's object. Values
// of the user-info dictionaries convert through ManagedPropertyList (Runtime/Scripting).
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/LocalNotificationCenter.h"
#include "Platform/PropertyListValue.h"
#include "Platform/RemoteNotificationData.h"
#include "Runtime/Mono/MonoIncludes.h"

struct LocalNotificationHandle
{
    PlatformLocalNotification notification;
};

// Entry points for the application controller.
void AddReceivedLocalNotification(const PlatformLocalNotification& notification);
void AddReceivedRemoteNotification(const PropertyListValue& payload);
void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token);
// Null: a failure without a description.
void SetRemoteNotificationRegistrationError(const std::string* description);
// What a failed registration calls on the next turn of the run loop; the application controller
// installs its forwarder. Unset: SetRemoteNotificationRegistrationError itself.
void SetRemoteRegistrationFailureHandler(std::function<void(const std::string&)> handler);
// The stored token (false when there is none) and error text (empty when there is none).
bool GetRemoteNotificationDeviceToken(std::vector<uint8_t>& token);
const std::string& GetRemoteNotificationRegistrationError();
// Empties the lists and forgets the token and the error.
void ResetNotificationServicesState();

// LocalNotification
void* LocalNotificationInitWrapper();
void LocalNotificationDestroy(void* handle);
double LocalNotificationGetFireDate(void* handle);
void LocalNotificationSetFireDate(void* handle, double secondsSince2001);
MonoString* LocalNotificationGetTimeZone(void* handle);
void LocalNotificationSetTimeZone(void* handle, MonoString* value);
int LocalNotificationGetRepeatInterval(void* handle);
void LocalNotificationSetRepeatInterval(void* handle, int value);
int LocalNotificationGetRepeatCalendar(void* handle);
void LocalNotificationSetRepeatCalendar(void* handle, int index);
MonoString* LocalNotificationGetAlertBody(void* handle);
void LocalNotificationSetAlertBody(void* handle, MonoString* value);
MonoString* LocalNotificationGetAlertAction(void* handle);
void LocalNotificationSetAlertAction(void* handle, MonoString* value);
MonoBoolean LocalNotificationGetHasAction(void* handle);
void LocalNotificationSetHasAction(void* handle, MonoBoolean value);
MonoString* LocalNotificationGetAlertLaunchImage(void* handle);
void LocalNotificationSetAlertLaunchImage(void* handle, MonoString* value);
int LocalNotificationGetApplicationIconBadgeNumber(void* handle);
void LocalNotificationSetApplicationIconBadgeNumber(void* handle, int value);
MonoString* LocalNotificationGetSoundName(void* handle);
void LocalNotificationSetSoundName(void* handle, MonoString* value);
MonoString* LocalNotificationGetDefaultSoundName();
MonoObject* LocalNotificationGetUserInfo(void* handle);
void LocalNotificationSetUserInfo(void* handle, MonoObject* dictionary);

// RemoteNotification
void RemoteNotificationDestroy(void* record);
MonoString* RemoteNotificationGetAlertBody(void* record);
MonoBoolean RemoteNotificationGetHasAction(void* record);
int RemoteNotificationGetApplicationIconBadgeNumber(void* record);
MonoString* RemoteNotificationGetSoundName(void* record);
MonoObject* RemoteNotificationGetUserInfo(void* record);

// NotificationServices
void NotificationServicesScheduleLocalNotification(void* handle);
void NotificationServicesPresentLocalNotificationNow(void* handle);
void NotificationServicesCancelLocalNotification(void* handle);
void NotificationServicesCancelAllLocalNotifications();
MonoArray* NotificationServicesGetScheduledLocalNotifications(); // IntPtr[] of new handles
int NotificationServicesGetLocalNotificationCount();
void* NotificationServicesGetLocalNotification(int index);
int NotificationServicesGetRemoteNotificationCount();
void* NotificationServicesGetRemoteNotification(int index);
void NotificationServicesClearLocalNotifications();
void NotificationServicesClearRemoteNotifications();
void NotificationServicesRegisterForRemoteNotificationTypes(int types);
void NotificationServicesUnregisterForRemoteNotifications();
int NotificationServicesGetEnabledRemoteNotificationTypes();
MonoArray* NotificationServicesGetDeviceToken(); // byte[], null when there is none
MonoString* NotificationServicesGetRegistrationError();
