namespace VezerEngine
{
    // A physics joint turning about one axis. Its members come with its engine class.
    public partial class HingeJoint : Joint
    {
    }
}
