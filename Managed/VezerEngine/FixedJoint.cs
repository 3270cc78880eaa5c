namespace VezerEngine
{
    // A physics joint with every motion locked; it has no members of its own.
    public class FixedJoint : Joint
    {
        public FixedJoint() { }
    }
}
