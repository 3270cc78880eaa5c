using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The results panel: its lines from the texts, amount and items (the empty-result text, the
    // amount less its bonus, no items), their timed reveal, and the tap that closes it only after
    // 2.35 s, even mid-reveal.
    public static class ItemPreviewScreenTables
    {
        private static ItemPreviewScreen NewPanel()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(ScreenTexts.ResultsFirstCaptionKey, "Experience",
                                                                                          ScreenTexts.ResultsSecondCaptionKey, "Bonus",
                                                                                          ScreenTexts.ResultsBonusCaptionKey, "Extra");
            LanguageTables.tables[GameConstants.ItemsTable] = ScreenFixture.TextTable(GameConstants.ItemNameKeyPrefix + "Ring", "Silver Ring");
            ScreenFixture.AddSprite("ring", 16, 16);
            UISprite frame = ScreenFixture.Sprite("Results", null, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(1f, 1f));
            ScreenFixture.Collider(frame.gameObject, new Vector2(300f, 300f));
            GameObject panelObject = frame.gameObject;
            panelObject.SetActive(false);
            ItemPreviewScreen panel = panelObject.AddComponent<ItemPreviewScreen>();
            panel.resultsBackground = ScreenFixture.Node("Background", panelObject, Vector3.zero);
            panel.resultLineA = ScreenFixture.Label("LineA", panelObject, new Vector3(0f, 100f, 0f));
            panel.resultLineB = ScreenFixture.Label("LineB", panelObject, new Vector3(0f, 70f, 0f));
            panel.amountLabel = ScreenFixture.Label("Amount", panelObject, new Vector3(0f, 40f, 0f));
            panel.bonusLabel = ScreenFixture.Label("AmountBonus", panelObject, new Vector3(0f, 10f, 0f));
            panel.itemIcon = ScreenFixture.Sprite("Icon", panelObject, ScreenFixture.AtlasSprite, new Vector3(0f, -30f, 0f), new Vector2(8f, 8f));
            panel.itemCountLabel = ScreenFixture.Label("ItemCount", panelObject, new Vector3(0f, -60f, 0f));
            panel.itemDescriptionLabel = ScreenFixture.Label("ItemText", panelObject, new Vector3(0f, -90f, 0f));
            return panel;
        }

        private static string Texts(ItemPreviewScreen p)
        {
            var texts = new List<string>();
            foreach (UILabel label in new[] { p.resultLineA, p.resultLineB, p.amountLabel, p.bonusLabel, p.itemCountLabel })
                texts.Add(label.GetText().Replace("\n", "/"));
            return string.Join("|", texts.ToArray());
        }

        // Which of the seven lines are shown: A, B, amount, bonus, icon, count, description.
        private static string Shown(ItemPreviewScreen p)
        {
            string shown = "";
            foreach (Component line in new Component[] { p.resultLineA, p.resultLineB, p.amountLabel, p.bonusLabel, p.itemIcon, p.itemCountLabel, p.itemDescriptionLabel })
                shown += line.gameObject.activeSelf ? "1" : "0";
            return shown;
        }

        public static IEnumerator LinesFromWhatItIsShown()
        {
            Mismatches m = ScreenFixture.m;
            ItemPreviewScreen p = NewPanel();
            Item ring = CharacterSupport.New<Item>("Ring");
            ring.iconSpriteName = "ring";
            string e = ScreenTexts.ResultsEmptyText;
            object[][] cases =
            {
                new object[] { "120", "30", 50, 20, new List<Item> { ring, ring }, "120/Experience|+30% Bonus|$30|$20/Extra|x2/Silver Ring" },
                new object[] { e, e, 20, 20, new List<Item>(), "||$0|$20/Extra|" },
                new object[] { "7", e, 0, 0, null, "7/Experience||||" },
                new object[] { e, "10", 5, 0, new List<Item>(), "|+10% Bonus|$5||" },
            };
            foreach (object[] c in cases)
            {
                p.ShowResults((string)c[0], (string)c[1], (int)c[2], (int)c[3], (List<Item>)c[4]);
                m.Expect("shown " + c[0] + " " + c[1] + " " + c[2] + " " + c[3], (string)c[5], Texts(p));
                List<Item> items = (List<Item>)c[4];
                m.Expect("its description", items != null && items.Count > 0 ? ring.GetDescription() : "", p.itemDescriptionLabel.GetText());
            }
            // An amount equal to its bonus shows a 0 amount line; only an amount of 0 empties it.
            p.ShowResults(e, e, 20, 20, null);
            m.Expect("amount equal to bonus", "$0", p.amountLabel.GetText());
            p.ShowResults("1", "2", 3, 0, new List<Item> { ring });
            m.Expect("the first item's icon", "ring", p.itemIcon.GetSpriteName());
            yield return ScreenFixture.Frames(1);
            CharacterSupport.CleanUp();
        }

        public static IEnumerator RevealAndTheLateTap()
        {
            Mismatches m = ScreenFixture.m;
            ItemPreviewScreen p = NewPanel();
            // Opening starts the background's tweens with arguments the tween library takes as they are.
            var log = new LogCapture();
            p.ShowResults("40", "0", 9, 0, null);
            m.Expect("open, every line hidden, the background at its start scale", "True 0000000 (250.0, 70.0, 1.0)",
                     p.gameObject.activeSelf + " " + Shown(p) + " " + p.resultsBackground.transform.localScale);
            yield return ScreenFixture.Wait(0.9f);
            log.Dispose();
            m.Expect("no tween warning on opening", 0, log.Count("warning", "TweenEngine"));
            m.Expect("at 0.9 s nothing yet", "0000000", Shown(p));
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("at 1.1 s the two text lines", "1100000", Shown(p));
            yield return ScreenFixture.Tap(p.gameObject);
            m.Expect("a tap at 1.2 s does nothing", true, p.gameObject.activeSelf);
            yield return ScreenFixture.Wait(1f);
            m.Expect("at 2.2 s the amount lines", "1111000", Shown(p));
            yield return ScreenFixture.Wait(0.3f);
            m.Expect("still open without a tap at 2.5 s", true, p.gameObject.activeSelf);
            yield return ScreenFixture.Tap(p.gameObject);
            m.Expect("a tap past 2.35 s closes it mid-reveal", false, p.gameObject.activeSelf);

            // No items: the item lines stay empty but come up in the last step all the same; the
            // icon, which would show the last sprite it had, stays hidden.
            p.ShowResults("40", "0", 9, 0, new List<Item>());
            yield return ScreenFixture.Wait(3.3f);
            m.Expect("all but the icon revealed by 3.3 s", "1111011", Shown(p));
            m.Expect("the item lines empty", "|", p.itemCountLabel.GetText() + "|" + p.itemDescriptionLabel.GetText());
        }
    }
}
