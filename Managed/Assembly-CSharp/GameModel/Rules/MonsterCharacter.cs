using System.Collections;
using System.Collections.Generic;
using VezerEngine;

// An enemy: set up from its prefab when the battle starts it, it acts on its own on its turn. It
// picks a skill by a chance that grows with every turn without one, else a basic attack, and its
// victim among the party by a draw weighted by threat.
public class MonsterCharacter : Character
{
    public const float ActionWait = 0.4f;
    public const float SkillChanceStep = 0.2f;

    // The key of this fighter in the content registry's fighter table: the companion and the
    // summoned fighter are looked up by it.
    public string fighterKey;
    public UIFlipbook flipbook;
    public UISprite sprite;
    public List<Skill> ownSkillPrefabs = new List<Skill>();
    public int turnsWithoutSkill;
    public bool useClassSkills;
    public float attackWindUp = 0.1f;
    public float attackPause = 0.5f;
    public int actionsPerTurn = 1;

    protected override void Start()
    {
        health = GetMaxHealth();
        energy = GetMaxEnergy();
        dead = false;
        turnsWithoutSkill = 0;
        Transform picture = transform.Find(GameConstants.PictureChildName);
        if (picture != null)
        {
            sprite = picture.GetComponent<UISprite>();
            flipbook = picture.GetComponent<UIFlipbook>();
        }
        else
            Debug.LogError("Monster " + name + ": no child " + GameConstants.PictureChildName);
        if (flipbook != null)
            flipbook.SetNamePrefix(spritePrefix + GameConstants.IdleAnimationSuffix);
        skills = new List<Skill>();
        List<Skill> prefabs = useClassSkills ? (characterClass != null ? characterClass.skillPrefabs : null) : ownSkillPrefabs;
        if (prefabs == null)
            return;
        foreach (Skill prefab in prefabs)
        {
            if (prefab == null)
                continue;
            GameObject copy = Instantiate(prefab.gameObject) as GameObject;
            Skill skill = copy != null ? copy.GetComponent<Skill>() : null;
            if (skill == null)
                continue;
            copy.transform.parent = transform;
            skills.Add(skill);
            skill.owner = this;
            skill.level = Mathf.FloorToInt((float)((double)GetLevel() / 2.0));
        }
    }

    // The roll a skill use must beat after turns without one, in double precision: below 0, so
    // certain, from the fifth turn.
    public static double SkillRollThreshold(int turns)
    {
        return 1.0 - (double)SkillChanceStep * turns;
    }

    private static void ReseedFromLevelTime()
    {
        Random.seed = (int)Time.timeSinceLevelLoad;
    }

    private static bool Eligible(Character member, bool skipHidden)
    {
        return member != null && !member.dead && !(skipHidden && member.hidden);
    }

