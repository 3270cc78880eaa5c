using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // A character whose action records itself and lasts a given time.
    public class RecordingCharacter : Character
    {
        public static readonly List<string> actions = new List<string>();
        public float actionSeconds;

        public override IEnumerator ActionRoutine()
        {
            actions.Add(name + " acts");
            if (actionSeconds > 0f)
                yield return new WaitForSeconds(actionSeconds);
            actions.Add(name + " done");
        }
    }

    // Counts the death notices it receives.
    public class DeathNoticeCounter : MonoBehaviour
    {
        public static int count;

        public void OnCharacterDied()
        {
            ++count;
        }
    }
}

namespace VezerGameTests
{
    // A fighter whose action ends the battle as the test scripted it: "win" downs every enemy,
    // "lose" the whole party, "flee" ends the fight early (the flag a flee sets).
    public class ScriptedFighter : Character
    {
        public static string outcome = "win";
        public static int turns;

        public override IEnumerator ActionRoutine()
        {
            ++turns;
            GameHub hub = GameHub.instance;
            if (outcome == "flee")
                PanelController.instance.slotDetailsEnabled = true;
            else
                foreach (Character fighter in (outcome == "win" ? hub.opponents : hub.party).Values)
                    if (fighter != null)
                    {
                        fighter.dead = true;
                        fighter.health = 0;
                    }
            yield break;
        }
    }
}
