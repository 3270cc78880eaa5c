using System.Collections.Generic;

namespace VuvovidIzuze
{
// The script's receiver of a rules query's answers, raised once per frame: each rule, then each
// failure, then each completion.
public abstract class MatchmakingRulesResponse : MatchmakingResponse
{
    // One rule and its value.
    public struct CachedResponses
    {
        public string Rule;
        public string Value;

        public CachedResponses(string rule, string value)
        {
            Rule = rule;
            Value = value;
        }
    }

    private List<CachedResponses> rules = new List<CachedResponses>();
    private int failedCount;
    private int refreshCompleteCount;

    protected MatchmakingRulesResponse()
        : base(NativeMethods.MatchmakingRulesResponse_CreateObject, NativeMethods.MatchmakingRulesResponse_DestroyObject)
    {
    }

    public abstract void RulesRefreshComplete();
    public abstract void RulesFailedToRespond();
    public abstract void RulesResponded(string rule, string value);

    internal void AddRule(string rule, string value) { rules.Add(new CachedResponses(rule, value)); }
    internal void AddFailed() { failedCount++; }
    internal void AddRefreshComplete() { refreshCompleteCount++; }

    internal override void Deliver()
    {
        List<CachedResponses> answered = rules;
        int failures = failedCount, completions = refreshCompleteCount;
        rules = new List<CachedResponses>();
        failedCount = 0;
        refreshCompleteCount = 0;
        foreach (CachedResponses rule in answered)
            if (!IsDisposed)
                RulesResponded(rule.Rule, rule.Value);
        for (int i = 0; i < failures && !IsDisposed; i++)
            RulesFailedToRespond();
        for (int i = 0; i < completions && !IsDisposed; i++)
            RulesRefreshComplete();
    }

    protected override void DropAnswers() { rules = null; }
}
}
