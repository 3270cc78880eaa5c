using System;
using System.Collections.Generic;
using System.Text;
using VezerEngine;
using VuvovidIzuze;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The Steam glue components with a service over the native fake: the stats round of the start-up
    // component, the user's folder, the gamepad text entry, an image turned into a texture, and the
    // host's pump and shut-down.
    public static class SteamGlueTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string WithAService()
        {
            var objects = new List<GameObject>();
            string result = SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                Fake.TakeCalls();
                SteamHost.Services = service;
                var holder = new GameObject("Steam");
                objects.Add(holder);
                SteamHost host = holder.AddComponent<SteamHost>();
                service.Stats.SetStatInt(SteamStartup.BattlesStat, 3);
                service.Stats.SetStatFloat(SteamStartup.HoursStat, 1.5f);
                using (var log = new LogCapture())
                {
                    holder.AddComponent<SteamStartup>().Start();
                    m.Expect("the start-up asks for the stats", "SetStatInt Battles 3|SetStatFloat HoursPlayed 1.5|RequestCurrentStats", Fake.TakeCalls());
                    Fake.QueueCallback((int)CallbackID.UserStatsReceived, SteamStatsTables.Block(20, 0, 481L, 8, 1, 12, 7L), 20);
                    host.Update();
                    m.Expect("another game's report reads nothing", "", Fake.TakeCalls());
                    m.Expect("and logs its two lines only", "log: Steam: stats arrived for game 481; this game is 480 | log: Steam: the stats' result is 1", log.Joined);
                    log.Clear();
                    Fake.QueueCallback((int)CallbackID.UserStatsReceived, SteamStatsTables.Block(20, 0, 480L, 8, 1, 12, 7L), 20);
                    Fake.QueueCallback((int)CallbackID.UserStatsStored, SteamStatsTables.Block(12, 0, 480L, 8, 1), 12);
                    host.Update();
                    m.Expect("3 and 1.5 are written back as 4 and 2, then stored",
                             "GetStatInt Battles|GetStatFloat HoursPlayed|SetStatInt Battles 4|SetStatFloat HoursPlayed 2|StoreStats", Fake.TakeCalls());
                    m.Expect("the store's outcome is logged", 1, log.Count("log", "Steam: the stats were stored."));
                }

                Answer(true, Encoding.UTF8.GetBytes("/steam/userdata/7"));
                holder.AddComponent<SteamUserFolder>().Start();
                m.Expect("the user's folder", "/steam/userdata/7", SteamUserFolder.UserDataFolder);

                SteamEventHandler events = holder.AddComponent<SteamEventHandler>();
                events.Start();
                string entered = null;
                Answer(true, Encoding.UTF8.GetBytes("Ylva"));
                m.ExpectTrue("the text entry is shown", events.ShowGamepadTextInput(text => entered = text) && !events.TextInputDismissed);
                m.ExpectTrue("nothing before the dismissal", entered == null);
                Fake.QueueCallback((int)CallbackID.GamepadTextInputDismissed, new byte[] { 1, 0, 0, 0, 4, 0, 0, 0 }, 8);
                host.Update();
                m.ExpectTrue("the text after it: " + entered, events.TextInputDismissed && entered == "Ylva");
                Fake.TakeCalls();

                // Rows A (top) and B of a 2 x 2 image come back swapped.
                Answer(true, new byte[] { 1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255 });
                Texture2D texture = SteamEventHandler.GetAvatarTexture(new SteamID(0x0110000100000009UL));
                m.Expect("the avatar's image", "GetMediumFriendAvatar 110000100000009|GetImageSize 7|GetImageRGBA 7 16", Fake.TakeCalls());
                m.ExpectTrue("a texture of the image's size", texture != null && texture.width == 2 && texture.height == 2);
                if (texture != null)
                {
                    Color32[] pixels = texture.GetPixels32();
                    m.Expect("the rows swapped", "3 4 1 2", pixels[0].r + " " + pixels[1].r + " " + pixels[2].r + " " + pixels[3].r);
                    VezerEngine.Object.DestroyImmediate(texture);
                }
                m.ExpectTrue("no texture for an invalid image", SteamEventHandler.GetImageTexture(new ImageHandle(0)) == null &&
                                                                SteamEventHandler.GetImageTexture(new ImageHandle(-1)) == null);
                Answer(false, new byte[0]);
                m.ExpectTrue("no texture for an unknown size", SteamEventHandler.GetImageTexture(new ImageHandle(7)) == null);
                Fake.TakeCalls();

                host.OnApplicationQuit();
                m.Expect("quitting shuts the client down", "RemoveManagedCallbacks|Shutdown", Fake.TakeCalls());
                m.ExpectTrue("and clears the service", SteamHost.Services == null && !Services.IsClientServiceRunning());
                host.Update();
                m.Expect("the pump then does nothing", "", Fake.TakeCalls());
            });
            SteamHost.Services = null;
            foreach (GameObject holder in objects)
                VezerEngine.Object.DestroyImmediate(holder);
            return result;
        }

    }
}
