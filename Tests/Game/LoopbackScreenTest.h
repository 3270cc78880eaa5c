#pragma once

// The screen fixture with the loopback server (Tests/Common/LoopbackServer.h) shared by the test
// suite: its origins are handed to the tables (VezerGameTests.LoopbackOrigins) before each test
// and forgotten after it.

#include "Common/LoopbackServer.h"
#include "ScreenTest.h"

class LoopbackScreenTest : public WithLoopbackServer<ScreenTest>
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
        ASSERT_EQ(Run("VezerGameTests.LoopbackOrigins:Use(string,string,string,string,string)",
                      {s_Server->Https(""), s_Server->OtherHttps(""), s_Server->Http(""), s_Server->CAFile(), s_Server->WebSocket("")}),
                  "");
    }

    void TearDown() override
    {
        Run("VezerGameTests.SaveStoreSupport:ForgetLoopbackServer()");
        ScreenTest::TearDown();
    }
};
