namespace VezerEngine
{
    // What an animator plays: the layers, state machines and parameters of a controller asset. An
    // animator controller asset shows to scripts as this class.
    public class RuntimeAnimatorController : Object
    {
        internal RuntimeAnimatorController() { }
    }
}
