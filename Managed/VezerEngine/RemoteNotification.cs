using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A received remote notification: a copy of the native record, made only by NotificationServices.
    public sealed class RemoteNotification
    {
        private IntPtr notificationWrapper;

        internal RemoteNotification(IntPtr record)
        {
            notificationWrapper = record;
        }

        ~RemoteNotification()
        {
            Destroy(notificationWrapper);
            notificationWrapper = IntPtr.Zero;
        }

        public string alertBody { get { return GetAlertBody(notificationWrapper); } }
        public bool hasAction { get { return GetHasAction(notificationWrapper); } }
        public int applicationIconBadgeNumber { get { return GetApplicationIconBadgeNumber(notificationWrapper); } }
        public string soundName { get { return GetSoundName(notificationWrapper); } }
        public IDictionary userInfo { get { return GetUserInfo(notificationWrapper); } }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Destroy(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetAlertBody(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool GetHasAction(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetApplicationIconBadgeNumber(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetSoundName(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IDictionary GetUserInfo(IntPtr record);
    }
}
