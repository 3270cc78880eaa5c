// The hub's record of the player's profile level and the points towards the next one. The saver
// makes a new one when it loads a game; the hub moves shownPoints up to points.
public class ProfileData
{
    public int level;
    public int shownPoints;
    public int points;
}
