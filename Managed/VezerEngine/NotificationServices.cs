using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // Scheduling local notifications, registering for remote ones, and the notifications the
    // application received since the last clear. Main thread.
    public sealed class NotificationServices
    {
        public static int localNotificationCount { get { return GetLocalNotificationCount(); } }
        public static int remoteNotificationCount { get { return GetRemoteNotificationCount(); } }

        public static LocalNotification GetLocalNotification(int index)
        {
            if (index < 0 || index >= localNotificationCount)
                throw new VezerException("Index out of bounds.");
            return new LocalNotification(GetLocalNotificationRecord(index));
        }

        public static RemoteNotification GetRemoteNotification(int index)
        {
            if (index < 0 || index >= remoteNotificationCount)
                throw new VezerException("Index out of bounds.");
            return new RemoteNotification(GetRemoteNotificationRecord(index));
        }

        public static LocalNotification[] localNotifications
        {
            get
            {
                LocalNotification[] result = new LocalNotification[localNotificationCount];
                for (int i = 0; i < result.Length; ++i)
                    result[i] = GetLocalNotification(i);
                return result;
            }
        }

        public static RemoteNotification[] remoteNotifications
        {
            get
            {
                RemoteNotification[] result = new RemoteNotification[remoteNotificationCount];
                for (int i = 0; i < result.Length; ++i)
                    result[i] = GetRemoteNotification(i);
                return result;
            }
        }

        public static void ScheduleLocalNotification(LocalNotification notification)
        {
            Schedule(RecordOf(notification));
        }

        public static void PresentLocalNotificationNow(LocalNotification notification)
        {
            PresentNow(RecordOf(notification));
        }

        public static void CancelLocalNotification(LocalNotification notification)
        {
            Cancel(RecordOf(notification));
        }

        public static LocalNotification[] scheduledLocalNotifications
        {
            get
            {
                IntPtr[] records = GetScheduledLocalNotifications();
                LocalNotification[] result = new LocalNotification[records.Length];
                for (int i = 0; i < records.Length; ++i)
                    result[i] = new LocalNotification(records[i]);
                return result;
            }
        }

        public static RemoteNotificationType enabledRemoteNotificationTypes { get { return (RemoteNotificationType)GetEnabledRemoteNotificationTypes(); } }

        public static void RegisterForRemoteNotificationTypes(RemoteNotificationType notificationTypes)
        {
            RegisterForRemoteNotifications((int)notificationTypes);
        }

        // Null until the system delivered a token; then a copy of it.
        public static byte[] deviceToken { get { return GetDeviceToken(); } }
        public static string registrationError { get { return GetRegistrationError(); } }

        private static IntPtr RecordOf(LocalNotification notification)
        {
            if (notification == null)
                throw new NullReferenceException("(null)");
            return notification.record;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetLocalNotificationCount();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr GetLocalNotificationRecord(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetRemoteNotificationCount();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr GetRemoteNotificationRecord(int index);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Schedule(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void PresentNow(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Cancel(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void CancelAllLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr[] GetScheduledLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearLocalNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearRemoteNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void RegisterForRemoteNotifications(int types);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void UnregisterForRemoteNotifications();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetEnabledRemoteNotificationTypes();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern byte[] GetDeviceToken();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetRegistrationError();
    }
}
