using System;
using System.Collections.Generic;
using System.Text;
using VuvovidIzuze;
using VuvovidIzuze.CallbackStructures;
using VuvovidIzuze.Implementations;
using VuvovidIzuze.SteamTypes;
using Fake = VezerGameTests.SteamNativeFakeControls;

namespace VezerGameTests
{
    // The remote storage against the native fake: names read or null, the content's details in
    // their own outputs, reads copied back within the caller's array, tag lists, and the answers
    // with their texts, arrays and I/O flag.
    public static class SteamCloudTables
    {
        private static void Answer(bool answer, byte[] bytes) { Fake.Answer(answer, bytes, bytes.Length); }

        public static string Operations()
        {
            return SteamServiceTables.WithFake(m =>
            {
                Fake.Script(1, true, 0, 786, 480);
                Services service = Services.ClientServiceStartup();
                Cloud cloud = service.Cloud;
                Fake.TakeCalls();

                Fake.Number(17);
                Answer(true, new byte[0]);
                CloudGetFileNameAndSizeResult file = cloud.GetFileNameAndSize(0);
                m.ExpectTrue("a file's UTF-8 name and size", file.Name == "råd.sav" && file.Size == 17);
                Answer(false, new byte[0]);
                m.ExpectTrue("no file at the index gives a null name", cloud.GetFileNameAndSize(9).Name == null);

                var content = new UGCHandle(0x77);
                CloudGetUGCDetailsResult details = cloud.GetUGCDetails(content);
                m.ExpectTrue("the content's application and owner apart, set on failure too",
                             !details.Success && details.App == new AppID(480) && details.Owner == new SteamID(0x0110000100000009UL) &&
                             details.Name == null && details.FileSize == 17);
                Answer(true, new byte[0]);
                m.Expect("the content's name", "kart.png", cloud.GetUGCDetails(content).Name);

                var data = new byte[] { 9, 9, 9, 9 };
                Answer(true, new byte[] { 1, 2, 3, 4 });
                Fake.Number(0);
                m.ExpectTrue("nothing read leaves the array", cloud.UGCRead(content, data, 8) == 0 && data[0] == 9);
                Fake.Number(3);
                m.ExpectTrue("a read copied back", cloud.UGCRead(content, data, 0) == 3 && data[2] == 3 && data[3] == 9);
                Fake.Number(5);
                m.Expect("a count beyond the array", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => cloud.UGCRead(content, data, 0)));
                Fake.Number(-1);
                m.Expect("a negative count", "ArgumentOutOfRangeException", SteamBindingTables.KindThrown(() => cloud.UGCRead(content, data, 0)));
                m.Expect("an empty array", "ArgumentException", SteamBindingTables.KindThrown(() => cloud.UGCRead(content, new byte[0], 0)));

                cloud.EnumeratePublishedWorkshopFiles(2, 10, 50, 7, new[] { "kart", "på" }, null);
                m.Expect("the native calls", "GetFileNameAndSize 0|GetFileNameAndSize 9|GetUGCDetails 77|GetUGCDetails 77|UGCRead 77 4 8|UGCRead 77 4 0|" +
                         "UGCRead 77 4 0|UGCRead 77 4 0|EnumeratePublishedWorkshopFiles 2 10 50 7 [kart,på] []", Fake.TakeCalls());

                var seen = new List<string>();
                cloud.CloudDownloadUGCResult += (value, ioFailure) =>
                    seen.Add("Download " + value.Result + " " + value.File.Value + " " + value.App.Value + " " + value.SizeInBytes + " " +
                             value.FileName + " " + value.Owner.Value + " " + ioFailure);
                cloud.CloudGetPublishedFileDetailsResult += (value, ioFailure) =>
                    seen.Add("Details " + value.PublishedFile.Value + " " + value.Title + "/" + value.Description + " " + value.Owner.Value + " " +
                             value.Banned + " " + value.Tags + " " + value.TagsTruncated + " " + value.FileSize + " " + value.URL);
                cloud.CloudGetPublishedItemVoteDetailsResult += (value, ioFailure) => seen.Add("Votes " + value.VotesFor + "/" + value.VotesAgainst + " " + value.Score);
                cloud.CloudEnumerateWorkshopFilesResult += (value, ioFailure) =>
                    seen.Add("Workshop " + value.ResultsReturned + " " + value.PublishedFiles[49].Value + " " + value.Scores[49]);
                Fake.QueueResult(4, SteamStatsTables.Block(9740, 0, 1, 4, 21L, 20, "Bro", 149, "Over elva", 8168, 5L, 8188, (byte)1, 8189, "kart,vann",
                                                           9214, (byte)0, 9476, 2048, 9484, "https://example.invalid/b"), 9740, false);
                Fake.QueueResult(1, SteamStatsTables.Block(288, 0, 1, 4, 0x77L, 12, 480, 16, 64, 20, "bilde.png", 280, 6L), 288, true);
                Fake.QueueResult(10, SteamStatsTables.Block(28, 0, 1, 4, 21L, 12, 7, 16, 2, 24, BitConverter.ToInt32(BitConverter.GetBytes(0.75f), 0)), 28, false);
                Fake.QueueResult(16, SteamStatsTables.Block(612, 0, 1, 4, 50, 8, 90, 404, 33L, 608, BitConverter.ToInt32(BitConverter.GetBytes(2.5f), 0)), 612, false);
                service.ClientServiceHandleCallbacks();
                m.Expect("the answers in table order", "Download 1 119 480 64 bilde.png 6 True|" +
                         "Details 21 Bro/Over elva 5 True kart,vann False 2048 https://example.invalid/b|Votes 7/2 0.75|Workshop 50 33 2.5",
                         string.Join("|", seen.ToArray()));
            });
        }
    }
}
