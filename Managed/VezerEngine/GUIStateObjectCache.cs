using System;
using System.Collections.Generic;

namespace VezerEngine
{
    // One state object per immediate-mode GUI control ID (scroll positions, text-editor state and
    // the like), so that a control finds the same object again in the next GUI pass. Entries are
    // added or replaced, never removed. Main thread (the GUI passes).
    internal sealed class GUIStateObjectCache
    {
        private static readonly Dictionary<int, object> s_StateObjects;

        static GUIStateObjectCache()
        {
            s_StateObjects = new Dictionary<int, object>();
        }

        public GUIStateObjectCache() {}

        // The object under the ID when its type is exactly t; otherwise a new t (public
        // parameterless constructor) stored under the ID in place of what was there.
        public static object GetStateObject(Type t, int controlID)
        {
            object state;
            if (s_StateObjects.TryGetValue(controlID, out state) && state != null && state.GetType() == t)
                return state;
            state = Activator.CreateInstance(t);
            s_StateObjects[controlID] = state;
            return state;
        }

        // The object under the ID when it is a t (derived types too), else null. An ID never used
        // raises KeyNotFoundException.
        public static object QueryStateObject(Type t, int controlID)
        {
            object state = s_StateObjects[controlID];
            return t.IsInstanceOfType(state) ? state : null;
        }
    }
}
