using System.Collections;
using System.Globalization;
using VezerEngine;

// A party member: on its turn it steps forward, opens the command panel for its slot and waits until
// the player has carried out one action (an attack, a skill, an item, hiding or a flee); a berserk
// hero attacks a random enemy on its own instead. Taps on enemy and party slots reach it through
// the message sender while it is registered for them.
public class HeroCharacter : Character
{
    public static readonly Color HiddenColour = new Color(0.5f, 0.5f, 0.5f, 0.8f);
    public const float StepDistance = 0.1f;
    public const float TurnEndWait = 0.6f;
    public const float BerserkWindUp = 0.4f;
    public const float BerserkPause = 0.3f;
    public const int FleeTarget = 8;
    public const float FleeInvokeDelay = 1.1f;
    public const float FleeDiceLife = 5f;
    public const float FleeOutcomeWait = 3f;
    public const TweenEngine.Ease FleeEasing = TweenEngine.Ease.Linear;
    public static readonly Vector3 DiceLocalPosition = new Vector3(0f, 70f, 0f);
    public static readonly Vector3 FleeTweenPosition = new Vector3(-5f, 2.5f, 0f);

    // Called after a skill was cast and paid: the hero, the skill, its target, the target's health
    // and the hero's energy before.
    public static System.Action<HeroCharacter, Skill, Character, int, int> skillUsed;

    public Skill pendingSkill;
    public bool turnFlag;
    public bool actionDone;
    public bool awaitingAttackTarget;
    public bool itemUsed;
    public Vector2 scrollOffset;

    protected override void Start()
    {
        isPartyMember = true;
        acting = false;
        hidden = false;
        awaitingAttackTarget = false;
        displayedExperience = experience;
        CheckBonusSources();
    }

    public override void Update()
    {
        base.Update();
        scrollOffset.y = (float)((double)scrollOffset.y - (double)GameUtil.ReadAxisInput());
    }

    private static Character EnemyAt(int enemySlot)
    {
        Character enemy;
        return enemySlot >= 0 && GameHub.instance != null && GameHub.instance.opponents.TryGetValue(enemySlot, out enemy) ? enemy : null;
    }

    private static GameObject Menu(string objectName)
    {
        GameObject menu = SceneObjectRegistry.Lookup(objectName);
        if (menu == null)
            Debug.LogError("HeroCharacter: no menu object " + objectName);
        return menu;
    }

    private static T MenuComponent<T>(string objectName) where T : Component
    {
        GameObject menu = Menu(objectName);
        T component = menu != null ? menu.GetComponent<T>() : null;
        if (menu != null && component == null)
            Debug.LogError("HeroCharacter: " + objectName + " has no " + typeof(T).Name);
        return component;
    }

    private static bool IsOpen(GameObject menu)
    {
        return menu != null && menu.activeSelf;
    }

    private static void SetOpen(GameObject menu, bool open)
    {
        if (menu != null)
            menu.SetActiveRecursively(open);
    }

    private static void SetMenuEnabled(bool enabled)
    {
        if (PanelController.instance != null)
            PanelController.instance.SetMenuAvailable(enabled);
    }

    public override IEnumerator ActionRoutine()
    {
        transform.Translate(new Vector3(0f, StepDistance, 0f));
        itemUsed = false;
        pendingSkill = null;
        turnFlag = false;
        currentTarget = null;
        awaitingAttackTarget = true;
        actionDone = false;
        ClearHiding();
        if (berserkTurns > 0)
            yield return StartCoroutine(BerserkRoutine());
        else if (SceneObjectRegistry.Lookup(GameConstants.ActionPanelObject) == null)
            // Nobody could choose an action: the turn passes instead of waiting for ever.
            Debug.LogError("HeroCharacter " + name + ": no menu object " + GameConstants.ActionPanelObject + "; the turn passes");
        else
        {
            ShowActionPanel(true);
            MessageSender.Register(MessageOpponentSlot.Channel, gameObject);
            while (!actionDone)
                yield return null;
            MessageSender.Unregister(MessageOpponentSlot.Channel, gameObject);
            ShowActionPanel(false);
        }
        transform.Translate(new Vector3(0f, -StepDistance, 0f));
        yield return new WaitForSeconds(TurnEndWait);
    }

