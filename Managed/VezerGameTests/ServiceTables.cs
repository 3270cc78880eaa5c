using System;
using Object = VezerEngine.Object;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The content registry, the scene object registry, the message sender, the slot arithmetic
    // and formats, and the hash utilities.
    public static class ServiceTables
    {
        public static string ContentRegistryLookups()
        {
            var m = new Mismatches();
            Object.DestroyImmediate(NeighbourFakes.NewHub().gameObject);
            ContentRegistry registry = CharacterSupport.New<ContentRegistry>("Registry");
            foreach (int sort in new[] { 3, 1, 2 })
            {
                Item item = CharacterSupport.New<Item>("Item" + sort);
                item.sortValue = sort;
                registry.itemTemplates.Add(item);
            }
            foreach (int level in new[] { 5, 2, 9 })
            {
                Character character = CharacterSupport.New<Character>("Level" + level);
                character.level = level;
                registry.characterTemplates.Add(character);
            }
            registry.characterTemplates.Add(CharacterSupport.New<Character>(ServiceTexts.FallbackCharacterName));
            registry.itemTemplates.Add(CharacterSupport.New<Item>(ServiceTexts.StartingItemNames[0]));
            Campaign first = CharacterSupport.New<Campaign>("First"), second = CharacterSupport.New<Campaign>("Second");
            first.startPlaceName = "Gate";
            foreach (string name in new[] { "Gate", "Hill" })
                first.places.Add(CharacterSupport.New<Place>(name));
            second.places.Add(CharacterSupport.New<Place>("Coast"));
            registry.campaigns.Add(first);
            registry.campaigns.Add(second);
            registry.heroPrefabs.Add(CharacterSupport.New<Character>("Knight"));
            CharacterClass caster = CharacterSupport.NewClass(1), healer = CharacterSupport.NewClass(2);
            caster.skillPrefabs.Add(CharacterSupport.New<Skill>("Spark"));
            healer.skillPrefabs.Add(CharacterSupport.New<Skill>("Mend"));
            registry.classes.Add(caster);
            registry.classes.Add(healer);
            // The lists are filled after the registry woke: it wakes again to sort and index them.
            registry.Awake();
            m.Expect("the instance", true, ReferenceEquals(ContentRegistry.instance, registry));
            m.Expect("items by sort value", "Potion Item1 Item2 Item3", string.Join(" ", registry.itemTemplates.ConvertAll(i => i.name).ToArray()));
            m.Expect("characters by level", "Slime Level2 Level5 Level9", string.Join(" ", registry.characterTemplates.ConvertAll(c => c.name).ToArray()));
            m.Expect("no hub: no places", 0, registry.GetCampaignPlaces().Count);
            using (var log = new LogCapture())
            {
                m.Expect("a missing item: the fallback", ServiceTexts.StartingItemNames[0], registry.GetItem("Nothing").name);
                m.Expect("a missing character: the fallback", ServiceTexts.FallbackCharacterName, registry.GetCharacter("Nobody").name);
                m.Expect("each logged once", "1 1", log.Count("error", "Nothing") + " " + log.Count("error", "Nobody"));
                m.Expect("a missing hero: a random one, not logged", "Knight 2", registry.FindHeroPrefab("Nobody").name + " " + log.lines.Count);
            }
            GameHub hub = NeighbourFakes.NewHub();
            m.Expect("no campaign: the first campaign's places", "Gate Hill", string.Join(" ", registry.GetCampaignPlaces().ConvertAll(p => p.name).ToArray()));
            hub.currentCampaign = first;
            using (var log = new LogCapture())
            {
                m.Expect("a missing place: the start place", "Gate", registry.FindByName("Cave").name);
                m.Expect("any campaign", "Coast", registry.FindPlaceInAnyCampaign("Coast").name);
                m.Expect("logged", 1, log.Count("error", "Cave"));
                first.startPlaceName = "Lost";
                m.Expect("a missing start place ends the fallback", null, registry.FindByName("Cave"));
                first.startPlaceName = "Gate";
            }
            m.Expect("skills of every class", "Mend", registry.FindSkill("Mend").name);
            Quest a = CharacterSupport.New<Quest>("QA"), b = CharacterSupport.New<Quest>("QB");
            a.destinationName = "Hill";
            a.questPlaceName = "Gate";
            b.questPlaceName = "Hill";
            b.turnInName = "Coast";
            first.quests.Add(a);
            first.quests.Add(b);
            hub.completedQuests.AddRange(new[] { "QA", "QB", "QZ" });
            m.Expect("opened places, each once, first seen first", "Hill Gate Coast", string.Join(" ", registry.GetPlaceList().ToArray()));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string SceneObjectRegistryIndex()
        {
            var m = new Mismatches();
            GameObject root = CharacterSupport.NewObject("Root");
            root.SetActive(false);
            GameObject first = CharacterSupport.NewObject("Panel"), second = CharacterSupport.NewObject("Panel"), hidden = CharacterSupport.NewObject("Hidden");
            first.transform.parent = root.transform;
            second.transform.parent = first.transform;
            hidden.transform.parent = root.transform;
            hidden.SetActive(false);
            second.SetActive(false);
            Window a = first.AddComponent<Window>(), b = second.AddComponent<Window>();
            first.SetActive(false);
            SceneObjectRegistry registry = root.AddComponent<SceneObjectRegistry>();
            root.SetActive(true);
            m.Expect("the first of two names", true, ReferenceEquals(registry.GetObject("Panel"), first));
            m.Expect("both windows", 2, registry.windows.Count);
            m.Expect("an inactive object is registered", true, ReferenceEquals(registry.GetObject("Hidden"), hidden));
            m.Expect("no window open", null, registry.GetOpenWindow());
            second.SetActive(true);
            m.Expect("a window's own flag counts", true, ReferenceEquals(registry.GetOpenWindow(), b));
            using (var log = new LogCapture())
            {
                string failure = "";
                try
                {
                    registry.GetObject("Missing");
                }
                catch (KeyNotFoundException)
                {
                    failure = "failed";
                }
                m.Expect("a missing name is logged, then fails", "failed 1", failure + " " + log.Count("error", "Missing"));
            }
            m.Expect("the lenient look-up", null, SceneObjectRegistry.Lookup("Missing"));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string MessageDelivery()
        {
            var m = new Mismatches();
            MessageProbe probe = CharacterSupport.New<MessageProbe>("Probe");
            MessageProbe gone = CharacterSupport.New<MessageProbe>("Gone");
            GameObject plain = CharacterSupport.NewObject("Plain");
            MessageSender.Register(MessageCall.Channel, probe.gameObject);
            MessageSender.Register(MessageCall.Channel, probe.gameObject);
            MessageSender.Register(MessageCall.Channel, gone.gameObject);
            MessageSender.Register(MessageCall.Channel, plain);
            Object.DestroyImmediate(gone.gameObject);
            using (var log = new LogCapture())
            {
                var call = new MessageCall(3);
                m.Expect("the method name", "OnCall", call.methodName);
                m.Expect("no error for a destroyed or methodless receiver", "", log.Joined);
            }
            m.Expect("delivered once to each live receiver", "OnCall 3", string.Join("|", probe.received.ToArray()));
            MessageSender.receivers.Remove(MessageOpponentSlot.Channel);
            var slot = new MessageOpponentSlot(5);
            m.Expect("a channel nobody registered on", "OnOpponentSlot 0", slot.methodName + " " + (MessageSender.receivers.ContainsKey(MessageOpponentSlot.Channel) ? 1 : 0));
            MessageSender.Unregister(MessageOpponentSlot.Channel, probe.gameObject);
            m.Expect("unregistering makes no list", false, MessageSender.receivers.ContainsKey(MessageOpponentSlot.Channel));
            MessageSender.Unregister(MessageCall.Channel, probe.gameObject);
            new MessageCall(4);
            m.Expect("unregistered: nothing more", 1, probe.received.Count);
            m.Expect("the value message", "OnValue 9", new MessageValue(9).methodName + " " + new MessageValue(9).value);
            MessageSender.receivers.Remove(MessageCall.Channel);
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string SlotsAndFormats()
        {
            var m = new Mismatches();
            var left = new List<string>();
            var right = new List<string>();
            for (int slot = 0; slot <= 7; ++slot)
            {
                left.Add(GameUtil.NeighbourSlot(slot, true).ToString());
                right.Add(GameUtil.NeighbourSlot(slot, false).ToString());
            }
            m.Expect("left neighbours of 0..7", "2 0 4 1 6 3 -1 -1", string.Join(" ", left.ToArray()));
            m.Expect("right neighbours of 0..7", "1 3 0 5 2 -1 4 -1", string.Join(" ", right.ToArray()));
            m.Expect("layout of 0, 1, 6", "(0.3, 0.1) (0.4, 0.2) (-0.1, 0.2)", GameUtil.SlotLayoutPosition(0) + " " + GameUtil.SlotLayoutPosition(1) + " " + GameUtil.SlotLayoutPosition(6));
            GameHub hub = NeighbourFakes.NewHub();
            m.Expect("an empty party", "2 -1", GameUtil.FirstFreePartySlot() + " " + GameUtil.NextPartySlot(0, true));
            Character member = CharacterSupport.New<Character>("Member");
            hub.party[2] = member;
            hub.party[3] = member;
            m.Expect("2 and 3 taken", 1, GameUtil.FirstFreePartySlot());
            m.Expect("the next occupied slot, the start after a full cycle", "3 2 3", GameUtil.NextPartySlot(2, true) + " " + GameUtil.NextPartySlot(3, true) + " " +
                     GameUtil.NextPartySlot(2, false));
            hub.party.Remove(2);
            m.Expect("the only member after a full cycle", 3, GameUtil.NextPartySlot(3, true));
            for (int slot = 0; slot < 5; ++slot)
                hub.party[slot] = member;
            m.Expect("all five taken", -1, GameUtil.FirstFreePartySlot());
            for (int slot = 0; slot < 7; ++slot)
                hub.opponents[slot] = member;
            m.Expect("all seven opponents taken", 0, GameUtil.FirstFreeOpponentSlot());
            member.hidden = true;
            m.Expect("no ready opponent", -1, GameUtil.NextReadyOpponentSlot(0, true));
            hub.party.Clear();
            m.Expect("shares with an empty party", "1 1", GameUtil.ShareOfPartyStat(4, true) + " " + GameUtil.ShareOfPartyStat(4, false));
            m.Expect("amounts", "999 1,000 -5 12,345", GameUtil.FormatAmount(999) + " " + GameUtil.FormatAmount(1000) + " " + GameUtil.FormatAmount(-5) + " " +
                     GameUtil.FormatAmount(12345));
            m.Expect("decimals", "1,000.50 3.14 NaN", GameUtil.FormatDecimal(1000.5f) + " " + GameUtil.FormatDecimal(3.14159f) + " " + GameUtil.FormatDecimal(float.NaN));
            m.Expect("level costs", "60 150 300", GameUtil.LevelCost(1) + " " + GameUtil.LevelCost(2) + " " + GameUtil.LevelCost(3));
            CharacterSupport.CleanUp();
            return m.ToString();
        }

        public static string HashVectors()
        {
            var m = new Mismatches();
            var vectors = new[]
            {
                new[] { "", "d41d8cd98f00b204e9800998ecf8427e" },
                new[] { "abc", "900150983cd24fb0d6963f7d28e17f72" },
                new[] { "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6" },
                new[] { "27", "02e74f10e0327ad868d138f2b4fdd6f0" },
                new[] { "Gr\u00fc\u00dfe", "49c5f675b49037b6044b803ac9d1a6d7" },
            };
            foreach (string[] vector in vectors)
                m.Expect("md5 of '" + vector[0] + "'", vector[1], HashUtil.Md5Hex(vector[0]));
            m.Expect("base64", "R3LDvMOfZQ==", HashUtil.EncodeBase64("Gr\u00fc\u00dfe"));
            foreach (string text in new[] { "", "plain text", "Gr\u00fc\u00dfe" })
                m.Expect("round trip of '" + text + "'", text, HashUtil.DecodeBase64(HashUtil.EncodeBase64(text)));
            HashUtil.SignSuffix = null;
            using (var log = new LogCapture())
            {
                m.Expect("no suffix: nothing is signed", null, HashUtil.SignText("code"));
                m.Expect("logged", 1, log.Count("error", HashUtil.SignSuffixVariable));
            }
            HashUtil.SignSuffix = "short";
            m.Expect("a suffix of another length is not taken", false, HashUtil.HasSignSuffix);
            const string suffix = "0123456789abcdefghi";
            HashUtil.SignSuffix = suffix;
            foreach (string text in new[] { "code", "Gr\u00fc\u00dfe" })
            {
                string decoded = HashUtil.DecodeBase64(HashUtil.SignText(text));
                m.Expect("signed '" + text + "' verifies", text + HashUtil.Md5Hex(text + suffix), decoded);
            }
            HashUtil.SignSuffix = null;
            string failure = "";
            try
            {
                HashUtil.DecodeBase64("not base64!");
            }
            catch (FormatException)
            {
                failure = "format";
            }
            m.Expect("bad Base64 fails", "format", failure);
            return m.ToString();
        }

        // The tracker: records wait until the 21st sends all; the settings decide whether anything
        // is sent; the envelope keeps its texts in UTF-8; install ids.
        public static string EventTracking()
        {
            var m = new Mismatches();
            EventTracker tracker = NeighbourFakes.NewTracker();
            for (int i = 1; i <= 20; ++i)
                EventTracker.TrackEvent("step", i.ToString());
            m.Expect("20 records wait", 20, tracker.events.Count);
            JSONValue first = tracker.events.values[0];
            m.Expect("a record: time, type, the pair", "3 event step 1 23", first.map.Count + " " + first.map.GetString(EventTracker.TypeKey) + " step " +
                     first.map.GetString("step") + " " + first.map.GetString(EventTracker.TimeKey).Length);
            EventTracker.TrackEvent("step", "21");
            m.Expect("the 21st sends all and empties the list", 0, tracker.events.Count);
            var cases = new[]
            {
                new[] { "", "", "False" }, new[] { "https://stats.example.test/collect", "", "False" },
                new[] { "http://stats.example.test/collect", "0123456789", "False" }, new[] { "https://", "0123456789", "False" },
                new[] { "https://stats.example.test/collect", "0123456789", "True" },
            };
            foreach (string[] c in cases)
            {
                tracker.endpointUrl = c[0];
                tracker.headerValue = c[1];
                m.Expect("sends to '" + c[0] + "' with '" + c[1] + "'", c[2], tracker.CanSend.ToString());
            }
            var batch = new JsonList();
            var record = new JsonMap();
            record.Add("place", new JSONValue("Gr\u00fc\u00dfe \u5730"));
            batch.Add(new JSONValue(record));
            PlayerPrefs.DeleteKey(EventTracker.InstallIdKey);
            string envelope = EventTracker.Envelope(batch);
            JsonMap parsed = JsonMap.Parse(envelope);
            m.Expect("the envelope's members", "vezer v001 Gr\u00fc\u00dfe \u5730", parsed.GetString(EventTracker.AppKey) + " " + parsed.GetString(EventTracker.EventType) + " " +
                     parsed.GetList(EventTracker.EventsKey).values[0].map.GetString("place"));
            m.ExpectTrue("UTF-8, not question marks", !envelope.Contains("?"));
            VezerEngine.Random.seed = 1;
            string a = EventTracker.GetInstallId();
            string b = EventTracker.GetInstallId();
            m.ExpectTrue("a generated id ends in four digits (" + a + ")", System.Text.RegularExpressions.Regex.IsMatch(a, "-[0-9]{4}$"));
            m.ExpectTrue("two generated ids differ", a != b);
            PlayerPrefs.SetString(EventTracker.InstallIdKey, "device-1");
            m.Expect("a stored id", "device-1", EventTracker.GetInstallId());
            PlayerPrefs.DeleteKey(EventTracker.InstallIdKey);
            tracker.endpointUrl = "";
            tracker.OnQuit();
            m.Expect("the quit sends what waits", 0, tracker.events.Count);
            return m.ToString();
        }

        // The tracker against the loopback server's scripted peer, through the engine's web
        // request (which trusts the server's certificate by the test's setting): no header, then
        // a plain endpoint, each with 21 records, send nothing; with both settings the 21st record
        // posts the batch of 21 over https.
        public const string TrackerPath = "/scripted/collect";
        public const string TrackerKey = "collector-key-0123456789";

        public static string TrackerLoopbackStart(string plainBase, string secureBase)
        {
            ScriptedPeer.Use(plainBase, secureBase);
            ScriptedPeer.Reset().Then(200, "{}").Then(200, "{}").Then(200, "{}");
            EventTracker tracker = NeighbourFakes.NewTracker();
            PlayerPrefs.SetString(EventTracker.InstallIdKey, "device-7");
            var settings = new[]
            {
                new[] { secureBase.TrimEnd('/') + TrackerPath, "" }, new[] { plainBase.TrimEnd('/') + TrackerPath, TrackerKey },
                new[] { secureBase.TrimEnd('/') + TrackerPath, TrackerKey },
            };
            foreach (string[] setting in settings)
            {
                tracker.endpointUrl = setting[0];
                tracker.headerValue = setting[1];
                for (int i = 1; i <= 21; ++i)
                    EventTracker.TrackEvent("step", i + (setting[1] == "" ? "n" : setting[0].StartsWith("http:") ? "p" : "\u00fc"));
            }
            return "";
        }

        public static string TrackerLoopbackArrived()
        {
            return (new ScriptedPeer().sent.Count > 0).ToString().ToLowerInvariant();
        }

        public static string TrackerLoopbackCheck()
        {
            var m = new Mismatches();
            List<ScriptedPeer.Sent> sent = new ScriptedPeer().sent;
            m.Expect("one request: the unsent batches never left", 1, sent.Count);
            if (sent.Count > 0)
            {
                ScriptedPeer.Sent request = sent[0];
                m.Expect("posted with the key", "POST " + TrackerPath + " " + TrackerKey, request.method + " " + request.path + " " + request.collectorKey);
                JsonMap envelope = JsonMap.Parse(request.body ?? "");
                JsonList events = envelope != null ? envelope.GetList(EventTracker.EventsKey) : null;
                m.Expect("the envelope", "device-7 vezer v001 21", envelope == null ? "no JSON: " + request.body :
                         envelope.GetString(EventTracker.IdKey) + " " + envelope.GetString(EventTracker.AppKey) + " " +
                         envelope.GetString(EventTracker.EventType) + " " + (events != null ? events.Count : -1));
                if (events != null && events.Count == 21)
                    m.Expect("the first and the 21st record, UTF-8", "event 1\u00fc 21\u00fc", events.values[0].map.GetString(EventTracker.TypeKey) + " " +
                             events.values[0].map.GetString("step") + " " + events.values[20].map.GetString("step"));
            }
            PlayerPrefs.DeleteKey(EventTracker.InstallIdKey);
            ScriptedPeer.Reset();
            ScriptedPeer.Use(null, null);
            return m.ToString();
        }

        // The sound player without clips (this host has no sound system): missing clips and
        // prefabs are logged by name and nothing plays; empty names do nothing; the volumes are
        // preferences.
        public static string SoundPlayerRules()
        {
            var m = new Mismatches();
            PlayerPrefs.DeleteKey(SoundPlayer.MusicVolumeKey);
            PlayerPrefs.SetFloat(SoundPlayer.SoundVolumeKey, 0.25f);
            SoundPlayer player = CharacterSupport.New<SoundPlayer>("Sounds");
            m.Expect("the instance and its volumes", "True 1 0.25", ReferenceEquals(SoundPlayer.instance, player) + " " + player.musicVolume + " " + player.soundVolume);
            using (var log = new LogCapture())
            {
                SoundPlayer.PlaySound("");
                SoundPlayer.PlaySoundFor("", 2f);
                m.Expect("empty names: nothing, no log", "", log.Joined);
                SoundPlayer.PlaySound("bell");
                SoundPlayer.PlaySoundWithPitch("bell", 2f);
                m.Expect("a missing clip is logged and nothing plays", "2 null", log.Count("error", SoundPlayer.MissingClipError + "bell") + " " +
                         (SoundPlayer.PlayLoop("bell") == null ? "null" : "source"));
                m.Expect("a missing prefab", "True 1", (SoundPlayer.LoadPrefab("Nothing") == null) + " " + log.Count("error", SoundPlayer.MissingPrefabError + "Nothing"));
                SoundPlayer.PlayMusic("theme", true);
                m.Expect("missing music keeps silence", "1 False", log.Count("error", SoundPlayer.MissingMusicError + "theme") + " " + (player.musicObject != null));
            }
            m.Expect("the recorder hears what was asked", "bell bell bell|theme", string.Join(" ", NeighbourFakes.sounds.lines.ToArray()) + "|" +
                     string.Join(" ", NeighbourFakes.music.lines.ToArray()));
            player.SetMusicVolume(0.5f);
            player.SetSoundVolume(0.75f);
            m.Expect("volumes stored", "0.5 0.75", PlayerPrefs.GetFloat(SoundPlayer.MusicVolumeKey, 1f) + " " + PlayerPrefs.GetFloat(SoundPlayer.SoundVolumeKey, 1f));
            PlayerPrefs.DeleteKey(SoundPlayer.MusicVolumeKey);
            PlayerPrefs.DeleteKey(SoundPlayer.SoundVolumeKey);
            CharacterSupport.CleanUp();
            return m.ToString();
        }
    }
}
