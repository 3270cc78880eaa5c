# The game's texts in English and German, by language table and key. draw_art.py writes each table
# as ../Languages/<language>_<table>.txt in the language tables' format (<table> of <entry key="...">
# elements) and derives the font's characters from them. Placeholders in braces ({0}, {1}, {place},
# {count}, {target}, {character}, {class}, {language}, {turns} and a skill's {damage} etc.) are
# replaced by the game; [RRGGBB]...[-] colours a part.
#
# The tables and who reads them:
#   Screens   the screens' own texts (settings, account form, save slots, ending) and the captions
#             of fixed labels and buttons, which LocalizedLabel shows (keys "caption...")
#   UI        the interface texts of the place, fight, party and quest screens
#   Shop      the shop
#   Notices   the services' notices
#   Combat    the fight's prompts and floating words
#   Items     item names ("item_" + name), descriptions ("desc_" + name), modifiers ("mod_"), goodie kinds
#   Skills    skill names ("skill_" + name), descriptions ("skilldesc_"), level-up texts ("skillup_")
#   Stats     stat labels ("stat_" + field), quest kinds ("questKind_" + kind), quest targets
#   Places    place names (the place object's name) and descriptions (name + "_desc")
#   Characters  character and class names (the object's name)
#   Quests    quest titles and stage texts (quest key + ".title", ".activeText", ...) and chats
#   Chat      the chat feed's lines ("line." + category + "_" + number)
# Two extra columns go with them: "speaks" (Chat: "member" marks a party member's line) and the
# quest chats' "speaker" (A to D) and "action" (a travel target) columns, written as
# ../Languages/<column>_<table>.txt.

LANGUAGES = ("en", "de")
EXTRA_COLUMNS = ("speaks", "speaker", "action")

TABLES = {}


def table(name, entries):
    TABLES[name] = entries


