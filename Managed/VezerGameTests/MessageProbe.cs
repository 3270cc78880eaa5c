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

        public void OnPickValue(float value) { received.Add("OnPickValue " + value); }

        public void OnPickText(string text) { received.Add("OnPickText " + text); }

        public void OnYes() { received.Add("OnYes"); }

        public void OnChatLine(int countdown) { received.Add("OnChatLine " + countdown); }

        public void OnNo() { received.Add("OnNo"); }
    }
}
