using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The base class of script assets; the engine keeps them as script behaviours without a game
    // object.
    public partial class ScriptableObject : Object
    {
        // An object made with "new" gets its engine object here (with a warning); one the engine
        // makes already has it.
        public ScriptableObject()
        {
            Internal_CreateScriptableObject(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateScriptableObject(ScriptableObject self);

        // Only checks that the object is alive: nothing is saved in the player.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetDirty();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject CreateInstance(string className);

        public static ScriptableObject CreateInstance(Type type)
        {
            return CreateInstanceFromType(type);
        }

        public static T CreateInstance<T>() where T : ScriptableObject
        {
            return (T)CreateInstance(typeof(T));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern ScriptableObject CreateInstanceFromType(Type type);
    }
}
