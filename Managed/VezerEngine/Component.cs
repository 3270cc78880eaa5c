namespace VezerEngine
{
    // The managed side of engine components; the engine's component classes without a managed class
    // of their own are wrapped by this one.
    public partial class Component : Object
    {
    }

    // A component that can be switched on and off.
    public partial class Behaviour : Component
    {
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
