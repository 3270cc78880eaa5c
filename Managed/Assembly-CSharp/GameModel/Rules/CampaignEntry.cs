// One step of an event place and its outcome once played: 0 not played, 1 trap, 2 ambush, 3 rest,
// 4 treasure, 5 special treasure, 6 fight, 7 goal, 8 empty. The event place's panel shows it as a
// marker at (mapX, mapY) across its picture (fractions from 0 to 1); a step with a requirement
// text waits for the completed place, and one not played yet waits for its prerequisite steps
// (indices into the place's steps) to be played.
using System.Collections.Generic;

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
    public List<int> prerequisites = new List<int>();
    public float mapX;
    public float mapY;
}
