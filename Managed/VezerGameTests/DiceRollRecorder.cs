using System.Globalization;

namespace VezerGameTests
{
    // The dice roll panel of the fakes' interface root: it writes each roll it is shown,
    // "<roll> <target> <bonus>", to the fakes' dice recorder, then runs as the real panel does.
    public class DiceRollRecorder : DiceRollPanel
    {
        public override void ShowRoll(int roll, int target, int bonus)
        {
            if (NeighbourFakes.diceRolls != null)
                NeighbourFakes.diceRolls.Write(roll.ToString(CultureInfo.InvariantCulture) + " " + target.ToString(CultureInfo.InvariantCulture) + " " +
                                               bonus.ToString(CultureInfo.InvariantCulture));
            base.ShowRoll(roll, target, bonus);
        }
    }
}
