using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The shop by touch: the list built a row a frame, the two tabs, a purchase confirmed in its
    // popup, the refusals, scrolling, the keeper's animation and the close.
    public static class ScreenShopTables
    {
        public class Panel
        {
            public ShopScreen shop;
            public GameObject firstTab, secondTab, close, detail, entryRoot;
        }

        private static void Texts()
        {
            SetTables();
            ScreenFixture.LevelPrefixText("Lv");
        }

        private static void SetTables()
        {
            LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>
            {
                { GameConstants.ItemsTable, new Dictionary<string, string> {
                    { "item_Potion", "Potion" }, { "item_Bread", "Bread" }, { "item_Sword", "Sword" }, { "item_Elixir", "Elixir" },
                    { "desc_Potion", "Heals." }, { "desc_Bread", "Food." }, { "desc_Sword", "Sharp." }, { "desc_Elixir", "Rare." } } },
                { ScreenTexts.ShopTable, new Dictionary<string, string> {
                    { ScreenTexts.ShopExtrasKey, " (varies)" }, { ScreenTexts.ShopNoMoneyTitleKey, "Poor" }, { ScreenTexts.ShopNoMoneyKey, "Not enough money" },
                    { ScreenTexts.ShopBuyTitleKey, "Buy" }, { ScreenTexts.ShopBuyQuestionKey, "Buy {0} for {1}?" },
                    { ScreenTexts.ShopLevelWarningKey, "Too strong for you" } } },
                { ServiceTexts.NoticeTable, new Dictionary<string, string> {
                    { ServiceTexts.InventoryFullTitleKey, "Full" }, { ServiceTexts.InventoryFullTextKey, "No room" } } },
                { GameConstants.StatsLabelTable, new Dictionary<string, string>() },
            };
        }

        private static ParentFinder Sender(GameObject holder, string method, float value)
        {
            ParentFinder sender = holder.AddComponent<ParentFinder>();
            sender.targetName = "Shop";
            sender.methodName = method;
            sender.numericValue = value;
            return sender;
        }

        // A row: a background sprite with its collider and index sender, name, description, price
        // and level labels and the icon. The template sits far off the camera and, as the game's
        // templates are, inactive: the rows are its copies shown.
        private static GameObject EntryPrefab()
        {
            GameObject row = ScreenFixture.Track(new GameObject("ShopRow"));
            row.transform.position = new Vector3(5000f, 0f, 0f);
            UISprite background = row.AddComponent<UISprite>();
            background.SetAtlas(ScreenFixture.atlas);
            background.SetSpriteName(ScreenFixture.AtlasSprite);
            ScreenFixture.Collider(row, new Vector2(200f, 40f));
            Sender(row, "SelectEntry", 0f);
            ShopEntry parts = row.AddComponent<ShopEntry>();
            parts.nameLabel = ScreenFixture.Label("Name", row, new Vector3(-60f, 10f, 0f));
            parts.descriptionLabel = ScreenFixture.Label("Description", row, new Vector3(-60f, -10f, 0f));
            parts.priceLabel = ScreenFixture.Label("Price", row, new Vector3(60f, 10f, 0f));
            parts.levelLabel = ScreenFixture.Label("Level", row, new Vector3(60f, -10f, 0f));
            parts.iconSprite = ScreenFixture.Sprite("Icon", row, ScreenFixture.AtlasSprite, new Vector3(-90f, 0f, 0f), new Vector2(30f, 30f));
            parts.tintWidget = background;
            row.SetActiveRecursively(false);
            return row;
        }

        public static Panel NewPanel()
        {
            var p = new Panel();
            GameObject panel = ScreenFixture.Node("Shop", null, Vector3.zero);
            panel.SetActive(false);
            ShopScreen shop = panel.AddComponent<ShopScreen>();
            p.shop = shop;
            UISprite keeper = ScreenFixture.Sprite("Keeper", panel, ScreenFixture.AtlasSprite, new Vector3(0f, 200f, 0f), new Vector2(40f, 40f));
            shop.keeperAnimation = keeper.gameObject.AddComponent<UIFlipbook>();
            shop.keeperAnimation.enabled = false;
            shop.stockMarker = ScreenFixture.Node("Stock", panel, Vector3.zero);
            shop.modeWidget = ScreenFixture.Sprite("Mode", panel, ScreenFixture.AtlasSprite, new Vector3(100f, 200f, 0f), new Vector2(20f, 20f));
            shop.layoutRoot = ScreenFixture.Node("Layout", panel, Vector3.zero);
            p.entryRoot = shop.entryRoot = ScreenFixture.Node("Entries", shop.layoutRoot, Vector3.zero);
            shop.entryOrigin = new Vector3(0f, 100f, 0f);
            shop.entryStep = new Vector3(0f, -50f, 0f);
            shop.entryPrefab = EntryPrefab();
            GameObject bar = ScreenFixture.Node("Scroll", panel, new Vector3(140f, 0f, 0f));
            UISprite fill = ScreenFixture.Sprite("Fill", bar, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(4f, 200f));
            shop.scrollBar = bar.AddComponent<UIProgressSlider>();
            shop.scrollBar.barForeground = fill.transform;
            shop.scrollBar.barAxis = UIProgressSlider.Axis.AlongY;
            shop.scrollBar.valueReceiver = panel;
            shop.scrollBar.valueMessage = "Scroll";
            shop.narrowOnlyObject = ScreenFixture.Node("NarrowOnly", panel, Vector3.zero);
            UISprite first = ScreenFixture.Sprite("TabUsable", panel, ScreenFixture.AtlasSprite, new Vector3(-60f, -200f, 0f), new Vector2(100f, 40f));
            UISprite second = ScreenFixture.Sprite("TabEquipment", panel, ScreenFixture.AtlasSprite, new Vector3(60f, -200f, 0f), new Vector2(100f, 40f));
            ScreenFixture.Collider(first.gameObject, new Vector2(100f, 40f));
            ScreenFixture.Collider(second.gameObject, new Vector2(100f, 40f));
            Sender(first.gameObject, "ShowTab", 0f);
            Sender(second.gameObject, "ShowTab", 1f);
            shop.firstTabWidget = first;
            shop.secondTabWidget = second;
            p.firstTab = first.gameObject;
            p.secondTab = second.gameObject;
            p.close = ScreenFixture.Button("Close", panel, new Vector3(0f, -160f, 0f), new Vector2(80f, 30f), panel, "Close");
            p.detail = ScreenFixture.Node("Detail", null, new Vector3(0f, 0f, 0f));
            NeighbourFakes.Register(ScreenTexts.ShopDetailObject, p.detail);
            return p;
        }

        public static string Rows(Panel p)
        {
            var rows = new List<string>();
            foreach (GameObject row in p.shop.entryObjects)
            {
                ShopEntry parts = row.GetComponent<ShopEntry>();
                rows.Add(parts.nameLabel.GetText() + "|" + parts.descriptionLabel.GetText() + "|" + parts.priceLabel.GetText() + "|" + parts.levelLabel.GetText() +
                         (parts.tintWidget.GetColor() == ShopScreen.LockedEntryTint ? "|locked" : ""));
            }
            return string.Join(" / ", rows.ToArray());
        }

        private static int s_PopupsSeen;

        // The popups shown since the last look.
        private static string Popups()
        {
            List<string> shown = NeighbourFakes.Popups();
            string text = string.Join(" / ", shown.GetRange(s_PopupsSeen, shown.Count - s_PopupsSeen).ToArray());
            s_PopupsSeen = shown.Count;
            return text;
        }

        public static IEnumerator BuyByTouch()
        {
            Mismatches m = ScreenFixture.m;
            s_PopupsSeen = 0;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            GameHub hub = w.hub;
            Item elixir = CharacterSupport.New<Item>("Elixir");
            elixir.kind = Item.ConsumableKind;
            elixir.notForSale = true;
            w.registry.itemTemplates.Add(elixir);
            w.potion.price = 3;
            w.sword.price = 12;
            hub.money = 14;
            hub.party[0] = ScreenBarsTables.Fighter("Ann", 2, true);
            ScreenFixture.AddSprite(ScreenTexts.ShopKeeperIdleSprite, 8, 8);
            Panel p = NewPanel();
            p.shop.gameObject.SetActiveRecursively(true);
            m.Expect("a row a frame: the first at once", 1, p.shop.entryObjects.Count);
            yield return ScreenFixture.Frames(1);
            m.Expect("the second a frame later", 2, p.shop.entryObjects.Count);
            yield return ScreenFixture.Frames(2);
            m.Expect("the usable tab lists the catalogue's usable items in its order, not those not for sale", "Potion|Heals.|$3| / Bread|Food.|$1|", Rows(p));
            m.Expect("the tabs' colours", ShopScreen.ActiveTabColour + " " + ShopScreen.InactiveTabColour,
                     p.shop.firstTabWidget.GetColor() + " " + p.shop.secondTabWidget.GetColor());
            m.Expect("without own stock the marker hides, the mode widget is white; narrow: no detail", "False " + Color.white + " True False",
                     p.shop.stockMarker.activeSelf + " " + p.shop.modeWidget.GetColor() + " " + p.shop.narrowOnlyObject.activeSelf + " " + p.detail.activeSelf);

            yield return ScreenFixture.Tap(p.shop.entryObjects[0]);
            yield return ScreenFixture.Frames(1);
            m.Expect("a tap on the potion asks", "Confirm Buy: Buy [FFE080]Potion[-] for [FFE080]$3[-]?", Popups());
            NeighbourFakes.Choose(true);
            m.Expect("confirmed: paid, in the inventory, tracked", "11 1 True", hub.money + " " + hub.GetItemCount(w.potion) + " " +
                     NeighbourFakes.Events().Contains(ScreenTexts.ShopPurchaseEvent + " Potion"));
            m.ExpectTrue("the price event of a usable item", NeighbourFakes.Events().Contains(ScreenTexts.ShopUsablePriceEvent + " 3"));
            m.Expect("the keeper animates", true, p.shop.keeperAnimation.enabled);
            yield return ScreenFixture.Wait(3.1f);
            UISprite keeper = p.shop.keeperAnimation.GetComponent<UISprite>();
            m.Expect("and rests 3 s later on its idle sprite", "False " + ScreenTexts.ShopKeeperIdleSprite,
                     p.shop.keeperAnimation.enabled + " " + keeper.GetSpriteName());

            yield return ScreenFixture.Tap(p.secondTab);
            yield return ScreenFixture.Frames(3);
            m.Expect("the equipment tab: the party's highest level is 2, the sword needs 4", "Sword|Sharp. (varies)|$12|[FF6040]! Lv 4|locked", Rows(p));
            yield return ScreenFixture.Tap(p.shop.entryObjects[0]);
            yield return ScreenFixture.Frames(1);
            m.Expect("money short: a notice, no question", "ShortNotice Poor: Not enough money", Popups());
            hub.money = 20;
            yield return ScreenFixture.Tap(p.shop.entryObjects[0]);
            yield return ScreenFixture.Frames(1);
            m.Expect("the question carries the level warning", "Confirm Buy: Buy [FFE080]Sword[-] for [FFE080]$12[-]?\nToo strong for you", Popups());
            hub.money = 5;
            NeighbourFakes.Choose(true);
            m.Expect("money gone by the confirmation: nothing bought", "5 1", hub.money + " " + hub.inventory.Count);
            hub.money = 20;
            NeighbourFakes.Choose(true);
            m.Expect("no open question: nothing more", "20", hub.money.ToString());

            // Twenty different items: only one already held can be bought.
            for (int i = 0; i < 19; ++i)
                hub.inventory[CharacterSupport.New<Item>("Thing" + i)] = 1;
            yield return ScreenFixture.Tap(p.shop.entryObjects[0]);
            yield return ScreenFixture.Frames(1);
            m.Expect("a full inventory refuses a new item", "Notice Full: No room", Popups());
            yield return ScreenFixture.Tap(p.firstTab);
            yield return ScreenFixture.Frames(3);
            yield return ScreenFixture.Tap(p.shop.entryObjects[0]);
            yield return ScreenFixture.Frames(1);
            m.ExpectTrue("but not one held", Popups().StartsWith("Confirm Buy: Buy [FFE080]Potion"));
            NeighbourFakes.Choose(false);

            // Three rows or fewer do not scroll.
            p.shop.scrollBar.SetValue(1f);
            m.Expect("two rows: the list stays", 0f, p.entryRoot.transform.localPosition.y);

            yield return ScreenFixture.Tap(p.close);
            m.Expect("closed: a purchase's chat line, the stock emptied, the panel gone", "line 47 0 False",
                     NeighbourFakes.ChatJoined() + " " + p.shop.stock.Count + " " + p.shop.gameObject.activeSelf);
            LanguageTables.tables = null;
        }

        // The opener's own stock, more rows than the window shows, and the layout rule.
        public static IEnumerator OwnStockAndScrolling()
        {
            Mismatches m = ScreenFixture.m;
            s_PopupsSeen = 0;
            Texts();
            SaverTables.World w = ScreenFixture.world;
            Panel p = NewPanel();
            for (int i = 0; i < 5; ++i)
            {
                Item blade = CharacterSupport.New<Item>("Sword");
                blade.price = 10 + i;
                p.shop.stock.Add(blade);
            }
            p.shop.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(6);
            m.Expect("no usable item in the stock: the equipment tab opens", 1, p.shop.tab);
            m.Expect("the stock's five rows", 5, p.shop.entryObjects.Count);
            m.Expect("own stock: the keeper's sprite off, the mode widget grey, the marker stays", "False " + ShopScreen.OwnStockColour + " True",
                     p.shop.keeperAnimation.GetComponent<UISprite>().enabled + " " + p.shop.modeWidget.GetColor() + " " + p.shop.stockMarker.activeSelf);
            p.shop.scrollBar.SetValue(0.5f);
            m.Expect("half way down five rows moves the list one row (of two beyond three)", 50f, p.entryRoot.transform.localPosition.y);
            yield return ScreenFixture.Tap(p.secondTab);
            yield return ScreenFixture.Frames(1);
            m.Expect("the same tab again rebuilds nothing", 5, p.shop.entryObjects.Count);

            m.Expect("the wide rule: 320 x 480, 1.2 exactly, just above", "False False True",
                     ShopScreen.IsWideScreen(320, 480) + " " + ShopScreen.IsWideScreen(600, 500) + " " + ShopScreen.IsWideScreen(601, 500));
            yield return ScreenFixture.Tap(p.close);
            m.Expect("closed without a purchase: no chat line", 0, NeighbourFakes.ChatLines().Count);
            LanguageTables.tables = null;
        }
    }
}