# ---------------------------------------------------------------------------------------------
table("Screens", {
    # Settings
    "languageTitle": ("Language", "Sprache"),
    "languageQuestion": ("Switch the game to {language}?", "Das Spiel auf {language} umstellen?"),
    # The main menu's links and achievements.
    "linkOpenedTitle": ("Link", "Link"),
    "linkOpened": ("Opening in your browser:\n{address}", "Wird im Browser geöffnet:\n{address}"),
    "achievementsTitle": ("Achievements", "Erfolge"),
    "achievementsSignedIn": ("Game Center: {player}", "Game Center: {player}"),
    "achievementsOffline": ("Game Center is not available: the game's own record.", "Game Center ist nicht da: die Zählung des Spiels."),
    "achievement_level5": ("A hero at level 5", "Ein Held auf Stufe 5"),
    "achievement_level15": ("A hero at level 15", "Ein Held auf Stufe 15"),
    "achievement_level30": ("A hero at level 30", "Ein Held auf Stufe 30"),
    "achievement_partyLevel3": ("A party of level 3", "Eine Gruppe auf Stufe 3"),
    "achievement_partyLevel5": ("A party of level 5", "Eine Gruppe auf Stufe 5"),
    "achievement_healAtFull": ("Healed in full health", "Bei voller Gesundheit geheilt"),
    # Each language by its own name, as its button shows it.
    "languageName_en": ("English", "English"), "languageName_de": ("Deutsch", "Deutsch"),
    "signOutTitle": ("Signed out", "Abgemeldet"),
    "signedOutText": ("You are signed out. Your games on this device stay.", "Du bist abgemeldet. Deine Spielstände auf diesem Gerät bleiben."),
    "signedOutCaption": ("Not signed in", "Nicht angemeldet"),
    # Account form
    "accountWaiting": ("Please wait…", "Bitte warten…"),
    "accountSyncing": ("Signed in. Syncing your games…", "Angemeldet. Spielstände werden abgeglichen…"),
    "accountUnreachable": ("The account service cannot be reached. Please try again later.",
                           "Der Kontodienst ist nicht erreichbar. Bitte versuche es später noch einmal."),
    "accountErrorTitle": ("Account", "Konto"),
    "signInTitle": ("Sign in", "Anmelden"),
    "registerTitle": ("New account", "Neues Konto"),
    "registerQuestion": ("Create an account with the name", "Ein Konto anlegen mit dem Namen"),
    "fieldsNeeded": ("Please enter a name and a password.", "Bitte gib einen Namen und ein Passwort ein."),
    "resetTitle": ("New password", "Neues Passwort"),
    "resetQuestion": ("Send a new password for the account", "Ein neues Passwort senden für das Konto"),
    "resetSent": ("A new password is on its way.", "Ein neues Passwort ist unterwegs."),
    "nameNeeded": ("Please enter your account name first.", "Bitte gib zuerst deinen Kontonamen ein."),
    "noAccountTitle": ("Play without an account?", "Ohne Konto spielen?"),
    "noAccountText": ("Your games are kept on this device only.", "Deine Spielstände bleiben nur auf diesem Gerät."),
    # Save slots
    "emptySlot": ("Empty", "Leer"),
    "stepUnit": ("step", "Schritt"),
    "stepsUnit": ("steps", "Schritte"),
    "overwriteSlotTitle": ("New game", "Neues Spiel"),
    "overwriteSlotText": ("Start a new game here? The game in this slot is lost.",
                          "Hier ein neues Spiel beginnen? Das Spiel in diesem Platz geht verloren."),
    "nextRoundTitle": ("Next round", "Nächste Runde"),
    "nextRoundText": ("Start the next round with your party?", "Die nächste Runde mit deiner Gruppe beginnen?"),
    # Ending and small panels
    "campaignEndTitle": ("Campaign complete", "Feldzug vollendet"),
    "campaignEndText": ("The vale is at peace again. Tap to go on.", "Das Tal hat wieder Frieden. Tippe, um weiterzugehen."),
    "campaignDoneTitle": ("The road is done", "Der Weg ist geschafft"),
    "endingCaption": ("Thank you for playing", "Danke fürs Spielen"),
    "campaignDoneText": ("You have finished the campaign. Well travelled!", "Du hast den Feldzug beendet. Gut gereist!"),
    "retreatTitle": ("Retreat", "Rückzug"),
    "retreatText": ("Everyone stands up with 1 health and loses the experience gathered. Retreat?",
                    "Alle stehen mit 1 Leben auf und verlieren die gesammelte Erfahrung. Zurückziehen?"),
    # Gift codes
    "codeInvalidTitle": ("Gift code", "Geschenkcode"),
    "codeInvalid": ("This code is not valid.", "Dieser Code ist nicht gültig."),
    "codeSuccessTitle": ("Gift code", "Geschenkcode"),
    "codeSuccess": ("You received {amount}!", "Du hast {amount} erhalten!"),
    # The main display's progress caption (the steps follow it)
    "progressCaption": ("Steps", "Schritte"),
    # Captions of fixed labels and buttons (shown through LocalizedLabel)
    "captionTitle": ("Road of One Tap", "Der Weg des einen Tippens"),
    "captionContinue": ("Continue", "Weiterspielen"),
    "captionNewGame": ("New game", "Neues Spiel"),
    "captionLoadGame": ("Load game", "Spiel laden"),
    "captionSettings": ("Settings", "Einstellungen"),
    "captionCredits": ("Credits", "Mitwirkende"),
    "captionAchievements": ("Achievements", "Erfolge"),
    "captionLeaderboards": ("Leaderboards", "Bestenlisten"),
    "captionMoreGames": ("More games", "Weitere Spiele"),
    "captionSupport": ("Support", "Hilfe"),
    "captionQuit": ("Quit", "Beenden"),
    "captionPlayWithoutAccount": ("Play without an account", "Ohne Konto spielen"),
    "captionAccountName": ("Account name", "Kontoname"),
    "captionPassword": ("Password", "Passwort"),
    "captionSignIn": ("Sign in", "Anmelden"),
    "captionRegister": ("Register", "Registrieren"),
    "captionForgotPassword": ("Forgot password?", "Passwort vergessen?"),
    "captionSignOut": ("Sign out", "Abmelden"),
    "captionSlots": ("Choose a slot", "Wähle einen Platz"),
    "captionSlot": ("Slot", "Platz"),
    "captionOk": ("OK", "OK"),
    "captionYes": ("Yes", "Ja"),
    "captionNo": ("No", "Nein"),
    "captionCancel": ("Cancel", "Abbrechen"),
    "captionClose": ("Close", "Schließen"),
    "captionBack": ("Back", "Zurück"),
    "captionNext": ("Next", "Weiter"),
    "captionMusic": ("Music", "Musik"),
    "captionSound": ("Sound", "Klänge"),
    "captionLanguage": ("Language", "Sprache"),
    "captionEnglish": ("English", "English"),
    "captionGerman": ("Deutsch", "Deutsch"),
    "captionFrench": ("Français", "Français"),
    "captionSpanish": ("Español", "Español"),
    "captionItalian": ("Italiano", "Italiano"),
    "captionMenu": ("Menu", "Menü"),
    "captionMap": ("Map", "Karte"),
    "captionTravel": ("Travel", "Reisen"),
    "captionStop": ("Stop", "Anhalten"),
    "captionParty": ("Party", "Gruppe"),
    "captionRoster": ("Your party", "Deine Gruppe"),
    "captionRecruit": ("Hire", "Anheuern"),
    "captionDismiss": ("Dismiss", "Entlassen"),
    "captionResetSkills": ("Reset skills", "Fähigkeiten zurücksetzen"),
    "captionQuests": ("Quests", "Aufträge"),
    "captionQuestBoard": ("Quest board", "Auftragstafel"),
    "captionQuestLog": ("Quest log", "Auftragsbuch"),
    "captionTakeQuest": ("Take quest", "Auftrag annehmen"),
    "captionHandIn": ("Hand in", "Abgeben"),
    "captionAbandon": ("Abandon", "Aufgeben"),
    "captionShop": ("Shop", "Laden"),
    "captionBuy": ("Buy", "Kaufen"),
    "captionSell": ("Sell", "Verkaufen"),
    "captionWorkshop": ("Workshop", "Werkstatt"),
    "captionUpgrade": ("Upgrade", "Verbessern"),
    "captionConvert": ("Melt down", "Einschmelzen"),
    "captionRest": ("Rest", "Rasten"),
    "captionSearch": ("Search", "Suchen"),
    "captionGoodies": ("Goodies", "Glücksbringer"),
    "captionCode": ("Gift code", "Geschenkcode"),
    "captionRedeem": ("Redeem", "Einlösen"),
    "captionInventory": ("Inventory", "Inventar"),
    "captionEquipment": ("Equipment", "Ausrüstung"),
    "captionSheet": ("Character", "Charakter"),
    "captionSkills": ("Skills", "Fähigkeiten"),
    "captionItems": ("Items", "Gegenstände"),
    "captionAttack": ("Attack", "Angriff"),
    "captionSkill": ("Skill", "Fähigkeit"),
    "captionItem": ("Item", "Gegenstand"),
    "captionHide": ("Guard", "Deckung"),
    "captionFlee": ("Flee", "Fliehen"),
    "captionFight": ("Fight!", "Kämpfen!"),
    "captionEncounter": ("Foes ahead", "Gegner voraus"),
    "captionAddFoe": ("Add foe", "Gegner dazu"),
    "captionStrength": ("Strength", "Stärke"),
    "captionResults": ("Victory!", "Sieg!"),
    "captionReward": ("Reward", "Belohnung"),
    "captionDefeat": ("Defeat", "Niederlage"),
    "captionLevel": ("Level", "Stufe"),
    "captionHealth": ("Health", "Leben"),
    "captionEnergy": ("Energy", "Energie"),
    "captionExperience": ("Experience", "Erfahrung"),
    "captionMoney": ("Money", "Geld"),
    "captionAttackStat": ("Attack", "Angriff"),
    "captionSpeed": ("Speed", "Tempo"),
    "captionThreat": ("Threat", "Bedrohung"),
    "captionCritical": ("Critical", "Kritisch"),
    "captionDodge": ("Dodge", "Ausweichen"),
    "captionSkillPoints": ("Skill points", "Fähigkeitspunkte"),
    "captionTapToGoOn": ("Tap to go on", "Tippen zum Weitermachen"),
    "captionProgress": ("Progress", "Fortschritt"),
    "captionThanks": ("Thank you for playing!", "Danke fürs Spielen!"),
    "captionLoading": ("Loading…", "Lädt…"),
})

