// The hub's record of the player's profile level and the points towards the next one. The saver
// makes a new one when it loads a game; the hub moves shownPoints up to points.
// The sum of the chance is formed over double and narrowed once.
public class ProfileData
{
    public int level;
    public int shownPoints;
    public int points;

    // The chance of the party member at that position: 0.3 + 0.05 per profile level, the hub's
    // chance bonus and the member's own, at most 1. A position without a member adds nothing of
    // its own (logged).
    public float GetScaledChance(int memberIndex)
    {
        GameHub hub = GameHub.instance;
        double sum = (double)0.3f + (double)0.05f * level + (double)(hub != null ? hub.totals.chanceBonus : 0f);
        Character member;
        if (hub != null && hub.party.TryGetValue(memberIndex, out member) && member != null)
            sum += (double)member.GetBonusG();
        else
            VezerEngine.Debug.Log("ProfileData: no party member at " + memberIndex);
        return (float)System.Math.Min(1.0, sum);
    }
}
