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

namespace VezerTests
{
    // The networking tests' calls through the Network and Ping members, each answering what the
    // scripting API reports afterwards.
    public static class NetworkAPICalls
    {
        private static Ping s_Ping;

        public static string State()
        {
            string players = "";
            foreach (NetworkPlayer connected in Network.connections)
                players += (players.Length > 0 ? "," : "") + connected;
            return Network.peerType + " player " + Network.player + " [" + players + "] server " + Network.isServer + " client " + Network.isClient;
        }

        public static string Serve(int connections)
        {
            Network.incomingPassword = "pw";
            return Network.InitializeServer(connections, 0) + " " + Network.maxConnections;
        }

        // 0 by address, 1 by an address list with the password, 2 an empty address, 3 an empty list.
        public static string ConnectTo(int port, int how)
        {
            switch (how)
            {
            case 0: return Network.Connect("127.0.0.1", port, "pw").ToString();
            case 1: return Network.Connect(new string[] { "127.0.0.1" }, port, "pw").ToString();
            case 2: return Network.Connect("", port).ToString();
            default: return Network.Connect(new string[0], port).ToString();
            }
        }

        public static string Settings(int value)
        {
            Network.sendRate = value;
            Network.isMessageQueueRunning = value % 2 == 0;
            Network.logLevel = NetworkLogLevel.Full;
            Network.minimumAllocatableViewIDs = value;
            Network.maxConnections = value;
            Network.SetLevelPrefix(value);
            return Network.sendRate + " " + Network.isMessageQueueRunning + " " + Network.logLevel + " " + Network.minimumAllocatableViewIDs + " " +
                   Network.maxConnections + " " + Network.incomingPassword;
        }

        // The outside services' settings before and after setting them (facilitator on the port, the
        // proxy on the next, the tester on the one after).
        public static string ServiceSettings(int port)
        {
            string before = Network.natFacilitatorIP + " " + Network.proxyIP + ":" + Network.proxyPort + " " + Network.connectionTesterIP + ":" +
                            Network.connectionTesterPort + " " + Network.useNat + " " + Network.useProxy;
            Network.useNat = true;
            Network.natFacilitatorIP = "127.0.0.1";
            Network.natFacilitatorPort = port;
            Network.useProxy = true;
            Network.proxyIP = "127.0.0.1";
            Network.proxyPort = port + 1;
            Network.proxyPassword = "secret";
            Network.connectionTesterIP = "127.0.0.1";
            Network.connectionTesterPort = port + 2;
            return before + " | " + Network.natFacilitatorIP + " " + Network.natFacilitatorPort + " " + Network.useNat + " " + Network.proxyIP + ":" +
                   Network.proxyPort + " " + Network.useProxy + " " + Network.proxyPassword + " " + Network.connectionTesterIP + ":" +
                   Network.connectionTesterPort;
        }

        // 0 no host, 1 a host behind NAT (by its GUID), 2 a NAT test.
        public static string ConnectToHost(int how)
        {
            try
            {
                if (how == 0)
                    return Network.Connect((HostData)null).ToString();
                if (how == 1)
                {
                    HostData host = new HostData();
                    host.useNat = true;
                    host.guid = "12345";
                    return Network.Connect(host, "pw").ToString() + " " + Network.useNat;
                }
                return Network.TestConnectionNAT(true).ToString();
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }

        public static string AllocateAndTime()
        {
            return Network.AllocateViewID() + " " + (Network.time > 0) + " " + Network.GetLastPing(Network.player) + " " + Network.GetAveragePing(Network.player);
        }

        // 0 a player's calls in group 1 (given as 33), 1 every call in group 0, 2 every call of a view, 3 a player's calls.
        public static void RemoveRPCs(int which, int player, NetworkViewID viewID)
        {
            NetworkPlayer target = NetworkPlayer.unassigned;
            target.index = player;
            switch (which)
            {
            case 0: Network.RemoveRPCs(target, 33); break;
            case 1: Network.RemoveRPCsInGroup(0); break;
            case 2: Network.RemoveRPCs(viewID); break;
            default: Network.RemoveRPCs(target); break;
            }
        }

        public static void CloseAndDisconnect(int player)
        {
            NetworkPlayer target = NetworkPlayer.unassigned;
            target.index = player;
            Network.CloseConnection(target, true);
            Network.Disconnect();
        }

        public static void StartPing(int destroyAtOnce)
        {
            s_Ping = new Ping("127.0.0.1");
            if (destroyAtOnce != 0)
                s_Ping.DestroyPing();
        }

        // The time first: a record done between the two reads still reads consistently.
        public static string PingState()
        {
            int time = s_Ping.time;
            return s_Ping.isDone + " " + time + " " + s_Ping.ip;
        }
    }
}

namespace VezerTests
{
    // Packs its state in OnSerializeNetworkView; the reading side journals what arrived as
    // "<label> read <values> from <sender> timed". Advance steps the writer through its states.
    public class StateScript : MonoBehaviour
    {
        public string label = "";
        public static BitStream kept;