# ---------------------------------------------------------------------------------------------
table("UI", {
    # The main menu, the save slots and the close buttons
    "menuContinue": ("Continue", "Weiterspielen"),
    "menuNewGame": ("New game", "Neues Spiel"),
    "menuQuit": ("Quit", "Beenden"),
    "menuMore": ("More games", "Weitere Spiele"),
    "menuAchievements": ("Achievements", "Erfolge"),
    "menuHelp": ("Help", "Hilfe"),
    "menuSettings": ("Settings", "Einstellungen"),
    "menuCredits": ("Credits", "Mitwirkende"),
    "slotsTitle": ("Choose a slot", "Wähle einen Platz"),
    "close": ("Close", "Schließen"),
    # Dice roll panel
    "diceBonus": ("party bonus", "Gruppenbonus"),
    # Combat command panel
    "combatFleeTitle": ("Flee", "Fliehen"),
    "combatFleeQuestion": ("Run from this fight?", "Vor diesem Kampf davonlaufen?"),
    # Item and skill lists
    "itemUseTitle": ("Use item", "Gegenstand benutzen"),
    "itemUseQuestion": ("Use", "Benutzen:"),
    # Results panel
    "resultsExperience": ("experience", "Erfahrung"),
    "resultsBonus": ("bonus", "Bonus"),
    "resultsMoneyBonus": ("money bonus", "Geldbonus"),
    # Travel map
    "mapTravel": ("Travel", "Reisen"),
    "mapNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "mapNoMoney": ("You cannot pay for this journey.", "Du kannst diese Reise nicht bezahlen."),
    "mapEncounterTitle": ("Ambush!", "Hinterhalt!"),
    "mapEncounter": ("Foes block the road.", "Gegner versperren den Weg."),
    # Quest board (one title per quest kind)
    "boardKind_Hunt": ("Hunt", "Jagd"),
    "boardKind_Collect": ("Gather", "Sammeln"),
    "boardKind_ClearPlace": ("Clear a place", "Ort säubern"),
    "boardKind_FightA": ("Duel", "Zweikampf"),
    "boardKind_FightB": ("Battle", "Schlacht"),
    "boardKind_Visit": ("Journey", "Reise"),
    "boardKind_Boss": ("Great foe", "Großer Gegner"),
    # Quests' notices
    "questBattleTitle": ("Quest", "Auftrag"),
    "questBossBattle": ("The great foe is here. Stand together!", "Der große Gegner ist da. Haltet zusammen!"),
    "questFightBattle": ("You have found {target}.", "Ihr habt {target} gefunden."),
    "questClearBattle": ("Clear this place of its foes.", "Befreit diesen Ort von seinen Gegnern."),
    # Event places
    "fightWonTitle": ("Won", "Gewonnen"),
    "fightWon": ("The way is free.", "Der Weg ist frei."),
    "fightLostTitle": ("Lost", "Verloren"),
    "fightLost": ("The party was beaten by", "Die Gruppe wurde besiegt von"),
    # Upgrade workshop
    "workshopChance": ("Chance", "Chance"),
    "workshopCurrent": ("Now", "Jetzt"),
    "workshopBuy": ("Upgrade", "Verbessern"),
    "workshopMaxedTitle": ("At its best", "Am besten"),
    "workshopMaxed": ("This item cannot get any better.", "Dieser Gegenstand lässt sich nicht mehr verbessern."),
    "workshopMaxedBuy": ("Done", "Fertig"),
    "workshopLockedTitle": ("Not yet", "Noch nicht"),
    "workshopLocked": ("The workshop must grow first.", "Die Werkstatt muss erst wachsen."),
    "workshopAskTitle": ("Upgrade", "Verbessern"),
    "workshopAsk": ("Try the upgrade? The chance is {0}.", "Die Verbesserung versuchen? Die Chance ist {0}."),
    "workshopNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "workshopNoMoney": ("You cannot pay for the upgrade.", "Du kannst die Verbesserung nicht bezahlen."),
    "workshopSuccessTitle": ("Success!", "Geschafft!"),
    "workshopSuccess": ("The item is better now", "Der Gegenstand ist jetzt besser"),
    "workshopFailTitle": ("It failed", "Misslungen"),
    "workshopRetry": ("Try again for $ {0}?", "Noch einmal für $ {0} versuchen?"),
    "workshopConvertTitle": ("Melt down", "Einschmelzen"),
    "workshopConvertNone": ("You have no {0} to melt down.", "Du hast kein {0} zum Einschmelzen."),
    "workshopConvertAsk": ("Melt down {1} × {0}?", "{1} × {0} einschmelzen?"),
    # Reward screen
    "rewardExperienceUnit": ("experience", "Erfahrung"),
    # Quest log
    "questLogOwnState": ("Your own quest is under way.", "Dein eigener Auftrag läuft."),
    "questLogHandIn": ("Done! Hand it in at {place}.", "Erledigt! Gib ihn in {place} ab."),
    "questLogTravel": ("Travel to {place}.", "Reise nach {place}."),
    "questLogHunt": ("Defeat {count} × {target}.", "Besiege {count} × {target}."),
    "questLogCollect": ("Collect {count} × {target}.", "Sammle {count} × {target}."),
    "questLogAbandoned": ("You gave up this quest.", "Du hast diesen Auftrag aufgegeben."),
    "questLogButtonB": ("Go there", "Hinreisen"),
    # Character sheet
    "sheetPassiveTag": ("lasting", "dauerhaft"),
    "sheetPointsPlural": ("skill points", "Fähigkeitspunkte"),
    "sheetPointsSingular": ("skill point", "Fähigkeitspunkt"),
    "sheetUseTitle": ("Skill used", "Fähigkeit benutzt"),
    # Recruit screen
    "recruitNoneLeftTitle": ("Nobody here", "Niemand da"),
    "recruitNoneLeft": ("Nobody is left to hire here.", "Hier ist niemand mehr anzuheuern."),
    "recruitPartyFullTitle": ("Party full", "Gruppe voll"),
    "recruitPartyFull": ("Your party is full.", "Deine Gruppe ist voll."),
    "recruitPrice": ("Hire for", "Anheuern für"),
    "recruitFree": ("Hire for free", "Kostenlos anheuern"),
    "skillPassiveTag": ("lasting", "dauerhaft"),
    "recruitQuestionTitle": ("Hire", "Anheuern"),
    "recruitQuestion": ("Hire {character} the {class}?", "{character} ({class}) anheuern?"),
    "recruitNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "recruitNoMoney": ("You cannot pay for this hero.", "Du kannst diesen Helden nicht bezahlen."),
    # Member action panel
    "memberIdle": ("Choose what to do.", "Wähle, was zu tun ist."),
    "memberResetPrompt": ("Tap a member to reset", "Tippe ein Mitglied zum Zurücksetzen an"),
    "memberDismissPrompt": ("Tap a member to dismiss", "Tippe ein Mitglied zum Entlassen an"),
    "memberTooFewTitle": ("Too few", "Zu wenige"),
    "memberTooFew": ("Your party needs at least one member.", "Deine Gruppe braucht mindestens ein Mitglied."),
    "memberDismissTitle": ("Dismiss", "Entlassen"),
    "memberDismissQuestion": ("Send this member away?", "Dieses Mitglied fortschicken?"),
    "memberResetTitle": ("Reset skills", "Fähigkeiten zurücksetzen"),
    "memberResetQuestion": ("Reset the skills of", "Die Fähigkeiten zurücksetzen von"),
    "memberNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "memberNoMoney": ("You cannot pay for this.", "Das kannst du nicht bezahlen."),
    # Roster screen
    "rosterPartyFullTitle": ("Party full", "Gruppe voll"),
    "rosterPartyFull": ("Your party is full.", "Deine Gruppe ist voll."),
    "rosterTooFewTitle": ("Too few", "Zu wenige"),
    "rosterTooFew": ("Your party needs at least two members.", "Deine Gruppe braucht mindestens zwei Mitglieder."),
    "rosterDismissTitle": ("Dismiss", "Entlassen"),
    "rosterDismissQuestion": ("Send this member away?", "Dieses Mitglied fortschicken?"),
    "rosterResetTitle": ("Reset skills", "Fähigkeiten zurücksetzen"),
    "rosterResetQuestion": ("Reset the skills of", "Die Fähigkeiten zurücksetzen von"),
    "rosterNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "rosterNoMoney": ("You cannot pay for this.", "Das kannst du nicht bezahlen."),
    # Goodie screen
    "goodiePrompt": ("Tap a goodie to see what it does.", "Tippe einen Glücksbringer an, um zu sehen, was er tut."),
    "goodieNoAmount": ("Works as long as you own it.", "Wirkt, solange du ihn besitzt."),
    "goodieActive": ("[80FF80]Working now.[-]", "[80FF80]Wirkt gerade.[-]"),
    "goodieAmount": ("Works for {minutes} minutes.", "Wirkt {minutes} Minuten lang."),
    "goodieActiveCaption": ("Working", "Wirkt"),
    "goodieOwnedCaption": ("Switch on", "Einschalten"),
    "goodiePriceCaption": ("Buy for", "Kaufen für"),
    "goodieNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "goodieNoMoney": ("You cannot pay for this goodie.", "Du kannst diesen Glücksbringer nicht bezahlen."),
    # Rest screen
    "restSafeTitle": ("Resting in safety", "Rast in Sicherheit"),
    "restWildTitle": ("Resting in the wild", "Rast in der Wildnis"),
    "restInterruptedTitle": ("Woken up!", "Geweckt!"),
    "restInterrupted": ("Something crept up on your camp.", "Etwas hat sich an euer Lager geschlichen."),
    # Inventory screen
    "saleTitle": ("Sell", "Verkaufen"),
    "saleQuestion": ("Sell this item for", "Diesen Gegenstand verkaufen für"),
    "noBuyerTitle": ("No buyer", "Kein Käufer"),
    "noBuyer": ("Nobody here buys goods. Throw the item away?", "Hier kauft niemand Waren. Den Gegenstand wegwerfen?"),
    "sellInfoTitle": ("Selling", "Verkaufen"),
    "sellInfo": ("Drag an item here to sell it.", "Ziehe einen Gegenstand hierher, um ihn zu verkaufen."),
    "noBuyerInfoTitle": ("No buyer", "Kein Käufer"),
    "noBuyerInfo": ("Nobody here buys goods. Drag an item here to throw it away.",
                    "Hier kauft niemand Waren. Ziehe einen Gegenstand hierher, um ihn wegzuwerfen."),
})

