#pragma once

// One received remote notification, parsed from its payload: the "aps" entry gives the alert
// body, whether it has an action ("show-view" of a dictionary alert), the badge and the sound;
// every other top-level key goes to the user info.

#include <string>

#include "Platform/PropertyListValue.h"

struct RemoteNotificationData
{
    std::string alertBody;
    bool hasAction = true;
    int badgeNumber = 0;
    std::string soundName;
    PropertyListValue userInfo; // a dictionary, or null when there were no other keys

    static RemoteNotificationData FromPayload(const PropertyListValue& payload);
};
