using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // Records the messages it receives: "<method> <value>".
    public class MessageProbe : MonoBehaviour
    {
        public readonly List<string> received = new List<string>();

        public void OnCall(MessageCall message) { received.Add("OnCall " + message.value); }

        public void OnOpponentSlot(MessageOpponentSlot message) { received.Add("OnOpponentSlot " + message.value); }
    }
}