# ---------------------------------------------------------------------------------------------
table("Shop", {
    "shopExtras": ("\n[80C0FF]Comes with a surprise.[-]", "\n[80C0FF]Mit einer Überraschung.[-]"),
    "shopNoMoneyTitle": ("Not enough money", "Nicht genug Geld"),
    "shopNoMoney": ("You cannot pay for this.", "Das kannst du nicht bezahlen."),
    "shopBuyTitle": ("Buy", "Kaufen"),
    "shopBuyQuestion": ("Buy {0} for {1}?", "{0} für {1} kaufen?"),
    "shopLevelWarning": ("[FF6040]Your party's level is too low to use it yet.[-]", "[FF6040]Deine Gruppe ist noch zu schwach dafür.[-]"),
})

# ---------------------------------------------------------------------------------------------
table("Notices", {
    "inventoryFullTitle": ("Bags full", "Taschen voll"),
    "inventoryFull": ("Your inventory is full. Sell or use something first.",
                      "Dein Inventar ist voll. Verkaufe oder benutze zuerst etwas."),
    "fightEndedTitle": ("The fight is over", "Der Kampf ist vorbei"),
    "fightEnded": ("Your party got away.", "Deine Gruppe ist entkommen."),
    "reviveTitle": ("Revive", "Wiederbeleben"),
    "reviveQuestion": ("Bring this member back for", "Dieses Mitglied zurückholen für"),
    # Below level 3 a revive costs nothing.
    "reviveFreeQuestion": ("Bring this member back for free?", "Dieses Mitglied kostenlos zurückholen?"),
    "notEnoughMoney": ("Not enough money", "Nicht genug Geld"),
    "cannotEquipTitle": ("Cannot wear it", "Nicht tragbar"),
    "cannotEquip": ("This member cannot wear that item.", "Dieses Mitglied kann das nicht tragen."),
    "levelTooLowTitle": ("Level too low", "Stufe zu niedrig"),
    "levelTooLow": ("This member's level is too low for that item.", "Die Stufe dieses Mitglieds ist dafür zu niedrig."),
    # Every quest of the campaign done.
    "campaignFinishedTitle": ("Well done", "Gut gemacht"),
    "campaignFinished": ("You have finished the campaign.", "Du hast den Feldzug beendet."),
})