        private int counter;
        private string text = "";
        private float ratio;
        private bool flag;
        private char letter = 'a';
        private short small;
        private Vector3 at;
        private Quaternion turn = Quaternion.identity;
        private NetworkPlayer player = NetworkPlayer.unassigned;
        private NetworkViewID id;
        private int step;
        private string writeInfo = "";

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            kept = stream;
            stream.Serialize(ref counter);
            stream.Serialize(ref text);
            stream.Serialize(ref ratio);
            stream.Serialize(ref flag);
            stream.Serialize(ref letter);
            stream.Serialize(ref small);
            stream.Serialize(ref at);
            stream.Serialize(ref turn);
            stream.Serialize(ref player);
            stream.Serialize(ref id);
            if (stream.isReading)
                Journal.Add(label + " read " + counter + " " + text + " " + ratio + " " + flag + " " + letter + " " + small + " " + at.x + "," + at.y + "," +
                            at.z + " " + turn.z + " " + player + " " + id + " from " + info.sender + (info.timestamp > 0 ? " timed" : " untimed"));
            else
                writeInfo = info.timestamp + " " + info.sender + " writing " + stream.isWriting;
        }

        string Advance()
        {
            ++step;
            switch (step)
            {
            case 1:
                counter = 1;
                text = "first";
                ratio = 0.5f;
                flag = true;
                letter = 'z';
                small = -2;
                at = new Vector3(1, 2, 3);
                turn = new Quaternion(0, 0, 1, 0);
                player.index = 0;
                id = NetworkViewID.unassigned;
                break;
            case 2:
                counter = 2;
                break;
            case 3:
                text = "second";
                break;
            default:
                // Below the float tolerance: nothing goes out.
                ratio += 0.000001f;
                break;
            }
            return writeInfo;
        }

        // A stream kept past its call.
        public static string UseKept()
        {
            try
            {
                int value = 0;
                kept.Serialize(ref value);
                return "no exception";
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }
    }
}

namespace VezerTests
{
    // Journals "instantiated from <sender> at <x>" when a network instantiation makes its object.
    public class InstantiateReceiver : MonoBehaviour
    {
        void OnNetworkInstantiate(NetworkMessageInfo info)
        {
            Journal.Add("instantiated from " + info.sender + " at " + transform.position.x);
        }
    }

    public static class InstantiateCalls
    {
        private static GameObject s_Made;

        // The clone's name and view ID.
        public static string Instantiate(VezerEngine.Object prefab, int x)
        {
            s_Made = Network.Instantiate(prefab, new Vector3(x, 0, 0), Quaternion.identity, 0) as GameObject;
            return s_Made == null ? "null" : s_Made.name + " " + s_Made.networkView.viewID;
        }

        // The last clone made here.
        public static void Destroy() { Network.Destroy(s_Made); }

        public static void DestroyPlayerObjects(int player)
        {
            NetworkPlayer target = NetworkPlayer.unassigned;
            target.index = player;
            Network.DestroyPlayerObjects(target);
        }
    }
    // The master server's members from a script: the settings, and the host list as text.
    public static class MasterServerAPICalls
    {
        public static string Settings(int port)
        {
            string before = MasterServer.ipAddress;
            MasterServer.ipAddress = "127.0.0.1";
            MasterServer.port = port;
            MasterServer.updateRate = 0;
            MasterServer.dedicatedServer = true;
            return before + " " + MasterServer.ipAddress + ":" + MasterServer.port + " " + MasterServer.updateRate + " " + MasterServer.dedicatedServer;
        }

        public static string Register() { MasterServer.RegisterHost("woods", "Deep Woods"); return ""; }

        public static string Request() { MasterServer.RequestHostList("woods"); return ""; }

        public static string Hosts()
        {
            HostData[] first = MasterServer.PollHostList();
            HostData[] second = MasterServer.PollHostList();
            string text = first.Length + (first == second ? " same" : " new");
            foreach (HostData host in first)
                text += " [" + host.gameType + "|" + host.gameName + "|" + host.connectedPlayers + "/" + host.playerLimit + "|" + host.ip.Length +
                        "|" + host.port + "|" + host.useNat + "|" + host.passwordProtected + "|" + host.comment + "|" + (host.guid.Length > 0) + "]";
            return text;
        }

        public static string Clear() { MasterServer.ClearHostList(); return MasterServer.PollHostList().Length.ToString(); }
    }
}