    // A tap on an enemy slot; while an attack target is awaited the enemy is attacked at once. A
    // tap on an empty slot is ignored.
    public void OnOpponentSlot(MessageOpponentSlot message)
    {
        if (message == null)
            return;
        Character enemy = EnemyAt(message.value);
        if (enemy == null)
            return;
        currentTarget = enemy;
        if (!awaitingAttackTarget)
            return;
        Attack(currentTarget, 0f, GameConstants.AttackEffectName, 0);
        SoundPlayer.PlaySound(GameConstants.AttackSound);
        awaitingAttackTarget = false;
        actionDone = true;
    }

    // A tap on a party slot: the member becomes the target when it suits the pending skill (dead
    // for a reviving skill, living otherwise).
    public void OnCall(MessageCall message)
    {
        if (message == null || message.value < 0)
            return;
        Character member;
        if (GameHub.instance == null || !GameHub.instance.party.TryGetValue(message.value, out member) || member == null)
            return;
        currentTarget = member;
        bool reviving = pendingSkill != null && pendingSkill.revivesTarget;
        if (reviving ? !currentTarget.dead : currentTarget.dead)
            currentTarget = null;
    }

    public void ShowActionPanel(bool show)
    {
        GameObject menu = Menu(GameConstants.ActionPanelObject);
        if (menu == null)
            return;
        CombatScreen actions = menu.GetComponent<CombatScreen>();
        if (actions != null)
            actions.memberIndex = slot;
        menu.SetActiveRecursively(show);
    }

    public void StartAttackAction() { StartCoroutine(AttackActionRoutine()); }
    public void StartSkillAction() { StartCoroutine(SkillActionRoutine()); }
    public void StartItemAction() { StartCoroutine(ItemActionRoutine()); }
    public void StartHideAction() { StartCoroutine(HideActionRoutine()); }
    public void StartFleeAction() { StartCoroutine(FleeActionRoutine()); }