# ---------------------------------------------------------------------------------------------
table("Combat", {
    "chooseEnemy": ("Choose a foe", "Wähle einen Gegner"),
    "chooseAlly": ("Choose a member", "Wähle ein Mitglied"),
    "damageWord": ("damage", "Schaden"),
    "allHiddenTitle": ("Nobody to fight", "Niemand zum Kämpfen"),
    "allHidden": ("Every member is in cover.", "Alle Mitglieder sind in Deckung."),
    "fleeFailTitle": ("No escape", "Keine Flucht"),
    "fleeFail": ("The foes block the way out!", "Die Gegner versperren den Ausweg!"),
    "immuneStun": ("Immune", "Immun"),
    "immuneSleep": ("Awake", "Wach"),
    "resist0": ("Resisted", "Widerstanden"),
    "resist1": ("Resisted", "Widerstanden"),
    "resist2": ("Resisted", "Widerstanden"),
    "resist3": ("Resisted", "Widerstanden"),
    "weak": ("Weak spot!", "Schwachstelle!"),
})

# ---------------------------------------------------------------------------------------------
table("Items", {
    "goodieType0": ("Luck", "Glück"),
    "goodieType1": ("Wealth", "Reichtum"),
    "goodieType2": ("Wisdom", "Weisheit"),
    "goodieType3": ("Speed", "Tempo"),
    "goodieType4": ("Guidance", "Führung"),
    "goodieType5": ("Strength", "Stärke"),
    "goodieType6": ("Health", "Gesundheit"),
    "goodieType7": ("Travel", "Reisen"),
    "goodieType8": ("Treasure", "Schätze"),
    "goodieType9": ("Charm", "Charme"),
    "goodieType10": ("Courage", "Mut"),
    "goodieType11": ("Rest", "Ruhe"),
    "goodieType12": ("Trade", "Handel"),
    "goodieType13": ("Company", "Gefolge"),
})

# ---------------------------------------------------------------------------------------------
table("Skills", {
    # The words around a skill's numbers: its cost line ("Cost: 2 EP") and its damage range's unit.
    "skillCost": ("Cost", "Kosten"),
    "skillCostUnit": ("EP", "EP"),
    "skillDamageUnit": ("dmg", "Schaden"),
})

