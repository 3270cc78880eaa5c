using System;
using System.Globalization;
using VezerEngine;

namespace VezerTests
{
    // Input as scripts read it, each answer as text: "True"/"False", numbers in the invariant
    // culture, or the exception's type and message.
    public static class InputCalls
    {
        private static string Answer(Func<object> read)
        {
            try
            {
                object value = read();
                return Convert.ToString(value, CultureInfo.InvariantCulture);
            }
            catch (Exception e)
            {
                return e.GetType().Name + ": " + e.Message;
            }
        }

        private static string Text(Vector3 v)
        {
            return string.Format(CultureInfo.InvariantCulture, "({0} {1} {2})", v.x, v.y, v.z);
        }

        private static string Text(Vector2 v)
        {
            return string.Format(CultureInfo.InvariantCulture, "({0} {1})", v.x, v.y);
        }

        // kind: "" held, "Down", "Up".
        public static string KeyByCode(string kind, int code)
        {
            KeyCode key = (KeyCode)code;
            return Answer(() => kind == "Down" ? Input.GetKeyDown(key) : kind == "Up" ? Input.GetKeyUp(key) : Input.GetKey(key));
        }

        public static string KeyByName(string kind, string name)
        {
            return Answer(() => kind == "Down" ? Input.GetKeyDown(name) : kind == "Up" ? Input.GetKeyUp(name) : Input.GetKey(name));
        }

        public static string MouseButton(string kind, int button)
        {
            return Answer(() => kind == "Down" ? Input.GetMouseButtonDown(button) : kind == "Up" ? Input.GetMouseButtonUp(button) : Input.GetMouseButton(button));
        }

        public static string Axes(string name)
        {
            return Answer(() => Input.GetAxis(name) + " " + Input.GetAxisRaw(name) + " " + Input.GetButton(name) + " " + Input.GetButtonDown(name) + " " + Input.GetButtonUp(name));
        }

        public static string Mouse()
        {
            return Text(Input.mousePosition) + " " + Input.mousePresent + " " + Input.anyKey + " " + Input.anyKeyDown + " [" + Input.inputString + "]";
        }

        // Each setter with the value, then what the getters read.
        public static string TextInput(bool eat, bool simulate, int imeMode, float cursorX, float cursorY)
        {
            Input.eatKeyPressOnTextFieldFocus = eat;
            Input.simulateMouseWithTouches = simulate;
            Input.imeCompositionMode = (IMECompositionMode)imeMode;
            Input.compositionCursorPos = new Vector2(cursorX, cursorY);
            return Input.eatKeyPressOnTextFieldFocus + " " + Input.simulateMouseWithTouches + " " + (int)Input.imeCompositionMode + " " +
                   Text(Input.compositionCursorPos) + " [" + Input.compositionString + "] " + Input.imeIsSelected;
        }

        public static bool EatKeyPressOnTextFieldFocus()
        {
            return Input.eatKeyPressOnTextFieldFocus;
        }

        public static string ResetAndJoysticks()
        {
            Input.ResetInputAxes();
            return Input.GetJoystickNames().Length + " " + Input.GetKey(KeyCode.A);
        }