    private static string Whole(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    // The attack range the prompt shows: low - high and the damage word.
    public string GetAttackRangeText()
    {
        int attack = GetAttack();
        double spread = (double)GetDamageSpread();
        int low = Mathf.RoundToInt((float)(attack * (1.0 - spread)));
        int high = Mathf.RoundToInt((float)(attack * (1.0 + spread)));
        return Whole(low) + GameConstants.DamagePrefix + Whole(high) + GameConstants.DamageWordSeparator +
               LanguageTables.GetText(GameConstants.DamageWordTextKey, GameConstants.CombatTextTable);
    }

    // The basic attack on the first living, visible enemy; nothing when there is none.
    private void AttackFirstEnemy()
    {
        currentTarget = EnemyAt(GameUtil.NextReadyOpponentSlot(-1, true));
        if (currentTarget == null)
            Debug.LogWarning("Hero " + name + ": no enemy to attack");
        else
        {
            Attack(currentTarget, 0f, GameConstants.AttackEffectName, 0);
            SoundPlayer.PlaySound(GameConstants.AttackSound);
        }
        actionDone = true;
    }

    public IEnumerator AttackActionRoutine()
    {
        if (GameHub.instance == null || GameHub.instance.CountLivingOpponents() <= 1)
        {
            AttackFirstEnemy();
            yield break;
        }
        GameObject promptObject = Menu(GameConstants.PromptPanelObject);
        TargetPrompt prompt = promptObject != null ? promptObject.GetComponent<TargetPrompt>() : null;
        if (prompt != null)
            prompt.SetTexts(LanguageTables.GetText(GameConstants.ChooseEnemyTextKey, GameConstants.CombatTextTable), GetAttackRangeText());
        SetOpen(promptObject, true);
        while (true)
        {
            if (currentTarget != null)
            {
                SetOpen(promptObject, false);
                yield break;
            }
            if (!IsOpen(promptObject))
            {
                ShowActionPanel(true);
                yield break;
            }
            yield return null;
        }
    }

    public IEnumerator SkillActionRoutine()
    {
        awaitingAttackTarget = false;
        GameObject list = Menu(GameConstants.SkillPanelObject);
        SkillListScreen skillList = list != null ? list.GetComponent<SkillListScreen>() : null;
        if (skillList != null)
            skillList.partySlot = slot;
        SetOpen(list, true);
        pendingSkill = null;
        currentTarget = null;
        SetMenuEnabled(false);
        while (IsOpen(list))
        {
            if (actionDone)
            {
                SetOpen(list, false);
                yield break;
            }
            yield return null;
        }
        SetOpen(list, false);
        Skill skill = pendingSkill;
        int targetHealth = 0;
        if (skill != null)
        {
            GameObject promptObject = Menu(GameConstants.PromptPanelObject);
            TargetPrompt prompt = promptObject != null ? promptObject.GetComponent<TargetPrompt>() : null;
            switch (skill.kind)
            {
                case 2:
                    currentTarget = this;
                    break;
                case 1:
                    currentTarget = null;
                    MessageSender.Register(MessageCall.Channel, gameObject);
                    SetMenuEnabled(false);
                    if (prompt != null)
                        prompt.SetTexts(LanguageTables.GetText(GameConstants.ChooseAllyTextKey, GameConstants.CombatTextTable), "");
                    SetOpen(promptObject, true);
                    while (IsOpen(promptObject) && currentTarget == null)
                        yield return null;
                    SetOpen(promptObject, false);
                    SetMenuEnabled(true);
                    MessageSender.Unregister(MessageCall.Channel, gameObject);
                    break;
                default:
                    currentTarget = null;
                    if (GameUtil.NextReadyOpponentSlot(-1, true) < 0)
                    {
                        // Nobody to aim at: the turn ends without a cast.
                        Debug.LogWarning("Hero " + name + ": no enemy for " + skill.name);
                        actionDone = true;
                        SetMenuEnabled(true);
                        yield break;
                    }
                    MessageSender.Register(MessageOpponentSlot.Channel, gameObject);
                    if (prompt != null)
                        prompt.SetTexts(LanguageTables.GetText(GameConstants.ChooseEnemyTextKey, GameConstants.CombatTextTable), skill.GetDamageText());
                    SetOpen(promptObject, true);
                    if (skill.GetAreaRadius() >= 6 || (GameHub.instance != null && GameHub.instance.CountLivingOpponents() == 1))
                        currentTarget = EnemyAt(GameUtil.NextReadyOpponentSlot(-1, true));
                    while (IsOpen(promptObject) && currentTarget == null)
                        yield return null;
                    SetOpen(promptObject, false);
                    MessageSender.Unregister(MessageOpponentSlot.Channel, gameObject);
                    break;
            }
            targetHealth = currentTarget != null ? currentTarget.health : 0;
            if (currentTarget != null)
                yield return StartCoroutine(skill.Cast());
        }
        if (skill != null && currentTarget != null)
        {
            int energyBefore = energy;
            SpendEnergy(skill.GetCost());
            actionDone = true;
            if (skillUsed != null)
                skillUsed(this, skill, currentTarget, targetHealth, energyBefore);
        }
        else
        {
            awaitingAttackTarget = true;
            ShowActionPanel(true);
            MessageSender.Register(MessageOpponentSlot.Channel, gameObject);
        }
        SetMenuEnabled(true);
    }

    public IEnumerator ItemActionRoutine()
    {
        awaitingAttackTarget = false;
        GameObject list = Menu(GameConstants.ItemPanelObject);
        ListScreen224 itemList = list != null ? list.GetComponent<ListScreen224>() : null;
        if (itemList != null)
            itemList.partySlot = slot;
        SetOpen(list, true);
        itemUsed = false;
        if (itemList != null)
            yield return StartCoroutine(itemList.ItemUseSequence());
        if (PanelController.instance != null && PanelController.instance.fightRunning)
        {
            if (itemUsed)
                actionDone = true;
            else
                ShowActionPanel(true);
        }
        itemUsed = false;
        awaitingAttackTarget = true;
    }

    private void ColourWidgets(Color colour)
    {
        foreach (UIWidget widget in GetComponentsInChildren<UIWidget>())
            if (widget != null)
                widget.SetColor(colour);
    }

    public IEnumerator HideActionRoutine()
    {
        awaitingAttackTarget = false;
        hidden = true;
        ColourWidgets(HiddenColour);
        if (GameHub.instance != null && GameHub.instance.AllPartyMembersDone())
            GameUtil.ShowNotice(LanguageTables.GetText(GameConstants.AllHiddenTitleKey, GameConstants.CombatTextTable),
                                LanguageTables.GetText(GameConstants.AllHiddenTextKey, GameConstants.CombatTextTable));
        actionDone = true;
        yield break;
    }

    public void ClearHiding()
    {
        hidden = false;
        ColourWidgets(Color.white);
    }

    // The fight controller's word at the end of every fight: a hero that hid in its last turn has
    // no next turn to show it again.
    public void OnFightEnded()
    {
        if (hidden)
            ClearHiding();
    }

    // The berserk attack on the next living, visible enemy after a random slot; without one the
    // waits still pass and nobody is hit.
    public IEnumerator BerserkRoutine()
    {
        int count = GameHub.instance != null ? GameHub.instance.opponents.Count : 0;
        int start = Random.Range(0, count);
        currentTarget = EnemyAt(GameUtil.NextReadyOpponentSlot(start, true));
        yield return new WaitForSeconds(BerserkWindUp);
        if (currentTarget == null)
            Debug.LogWarning("Hero " + name + ": no enemy for the berserk attack");
        else
        {
            Attack(currentTarget, 0f, GameConstants.AttackEffectName, 0);
            SoundPlayer.PlaySound(GameConstants.AttackSound);
        }
        yield return new WaitForSeconds(BerserkPause);
    }

    public IEnumerator FleeActionRoutine()
    {
        Random.seed = (int)Time.timeSinceLevelLoad;
        int roll = Random.Range(1, 21);
        StartCoroutine(GameUtil.ShowTitleBanner(roll, FleeTarget, GameUtil.PartyBonusTotal()));
        yield return null;
        GameObject dice = SpawnEffect(GameConstants.DiceEffectName, true);
        if (dice != null)
        {
            GameObject holder = SceneObjectRegistry.Lookup(GameConstants.DiceParentObject);
            Transform anchor = holder != null ? holder.transform.Find(GameConstants.DiceParentChild) : null;
            if (anchor == null)
                Debug.LogError("HeroCharacter: no " + GameConstants.DiceParentObject + "/" + GameConstants.DiceParentChild + " for the dice");
            else
            {
                dice.transform.parent = anchor;
                dice.transform.localPosition = DiceLocalPosition;
                dice.transform.eulerAngles = Vector3.zero;
                dice.transform.parent = holder.transform.parent;
            }
        }
        if (roll + GameUtil.PartyBonusTotal() >= FleeTarget)
        {
            Invoke(GameConstants.FleeMethodName, FleeInvokeDelay);
            if (dice != null)
            {
                TweenEngine.LaunchTransformTween(dice, TweenEngine.MakeArgs(GameConstants.FleeTweenKeyPosition, FleeTweenPosition,
                                                                          GameConstants.TweenTimeKey, 1.8f,
                                                                          GameConstants.FleeTweenKeyEase, FleeEasing,
                                                                          GameConstants.FleeTweenKeyDelay, 2.2f));
                Destroy(dice, FleeDiceLife);
            }
            // The fight ends early at the next turn.
            if (PanelController.instance != null)
                PanelController.instance.slotDetailsEnabled = true;
        }
        yield return new WaitForSeconds(FleeOutcomeWait);
        if (roll + GameUtil.PartyBonusTotal() < FleeTarget)
        {
            if (dice != null)
                Destroy(dice);
            GameUtil.ShowNotice(LanguageTables.GetText(GameConstants.FleeFailTitleKey, GameConstants.CombatTextTable),
                                LanguageTables.GetText(GameConstants.FleeFailTextKey, GameConstants.CombatTextTable));
        }
        actionDone = true;
    }

    public void PlayFleeSound()
    {
        SoundPlayer.PlaySound(GameConstants.FleeSoundName);
    }
}
