using System.Collections;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    public partial class MonoBehaviour : Behaviour
    {
        // Starts a coroutine over the enumerator; its first step runs at once. Null when it finished
        // in that step.
        public Coroutine StartCoroutine(IEnumerator routine)
        {
            return StartCoroutine_Auto(routine);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine_Auto(IEnumerator routine);

        // Calls the named method (with the value as its argument) and runs what it returns as a
        // coroutine; only coroutines started this way can be stopped by name.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine(string methodName, object value);

        public Coroutine StartCoroutine(string methodName)
        {
            return StartCoroutine(methodName, null);
        }

        // Stops the coroutines started by this method name that wait for time or a frame.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopCoroutine(string methodName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopAllCoroutines();

        // The behaviour's Update has nothing to do until its transform's pose, any game object's
        // layer or any wrapper's link (an object linked, destroyed or released) changes: the
        // Update pass passes over it without a call until then, or until WakeUpdate, keeping its
        // place in the pass. Disabling or deactivating the behaviour also wakes it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RestUpdateUntilChanged();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void WakeUpdate();

        // The behaviour's LateUpdate has nothing to do until WakeLateUpdate: the LateUpdate pass
        // passes over it without a call until then, keeping its place in the pass. Disabling or
        // deactivating the behaviour also wakes it; one not started yet takes no rest.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void RestLateUpdateUntilWoken();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void WakeLateUpdate();

        // Debug.Log of the message.
        public static void print(object message)
        {
            Debug.Log(message);
        }

        // Whether OnGUI runs with the automatic layout pass.
        public extern bool useGUILayout
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Invoke(string methodName, float time);

        // Raises VezerException for a repeat rate that is neither 0 nor above 0.00001.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InvokeRepeating(string methodName, float time, float repeatRate);

        public void CancelInvoke()
        {
            Internal_CancelInvokeAll();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CancelInvoke(string methodName);

        public bool IsInvoking()
        {
            return Internal_IsInvokingAll();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsInvoking(string methodName);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_CancelInvokeAll();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern bool Internal_IsInvokingAll();
    }
}
