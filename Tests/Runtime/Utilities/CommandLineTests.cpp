/*
 * Feeds made-up argument lists to StoreCommandLine and checks what the query functions then answer
 * about switches and their values. The stored command line is shared state: each Store replaces
 * it, so every query speaks of the latest list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/CommandLine.h"

namespace
{
    void Store(const std::vector<const char*>& arguments)
    {
        StoreCommandLine(int(arguments.size()), arguments.data());
    }
}

TEST(CommandLine, BatchModeOrAutomatedMakeTheRunNonInteractive)
{
    struct Case { std::vector<const char*> arguments; bool interactive; };
    // A match needs one leading dash and the whole word, in any case: -BatchMode counts, while
    // batchmode, -batchmodex and --batchmode leave the run interactive.
    const Case cases[] = {
        {{"player"}, true},
        {{"player", "-BatchMode"}, false},
        {{"player", "-x", "-AUTOMATED"}, false},
        {{"player", "batchmode", "-batchmodex", "--batchmode"}, true},
    };
    for (const Case& c : cases)
    {
        Store(c.arguments);
        EXPECT_EQ(IsInteractiveRun(), c.interactive) << c.arguments.back();
    }
    Store({"player", "-Quit"});
    EXPECT_TRUE(HasCommandLineSwitch("quit"));
    EXPECT_FALSE(HasCommandLineSwitch("player"));
    EXPECT_EQ(GetCommandLineArguments(), (std::vector<std::string>{"player", "-Quit"}));
}

TEST(CommandLine, ValuesFollowTheFirstSwitchUpToTheNextOne)
{
    // Collection for logFile stops at -x, giving a and b; d follows a second -logfile and is not
    // added.
    Store({"player", "-logFile", "a", "b", "-x", "c", "-logfile", "d"});
    EXPECT_EQ(GetCommandLineValues("logFile"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineValues("LOGFILE"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineValues("x"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetCommandLineValues("missing").empty());
    EXPECT_EQ(GetFirstCommandLineValue("logFile"), "a");
    EXPECT_EQ(GetFirstCommandLineValue("missing"), "");

    Store({"player", "-flag"});
    EXPECT_TRUE(GetCommandLineValues("flag").empty());
}
