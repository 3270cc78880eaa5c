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
