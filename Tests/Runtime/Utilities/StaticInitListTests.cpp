/*
 * Tests a list of fixed capacity that holds pairs of an initialiser and a cleanup, runs the first
 * in order of registration and the second in reverse. The small functions append marks to one
 * shared string, so the order of a run can be read from its text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Utilities/StaticInitList.h"

using testing::HasSubstr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace
{
std::string s_Calls;
StaticInitList* s_List = nullptr;

void InitA() { s_Calls += "+A"; }
void CleanA() { s_Calls += "-A"; }
void InitB() { s_Calls += "+B"; }
void CleanC() { s_Calls += "-C"; }
void InitLate() { s_Calls += "+Late"; }
void CleanLate() { s_Calls += "-Late"; }
void InitRegistersAnother()
{
    s_Calls += "+D";
    // Called while the list is running: the new pair goes to the end and must still be reached by
    // the same run.
    s_List->Add(&InitLate, &CleanLate);
}
}

TEST(StaticInitList, InitialisesInOrderAndCleansUpInReverse)
{
    StaticInitList list{};
    s_List = &list;
    s_Calls.clear();
    list.Add(&InitA, &CleanA);
    list.Add(&InitB, nullptr);
    list.Add(nullptr, &CleanC);
    list.Add(&InitRegistersAnother, nullptr);

    list.RunInitializers();
    EXPECT_EQ(s_Calls, "+A+B+D+Late");
    EXPECT_EQ(list.GetCount(), 5);

    s_Calls.clear();
    list.RunCleanups();
    // Pairs without a cleanup, B and D, are skipped.
    EXPECT_EQ(s_Calls, "-Late-C-A");
    s_List = nullptr;
}

TEST(StaticInitList, RefusesPairsPastItsCapacity)
{
    StaticInitList list{};
    // Fills each place, so the next Add has to be refused.
    for (int i = 0; i < StaticInitList::kMaxPairs; ++i)
        list.Add(&InitA, &CleanA);
    CaptureStdout();
    list.Add(&InitB, nullptr);
    EXPECT_THAT(GetCapturedStdout(), HasSubstr("Too many static initialisation pairs registered"));
    EXPECT_EQ(list.GetCount(), StaticInitList::kMaxPairs);
    s_Calls.clear();
    list.RunInitializers();
    EXPECT_EQ(s_Calls.find("+B"), std::string::npos);
}
