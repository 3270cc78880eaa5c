// The intro scene and the main display's status components on the screen fixture: the logos, the
// fade and the title level; the captions and the toggle; swipes through the input feed. The intro
// sound is heard through the loopback device at the stored sound volume.
#include "Common/LoopbackAudio.h"
#include "Common/SoundMeasure.h"
#include "ScreenTest.h"

#include <memory>

namespace
{
class IntroSequenceTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        AddGameScripts({"IntroSequence", "PanelToggle234", "TouchInputScreen", "UIColorTween", "SceneObjectRegistry"});
        audio = std::make_unique<LoopbackAudio>();
        audio->Wake();
    }

    void TearDown() override
    {
        audio.reset();
        ScreenTest::TearDown();
    }

    // The sound system, rendering the mix only when asked.
    std::unique_ptr<LoopbackAudio> audio;
};
} // namespace

TEST_F(IntroSequenceTest, TheShortIntroFadesInShowsTheFirstLogoAndLoadsTheTitleLevelAtThreeSeconds)
{
    PlayScreen("IntroSequenceTables.ShortIntro");
}

TEST_F(IntroSequenceTest, TheLongIntroShowsTheSecondLogoThenFlashesOverToTheFirst)
{
    PlayScreen("IntroSequenceTables.LongIntro");
}

// A 440 Hz tone of amplitude 0.5 through a 2D source: the stored volume scales what is heard; a
// volume of 0 is silence and no preference is full volume.
TEST_F(IntroSequenceTest, TheIntroSoundIsHeardAtTheStoredSoundVolume)
{
    struct Case
    {
        const char* stored;
        double level;
    };
    const Case cases[] = {{"none", 1.0}, {"0", 0.0}, {"0.5", 0.5}, {"1", 1.0}};
    double full = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(Run("VezerGameTests.IntroSequenceTables:StartHeard(string)", {c.stored}), "");
        RunFrames(1);
        const std::vector<float> mix = audio->Render(8192);
        const double heard = SoundTest::ToneAmplitude(mix, 0, 44100, 440.0, 1024, 8192);
        EXPECT_EQ(Run("VezerGameTests.IntroSequenceTables:StopHeard()"), "");
        if (full == 0.0)
        {
            full = heard;
            EXPECT_GT(full, 0.1) << "no preference: the tone is heard";
            continue;
        }
        EXPECT_NEAR(heard, full * c.level, 0.01);
    }
}

TEST_F(IntroSequenceTest, CaptionsFollowTheHubAndTheToggleShowsWhileAWindowIsOpenOrTheGuideRuns)
{
    PlayScreen("IntroSequenceTables.Captions");
}

TEST_F(IntroSequenceTest, ASwipeByTouchPastTheThresholdIsLoggedAndOneOfExactlyTheThresholdIsNot)
{
    PlayScreen("IntroSequenceTables.Swipes");
    EXPECT_EQ(RunQuietly("VezerGameTests.IntroSequenceTables:SwipeRules()"), "");
}
