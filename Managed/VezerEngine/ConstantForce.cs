namespace VezerEngine
{
    // A force applied at every physics step. Its members come with its engine class.
    public partial class ConstantForce : Behaviour
    {
    }
}
