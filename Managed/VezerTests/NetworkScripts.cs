using System;
using System.Collections;
using VezerEngine;

namespace VezerTests
{
    // Receives the networking tests' remote procedure calls and journals them as "<label> <call> <values>".
    public class RPCReceiver : MonoBehaviour
    {
        public string label = "";

        [RPC]
        void Hello(string text, Vector3 at, NetworkMessageInfo info)
        {
            Journal.Add(label + " Hello " + text + " " + at.x + "," + at.y + "," + at.z + " from " + info.sender + (info.timestamp > 0 ? " timed" : " untimed"));
        }

        [RPC]
        void Kinds(bool b, int i, float f, NetworkPlayer p, NetworkViewID id, Quaternion q, byte[] bytes)
        {
            Journal.Add(label + " Kinds " + b + " " + i + " " + f + " " + p + " " + id + " " + q.x + "," + q.y + "," + q.z + "," + q.w + " " +
                        BitConverter.ToString(bytes));
        }

        [RPC]
        IEnumerator Later(int i)
        {
            Journal.Add(label + " Later " + i);
            yield return null;
        }

        [RPC]
        void Unsupported(long value)
        {
        }

        void NotMarked(int i)
        {
        }
    }

    // A second script on the same game object: both run, in component order.
    public class RPCSecondReceiver : MonoBehaviour
    {
        [RPC]
        void Later(int i)
        {
            Journal.Add("second Later " + i);
        }
    }

    // The scripts' side of the calls.
    public static class RPCCalls
    {
        public static void Hello(NetworkView view, int mode) { view.RPC("Hello", (RPCMode)mode, "hi", new Vector3(1, 2, 3)); }

        public static void HelloTo(NetworkView view, int player) { view.RPC("Hello", PlayerOf(player), "you", Vector3.zero); }

        public static void Kinds(NetworkView view, int mode)
        {
            NetworkViewID id = view.viewID;
            view.RPC("Kinds", (RPCMode)mode, true, -7, 2.5f, PlayerOf(3), id, new Quaternion(0, 0, 1, 0), new byte[] { 1, 2, 255 });
        }

        public static void Later(NetworkView view, int mode) { view.RPC("Later", (RPCMode)mode, 42); }

        // Each a refusal of the sending side.
        public static void Wrong(NetworkView view, int which)
        {
            switch (which)
            {
            case 0: view.RPC("Hello", RPCMode.Others, "too few"); break;
            case 1: view.RPC("Hello", RPCMode.Others, null, Vector3.zero); break;
            case 2: view.RPC("Hello", RPCMode.Others, 5, Vector3.zero); break;
            case 3: view.RPC("Unsupported", RPCMode.Others, 5L); break;
            case 4: view.RPC("NotMarked", RPCMode.Others, 5); break;
            case 5: view.RPC("Missing", RPCMode.Others); break;
            case 6: view.RPC("Hello", RPCMode.Others, new string('x', 5000), Vector3.zero); break;
            }
        }

        private static NetworkPlayer PlayerOf(int index)
        {
            NetworkPlayer player = NetworkPlayer.unassigned;
            player.index = index;
            return player;
        }
    }
}
