using System;
using VezerEngine;

namespace VezerGameTests
{
    // On the tables' popup prefabs: tells the fakes of each copy when it wakes (before GameUtil
    // fills it), and what it showed when it started or went, whichever comes first.
    public class PopupProbe : MonoBehaviour
    {
        // Called as each copy wakes; tables that watch the moment a popup opens set it.
        public static Action<GameObject> opened;

        public void Awake()
        {
            if (opened != null)
                opened(gameObject);
        }

        public void Start()
        {
            NeighbourFakes.SeePopup(gameObject);
        }

        public void OnDestroy()
        {
            NeighbourFakes.SeePopup(gameObject);
        }
    }
}
