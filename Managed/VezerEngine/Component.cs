using System;
using System.Runtime.CompilerServices;

namespace VezerEngine
{
    // The managed side of engine components; the engine's component classes without a managed class
    // of their own are wrapped by this one.
    public partial class Component : Object
    {
        // The game object the component is attached to; null when it has none.
        public extern GameObject gameObject
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // The game object's state in the hierarchy (false without one); the setter is its SetActive.
        public extern bool active
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The game object's tag.
        public extern string tag
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public Component GetComponentInChildren(Type type)
        {
            return gameObject.GetComponentInChildren(type);
        }

        public T GetComponentInChildren<T>() where T : Component
        {
            return (T)GetComponentInChildren(typeof(T));
        }

        public Component[] GetComponentsInChildren(Type type)
        {
            return gameObject.GetComponentsInChildren(type, false);
        }

        public T[] GetComponentsInChildren<T>() where T : Component
        {
            return gameObject.GetComponentsInChildren<T>(false);
        }
    }

    // A component that can be switched on and off.
    public partial class Behaviour : Component
    {
        // Switching it changes the flag and, on an active game object, whether it runs
        // (OnEnable / OnDisable of a script follow).
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }

    // The base class of every script component.
    public partial class MonoBehaviour : Behaviour
    {
    }

    // The base class of script assets; the engine keeps them as script behaviours without a game
    // object.
    public partial class ScriptableObject : Object
    {
    }
}
