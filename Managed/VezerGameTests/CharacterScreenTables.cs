using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace VezerGameTests
{
    // The character panel, the inventory screen and the character sheet by touch: taps select
    // inventory and equipment slots, a double tap equips and unequips, a sale dragged onto the sell
    // button offers and pays one price; the panel's tabs, stepping and back; the sheet's fields,
    // skills, upgrade and stepping.
    public static class CharacterScreenTables
    {
        private static readonly Vector2 s_ButtonSize = new Vector2(50f, 30f);

        private static SlotPanel NewPanel(bool open)
        {
            Texts();
            GameObject holder = ScreenFixture.Node("SlotPanel", null, new Vector3(0f, 0f, 5f));
            holder.SetActive(false);
            SlotPanel panel = holder.AddComponent<SlotPanel>();
            panel.backdrop = ScreenFixture.Node("Backdrop", holder, Vector3.zero);
            NeighbourFakes.Register(ServiceTexts.SlotPanelObject, holder);
            if (open)
                holder.SetActive(true);
            return panel;
        }

        // The notice, sale and sheet texts.
        private static void Texts()
        {
            if (LanguageTables.tables == null)
                LanguageTables.tables = new Dictionary<string, Dictionary<string, string>>();
            LanguageTables.tables[ServiceTexts.NoticeTable] = ScreenFixture.TextTable(
                ServiceTexts.LevelTooLowTitleKey, "Too weak", ServiceTexts.LevelTooLowTextKey, "level up first",
                ServiceTexts.InventoryFullTitleKey, "Full", ServiceTexts.InventoryFullTextKey, "no room");
            LanguageTables.tables[ScreenTexts.InterfaceTable] = ScreenFixture.TextTable(
                ScreenTexts.InventorySaleTitleKey, "Sale", ScreenTexts.InventorySaleKey, "Sell for",
                ScreenTexts.InventoryNoBuyerTitleKey, "No buyer", ScreenTexts.InventoryNoBuyerKey, "nobody buys here",
                ScreenTexts.SheetPointsSingularKey, "point", ScreenTexts.SheetPointsPluralKey, "points", ScreenTexts.SheetTagKey, "passive");
            // A level shows with its language's prefix.
            ScreenFixture.LevelPrefixText("St.");
        }

        private static Character Member(int slot, int level)
        {
            Character member = CharacterSupport.NewCharacter("Hero" + slot, ScreenFixture.world.fighter, level, true);
            member.slot = slot;
            ScreenFixture.world.hub.party[slot] = member;
            return member;
        }

        private static Item NewItem(string name, int kind, int level, int price)
        {
            Item item = CharacterSupport.New<Item>(name);
            item.kind = kind;
            item.level = level;
            item.price = price;
            item.iconSpriteName = name.ToLowerInvariant();
            ScreenFixture.AddSprite(item.iconSpriteName, 20, 20);
            return item;
        }

        // A slot at its place: the drag handler's object (the screen's slot) under a holder, with
        // its icon, frame and count children.
        private static GameObject Slot(InventoryScreen screen, int index, Vector3 at)
        {
            GameObject holder = ScreenFixture.Node("Holder" + index, screen.gameObject, at);
            GameObject slot = ScreenFixture.Node(index == 19 ? ServiceTexts.SellTargetName : "Slot" + index, holder, new Vector3(0f, 0f, ItemDragHandler.RestDepth));
            ItemDragHandler handler = slot.AddComponent<ItemDragHandler>();
            handler.owner = screen;
            handler.slotIndex = index;
            UISprite frame = ScreenFixture.Sprite(ScreenTexts.InventoryFrameChild, slot, ScreenFixture.AtlasSprite, new Vector3(0f, 0f, 1f), new Vector2(48f, 48f));
            frame.gameObject.name = ScreenTexts.InventoryFrameChild;
            ScreenFixture.Sprite(ScreenTexts.InventoryIconChild, slot, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(20f, 20f)).enabled = false;
            ScreenFixture.Label(ScreenTexts.InventoryCountChild, slot, new Vector3(15f, -15f, 0f));
            return slot;
        }

        // The screen: the grid of 20 slots (five across), four equipment slots below, the two
        // class item icons and the detail label; inactive until the test opens it.
        private static InventoryScreen NewInventory()
        {
            foreach (string sprite in new[] { ScreenTexts.InventoryFrameSprite, ScreenTexts.InventoryFrameSelectedSprite, ScreenTexts.InventorySellSprite, ScreenTexts.InventoryNoBuyerSprite })
                ScreenFixture.AddSprite(sprite, 8, 8);
            GameObject holder = ScreenFixture.Node("Inventory", null, Vector3.zero);
            holder.SetActive(false);
            InventoryScreen screen = holder.AddComponent<InventoryScreen>();
            for (int i = 0; i < InventoryScreen.GridSlots; ++i)
                screen.inventorySlots.Add(Slot(screen, i, new Vector3(-120f + 60f * (i % 5), 200f - 60f * (i / 5), 0f)));
            screen.equipmentArea = ScreenFixture.Node("Equipment", holder, Vector3.zero);
            for (int k = 0; k < Character.EquipmentSlots; ++k)
                screen.equipmentSlots.Add(Slot(screen, InventoryScreen.FirstEquipmentSlot + k, new Vector3(-90f + 60f * k, -60f, 0f)));
            screen.firstClassItemIcon = ScreenFixture.Sprite("ClassItemA", screen.equipmentArea, ScreenFixture.AtlasSprite, new Vector3(-30f, -130f, 0f), new Vector2(20f, 20f));
            screen.secondClassItemIcon = ScreenFixture.Sprite("ClassItemB", screen.equipmentArea, ScreenFixture.AtlasSprite, new Vector3(30f, -130f, 0f), new Vector2(20f, 20f));
            screen.detailLabel = ScreenFixture.Label("Detail", holder, new Vector3(0f, -180f, 0f));
            screen.sellButtonIcon = ScreenFixture.Sprite("SellIcon", holder, ScreenFixture.AtlasSprite, new Vector3(120f, -200f, 0f), new Vector2(20f, 20f));
            return screen;
        }

        private static UISprite Icon(GameObject slot) { return slot.transform.Find(ScreenTexts.InventoryIconChild).GetComponent<UISprite>(); }
        private static UISprite Frame(GameObject slot) { return slot.transform.Find(ScreenTexts.InventoryFrameChild).GetComponent<UISprite>(); }
        private static UILabel Count(GameObject slot) { return slot.transform.Find(ScreenTexts.InventoryCountChild).GetComponent<UILabel>(); }

        // Each grid slot as "<icon>x<count>" (icon "-" when off), the first n.
        private static string Grid(InventoryScreen screen, int n)
        {
            var cells = new List<string>();
            for (int i = 0; i < n; ++i)
            {
                GameObject slot = screen.inventorySlots[i];
                cells.Add((Icon(slot).enabled ? Icon(slot).GetSpriteName() : "-") + Count(slot).text);
            }
            return string.Join(" ", cells.ToArray());
        }

        private static string Worn(Character member)
        {
            var names = new List<string>();
            foreach (Item item in member.equipment)
                names.Add(item != null ? item.name : "-");
            return string.Join(" ", names.ToArray());
        }

        private static ServiceMessageProbe PartyView()
        {
            GameObject view = ScreenFixture.Node("PartyView", null, Vector3.zero);
            NeighbourFakes.Register(ServiceTexts.CharacterDisplayObject, view);
            ServiceMessageProbe.notes.Clear();
            return view.AddComponent<ServiceMessageProbe>();
        }

        private static string Sent()
        {
            string text = string.Join("|", ServiceMessageProbe.notes.ToArray());
            ServiceMessageProbe.notes.Clear();
            return text;
        }

        private static IEnumerable Taps(GameObject target, int count)
        {
            for (int i = 0; i < count; ++i)
                yield return ScreenFixture.Tap(target);
        }

        public static IEnumerator InventoryTapsAndDoubleTaps()
        {
            Mismatches m = ScreenFixture.m;
            GameHub hub = ScreenFixture.world.hub;
            Character member = Member(2, 3);
            Item sword = NewItem("Sword", 0, 3, 10), potion = NewItem("Potion", Item.ConsumableKind, 1, 4), helmet = NewItem("Helmet", 0, 9, 20);
            hub.inventory[sword] = 1;
            hub.inventory[potion] = 2;
            hub.inventory[helmet] = 1;
            PartyView();
            SlotPanel panel = NewPanel(true);
            panel.slotIndex = 2;
            InventoryScreen screen = NewInventory();
            screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(2);
            m.Expect("opened with the panel: the grid, no count for one, the prefix for two", "sword potionx2 helmet - -", Grid(screen, 5));
            m.Expect("at its place with the equipment shown", "(0.0, 0.0, 268.0) True", screen.transform.localPosition + " " + screen.equipmentArea.activeSelf);
            m.Expect("the class items", member.name + "ClassA", InventoryScreen.ClassItem(member, true).name);
            m.Expect("no equipment", "False False", Icon(screen.equipmentSlots[0]).enabled + " " + Icon(screen.equipmentSlots[3]).enabled);

            yield return ScreenFixture.Tap(screen.inventorySlots[1]);
            m.Expect("a tap selects the potion", "1 " + ScreenTexts.InventoryFrameSelectedSprite, screen.selectedSlot + " " + Frame(screen.inventorySlots[1]).GetSpriteName());
            m.Expect("and shows it", InventoryScreen.DetailText(potion), screen.detailLabel.text);
            yield return ScreenFixture.Tap(screen.inventorySlots[0]);
            m.Expect("another tap moves the selection", "0 " + ScreenTexts.InventoryFrameSprite, screen.selectedSlot + " " + Frame(screen.inventorySlots[1]).GetSpriteName());
            m.ExpectTrue("equipment shows its level: " + screen.detailLabel.text, screen.detailLabel.text.EndsWith("\nSt. 3"));
            yield return ScreenFixture.Tap(screen.inventorySlots[4]);
            m.Expect("an empty slot selects nothing", "-1 ", screen.selectedSlot + " " + screen.detailLabel.text);

            foreach (object step in Taps(screen.inventorySlots[2], 3))
                yield return step;
            m.Expect("a double tap on a helmet above the member's level", "Notice Too weak: level up first", NeighbourFakes.PopupsJoined());
            m.Expect("equips nothing", "- - - -", Worn(member));

            yield return ScreenFixture.Tap(screen.inventorySlots[0]);
            yield return ScreenFixture.Tap(screen.inventorySlots[0]);
            yield return ScreenFixture.Wait(0.6f);
            yield return ScreenFixture.Tap(screen.inventorySlots[0]);
            m.Expect("a third tap after the window only arms it again", "- - - -", Worn(member));
            yield return ScreenFixture.Tap(screen.inventorySlots[0]);
            m.Expect("the double tap equips the sword into the first free slot", "Sword - - -", Worn(member));
            m.Expect("the grid rebuilt without it", "potionx2 helmet - - -", Grid(screen, 5));
            m.Expect("the equipment slot shows it", "True sword", Icon(screen.equipmentSlots[0]).enabled + " " + Icon(screen.equipmentSlots[0]).GetSpriteName());
            m.Expect("the character display told", "PartyView.OnPartyChange(0)", Sent());

            foreach (object step in Taps(screen.equipmentSlots[0], 3))
                yield return step;
            m.Expect("a double tap on the worn sword unequips it", "- - - -", Worn(member));
            m.Expect("back in the grid (into the inventory's freed entry)", "sword potionx2 helmet - -", Grid(screen, 5));

            // Full: 20 distinct items, the sword among them, worn again by hand: it joins its stack.
            for (int i = 0; hub.inventory.Count < InventoryScreen.GridSlots; ++i)
                hub.inventory[NewItem("Filler" + i, Item.ConsumableKind, 1, 1)] = 1;
            member.equipment[1] = sword;
            screen.ShowDetails();
            screen.BuildGrid();
            foreach (object step in Taps(screen.equipmentSlots[1], 3))
                yield return step;
            m.Expect("a full inventory that holds the item takes it back", "- - - - 2", Worn(member) + " " + hub.GetItemCount(sword));
            Item ring = NewItem("Ring", 0, 1, 1);
            member.equipment[2] = ring;
            screen.ShowDetails();
            foreach (object step in Taps(screen.equipmentSlots[2], 3))
                yield return step;
            m.Expect("one it lacks stays worn", "- - Ring -", Worn(member));
            m.ExpectTrue("with the full notice: " + NeighbourFakes.PopupsJoined(), NeighbourFakes.PopupsJoined().EndsWith("Notice Full: no room"));
        }

        public static IEnumerator GridLimitPanelClosedAndSales()
        {
            Mismatches m = ScreenFixture.m;
            GameHub hub = ScreenFixture.world.hub;
            Character member = Member(0, 5);
            Item axe = NewItem("Axe", 0, 1, 7), stone = NewItem("Stone", Item.ConsumableKind, 1, 0);
            hub.inventory[axe] = 2;
            hub.inventory[stone] = 1;
            for (int i = 0; i < 20; ++i)
                hub.inventory[NewItem("Extra" + i, Item.ConsumableKind, 1, 1)] = 1;
            member.equipment[0] = NewItem("Cap", 0, 1, 1);
            SlotPanel panel = NewPanel(false);
            panel.slotIndex = 0;
            GameObject listener = ScreenFixture.Node("SaleListener", null, Vector3.zero);
            NeighbourFakes.Register(ScreenTexts.InventorySaleListenerObject, listener);
            Place market = ScreenFixture.world.campaign.places[0];
            market.flags.buysGoods = true;
            hub.currentPlace = market;
            InventoryScreen screen = NewInventory();
            screen.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(2);
            m.Expect("22 distinct items fill the 20 slots and no more", "20 True", screen.gridItems.Count + " " + Icon(screen.inventorySlots[19]).enabled);
            m.Expect("the panel closed: no equipment, the narrow place", "False (0.0, 0.0, 268.0)", screen.equipmentArea.activeSelf + " " + screen.transform.localPosition);
            m.Expect("the place buys", ScreenTexts.InventorySellSprite, screen.sellButtonIcon.GetSpriteName());
            yield return ScreenFixture.Tap(screen.equipmentSlots[0]);
            m.Expect("a worn item's slot selects nothing with the panel closed", -1, screen.selectedSlot);

            // Only the grid's first 20 fit; make room so that the sell button (slot 19's place) is
            // a drop target again and the axe can be dragged onto it.
            hub.inventory.Clear();
            hub.inventory[axe] = 2;
            hub.inventory[stone] = 1;
            screen.BuildGrid();
            int money = hub.money;
            yield return ScreenFixture.Drag(screen.inventorySlots[0], (Vector2)(screen.inventorySlots[19].transform.position - screen.inventorySlots[0].transform.position) / ScreenFixture.root.transform.localScale.x, 4);
            yield return ScreenFixture.Frames(2);
            m.Expect("value 7 dropped on the sell button asks whether to sell it for 3",
                     "Confirm Sale: Sell for" + ScreenTexts.InventoryPriceSeparator + "3" + ScreenTexts.InventorySaleQuestionEnd, NeighbourFakes.PopupsJoined());
            m.Expect("pending", axe, screen.pendingSale);
            screen.ConfirmSale();
            // The payment rounds half the value to the nearest whole, halves to even: 3.5 pays 4.
            m.Expect("and pays 4 for value 7, one unit sold, the sale cleared", "4 1 null",
                     (hub.money - money) + " " + hub.GetItemCount(axe) + " " + (screen.pendingSale == null ? "null" : screen.pendingSale.name));
            screen.ConfirmSale();
            m.Expect("a second confirmation sells nothing more", "4 1", (hub.money - money) + " " + hub.GetItemCount(axe));

            // The offer is half the value rounded down, the payment half rounded halves to even,
            // both at least 1: for an odd value they agree where (value - 1) / 2 is even.
            int[] values = { 0, 1, 2, 3, 5, 7, 9, 11, 20 };
            int[] offers = { 1, 1, 1, 1, 2, 3, 4, 5, 10 };
            int[] paid = { 1, 1, 1, 2, 2, 4, 4, 6, 10 };
            for (int i = 0; i < values.Length; ++i)
            {
                Item item = NewItem("Sold" + i, 0, 1, values[i]);
                hub.inventory[item] = 1;
                money = hub.money;
                NeighbourFakes.ClosePopups();
                screen.ShowPrice(item);
                string offered = NeighbourFakes.PopupsJoined();
                screen.ConfirmSale();
                m.Expect("value " + values[i] + " offers, then pays", offers[i] + " " + paid[i] + " True",
                         InventoryScreen.SalePrice(item) + " " + (hub.money - money) + " " +
                         offered.EndsWith(ScreenTexts.InventoryPriceSeparator + offers[i] + ScreenTexts.InventorySaleQuestionEnd));
            }
            market.flags.buysGoods = false;
            NeighbourFakes.ClosePopups();
            money = hub.money;
            screen.ShowPrice(stone);
            m.Expect("no buyer here", "Confirm No buyer: nobody buys here", NeighbourFakes.PopupsJoined());
            screen.CancelSale();
            m.Expect("a cancelled sale keeps the item", "null 1", (screen.pendingSale == null ? "null" : "kept") + " " + hub.GetItemCount(stone));
            // Thrown away where nobody buys: the last one goes for nothing, and the grid shows it gone.
            screen.ShowPrice(stone);
            screen.ConfirmSale();
            m.Expect("the last stone thrown away: none left, nothing paid, no longer in the grid", "0 0 False",
                     hub.GetItemCount(stone) + " " + (hub.money - money) + " " + screen.gridItems.Contains(stone));
        }

        public static IEnumerator PanelTabsSteppingAndBack()
        {
            Mismatches m = ScreenFixture.m;
            Character first = Member(0, 2), last = Member(3, 2);
            first.levelledUp = true;
            last.levelledUp = true;
            PartyView();
            SlotPanel panel = NewPanel(false);
            GameObject root = panel.gameObject;
            for (int i = 0; i < 2; ++i)
            {
                GameObject page = ScreenFixture.Node("Page" + i, root, Vector3.zero);
                page.SetActive(false);
                panel.subPanels.Add(page);
            }
            panel.firstTab = ScreenFixture.Node("FirstTab", root, Vector3.zero);
            panel.itemsTab = ScreenFixture.Button("ItemsTab", root, new Vector3(0f, 100f, 0f), s_ButtonSize, root, "SelectSlot");
            ScreenFixture.Sprite(ScreenTexts.SlotPanelTabFrameChild, panel.itemsTab, ScreenFixture.AtlasSprite, Vector3.zero, Vector2.one);
            GameObject next = ScreenFixture.Button("Next", root, new Vector3(80f, -150f, 0f), s_ButtonSize, root, "NextMember");
            GameObject previous = ScreenFixture.Button("Previous", root, new Vector3(-80f, -150f, 0f), s_ButtonSize, root, "PreviousMember");
            GameObject back = ScreenFixture.Button("Back", root, new Vector3(0f, -200f, 0f), s_ButtonSize, root, "Back");
            UISprite tabFrame = panel.itemsTab.transform.Find(ScreenTexts.SlotPanelTabFrameChild).GetComponent<UISprite>();

            panel.slotIndex = 0;
            root.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("opened: no page, first member viewed, the other not yet", "-1 False True", panel.openSubPanel + " " + first.levelledUp + " " + last.levelledUp);
            m.Expect("no usable item: the items tab dimmed and off", "0.5 False", tabFrame.color.a + " " + panel.itemsTab.collider.enabled);
            m.Expect("the current character", first, panel.GetSelectedCharacter());

            panel.SelectSlot(1);
            m.Expect("a tab opens its page", "1 False True", panel.openSubPanel + " " + panel.subPanels[0].activeSelf + " " + panel.subPanels[1].activeSelf);
            panel.SelectSlot(0);
            m.Expect("another tab switches", "0 True False", panel.openSubPanel + " " + panel.subPanels[0].activeSelf + " " + panel.subPanels[1].activeSelf);
            panel.SelectSlot(0);
            m.Expect("the open tab again closes it", "-1 False", panel.openSubPanel + " " + panel.subPanels[0].activeSelf);
            panel.SelectSlot(1);
            panel.subPanels[1].SetActiveRecursively(false);
            yield return ScreenFixture.Frames(1);
            m.Expect("a page closed by something else resets the open index", -1, panel.openSubPanel);

            yield return ScreenFixture.Tap(next);
            m.Expect("next: slot 3, viewed, the display told", "3 False PartyView.OnPartyChange(0)", panel.slotIndex + " " + last.levelledUp + " " + Sent());
            yield return ScreenFixture.Tap(next);
            m.Expect("and round to 0", 0, panel.slotIndex);
            yield return ScreenFixture.Tap(previous);
            m.Expect("previous wraps back to 3", 3, panel.slotIndex);
            ScreenFixture.world.hub.party.Remove(0);
            yield return ScreenFixture.Tap(next);
            yield return ScreenFixture.Tap(previous);
            m.Expect("one member: stepping stays", 3, panel.slotIndex);

            panel.SelectSlot(0);
            yield return ScreenFixture.Tap(back);
            m.Expect("back closes the page only", "True -1 False", root.activeSelf + " " + panel.openSubPanel + " " + panel.subPanels[0].activeSelf);
            yield return ScreenFixture.Tap(back);
            m.Expect("a second back closes the panel", "False False", root.activeSelf + " " + panel.backdrop.activeSelf);

            // A roster character, usable items, a fight.
            Character recruit = CharacterSupport.NewCharacter("Recruit", ScreenFixture.world.fighter, 1, false);
            recruit.levelledUp = true;
            ScreenFixture.world.hub.roster.Add(recruit);
            GameObject roster = ScreenFixture.Node("Roster", null, Vector3.zero);
            NeighbourFakes.Register(ServiceTexts.PartyWindowObject, roster);
            Item potion = NewItem("Potion", Item.ConsumableKind, 1, 1);
            potion.restoreHealth = 10;
            ScreenFixture.world.hub.inventory[potion] = 1;
            PanelController.instance.fightRunning = true;
            panel.slotIndex = SlotPanel.RosterSlotBase;
            root.SetActiveRecursively(true);
            m.Expect("a roster slot: its character while the roster is open, its flag kept", "Recruit True", panel.GetSelectedCharacter().name + " " + recruit.levelledUp);
            m.Expect("a usable item lights the items tab", "1 True", tabFrame.color.a + " " + panel.itemsTab.collider.enabled);
            m.Expect("during a fight both tabs are hidden", "False False", panel.firstTab.activeSelf + " " + panel.itemsTab.activeSelf);
            roster.SetActive(false);
            m.Expect("the roster closed: none", null, panel.GetSelectedCharacter());
        }

        private static CharacterSheetScreen NewSheet(int icons)
        {
            GameObject holder = ScreenFixture.Node("Sheet", null, Vector3.zero);
            holder.SetActive(false);
            CharacterSheetScreen sheet = holder.AddComponent<CharacterSheetScreen>();
            UILabel[] labels = new UILabel[13];
            for (int i = 0; i < labels.Length; ++i)
                labels[i] = ScreenFixture.Label("Label" + i, holder, new Vector3(-100f, 220f - 14f * i, 0f));
            sheet.nameLabel = labels[0];
            sheet.levelLabel = labels[1];
            sheet.damageLabel = labels[2];
            sheet.healthLabel = labels[3];
            sheet.energyLabel = labels[4];
            sheet.threatLabel = labels[5];
            sheet.speedLabel = labels[6];
            sheet.critLabel = labels[7];
            sheet.skillPointsLabel = labels[8];
            sheet.skillNameLabel = labels[9];
            sheet.skillPowerLabel = labels[10];
            sheet.skillDescriptionLabel = labels[11];
            sheet.skillPointsBadge = ScreenFixture.Node("Badge", holder, new Vector3(100f, 200f, 0f));
            sheet.upgradeButton = ScreenFixture.Button("Upgrade", holder, new Vector3(100f, -100f, 0f), s_ButtonSize, holder, "UpgradeSkill");
            ScreenFixture.Button("Next", holder, new Vector3(100f, -200f, 0f), s_ButtonSize, holder, "NextMember");
            sheet.experienceBar = ScreenFixture.Node("ExperienceBar", holder, Vector3.zero).AddComponent<UIProgressSlider>();
            sheet.healthBar = ScreenFixture.Node("HealthBar", holder, Vector3.zero).AddComponent<UIProgressSlider>();
            sheet.energyBar = ScreenFixture.Node("EnergyBar", holder, Vector3.zero).AddComponent<UIProgressSlider>();
            for (int i = 0; i < icons; ++i)
            {
                UISprite icon = ScreenFixture.Sprite("SkillIcon" + i, holder, ScreenFixture.AtlasSprite, new Vector3(-120f + 60f * i, -20f, 0f), new Vector2(30f, 30f));
                icon.gameObject.AddComponent<UIFlipbook>();
                sheet.skillIcons.Add(icon.gameObject);
            }
            sheet.selectionMarker = ScreenFixture.Node("Marker", holder, new Vector3(0f, -50f, 0f)).transform;
            sheet.portrait = ScreenFixture.Sprite("Portrait", holder, ScreenFixture.AtlasSprite, new Vector3(80f, 120f, 0f), new Vector2(10f, 10f));
            sheet.classBadge = ScreenFixture.Sprite("ClassBadge", holder, ScreenFixture.AtlasSprite, Vector3.zero, new Vector2(4f, 4f));
            sheet.partyOnlyA = ScreenFixture.Node("PartyOnlyA", holder, Vector3.zero);
            sheet.partyOnlyB = ScreenFixture.Node("PartyOnlyB", holder, Vector3.zero);
            return sheet;
        }

        private static Skill NewSkill(Character owner, string name, int level, int kind)
        {
            Skill skill = CharacterSupport.New<Skill>(name);
            skill.identifier = name.ToLowerInvariant();
            skill.owner = owner;
            skill.level = level;
            skill.kind = kind;
            ScreenFixture.AddSprite(skill.identifier, 16, 16);
            owner.skills.Add(skill);
            return skill;
        }

        public static IEnumerator SheetFieldsSkillsAndUpgrades()
        {
            Mismatches m = ScreenFixture.m;
            GameHub hub = ScreenFixture.world.hub;
            Texts();
            foreach (string sprite in new[] { "Hero0Innate", "Hero1Innate", "aldo" + ScreenTexts.PortraitSuffix, "mage" + ScreenTexts.SheetBadgeSuffix })
                ScreenFixture.AddSprite(sprite, 8, 8);
            CharacterClass mage = CharacterSupport.NewClass(1);
            mage.name = "Mage";
            mage.iconPrefix = "mage";
            LanguageTables.tables[GameConstants.CharacterNameTable] = ScreenFixture.TextTable("Hero0", "Aldo", "Hero1", "Bertrand of the Long Road", "Mage", "Mage");
            LanguageTables.tables[GameConstants.SkillsTable] = ScreenFixture.TextTable(
                GameConstants.SkillNameKeyPrefix + "Hero0Innate", "Strike", GameConstants.SkillNameKeyPrefix + "Fire", "Fire", GameConstants.SkillNameKeyPrefix + "Ward", "Ward");
            Character aldo = CharacterSupport.NewCharacter("Hero0", mage, 9, true);
            aldo.slot = 0;
            hub.party[0] = aldo;
            aldo.damageSpread = 0.2f;
            aldo.unspentPoints = 2;
            aldo.spritePrefix = "aldo";
            aldo.badgeOffset = new Vector3(0.01f, 0f, 0f);
            NewSkill(aldo, "Fire", 9, 0);
            NewSkill(aldo, "Ward", 14, Skill.PassiveKind);
            Character other = Member(1, 1);
            other.experience = 30;
            other.displayedExperience = 30;
            NewSkill(other, "Fire", 1, 0);
            SlotPanel panel = NewPanel(true);
            panel.slotIndex = 0;
            CharacterSheetScreen sheet = NewSheet(CharacterSheetScreen.SkillIcons);
            NeighbourFakes.Register(ServiceTexts.CharacterDisplayObject, sheet.gameObject);
            sheet.gameObject.SetActiveRecursively(true);
            yield return ScreenFixture.Frames(1);
            m.Expect("name and class", "Aldo - Mage", sheet.nameLabel.text);
            m.Expect("level", "St. 9", sheet.levelLabel.text);
            m.Expect("attack 10 with a spread of 0.2", "8" + ScreenTexts.SheetRangeSeparator + "12", sheet.damageLabel.text);
            m.Expect("maxima", aldo.GetMaxHealth() + " " + aldo.GetMaxEnergy(), sheet.healthLabel.text + " " + sheet.energyLabel.text);
            m.Expect("three skills fill three icons and hide the rest", "True True True False False",
                     string.Join(" ", sheet.skillIcons.ConvertAll(icon => icon.activeSelf.ToString()).ToArray()));
            m.Expect("the icons' sprites", "fire ward", sheet.skillIcons[1].GetComponent<UISprite>().GetSpriteName() + " " + sheet.skillIcons[2].GetComponent<UISprite>().GetSpriteName());
            m.Expect("the innate skill selected, tagged, its flipbook running", "Strike (passive) True False",
                     sheet.skillNameLabel.text + " " + sheet.skillIcons[0].GetComponent<UIFlipbook>().enabled + " " + sheet.upgradeButton.activeSelf);
            m.Expect("two points: the plural", "2 points", sheet.skillPointsLabel.text);
            m.Expect("the portrait and badge", "aldo" + ScreenTexts.PortraitSuffix + " mage" + ScreenTexts.SheetBadgeSuffix,
                     sheet.portrait.GetSpriteName() + " " + sheet.classBadge.GetSpriteName());

            sheet.SelectSkill(2);
            m.Expect("a passive skill is tagged, with its power, the upgrade offered", "Ward (passive) St. 14 True",
                     sheet.skillNameLabel.text + " " + sheet.skillPowerLabel.text + " " + sheet.upgradeButton.activeSelf);
            m.Expect("the marker over its icon", sheet.skillIcons[2].transform.position.x, sheet.selectionMarker.position.x);
            m.Expect("only the selected icon animates", "False True", sheet.skillIcons[0].GetComponent<UIFlipbook>().enabled + " " + sheet.skillIcons[2].GetComponent<UIFlipbook>().enabled);
            yield return ScreenFixture.Tap(sheet.upgradeButton);
            m.Expect("the upgrade spends a point on the selected skill and keeps it selected", "15 1 2", aldo.skills[1].level + " " + aldo.unspentPoints + " " + sheet.selectedSkill);
            m.Expect("one point: the singular", "1 point", sheet.skillPointsLabel.text);
            sheet.SelectSkill(1);
            m.Expect("an active skill's plain name", "Fire", sheet.skillNameLabel.text);
            yield return ScreenFixture.Tap(sheet.upgradeButton);
            m.Expect("the last point: badge and button go", "10 0 False False", aldo.skills[0].level + " " + aldo.unspentPoints + " " + sheet.skillPointsBadge.activeSelf + " " + sheet.upgradeButton.activeSelf);
            m.Expect("the last point: its count goes too", "", sheet.skillPointsLabel.text);
            sheet.UpgradeSkill();
            m.Expect("no points: nothing changes", "10 0", aldo.skills[0].level + " " + aldo.unspentPoints);

            yield return ScreenFixture.Tap(sheet.transform.Find("Next").gameObject);
            yield return ScreenFixture.Frames(1);
            m.Expect("the next member through the panel's message", "1 Hero1 0", panel.slotIndex + " " + sheet.character.name + " " + sheet.selectedSkill);
            m.Expect("a long name and class cut at 21 characters", "Bertrand of the Long " + ScreenTexts.SheetEllipsis, sheet.nameLabel.text);
            m.Expect("level 1 with 30 shown experience: the bar at 0.5", 0.5f, sheet.experienceBar.requestedValue);
            m.Expect("two skills: two icons", "True True False False False", string.Join(" ", sheet.skillIcons.ConvertAll(icon => icon.activeSelf.ToString()).ToArray()));
            other.level = 2;
            yield return ScreenFixture.Frames(1);
            m.Expect("a level change refreshes the sheet", "St. 2", sheet.levelLabel.text);

            panel.slotIndex = SlotPanel.RosterSlotBase;
            hub.roster.Add(CharacterSupport.NewCharacter("Hero2", mage, 1, false));
            sheet.ShowCharacter(0);
            m.Expect("a roster character hides the party-only objects", "Hero2 False False", sheet.character.name + " " + sheet.partyOnlyA.activeSelf + " " + sheet.partyOnlyB.activeSelf);
        }

        // The sheet's numbers: the name's limit, the damage range's floor.
        public static IEnumerator SheetNumbers()
        {
            Mismatches m = ScreenFixture.m;
            string[] names = { "12345678901234567890123", "123456789012345678901234", "" };
            string[] shown = { "12345678901234567890123", "123456789012345678901" + ScreenTexts.SheetEllipsis, "" };
            for (int i = 0; i < names.Length; ++i)
                m.Expect("a name of " + names[i].Length, shown[i], CharacterSheetScreen.NameText(names[i]));
            CharacterClass weak = CharacterSupport.NewClass(6);
            Character c = CharacterSupport.NewCharacter("Weak", weak, 1, false);
            c.damageSpread = 0.2f;
            m.Expect("the least attack shows 1 to 1", "1 1", CharacterSheetScreen.DamageBound(c, false) + " " + CharacterSheetScreen.DamageBound(c, true));
            m.Expect("no maximum: an empty bar", 0f, CharacterSheetScreen.Fraction(5, 0));
            yield break;
        }
    }
}
