// One step of an event place and its outcome once played: 0 not played, 1 trap, 2 ambush, 3 rest,
// 4 treasure, 5 special treasure, 6 fight, 7 goal, 8 empty.
[System.Serializable]
public class CampaignEntry
{
    public string pictureName = "";
    public string fighterKey = "";
    public string screenText = "";
    public bool isEmpty;
    public bool isGoal;
    public int status;
    public int screenValueA;
    public bool screenFlag;
}
