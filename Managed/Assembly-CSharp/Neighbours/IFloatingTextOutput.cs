// Where GameUtil's floating texts go: the line ("<text> <size>", then " <colour>" unless the prefab's
// colour is kept) and the world position it would rise from. None is set in the player.
public interface IFloatingTextOutput
{
    void Show(string line, VezerEngine.Vector3 position);
}
