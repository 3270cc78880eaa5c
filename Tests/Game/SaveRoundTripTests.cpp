// A played game written to the save file and loaded back by a fresh store and hub.
#include "ScreenTest.h"

namespace
{
class SaveRoundTripTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"SceneObjectRegistry", "SaveLocation"});
    }
};
} // namespace

TEST_F(SaveRoundTripTest, APlayedGameComesBackFromTheSaveFile)
{
    PlayScreen("SaveRoundTripTables.APlayedGameComesBackFromTheSaveFile");
}
