using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The main menu's achievements window: a row per achievement of the reporter with its title
    // (or its identifier), its count of its target and a mark once reached; spare rows hidden; an
    // achievement Game Center reports complete is marked too; the status line says whether Game
    // Center answers.
    public static class AchievementsScreenTables
    {
        private static string Rows(AchievementsScreen screen)
        {
            var rows = new List<string>();
            for (int i = 0; i < screen.titleLabels.Count; ++i)
                rows.Add(!screen.titleLabels[i].gameObject.activeSelf ? "-" :
                         screen.titleLabels[i].GetText() + " " + screen.progressLabels[i].GetText() + (screen.doneMarks[i].activeSelf ? " done" : ""));
            return string.Join(" | ", rows.ToArray());
        }

        public static IEnumerator RowsFromTheReporterAndGameCenter()
        {
            Mismatches m = ScreenFixture.m;
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { ScreenTexts.ScreenTable, ScreenFixture.TextTable(ScreenTexts.AchievementTitlePrefix + "first", "The first", ScreenTexts.AchievementsSignedInKey,
                                                                    "Signed in: {player}", ScreenTexts.AchievementsOfflineKey, "Offline") },
            };
            AchievementReporter.currentIds = new List<string> { "first", "second", "third" };
            AchievementReporter.currentProgress = new List<int> { 1, 0, 4 };
            AchievementReporter.currentTargets = new List<int> { 5, 1, 2 };
            AchievementReporter.currentReported = new List<bool> { false, false, true };
            GameObject window = ScreenFixture.Node("Achievements", null, Vector3.zero);
            window.SetActive(false);
            AchievementsScreen screen = window.AddComponent<AchievementsScreen>();
            screen.statusLabel = ScreenFixture.Label("Status", window, new Vector3(0f, 100f, 0f));
            for (int i = 0; i < 4; ++i)
            {
                screen.titleLabels.Add(ScreenFixture.Label("Title" + i, window, new Vector3(-50f, 60f - 30f * i, 0f)));
                screen.progressLabels.Add(ScreenFixture.Label("Count" + i, window, new Vector3(50f, 60f - 30f * i, 0f)));
                screen.doneMarks.Add(ScreenFixture.Node("Done" + i, window, new Vector3(80f, 60f - 30f * i, 0f)));
            }
            GameCenterCalls.Take();
            window.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            bool signedIn = GameCenterBinding.IsPlayerAuthenticated();
            m.Expect("the status", signedIn ? "Signed in: " + GameCenterBinding.PlayerAlias() : "Offline", screen.statusLabel.GetText());
            m.Expect("asked Game Center when signed in", signedIn, GameCenterCalls.Take().Contains("GetAchievements"));
            m.Expect("the reporter's rows, a count above its target shown at the target", "The first 1 / 5 | second 0 / 1 | third 2 / 2 done | -", Rows(screen));

            GameCenterManager receiver = new GameObject("Receiver").AddComponent<GameCenterManager>();
            receiver.achievementsDidLoad("[{\"identifier\":\"second\",\"percentComplete\":100.0},{\"identifier\":\"first\",\"percentComplete\":40.0}]");
            m.Expect("Game Center's completion marks the row", "The first 1 / 5 | second 1 / 1 done | third 2 / 2 done | -", Rows(screen));
            window.SetActiveRecursively(false);
            receiver.achievementsDidLoad("[{\"identifier\":\"first\",\"percentComplete\":100.0}]");
            m.Expect("a closed window hears no more", "1 / 5", screen.progressLabels[0].GetText());
            Object.DestroyImmediate(receiver.gameObject);
            NeighbourFakes.ResetAchievements();
            LanguageTables.tables = null;
        }
    }
}