# ---------------------------------------------------------------------------------------------
_STATS = {
    "attack": ("attack", "Angriff"), "maxHealth": ("health", "Leben"), "maxEnergy": ("energy", "Energie"), "speed": ("speed", "Tempo"),
    "threat": ("threat", "Bedrohung"), "critChance": (" critical chance", " kritische Chance"),
    "experienceBonus": (" experience", " Erfahrung"), "experienceAmount": ("experience", "Erfahrung"), "bonusD": (" dodge", " Ausweichen"),
    "goodieMinutesBonus": ("minutes of goodies", "Minuten Glücksbringer"), "rewardBonus": (" quest reward", " Auftragslohn"),
    "partyModifierA": (" party attack", " Gruppenangriff"), "partyModifierB": (" party health", " Gruppenleben"),
    "partyModifierC": (" party speed", " Gruppentempo"), "moneyBonus": (" money", " Geld"),
    "partyFlag": ("helps the whole party", "hilft der ganzen Gruppe"), "displayedFlag": ("shown on the map", "auf der Karte zu sehen"),
    "treasureItemChanceBonus": (" treasure chance", " Schatzchance"), "bonusC": (" cheaper prices", " günstigere Preise"),
    "bonusG": (" healing", " Heilung"), "partyModifierD": (" party energy", " Gruppenenergie"),
    "partyModifierE": (" party defence", " Gruppenabwehr"), "lifeSteal": (" life drain", " Lebensraub"),
    "energySteal": (" energy drain", " Energieraub"), "maxHealthPercent": (" health", " Leben"), "maxEnergyPercent": (" energy", " Energie"),
    "skillEffectBonus": ("skill power", "Fähigkeitsstärke"), "itemEffectBonus": (" item effect", " Gegenstandswirkung"),
    "fleeBonus": ("escape", "Flucht"), "grantsGuard": ("guards the wearer", "schützt den Träger"),
    "grantsBerserk": ("fills with fury", "erfüllt mit Wut"), "revives": ("brings a fallen member back", "holt ein gefallenes Mitglied zurück"),
    "allSkillsLevelBonus": ("to every skill", "auf jede Fähigkeit"), "namedSkillLevelBonus": ("to", "auf"),
    "damageSpreadBonus": (" damage spread", " Schadensstreuung"), "questMoneyBonus": (" quest money", " Auftragsgeld"),
    "resistanceType0": (" against blows", " gegen Hiebe"), "resistanceType1": (" against fire", " gegen Feuer"),
    "resistanceType2": (" against frost", " gegen Frost"), "resistanceType3": (" against poison", " gegen Gift"),
    "duration": ("lasts {turns} turns", "hält {turns} Runden"), "restoreHealth": ("health", "Leben"), "restoreEnergy": ("energy", "Energie"),
    "allResistances": (" against everything", " gegen alles"), "none": ("no bonus", "kein Bonus"),
    "restoreHealthUse": ("Restores health:", "Heilt Leben:"), "restoreEnergyUse": ("Restores energy:", "Stellt Energie her:"),
    # The units after a restored amount.
    "healthUnit": ("HP", "LP"), "energyUnit": ("EP", "EP"),
}
table("Stats", dict([("stat_" + k, v) for k, v in _STATS.items()] + [
    # What a kind asks of the party: the quest board's line under the kind's name (boardKind_).
    ("questKind_Hunt", ("Defeat the foes shown", "Besiege die gezeigten Gegner")),
    ("questKind_Collect", ("Bring back the items shown", "Bringe die gezeigten Dinge")),
    ("questKind_ClearPlace", ("Drive every foe from a place", "Vertreibe jeden Gegner von einem Ort")),
    ("questKind_FightA", ("Win a duel at a place", "Gewinne einen Zweikampf an einem Ort")),
    ("questKind_FightB", ("Win a battle at a place", "Gewinne eine Schlacht an einem Ort")),
    ("questKind_Visit", ("Travel to a place", "Reise an einen Ort")),
    ("questKind_Boss", ("Defeat a band and its leader", "Besiege eine Bande und ihren Anführer")),
    # Quest targets, by the quest's target name (the hunt's notices).
    ("Wolf", ("Grey wolf", "Grauwolf")),
]))

# ---------------------------------------------------------------------------------------------
table("Places", {})
table("Characters", {})
table("Quests", {})

# ---------------------------------------------------------------------------------------------
# Chat lines: (English, German) or (English, German, "member") for a party member's line.
table("Chat", {
    "line.PartyWell_1": ("What a fine day for the road.", "Was für ein schöner Tag für die Straße.", "member"),
    "line.PartyWell_2": ("We are ready for anything.", "Wir sind zu allem bereit.", "member"),
    "line.Idle_1": ("Shall we move on?", "Sollen wir weiterziehen?", "member"),
    "line.Idle_2": ("The road is waiting.", "Die Straße wartet."),
    "line.PartyWorn_1": ("We could use a rest.", "Eine Rast täte uns gut.", "member"),
    "line.FirstVisit_1": ("A new place! Let's look around.", "Ein neuer Ort! Sehen wir uns um.", "member"),
    "line.Visit_1": ("Back here again.", "Wieder hier.", "member"),
    "line.RestEnded_1": ("Rested and ready.", "Ausgeruht und bereit.", "member"),
    "line.Resting_1": ("A short rest, then on we go.", "Eine kurze Rast, dann geht es weiter.", "member"),
    "line.LowHealth_1": ("I need healing!", "Ich brauche Heilung!", "member"),
    "line.LevelUp_1": ("I feel stronger!", "Ich fühle mich stärker!", "member"),
    "line.Travel_1": ("One step after the other.", "Ein Schritt nach dem anderen.", "member"),
    "line.Search_1": ("Let's see what is hidden here.", "Mal sehen, was hier versteckt ist.", "member"),
    "line.Treasure_1": ("Treasure!", "Ein Schatz!", "member"),
    "line.Ambush_1": ("Watch out, foes!", "Vorsicht, Gegner!", "member"),
    "line.GoalReached_1": ("We made it!", "Wir haben es geschafft!", "member"),
    "line.Knight_1": ("My sword is yours.", "Mein Schwert gehört euch."),
    "line.Mage_1": ("Magic at your service.", "Magie zu euren Diensten."),
    "line.FightWon_1": ("That was close.", "Das war knapp.", "member"),
    "line.FightWon_2": ("Well fought!", "Gut gekämpft!", "member"),
    "line.FightLost_1": ("We will be back.", "Wir kommen wieder.", "member"),
    "line.Fled_1": ("Run!", "Lauft!", "member"),
    "line.Dismissed_1": ("Farewell, friends.", "Lebt wohl, Freunde."),
    "line.PartyChanged_1": ("Welcome to the party.", "Willkommen in der Gruppe.", "member"),
    "line.Purchase_1": ("A good buy.", "Ein guter Kauf.", "member"),
    "line.QuestTaken_1": ("A new quest. Let's go!", "Ein neuer Auftrag. Los geht's!", "member"),
    "line.QuestDone_1": ("Quest done!", "Auftrag erledigt!", "member"),
    "line.ItemFound_1": ("Look what I found.", "Schaut, was ich gefunden habe.", "member"),
    "line.InventoryFull_1": ("Our bags are full.", "Unsere Taschen sind voll.", "member"),
    "line.MusicUp_1": ("Louder!", "Lauter!"),
    "line.MusicDown_1": ("A bit quieter.", "Etwas leiser."),
    "line.MusicOff_1": ("Silence.", "Stille."),
    "line.SoundUp_1": ("Louder!", "Lauter!"),
    "line.SoundDown_1": ("A bit quieter.", "Etwas leiser."),
    "line.SoundOff_1": ("Silence.", "Stille."),
    "line.LongAbsence_1": ("You were gone a long time!", "Du warst lange fort!"),
    "line.Welcome_1": ("Welcome, traveller!", "Willkommen, Reisender!"),
    "line.NightFalls_1": ("Night falls.", "Die Nacht bricht herein."),
    "line.DiceWon_1": ("Lucky!", "Glück gehabt!", "member"),
    "line.DiceLost_1": ("Not this time.", "Diesmal nicht.", "member"),
})