    // A party slot drawn with chances in proportion to the members' threats; slot 0 when nobody
    // counts. The hidden count again only when none of the others could be picked.
    public int ChooseTarget(bool skipHidden = true)
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return 0;
        int total = 0;
        foreach (Character member in hub.party.Values)
            if (Eligible(member, skipHidden))
                total += member.GetThreat();
        if (total == 0 || hub.party.Count == 0)
            return 0;
        ReseedFromLevelTime();
        int pick = Random.Range(0, total);
        foreach (Character member in hub.party.Values)
        {
            if (!Eligible(member, skipHidden))
                continue;
            pick -= member.GetThreat();
            if (pick < 0)
                return member.slot;
        }
        return skipHidden ? ChooseTarget(false) : 0;
    }

    // The living party member at or after slot; -1 when nobody lives.
    private static int LivingPartySlot(int slot)
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return -1;
        for (int tries = 0; tries <= GameUtil.PartySlots && slot >= 0; ++tries)
        {
            Character member;
            if (hub.party.TryGetValue(slot, out member) && member != null && !member.dead)
                return slot;
            slot = GameUtil.NextPartySlot(slot, true);
        }
        return -1;
    }

    public override IEnumerator ActionRoutine()
    {
        turnsWithoutSkill += 1;
        foreach (string panel in new[] { GameConstants.ActionPanelObject, GameConstants.PromptPanelObject,
                                         GameConstants.ItemPanelObject, GameConstants.SkillPanelObject })
        {
            GameObject panelObject = SceneObjectRegistry.Lookup(panel);
            if (panelObject != null)
                panelObject.SetActiveRecursively(false);
        }
        yield return new WaitForSeconds(ActionWait);
        int actionsLeft = actionsPerTurn;
        while (actionsLeft > 0)
        {
            ReseedFromLevelTime();
            float roll = Random.Range(0f, 1f);
            if (skills.Count > 0 && (double)roll > SkillRollThreshold(turnsWithoutSkill))
                yield return StartCoroutine(SkillRoutine());
            else
                yield return StartCoroutine(AttackRoutine());
            actionsLeft -= 1;
            if (GameHub.instance == null || GameHub.instance.CountLivingPartyMembers() <= 0)
                break;
        }
    }

    private void ShowAttackPose()
    {
        if (flipbook != null)
            flipbook.SetNamePrefix(spritePrefix + GameConstants.AttackAnimationSuffix);
        if (sprite != null)
        {
            sprite.SetSpriteName(spritePrefix + GameConstants.AttackAnimationSuffix);
            sprite.MakePixelPerfect();
        }
    }

    public void ShowIdleSprite()
    {
        if (flipbook != null)
            flipbook.SetNamePrefix(spritePrefix + GameConstants.IdleAnimationSuffix);
        if (sprite != null)
        {
            sprite.SetSpriteName(spritePrefix + GameConstants.IdleSpriteSuffix);
            sprite.MakePixelPerfect();
        }
    }

    // A basic attack on a party member drawn by threat; nothing when nobody lives.
    public IEnumerator AttackRoutine()
    {
        int target = LivingPartySlot(ChooseTarget());
        if (target < 0)
        {
            Debug.LogWarning("Monster " + name + ": no living party member to attack");
            yield break;
        }
        ShowAttackPose();
        yield return new WaitForSeconds(attackWindUp);
        SoundPlayer.PlaySound(GameConstants.AttackSound);
        Character victim;
        if (GameHub.instance.party.TryGetValue(target, out victim) && victim != null)
            Attack(victim, Random.Range(-0.2f, 0.2f), GameConstants.AttackEffectName, 0);
        yield return new WaitForSeconds(attackPause);
        ShowIdleSprite();
    }

    // One of the monster's skills, drawn at random, on the target its kind asks for.
    public IEnumerator SkillRoutine()
    {
        Skill skill = skills[Random.Range(0, skills.Count)];
        switch (skill != null ? skill.kind : -1)
        {
            case 0:
            {
                int target = LivingPartySlot(ChooseTarget());
                if (target < 0)
                {
                    Debug.LogWarning("Monster " + name + ": no living party member for " + skill.name);
                    yield break;
                }
                currentTarget = GameHub.instance.party[target];
                break;
            }
            case 2:
                currentTarget = this;
                break;
            case 1:
            {
                var allies = new List<Character>();
                if (GameHub.instance != null)
                    foreach (Character ally in GameHub.instance.opponents.Values)
                        if (ally != null)
                            allies.Add(ally);
                allies.Sort((a, b) => a.displayedHealth - b.displayedHealth);
                currentTarget = allies.Count > 0 ? allies[0] : this;
                break;
            }
            default:
                yield return StartCoroutine(AttackRoutine());
                yield break;
        }
        ShowAttackPose();
        yield return StartCoroutine(skill.Cast());
        ShowIdleSprite();
        turnsWithoutSkill = 0;
    }

    // Leaves the battle: the battle widget is hidden and the enemy table loses this slot. Reached
    // by name from the battle.
    public void Cleanup()
    {
        GameHub hub = GameHub.instance;
        if (hub == null)
            return;
        GameObject widget;
        if (hub.slotWidgets.TryGetValue(slot, out widget) && widget != null)
            widget.SetActiveRecursively(false);
        hub.opponents.Remove(slot);
    }
}
