using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The goodie screen by touch: kinds paged with their wraps and gaps, slots shown, taken and
    // hidden, the information panel with its preview and fade, buying, re-buying and switching on
    // for nothing, the kind that speaks and counts for the achievements, and closing.
    public static class GoodieScreenTables
    {
        private const int SlotCount = 3;
        private static readonly DateTime Now = new DateTime(2026, 12, 19, 12, 0, 0, DateTimeKind.Local);

        private sealed class Shop
        {
            public GoodieScreen screen;
            public GameObject buy, next, previous, close, dismiss, anchor, marker;
        }

        private static void Texts()
        {
            QuestTables.EmptyTexts();
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.GoodiePromptKey, "Pick one", ScreenTexts.GoodieNoAmountKey, "For good", ScreenTexts.GoodieActiveKey, "Running",
                ScreenTexts.GoodieAmountKey, "For {minutes} minutes", ScreenTexts.GoodieActiveCaptionKey, "On", ScreenTexts.GoodieOwnedCaptionKey, "Yours",
                ScreenTexts.GoodiePriceCaptionKey, "Price", ScreenTexts.GoodieNoMoneyTitleKey, "Short", ScreenTexts.GoodieNoMoneyKey, "Not enough money");
            LanguageTables.tables[GameConstants.ItemsTable] = ScreenFixture.TextTable(
                Goodie.GoodieTypeKeyPrefix + "3", "Guides", Goodie.GoodieTypeKeyPrefix + "4", "Lights", Goodie.GoodieTypeKeyPrefix + "9", "Charms",
                GameConstants.ItemNameKeyPrefix + "Compass", "Compass", GameConstants.DescriptionKeyPrefix + "Compass", "Points the way",
                GameConstants.ItemNameKeyPrefix + "Lantern", "Lantern");
        }

        private static Goodie NewGoodie(string name, int kind, int price, int minutes, bool owned)
        {
            Goodie goodie = CharacterSupport.New<Goodie>(name);
            goodie.goodieType = (GoodieType)kind;
            goodie.price = price;
            goodie.duration = minutes;
            goodie.noticed = owned;
            goodie.iconSpriteName = "gem";
            goodie.slotOffset = new Vector3(2f, 3f, 0f);
            goodie.previewOffset = new Vector3(0f, 10f, 0f);
            ScreenFixture.world.hub.goodies.Add(goodie);
            return goodie;
        }

        // Kind 3: Compass (30, an hour), Sextant (20, owned, no time) active; kind 4: four lights,
        // one more than the slots; kind 9: Charm, owned for good; kind 17, which has no title.
        private static Dictionary<string, Goodie> Goodies()
        {
            GameHub hub = ScreenFixture.world.hub;
            hub.goodies = new List<Goodie>();
            var g = new Dictionary<string, Goodie>();
            g["Compass"] = NewGoodie("Compass", 3, 30, 60, false);
            g["Lantern"] = NewGoodie("Lantern", 4, 40, 30, false);
            g["Sextant"] = NewGoodie("Sextant", 3, 20, 0, true);
            g["Sextant"].active = true;
            g["Torch"] = NewGoodie("Torch", 4, 10, 30, false);
            g["Charm"] = NewGoodie("Charm", 9, 50, -1, true);
            g["Candle"] = NewGoodie("Candle", 4, 10, 30, false);
            g["Lamp"] = NewGoodie("Lamp", 4, 10, 30, false);
            g["Relic"] = NewGoodie("Relic", 17, 10, 30, false);
            return g;
        }

        private static Shop NewShop()
        {
            ScreenFixture.AddSprite("gem", 10, 12);
            GameObject holder = ScreenFixture.Node("Goodies", null, Vector3.zero);
            holder.SetActive(false);
            var shop = new Shop { screen = holder.AddComponent<GoodieScreen>() };
            GoodieScreen s = shop.screen;
            s.kindTitleLabel = ScreenFixture.Label("KindTitle", holder, new Vector3(0f, 140f, 0f));
            s.priceLabel = ScreenFixture.Label("Price", holder, new Vector3(0f, -100f, 0f));
            shop.buy = ScreenFixture.Button("Buy", holder, new Vector3(0f, -130f, 0f), new Vector2(80f, 30f), holder, "ActivateSelected");
            s.buyButtonWidget = shop.buy.GetComponent<UIWidget>();
            shop.previous = ScreenFixture.Button("Previous", holder, new Vector3(-120f, 100f, 0f), new Vector2(40f, 30f), holder, "ShowPreviousKind");
            shop.next = ScreenFixture.Button("Next", holder, new Vector3(120f, 100f, 0f), new Vector2(40f, 30f), holder, "ShowNextKind");
            shop.close = ScreenFixture.Button("Close", holder, new Vector3(120f, -130f, 0f), new Vector2(60f, 30f), holder, "Close");
            for (int i = 0; i < SlotCount; ++i)
            {
                UISprite background = ScreenFixture.Sprite("Slot" + i, holder, ScreenFixture.AtlasSprite, new Vector3(-80f + 80f * i, 40f, 0f), new Vector2(60f, 60f));
                ScreenFixture.Collider(background.gameObject, new Vector2(60f, 60f));
                ParentFinder tap = background.gameObject.AddComponent<ParentFinder>();
                tap.targetName = holder.name;
                tap.methodName = "SelectGoodie";
                tap.numericValue = i;
                GoodieSlot slot = background.gameObject.AddComponent<GoodieSlot>();
                slot.slotBackground = background;
                slot.slotButton = tap;
                slot.slotIcon = ScreenFixture.Sprite("Icon", background.gameObject, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one);
                slot.slotMarker = ScreenFixture.Node("Marker", background.gameObject, Vector3.zero);
                s.slots.Add(slot);
            }
            s.infoPanel = ScreenFixture.Node("Info", holder, new Vector3(0f, -40f, -2f));
            s.infoLabel = ScreenFixture.Label("InfoText", s.infoPanel, Vector3.zero);
            ScreenFixture.Sprite("InfoBack", s.infoPanel, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 0.5f), new Vector2(200f, 60f));
            shop.dismiss = ScreenFixture.Button("Dismiss", s.infoPanel, new Vector3(80f, 0f, -0.5f), new Vector2(30f, 30f), holder, "DismissInfo");

            GameObject preview = ScreenFixture.Template("Preview");
            ScreenFixture.Sprite("Icon", preview, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one).transform.parent = preview.transform;
            ScreenFixture.Sprite("Frame", preview, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one).transform.parent = preview.transform;
            SoundPlayer.Instance.goodiePreviewPrefab = preview;
            shop.anchor = ScreenFixture.Node("PreviewAnchor", null, new Vector3(0f, 200f, 0f));
            NeighbourFakes.Register(ScreenTexts.GoodiePreviewAnchor, shop.anchor);
            // The screen hands back to the menu through the panel controller.
            GameObject menu = ScreenFixture.Template("Menu");
            NeighbourFakes.Register(ServiceTexts.MenuPanelObject, menu);
            PanelController.instance.menuPanel = menu;

            // The map marker of kind 3, which rests while a goodie of its kind is looked at.
            shop.marker = ScreenFixture.Node(GoodieType.Type3.ToString(), null, new Vector3(0f, -200f, 0f));
            UIFlipbook flipbook = shop.marker.AddComponent<UIFlipbook>();
            flipbook.targetSprite = shop.marker.AddComponent<UISprite>();
            ScreenFixture.world.hub.goodieMarkers = new List<GameObject> { shop.marker };
            return shop;
        }

        private static IEnumerator Open(Shop shop)
        {
            shop.screen.gameObject.SetActive(true);
            yield return ScreenFixture.Wait(1.1f);
        }

        // "<title> | <slot>:<icon shown>/<tappable>/<marker> ..." with "-" for a hidden slot.
        private static string Page(Shop shop)
        {
            var slots = new List<string>();
            foreach (GoodieSlot slot in shop.screen.slots)
            {
                if (!slot.gameObject.activeSelf)
                {
                    slots.Add("-");
                    continue;
                }
                Color c = slot.slotBackground.GetColor();
                string colour = c == Color.white ? "white" : c == GoodieScreen.OwnedColour ? "green" : c == GoodieScreen.SelectedColour ? "yellow" : c.ToString();
                slots.Add((slot.slotButton.enabled ? "tap" : "no") + "/" + colour + (slot.slotMarker.activeSelf ? "/marked" : ""));
            }
            return shop.screen.kindTitleLabel.GetText() + " | " + string.Join(" ", slots.ToArray());
        }

        private static IEnumerator Page(Shop shop, GameObject button)
        {
            yield return ScreenFixture.Tap(button);
            yield return ScreenFixture.Wait(0.2f);
        }

        private static IEnumerator Select(Shop shop, int slot)
        {
            yield return ScreenFixture.Tap(shop.screen.slots[slot].gameObject);
            yield return ScreenFixture.Frames(2);
        }

        private static string PriceLine(Shop shop)
        {
            return shop.screen.priceLabel.GetText() + " " + shop.screen.priceLabel.GetColor() + " " + shop.screen.buyButtonWidget.GetColor();
        }

        public static IEnumerator KindsPagedAndSlotsShown()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Goodies();
            Shop shop = NewShop();
            yield return Open(shop);
            m.Expect("opened at its place, on the first kind there is (3)", "3 Guides | tap/white no/green -", shop.screen.currentKind + " " + Page(shop));
            m.Expect("moved back home", Vector3.zero.ToString(), shop.screen.transform.position.ToString());
            m.Expect("the prompt, dimmed", "Pick one " + GoodieScreen.PromptColour + " " + GoodieScreen.IdleButtonColour, PriceLine(shop));
            m.Expect("the icon's sprite and place", "gem " + new Vector3(2f, 3f, -1f), shop.screen.slots[0].slotIcon.GetSpriteName() + " " + shop.screen.slots[0].slotIcon.transform.localPosition);
            yield return Page(shop, shop.next);
            m.Expect("kind 4: three of its four", "4 Lights | tap/white tap/white tap/white", shop.screen.currentKind + " " + Page(shop));
            yield return Page(shop, shop.next);
            m.Expect("kind 9: owned for good, no time to mark", "9 Charms | no/green - -", shop.screen.currentKind + " " + Page(shop));
            yield return Page(shop, shop.next);
            m.Expect("kind 17 has no title", "17  | tap/white - -", shop.screen.currentKind + " " + Page(shop));
            yield return Page(shop, shop.next);
            m.Expect("past 19 it wraps to the first kind", 3, shop.screen.currentKind);
            yield return Page(shop, shop.previous);
            m.Expect("and back before 0 to the last", 17, shop.screen.currentKind);
            yield return Page(shop, shop.previous);
            m.Expect("missing kinds skipped backwards", 9, shop.screen.currentKind);

            // A goodie whose time runs shows its marker until it ends.
            Goodie torch = ScreenFixture.world.hub.goodies.Find(g => g.name == "Torch");
            torch.active = true;
            yield return Page(shop, shop.previous);
            m.Expect("an active light is marked", "Lights | tap/white no/green/marked tap/white", Page(shop));
            torch.active = false;
            yield return ScreenFixture.Frames(1);
            m.Expect("and loses its marker when it runs out", "Lights | tap/white no/green tap/white", Page(shop));
            QuestTables.ForgetTexts();
        }

        public static IEnumerator NoGoodiesAtAll()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            ScreenFixture.world.hub.goodies = new List<Goodie>();
            Shop shop = NewShop();
            yield return Open(shop);
            yield return Page(shop, shop.next);
            yield return Page(shop, shop.previous);
            m.Expect("nothing shown, the paging stops", "0  | - - -", shop.screen.currentKind + " " + Page(shop));
            QuestTables.ForgetTexts();
        }

        public static IEnumerator TheStatusLines()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Func<DateTime> clock = Goodie.clock;
            Goodie.clock = () => Now;
            Goodie goodie = CharacterSupport.New<Goodie>("Watch");
            // duration, active, minutes left, line
            object[][] rows = {
                new object[] { 0, false, 0.0, "For good" }, new object[] { -1, true, 0.0, "For good" }, new object[] { 45, false, 0.0, "For 45 minutes" },
                new object[] { 45, true, 12.4, "12\nRunning" }, new object[] { 45, true, 12.6, "13\nRunning" },
            };
            foreach (object[] row in rows)
            {
                goodie.duration = (int)row[0];
                goodie.active = (bool)row[1];
                goodie.expiresAt = Now.AddMinutes((double)row[2]);
                m.Expect("duration " + row[0] + " active " + row[1], (string)row[3], GoodieScreen.StatusLine(goodie));
            }
            ScreenFixture.world.hub.totals.goodieMinutesTotal = 15;
            goodie.active = false;
            m.Expect("the hub's bonus minutes count", "For 60 minutes", GoodieScreen.StatusLine(goodie));
            ScreenFixture.world.hub.totals.goodieMinutesTotal = 0;
            Goodie.clock = clock;
            QuestTables.ForgetTexts();
            yield break;
        }

        private static string Events()
        {
            return string.Join("|", NeighbourFakes.Events().FindAll(e => e.StartsWith("goodie")).ToArray());
        }

        public static IEnumerator BuyingByTouch()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Func<DateTime> clock = Goodie.clock;
            Goodie.clock = () => Now;
            PlaceScreenSupport.Achievements(ScreenTexts.GoodieAchievementA, ScreenTexts.GoodieAchievementB, ScreenTexts.GoodieAchievementAll);
            GameHub hub = ScreenFixture.world.hub;
            Dictionary<string, Goodie> g = Goodies();
            Shop shop = NewShop();
            GoodieScreen s = shop.screen;
            yield return Open(shop);
            hub.money = 100;

            yield return Select(shop, 0);
            Goodie compass = g["Compass"];
            m.Expect("the information", "[FFE080]Compass[-]\n" + compass.GetDescription() + "\nFor 60 minutes", s.infoLabel.GetText());
            m.Expect("the price, ready to buy", "Price $30 " + Color.black + " " + GoodieScreen.OwnedColour, PriceLine(shop));
            m.Expect("the slot picked", "Guides | no/yellow no/green -", Page(shop));
            Transform preview = shop.anchor.transform.Find("Preview(Clone)");
            m.ExpectTrue("the preview under its anchor, raised by 0.3", preview != null && preview.localPosition == new Vector3(0f, 10f, -0.3f) &&
                                                                           preview.Find("Icon").GetComponent<UISprite>().GetSpriteName() == "gem");
            m.Expect("the kind's map marker rests", false, shop.marker.GetComponent<UIFlipbook>().enabled);

            NeighbourFakes.ClearEvents();
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("paid 30, on for an hour, owned; the other of its kind off", "70 True True " + Now.AddMinutes(60) + " False",
                     hub.money + " " + compass.active + " " + compass.noticed + " " + compass.expiresAt + " " + g["Sextant"].active);
            m.Expect("the page again: the preview gone, the marker animating", "Guides | no/green/marked tap/white - True True",
                     Page(shop) + " " + (shop.anchor.transform.childCount == 0) + " " + shop.marker.GetComponent<UIFlipbook>().enabled);
            m.Expect("tracked", "goodie Compass|goodiePrice 30", Events());
            m.ExpectTrue("saved: " + SaveLocation.instance.GetString(GameSaverKeys.GoodiesKey), SaveLocation.instance.GetString(GameSaverKeys.GoodiesKey).Contains("Compass#1#"));
            m.Expect("the purchase of another kind counts for no achievement", "0 0 0",
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementA) + " " + PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementB) + " " +
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementAll));

            // The owned Sextant with no time left comes back for nothing, and switches the Compass off.
            yield return Select(shop, 1);
            m.Expect("its price shown all the same", "Price $20", s.priceLabel.GetText());
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("free; the Compass off", "70 True False", hub.money + " " + g["Sextant"].active + " " + compass.active);
            // The owned Compass with time costs its price again.
            yield return Select(shop, 0);
            m.Expect("owned, with time: priced", "Price $30", s.priceLabel.GetText());
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("paid again", "40 True", hub.money + " " + compass.active);
            yield return Select(shop, 0);
            m.Expect("an active goodie's slot cannot be tapped", -1, s.selectedIndex);

            // The lights: short of money, then the first bought, its line spoken and counted.
            yield return Page(shop, shop.next);
            hub.money = 35;
            yield return Select(shop, 0);
            NeighbourFakes.ClearChat();
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("35 is short of 40: the notice, nothing changed", "ShortNotice Short: Not enough money 35 False",
                     NeighbourFakes.PopupsJoined() + " " + hub.money + " " + g["Lantern"].active);
            NeighbourFakes.ClosePopups();
            hub.money = 100;
            yield return Select(shop, 0);
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("bought, its chat line said", "60 True line " + (int)ChatCategory.Lantern, hub.money + " " + g["Lantern"].active + " " + NeighbourFakes.ChatJoined());
            m.Expect("the first two achievements, not the third (unowned goodies are left)", "1 1 0",
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementA) + " " + PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementB) + " " +
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementAll));

            // The last unowned goodie, whose name is no chat category: bought all the same, silent,
            // and now every goodie is owned.
            foreach (Goodie other in hub.goodies)
                if (other.name != "Torch")
                    other.noticed = true;
            NeighbourFakes.ClearChat();
            yield return Select(shop, 1);
            yield return ScreenFixture.Tap(shop.buy);
            yield return ScreenFixture.Wait(0.2f);
            m.Expect("a name that is no category: paid and granted, no line", "50 True True ", hub.money + " " + g["Torch"].active + " " + g["Torch"].noticed + " " +
                                                                                               NeighbourFakes.ChatJoined());
            m.Expect("the last one owned counts for the third", "2 2 1",
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementA) + " " + PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementB) + " " +
                     PlaceScreenSupport.Progress(ScreenTexts.GoodieAchievementAll));
            m.Expect("kind 4 switches the other lights off", false, g["Lantern"].active);
            Goodie.clock = clock;
            QuestTables.ForgetTexts();
        }

        private static string InfoAlpha(Shop shop)
        {
            return shop.screen.infoPanel.activeSelf ? shop.screen.infoLabel.GetColor().a.ToString("0.0", System.Globalization.CultureInfo.InvariantCulture) : "hidden";
        }

        // The menu opens the goodies and closes itself; closing the goodies brings the menu back as
        // the menu key had opened it, so that one press of the key closes it again.
        public static IEnumerator OneMenuKeyAfterTheGoodiesClosesTheMenu()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Goodies();
            Shop shop = NewShop();
            GameHub hub = ScreenFixture.world.hub;
            hub.atMainMenu = false;
            hub.party[0] = SaverTables.Hero(ScreenFixture.world, 0, 1);
            hub.party[1] = SaverTables.Hero(ScreenFixture.world, 1, 1);
            PanelController panel = PanelController.instance;
            panel.ToggleMenuPanel();
            m.Expect("the menu key opened the menu", "True True", panel.menuPanel.activeSelf + " " + panel.menuShown);
            panel.ToggleMenuPanel();
            yield return Open(shop);
            m.Expect("the menu closed for the goodies", "False False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            yield return ScreenFixture.Tap(shop.close);
            yield return ScreenFixture.Wait(1.1f);
            m.Expect("the goodies closed: the menu back, as shown", "False True True",
                     shop.screen.gameObject.activeSelf + " " + panel.menuPanel.activeSelf + " " + panel.menuShown);
            panel.ToggleMenuPanel();
            m.Expect("one menu key closes it", "False False", panel.menuPanel.activeSelf + " " + panel.menuShown);
            hub.party.Clear();
            QuestTables.ForgetTexts();
        }

        public static IEnumerator TheInformationFadesAndTheScreenCloses()
        {
            Mismatches m = ScreenFixture.m;
            Texts();
            Goodies();
            Shop shop = NewShop();
            yield return Open(shop);
            yield return Select(shop, 0);
            m.Expect("shown", "1.0", InfoAlpha(shop));
            yield return ScreenFixture.Wait(3.8f);
            m.Expect("still whole before 4 s", "1.0", InfoAlpha(shop));
            yield return ScreenFixture.Wait(0.45f);
            m.ExpectTrue("fading after 4 s: " + InfoAlpha(shop), InfoAlpha(shop) != "1.0" && InfoAlpha(shop) != "hidden");
            yield return ScreenFixture.Wait(0.4f);
            m.Expect("hidden after 4.5 s", "hidden", InfoAlpha(shop));

            m.Expect("the goodie stays picked: its slot cannot be tapped again", "Guides | no/yellow no/green -", Page(shop));
            yield return Page(shop, shop.next);
            yield return Select(shop, 0);
            m.Expect("another shown, whole", "1.0", InfoAlpha(shop));
            yield return ScreenFixture.Tap(shop.dismiss);
            yield return ScreenFixture.Wait(0.3f);
            m.ExpectTrue("dismissed: fading at once: " + InfoAlpha(shop), InfoAlpha(shop) != "1.0" && InfoAlpha(shop) != "hidden");
            yield return ScreenFixture.Wait(0.4f);
            m.Expect("and hidden", "hidden", InfoAlpha(shop));

            yield return Select(shop, 1);
            yield return ScreenFixture.Tap(shop.close);
            yield return ScreenFixture.Frames(2);
            m.Expect("closing: the information and the preview go, the menu comes back", "hidden 0 True",
                     InfoAlpha(shop) + " " + shop.anchor.transform.childCount + " " + PanelController.instance.menuPanel.activeSelf);
            m.Expect("the marker animates again", true, shop.marker.GetComponent<UIFlipbook>().enabled);
            yield return ScreenFixture.Wait(1.1f);
            m.ExpectTrue("moved off and gone after 1 s: " + shop.screen.transform.position,
                         !shop.screen.gameObject.activeSelf && shop.screen.transform.position.y < -3f);
            yield return Open(shop);
            m.Expect("reopened at home", Vector3.zero.ToString(), shop.screen.transform.position.ToString());
            QuestTables.ForgetTexts();
        }
    }
}