def add(table_name, key, english, german, column=None):
    """Adds or replaces an entry (used for the content's names once they are known)."""
    TABLES[table_name][key] = (english, german) if column is None else (english, german, column)


# ---------------------------------------------------------------------------------------------
# The content's names. The objects' names are the keys; these are the names the art is drawn for
# (sprites of the same theme), so the content uses them: items, skills, classes, characters,
# places and quests.
for _name, _en, _de, _desc_en, _desc_de in [
        ("Sword", "Sword", "Schwert", "A plain, sharp sword. {stats}", "Ein schlichtes, scharfes Schwert. {stats}"),
        ("Shield", "Shield", "Schild", "A round wooden shield. {stats}", "Ein runder Holzschild. {stats}"),
        ("Helmet", "Helmet", "Helm", "An iron helmet. {stats}", "Ein eiserner Helm. {stats}"),
        ("Armour", "Armour", "Rüstung", "A light coat of mail. {stats}", "Ein leichtes Kettenhemd. {stats}"),
        ("Staff", "Staff", "Stab", "A staff that hums with magic. {stats}", "Ein Stab, der vor Magie summt. {stats}"),
        ("Bow", "Bow", "Bogen", "A hunter's bow. {stats}", "Ein Jägerbogen. {stats}"),
        ("Ring", "Ring", "Ring", "A ring with a red stone. {stats}", "Ein Ring mit rotem Stein. {stats}"),
        ("Amulet", "Amulet", "Amulett", "A blue amulet on a gold chain. {stats}", "Ein blaues Amulett an goldener Kette. {stats}"),
        ("Potion", "Potion", "Heiltrank", "Heals a member.", "Heilt ein Mitglied."),
        ("Ether", "Ether", "Äther", "Restores a member's energy.", "Stellt die Energie eines Mitglieds her."),
        ("Bread", "Bread", "Brot", "Fresh bread for the road.", "Frisches Brot für unterwegs."),
        ("Herb", "Herb", "Kraut", "A healing herb.", "Ein heilendes Kraut."),
        ("QuestScroll", "Scroll", "Schriftrolle", "A sealed message.", "Eine versiegelte Nachricht."),
        ("Fang", "Wolf fang", "Wolfszahn", "Proof of a wolf hunt. Traders pay well for it.", "Beweis einer Wolfsjagd. Händler zahlen gut dafür."),
        ("Pelt", "Pelt", "Fell", "A thick grey pelt.", "Ein dickes graues Fell."),
        ("Scrap", "Scrap", "Schrott", "Bits of metal for the workshop.", "Metallreste für die Werkstatt."),
        ("Key", "Key", "Schlüssel", "An old iron key.", "Ein alter eiserner Schlüssel."),
        ("Gem", "Gem", "Edelstein", "A shining green gem.", "Ein funkelnder grüner Edelstein."),
        ("Lantern", "Lantern", "Laterne", "Lights the way.", "Erhellt den Weg."),
        ("Compass", "Compass", "Kompass", "Never lose the road.", "Nie den Weg verlieren."),
        ("Map", "Map", "Landkarte", "Shows the way ahead.", "Zeigt den Weg voraus."),
        ("Charm", "Charm", "Talisman", "Brings good luck.", "Bringt Glück."),
        ("Banner", "Banner", "Banner", "Rallies the party.", "Sammelt die Gruppe."),
]:
    add("Items", "item_" + _name, _en, _de)
    add("Items", "desc_" + _name, _desc_en, _desc_de)

for _name, _en, _de, _desc_en, _desc_de, _up_en, _up_de in [
        ("Slash", "Slash", "Hieb", "A strong cut for {damage} damage.", "Ein kräftiger Hieb für {damage} Schaden.",
         "More damage.", "Mehr Schaden."),
        ("Guard", "Guard", "Schutz", "Halves the damage taken for {guard} turns.", "Halbiert den erlittenen Schaden für {guard} Runden.",
         "Lasts longer.", "Hält länger."),
        ("Fireball", "Fireball", "Feuerball", "Burns a foe for {damage} damage.", "Verbrennt einen Gegner für {damage} Schaden.",
         "Burns hotter.", "Brennt heißer."),
        ("Heal", "Heal", "Heilung", "Heals a member by {heal}.", "Heilt ein Mitglied um {heal}.", "Heals more.", "Heilt mehr."),
        ("Focus", "Focus", "Sammeln", "Gathers {energy} energy every turn.", "Sammelt jede Runde {energy} Energie.", "Gathers more.", "Sammelt mehr."),
        ("Bite", "Bite", "Biss", "A savage bite.", "Ein wilder Biss.", "Bites harder.", "Beißt fester."),
        ("Howl", "Howl", "Heulen", "A howl that chills the blood.", "Ein Heulen, das das Blut gefrieren lässt.", "Louder.", "Lauter."),
]:
    add("Skills", "skill_" + _name, _en, _de)
    add("Skills", "skilldesc_" + _name, _desc_en, _desc_de)
    add("Skills", "skillup_" + _name, _up_en, _up_de)

for _name, _en, _de in [("Knight", "Aldric", "Aldric"), ("Mage", "Mira", "Mira"), ("Wolf", "Grey wolf", "Grauwolf"),
                        ("Slime", "Slime", "Schleim"), ("Fighter", "Fighter", "Kämpfer"), ("Caster", "Caster", "Magier"),
                        ("Healer", "Healer", "Heiler"), ("Scout", "Scout", "Späher"), ("Beast", "Beast", "Bestie")]:
    add("Characters", _name, _en, _de)

