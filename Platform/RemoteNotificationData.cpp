/*
 * Turns a payload dictionary into a flat record in one pass; absent entries keep the struct's
 * defaults, and entries of the wrong kind read as empty, zero or false.
 */
#include "Platform/RemoteNotificationData.h"

RemoteNotificationData RemoteNotificationData::FromPayload(const PropertyListValue& payload)
{
    RemoteNotificationData data;
    for (const auto& [key, value] : payload.GetDictionary())
    {
        if (key != "aps")
        {
            // The mutable GetDictionary turns the null userInfo into a dictionary at the first
            // such key.
            data.userInfo.GetDictionary()[key] = value;
            continue;
        }
        if (const PropertyListValue* alert = value.Find("alert"))
        {
            if (alert->GetKind() == PropertyListValue::kDictionary)
            {
                if (const PropertyListValue* body = alert->Find("body"))
                    data.alertBody = body->GetString();
                // Without this key hasAction stays true.
                if (const PropertyListValue* showView = alert->Find("show-view"))
                    data.hasAction = showView->GetBool();
            }
            else
                data.alertBody = alert->GetString();
        }
        if (const PropertyListValue* badge = value.Find("badge"))
            data.badgeNumber = badge->GetInt32();
        if (const PropertyListValue* sound = value.Find("sound"))
            data.soundName = sound->GetString();
    }
    return data;
}
