using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using VezerEngine;

namespace VezerTests
{
    // Scripts over the notification classes; each answers a text the native test compares.
    public static class NotificationCalls
    {
        private static readonly DateTime s_Reference = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        public static string Schedule(string body, double secondsSince2001)
        {
            LocalNotification n = new LocalNotification();
            n.alertBody = body;
            n.fireDate = s_Reference.AddSeconds(secondsSince2001);
            Hashtable info = new Hashtable();
            info["level"] = 3;
            n.userInfo = info;
            NotificationServices.ScheduleLocalNotification(n);
            return "scheduled " + NotificationServices.scheduledLocalNotifications.Length;
        }

        public static string Received()
        {
            StringBuilder text = new StringBuilder();
            text.Append(NotificationServices.localNotificationCount);
            foreach (LocalNotification n in NotificationServices.localNotifications)
                text.Append(";").Append(n.alertBody).Append("@").Append((n.fireDate - s_Reference).TotalSeconds).Append(" level=").Append(n.userInfo["level"]);
            text.Append(" |").Append(NotificationServices.remoteNotificationCount);
            foreach (RemoteNotification r in NotificationServices.remoteNotifications)
                text.Append(";").Append(r.alertBody).Append(",").Append(r.hasAction).Append(",").Append(r.applicationIconBadgeNumber)
                    .Append(",").Append(r.soundName).Append(",").Append(r.userInfo.Count);
            text.Append(" |").Append(Raises(delegate { NotificationServices.GetLocalNotification(NotificationServices.localNotificationCount); }));
            text.Append(" |").Append(Raises(delegate { NotificationServices.GetRemoteNotification(-1); }));
            return text.ToString();
        }

        public static string Registration()
        {
            byte[] token = NotificationServices.deviceToken;
            string error = NotificationServices.registrationError;
            return (token == null ? "no token" : BitConverter.ToString(token)) + " / " + (error ?? "no error");
        }

        public static void Register() { NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Alert | RemoteNotificationType.Badge); }

        private static string Raises(Action action)
        {
            try
            {
                action();
                return "no exception";
            }
            catch (Exception e)
            {
                return e.GetType().Name + ": " + e.Message;
            }
        }

        private static string Describe(object value)
        {
            if (value == null)
                return "null";
            if (value is Hashtable)
            {
                List<string> keys = new List<string>();
                foreach (object key in ((Hashtable)value).Keys)
                    keys.Add((string)key);
                keys.Sort(StringComparer.Ordinal);
                StringBuilder text = new StringBuilder("{");
                foreach (string key in keys)
                    text.Append(key).Append("=").Append(Describe(((Hashtable)value)[key])).Append(" ");
                return text.Append("}").ToString();
            }
            if (value is ArrayList)
            {
                StringBuilder text = new StringBuilder("[");
                foreach (object item in (ArrayList)value)
                    text.Append(Describe(item)).Append(" ");
                return text.Append("]").ToString();
            }
            if (value is DateTime)
                return "DateTime:" + ((DateTime)value).Ticks + ":" + ((DateTime)value).Kind;
            return value.GetType().Name + ":" + Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
        }

        // One line per case: what a dictionary set as user info reads back as, or what it raised.
        public static string UserInfoTable()
        {
            DateTime local = new DateTime(2020, 6, 1, 12, 30, 0, DateTimeKind.Local);
            Hashtable nested = new Hashtable();
            nested["inner"] = new ArrayList(new object[] { "a", 1 });
            Hashtable withIntKey = new Hashtable();
            withIntKey[7] = "seven";
            Hashtable withObject = new Hashtable();
            withObject["o"] = new object();
            Dictionary<string, object> generic = new Dictionary<string, object>();
            generic["list"] = new List<int> { 4, 5 };
            generic["skipped"] = null;

            object[][] cases = new object[][] {
                new object[] { "text", "hello" },
                new object[] { "int", 42 },
                new object[] { "long", 1L << 40 },
                new object[] { "float", 1.5f },
                new object[] { "double", 0.25 },
                new object[] { "bool", true },
                new object[] { "reference date", s_Reference },
                new object[] { "bytes", new byte[] { 1, 2, 255 } },
                new object[] { "empty list", new ArrayList() },
                new object[] { "nested", nested },
            };
            StringBuilder text = new StringBuilder();
            LocalNotification n = new LocalNotification();
            foreach (object[] c in cases)
            {
                Hashtable info = new Hashtable();
                info["v"] = c[1];
                n.userInfo = info;
                text.Append(c[0]).Append(": ").Append(Describe(n.userInfo["v"])).Append("\n");
            }
            text.Append("local date ticks: ").Append(((DateTime)((Hashtable)RoundTrip(n, local))["v"]).Ticks == local.ToUniversalTime().Ticks).Append("\n");
            n.userInfo = generic;
            text.Append("generic: ").Append(Describe(n.userInfo)).Append("\n");
            text.Append("int key: ").Append(Raises(delegate { n.userInfo = withIntKey; })).Append(" kept ").Append(Describe(n.userInfo)).Append("\n");
            text.Append("object value: ").Append(Raises(delegate { n.userInfo = withObject; })).Append("\n");
            return text.ToString();
        }

        private static IDictionary RoundTrip(LocalNotification n, object value)
        {
            Hashtable info = new Hashtable();
            info["v"] = value;
            n.userInfo = info;
            return n.userInfo;
        }

        // The properties of a new notification, then after setting them; the null and index refusals.
        public static string Properties()
        {
            LocalNotification n = new LocalNotification();
            StringBuilder text = new StringBuilder();
            text.Append(n.alertBody == null).Append(" ").Append(n.hasAction).Append(" ").Append(n.repeatCalendar).Append(" ").Append(n.userInfo.Count).Append("\n");
            DateTime local = new DateTime(2030, 1, 2, 3, 4, 5, DateTimeKind.Local);
            n.fireDate = local;
            text.Append(n.fireDate == local.ToUniversalTime()).Append(" ").Append(n.fireDate.Kind).Append("\n");
            n.alertBody = "b";
            n.alertBody = null;
            n.soundName = "s";
            n.timeZone = "Europe/Budapest";
            n.repeatInterval = CalendarUnit.Day;
            n.repeatCalendar = CalendarIdentifier.IndianCalendar;
            n.repeatCalendar = (CalendarIdentifier)11; // not a calendar: ignored
            n.applicationIconBadgeNumber = 9;
            n.hasAction = false;
            text.Append(n.alertBody == null).Append(" ").Append(n.soundName).Append(" ").Append(n.timeZone).Append(" ").Append(n.repeatInterval)
                .Append(" ").Append(n.repeatCalendar).Append(" ").Append(n.applicationIconBadgeNumber).Append(" ").Append(n.hasAction).Append("\n");
            text.Append(Raises(delegate { NotificationServices.ScheduleLocalNotification(null); })).Append("\n");
            return text.ToString();
        }
    }
}
