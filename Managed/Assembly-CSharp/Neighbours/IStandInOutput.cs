// Where a stand-in writes what its subsystem would show, play, send or save, one line each. None is
// set in the player, so nothing is shown; the game's tests install recorders, the demo logs some.
public interface IStandInOutput
{
    void Write(string line);
}
