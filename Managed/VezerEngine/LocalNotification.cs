using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // A notification the system shows at its fire date. The object owns a native record from
    // construction to finalization; the system keeps the fire date as seconds since 2001-01-01 UTC.
    public sealed class LocalNotification
    {
        private IntPtr notificationWrapper;
        private static long m_NSReferenceDateTicks = new DateTime(2001, 1, 1, 0, 0, 0, DateTimeKind.Utc).Ticks;

        public LocalNotification()
        {
            notificationWrapper = InitWrapper();
        }

        // Wraps a record the natives made (a received or scheduled copy).
        internal LocalNotification(IntPtr record)
        {
            notificationWrapper = record;
        }

        ~LocalNotification()
        {
            Destroy(notificationWrapper);
            notificationWrapper = IntPtr.Zero;
        }

        public DateTime fireDate
        {
            // The UTC instant, without a time-zone kind.
            get { return new DateTime((long)(GetFireDate(notificationWrapper) * 10000000) + m_NSReferenceDateTicks); }
            set { SetFireDate(notificationWrapper, (value.ToUniversalTime().Ticks - m_NSReferenceDateTicks) / 10000000.0); }
        }

        public string timeZone { get { return GetTimeZone(notificationWrapper); } set { SetTimeZone(notificationWrapper, value); } }
        public CalendarUnit repeatInterval { get { return (CalendarUnit)GetRepeatInterval(notificationWrapper); } set { SetRepeatInterval(notificationWrapper, (int)value); } }
        public CalendarIdentifier repeatCalendar { get { return (CalendarIdentifier)GetRepeatCalendar(notificationWrapper); } set { SetRepeatCalendar(notificationWrapper, (int)value); } }
        public string alertBody { get { return GetAlertBody(notificationWrapper); } set { SetAlertBody(notificationWrapper, value); } }
        public string alertAction { get { return GetAlertAction(notificationWrapper); } set { SetAlertAction(notificationWrapper, value); } }
        public bool hasAction { get { return GetHasAction(notificationWrapper); } set { SetHasAction(notificationWrapper, value); } }
        public string alertLaunchImage { get { return GetAlertLaunchImage(notificationWrapper); } set { SetAlertLaunchImage(notificationWrapper, value); } }
        public int applicationIconBadgeNumber { get { return GetApplicationIconBadgeNumber(notificationWrapper); } set { SetApplicationIconBadgeNumber(notificationWrapper, value); } }
        public string soundName { get { return GetSoundName(notificationWrapper); } set { SetSoundName(notificationWrapper, value); } }
        public static string defaultSoundName { get { return GetDefaultSoundName(); } }
        public IDictionary userInfo { get { return GetUserInfo(notificationWrapper); } set { SetUserInfo(notificationWrapper, value); } }

        internal IntPtr record { get { return notificationWrapper; } }

        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IntPtr InitWrapper();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Destroy(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern double GetFireDate(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetFireDate(IntPtr record, double secondsSince2001);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetTimeZone(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetTimeZone(IntPtr record, string value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetRepeatInterval(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetRepeatInterval(IntPtr record, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetRepeatCalendar(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetRepeatCalendar(IntPtr record, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetAlertBody(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetAlertBody(IntPtr record, string value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetAlertAction(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetAlertAction(IntPtr record, string value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern bool GetHasAction(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetHasAction(IntPtr record, bool value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetAlertLaunchImage(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetAlertLaunchImage(IntPtr record, string value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int GetApplicationIconBadgeNumber(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetApplicationIconBadgeNumber(IntPtr record, int value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetSoundName(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetSoundName(IntPtr record, string value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern string GetDefaultSoundName();
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern IDictionary GetUserInfo(IntPtr record);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void SetUserInfo(IntPtr record, IDictionary value);
    }
}