for _name, _en, _de, _desc_en, _desc_de in [
        ("Village", "Brookend", "Bachende", "A quiet village by the brook. Safe to rest.", "Ein ruhiges Dorf am Bach. Hier ist man sicher."),
        ("Forest", "Wolfwood", "Wolfswald", "Dark trees and grey wolves.", "Dunkle Bäume und graue Wölfe."),
        ("Cave", "Echo cave", "Echohöhle", "Something moves in the dark.", "Etwas bewegt sich im Dunkeln."),
]:
    add("Places", _name, _en, _de)
    add("Places", _name + "_desc", _desc_en, _desc_de)

# Keyed by the quests' object names in the content (make_game.py), whose titles are the English ones.
for _name, _en, _de, _active_en, _active_de, _turn_en, _turn_de, _done_en, _done_de in [
        ("Hunt", "The wolf", "Der Wolf",
         "A wolf attacks travellers in Wolfwood. Hunt it down.", "Ein Wolf fällt Reisende im Wolfswald an. Jagt ihn.",
         "The wolf is beaten. Go back to Brookend.", "Der Wolf ist besiegt. Kehrt nach Bachende zurück.",
         "The road through Wolfwood is safe again.", "Der Weg durch den Wolfswald ist wieder sicher."),
        ("Final", "The road home", "Der Heimweg",
         "The road goes on. More is waiting beyond the hills.", "Der Weg geht weiter. Hinter den Hügeln wartet mehr.",
         "", "", "", ""),
]:
    add("Quests", _name + ".title", _en, _de)
    add("Quests", _name + ".activeText", _active_en, _active_de)
    if _turn_en:
        add("Quests", _name + ".turnInText", _turn_en, _turn_de)
        add("Quests", _name + ".completedText", _done_en, _done_de)


# ---------------------------------------------------------------------------------------------
# The captions of the game level's fixed labels and buttons, and the content's own names.
for _key, _en, _de in [
        ("menuButton", "Menu", "Menü"), ("placeButton", "Place", "Ort"), ("facilityEncounter", "Fight", "Kampf"),
        ("facilityQuests", "Quests", "Auftrag"), ("facilityMap", "Map", "Karte"), ("facilityLeave", "Close", "Zurück"), ("membersNeeded", "Hire two heroes first", "Heuere zuerst zwei Helden an"),
        ("facilityRest", "Rest", "Rasten"), ("facilityShop", "Shop", "Laden"), ("restStop", "Stop", "Aufstehen"),
        ("mapStop", "Stop", "Anhalten"), ("boardTitle", "Quests", "Aufträge"), ("boardStart", "Take", "Annehmen"),
        ("encounterTitle", "Foes here", "Gegner hier"), ("encounterAdd", "Add", "Dazu"), ("encounterStart", "Fight", "Kämpfen"),
        ("commandAttack", "Hit", "Schlag"), ("commandSkill", "Skill", "Talent"), ("commandItem", "Item", "Tasche"),
        ("commandHide", "Hide", "Ducken"), ("commandFlee", "Flee", "Fliehen"), ("resultsTitle", "Victory", "Sieg"),
        ("noQuest", "No quest under way", "Kein Auftrag unterwegs"), ("logAbandon", "Abandon", "Aufgeben"), ("logRestart", "Again", "Nochmal"),
        ("logTravel", "Go there", "Hinreisen"), ("logParty", "Party", "Gruppe"), ("rewardTitle", "Reward", "Belohnung"),
        ("tabInventory", "Items", "Inventar"), ("levelPrefix", "Lv", "St."), ("tabSheet", "Sheet", "Bogen"), ("sheetUpgrade", "Upgrade", "Verbessern"),
        ("menuParty", "Party", "Gruppe"), ("menuMap", "Map", "Karte"), ("menuQuests", "Quests", "Aufträge"), ("menuHeroes", "Heroes", "Helden"),
        ("menuTitle", "Title", "Titel"), ("rosterTitle", "Your party", "Deine Gruppe"), ("rosterHint", "Tap an empty slot to hire", "Tippe einen leeren Platz zum Anheuern an"),
        ("rosterEmpty", "Nobody waits in the reserve.", "In der Reserve wartet niemand."), ("rosterJoin", "Join", "Dazu"),
        ("rosterSheet", "Sheet", "Bogen"), ("rosterReset", "Reset", "Neu"), ("rosterDismiss", "Dismiss", "Weg"), ("rosterLeave", "Leave", "Raus"),
        ("previous", "<", "<"), ("next", ">", ">"), ("hire", "Hire", "Anheuern"), ("yes", "Yes", "Ja"), ("no", "No", "Nein"), ("ok", "OK", "OK")]:
    add("UI", _key, _en, _de)

add("Items", "item_Robe", "Robe", "Robe")
add("Items", "desc_Robe", "A mage's robe. {stats}", "Eine Magierrobe. {stats}")
add("Skills", "skill_Valor", "Valor", "Tapferkeit")
add("Skills", "skilldesc_Valor", "Draws the foes' blows: {threat} threat.", "Zieht die Schläge der Gegner auf sich: {threat} Bedrohung.")
add("Skills", "skillup_Valor", "More courage.", "Mehr Mut.")
for _key, _en, _de in [("gameOverTitle", "Defeat", "Niederlage"),
                       ("gameOverText", "Your party has fallen. Retreat, or close this and tap a fallen member to revive it (free below level 3).",
                        "Deine Gruppe ist gefallen. Zieh dich zurück, oder schließe dies und tippe ein gefallenes Mitglied an, um es wiederzubeleben (bis Stufe 2 kostenlos)."),
                       ("gameOverRetreat", "Retreat", "Rückzug"), ("diceBonus", "party bonus", "Gruppenbonus")]:
    add("UI", _key, _en, _de)
for _name, _en, _de in [("Ada", "Ada", "Ada"), ("Brom", "Brom", "Brom"), ("Warrior", "Warrior", "Krieger"), ("Mage", "Mage", "Magier"),
                        ("Brute", "Brute", "Rohling"), ("DireWolf", "Dire wolf", "Schreckenswolf")]:
    add("Characters", _name, _en, _de)