        public static string TouchText(Touch t)
        {
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4} {5}", t.fingerId, Text(t.position), Text(t.deltaPosition), t.deltaTime,
                                 t.tapCount, t.phase);
        }

        public static string GetTouch(int index)
        {
            return Answer(() => TouchText(Input.GetTouch(index)));
        }

        // The count and first touch of the one call, then the same from touchCount and GetTouch(0)
        // (nothing for the second without a touch).
        public static string CountAndFirstTouch()
        {
            return Answer(() =>
            {
                Touch first;
                int count = Input.GetTouchCountAndFirst(out first);
                return count + "|" + TouchText(first) + "|" + Input.touchCount + "|" + (count > 0 ? TouchText(Input.GetTouch(0)) : "");
            });
        }

        // touchCount, then every touch of the touches array, joined with "|".
        public static string Touches()
        {
            string text = Input.touchCount.ToString();
            foreach (Touch t in Input.touches)
                text += "|" + TouchText(t);
            return text;
        }

        public static string AccelerationText(AccelerationEvent e)
        {
            return Text(e.acceleration) + " " + e.deltaTime.ToString(CultureInfo.InvariantCulture);
        }

        public static string GetAccelerationEvent(int index)
        {
            return Answer(() => AccelerationText(Input.GetAccelerationEvent(index)));
        }

        public static string Accelerations()
        {
            string text = Text(Input.acceleration) + " " + Input.accelerationEventCount;
            foreach (AccelerationEvent e in Input.accelerationEvents)
                text += "|" + AccelerationText(e);
            return text;
        }

        public static string Device(bool multiTouch, bool compensate)
        {
            Input.multiTouchEnabled = multiTouch;
            Input.compensateSensors = compensate;
            return Input.multiTouchEnabled + " " + Input.compensateSensors + " " + Input.deviceOrientation + " " + Input.isGyroAvailable;
        }

        public static string Gyro(bool enable, float interval)
        {
            Gyroscope gyro = Input.gyro;
            gyro.enabled = enable;
            gyro.updateInterval = interval;
            Quaternion a = gyro.attitude;
            return object.ReferenceEquals(gyro, Input.gyro) + " " + Text(gyro.rotationRate) + " " + Text(gyro.rotationRateUnbiased) + " " + Text(gyro.gravity) + " " +
                   Text(gyro.userAcceleration) + " " + string.Format(CultureInfo.InvariantCulture, "({0} {1} {2} {3})", a.x, a.y, a.z, a.w) + " " +
                   gyro.enabled + " " + gyro.updateInterval.ToString(CultureInfo.InvariantCulture);
        }

        public static string Compass(bool enable)
        {
            Compass compass = Input.compass;
            compass.enabled = enable;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4} {5}", object.ReferenceEquals(compass, Input.compass), compass.magneticHeading,
                                 compass.trueHeading, Text(compass.rawVector), compass.timestamp, compass.enabled);
        }

        public static string LastLocation()
        {
            LocationInfo l = Input.location.lastData;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4} {5} {6}", l.timestamp, l.latitude, l.longitude, l.altitude, l.horizontalAccuracy,
                                 l.verticalAccuracy, Input.location.status);
        }

        // Start with no, one or two arguments (accuracy, distance), then Stop when asked.
        public static string StartLocation(int arguments, float accuracy, float distance, bool stop)
        {
            LocationService location = Input.location;
            if (arguments == 0)
                location.Start();
            else if (arguments == 1)
                location.Start(accuracy);
            else
                location.Start(accuracy, distance);
            if (stop)
                location.Stop();
            return location.isEnabledByUser + " " + location.status;
        }

        // The older names: each answer in the shape of its Input twin's, with the repeated
        // properties appended.
        public static string OlderTouchText(iPhoneTouch t)
        {
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4} {5} {6} {7}", t.fingerId, Text(t.position), Text(t.deltaPosition),
                                 t.deltaTime, t.tapCount, t.phase, Text(t.positionDelta), t.timeDelta);
        }

        public static string OlderGetTouch(int index)
        {
            return Answer(() => OlderTouchText(iPhoneInput.GetTouch(index)));
        }

        public static string OlderTouches()
        {
            string text = iPhoneInput.touchCount.ToString();
            foreach (iPhoneTouch t in iPhoneInput.touches)
                text += "|" + OlderTouchText(t);
            return text;
        }

        public static string OlderAccelerationText(iPhoneAccelerationEvent e)
        {
            return Text(e.acceleration) + " " + e.deltaTime.ToString(CultureInfo.InvariantCulture) + " " + e.timeDelta.ToString(CultureInfo.InvariantCulture);
        }

        public static string OlderGetAccelerationEvent(int index)
        {
            return Answer(() => OlderAccelerationText(iPhoneInput.GetAccelerationEvent(index)));
        }

        public static string OlderAccelerations()
        {
            string text = Text(iPhoneInput.acceleration) + " " + iPhoneInput.accelerationEventCount;
            foreach (iPhoneAccelerationEvent e in iPhoneInput.accelerationEvents)
                text += "|" + OlderAccelerationText(e);
            return text;
        }

        public static string OlderDevice(bool multiTouch)
        {
            iPhoneInput.multiTouchEnabled = multiTouch;
            return iPhoneInput.multiTouchEnabled + " " + iPhoneInput.orientation;
        }

        public static string OlderLastLocation()
        {
            LocationInfo l = iPhoneInput.lastLocation;
            return string.Format(CultureInfo.InvariantCulture, "{0} {1} {2} {3} {4} {5} {6}", l.timestamp, l.latitude, l.longitude, l.altitude, l.horizontalAccuracy,
                                 l.verticalAccuracy, iPhoneSettings.locationServiceStatus);
        }

        public static string OlderStartLocation(int arguments, float accuracy, float distance, bool stop)
        {
            if (arguments == 0)
                iPhoneSettings.StartLocationServiceUpdates();
            else if (arguments == 1)
                iPhoneSettings.StartLocationServiceUpdates(accuracy);
            else
                iPhoneSettings.StartLocationServiceUpdates(accuracy, distance);
            string started = iPhoneSettings.locationServiceStatus.ToString();
            if (stop)
                iPhoneSettings.StopLocationServiceUpdates();
            return iPhoneSettings.locationServiceEnabledByUser + " " + started + " " + iPhoneSettings.locationServiceStatus;
        }

        // The loops of the input benchmarks: n reads of one key, of one axis.
        public static int ReadKey(int n)
        {
            int held = 0;
            for (int i = 0; i < n; ++i)
            {
                if (Input.GetKey(KeyCode.Space))
                    ++held;
            }
            return held;
        }

        public static float ReadAxis(int n)
        {
            float sum = 0f;
            for (int i = 0; i < n; ++i)
                sum += Input.GetAxis("Horizontal");
            return sum;
        }
    }
}
