// The member action panel: reset a party member's skills for money, or dismiss the member. The
// player chooses the action, then taps a member in the party view (its slot message arrives on
// the party-slot channel), confirms, and the action is done.
using System.Collections.Generic;
using VezerEngine;

public class MemberActionScreen : MonoBehaviour
{
    public const int ResetPrice = 150;
    public const int DismissMinimumParty = 3;

    public UILabel actionPrompt;
    public GameObject resetButton;
    public GameObject dismissButton;
    public GameObject closeButton;
    public GameObject cancelButton;

    public bool dismissMode;
    public int pickedSlot = -1;

    private static GameHub Hub { get { return GameHub.instance; } }

    public void OnEnable()
    {
        SetPrompt(Text(ScreenTexts.MemberIdleKey));
        SetShown(cancelButton, false);
    }

    public void BeginReset()
    {
        dismissMode = false;
        SetPrompt(Text(ScreenTexts.MemberResetPromptKey) + ScreenTexts.MemberPromptSuffix);
        WaitForPick();
    }

    public void BeginDismiss()
    {
        if (Hub == null || Hub.party.Count < DismissMinimumParty)
        {
            GameUtil.ShowNotice(Text(ScreenTexts.MemberTooFewTitleKey), Text(ScreenTexts.MemberTooFewKey));
            return;
        }
        dismissMode = true;
        SetPrompt(Text(ScreenTexts.MemberDismissPromptKey));
        WaitForPick();
    }

    private void WaitForPick()
    {
        ShowChoices(false);
        MessageSender.Register(MessageCall.Channel, gameObject);
    }

    private void ShowChoices(bool shown)
    {
        SetShown(resetButton, shown);
        SetShown(dismissButton, shown);
        SetShown(closeButton, shown);
        SetShown(cancelButton, !shown);
    }

    // The party view's slot message.
    public void OnCall(MessageCall pick)
    {
        OnMemberPicked(pick);
    }

    public void OnMemberPicked(MessageCall pick)
    {
        if (pick == null || pick.value < 0)
            return;
        Character member = Member(pick.value);
        if (member == null)
            return;
        pickedSlot = pick.value;
        string title = Text(dismissMode ? ScreenTexts.MemberDismissTitleKey : ScreenTexts.MemberResetTitleKey);
        string question = Text(dismissMode ? ScreenTexts.MemberDismissQuestionKey : ScreenTexts.MemberResetQuestionKey);
        string className = member.characterClass != null ? member.characterClass.GetDisplayName() : "";
        GameUtil.ShowConfirmPopup(title, question + ScreenTexts.MemberQuestionSeparator + member.GetDisplayName() + ScreenTexts.MemberClassSeparator + className +
                                             ScreenTexts.MemberQuestionClosing,
                                  gameObject, dismissMode ? ScreenTexts.MemberConfirmDismissHandler : ScreenTexts.MemberConfirmResetHandler, "");
    }

    public void ConfirmDismiss()
    {
        MessageSender.Unregister(MessageCall.Channel, gameObject);
        Character member = Member(pickedSlot);
        if (member != null)
        {
            Destroy(member.gameObject);
            Hub.party.Remove(pickedSlot);
            GameSaver.SaveCharacter();
        }
        Deactivate();
    }

    public void ConfirmReset()
    {
        MessageSender.Unregister(MessageCall.Channel, gameObject);
        Character member = Member(pickedSlot);
        if (member == null || Hub == null)
            return;
        if (!Hub.SpendMoney(ResetPrice))
        {
            GameUtil.ShowNoticeShort(Text(ScreenTexts.MemberNoMoneyTitleKey), Text(ScreenTexts.MemberNoMoneyKey));
            return;
        }
        member.unspentPoints += TakeBackSkillPoints(member);
        GameSaver.SaveCharacter();
        Deactivate();
    }

    // Sets every skill's invested points to 0 and answers their sum.
    public static int TakeBackSkillPoints(Character member)
    {
        int sum = 0;
        foreach (Skill skill in member.skills)
            if (skill != null)
            {
                sum += skill.level;
                skill.level = 0;
            }
        return sum;
    }

    public void CancelPick()
    {
        SetPrompt(Text(ScreenTexts.MemberIdleKey));
        ShowChoices(true);
        MessageSender.Unregister(MessageCall.Channel, gameObject);
    }

    public void Deactivate()
    {
        gameObject.SetActiveRecursively(false);
    }

    private static Character Member(int slot)
    {
        Character member;
        return Hub != null && Hub.party.TryGetValue(slot, out member) ? member : null;
    }

    private void SetPrompt(string text)
    {
        if (actionPrompt != null)
            actionPrompt.SetText(text);
    }

    private static void SetShown(GameObject target, bool shown)
    {
        if (target != null)
            target.SetActive(shown);
    }

    private static string Text(string key)
    {
        return LanguageTables.GetText(key, ScreenTexts.InterfaceTable);
    }
}
