// Script web requests: the transcoder, form and header tables in the scripts, and requests made
// from scripts against the loopback server, read before and after completion and after disposal.
#include "Runtime/ExportGenerated/WWWBindings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Classes/iPhoneWWW.h"
#include "Common/LoopbackAudio.h"
#include "Common/LoopbackServer.h"
#include "Common/SoundMeasure.h"
#include "Common/WebRequestShell.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

TEST_F(ScriptingTest, WWWTranscoderTable) { EXPECT_EQ(InvokeForString("VezerTests.WWWTables:Transcoder()", nullptr), ""); }

TEST_F(ScriptingTest, WWWFormGoldenBodies) { EXPECT_EQ(InvokeForString("VezerTests.WWWTables:Forms()", nullptr), ""); }

TEST_F(ScriptingTest, WWWCharsetsAndHeaderParsing)
{
    EXPECT_EQ(InvokeForString("VezerTests.WWWTables:Charsets()", nullptr), "");
    EXPECT_EQ(InvokeForString("VezerTests.WWWTables:Headers()", nullptr), "");
}

namespace
{
class ScriptWWWTest : public WithLoopbackServer<ScriptingTest>
{
protected:
    void SetUp() override
    {
        ScriptingTest::SetUp();
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
    }
    void TearDown() override
    {
        for (uint32_t handle : m_Handles)
            mono_gchandle_free(handle);
        // The requests end with the test: finalised now, released before the shell goes.
        CollectManagedGarbageAndWaitForFinalizers();
        ReleaseFinalizedDownloads();
    }

    // Starts a request through a script call (method(string)) and keeps the managed object alive.
    MonoObject* Start(const char* method, const std::string& url)
    {
        void* args[] = {NewManagedString(url.c_str())};
        MonoObject* www = InvokeStatic((std::string("VezerTests.WWWCalls:") + method + "(string)").c_str(), args);
        m_Handles.push_back(mono_gchandle_new(www, false));
        return www;
    }
    static void PumpUntilDone(MonoObject* www)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!WWW_get_isDone(www) && std::chrono::steady_clock::now() < end)
        {
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static std::string Call(const char* method, MonoObject* www)
    {
        void* args[] = {www};
        return InvokeForString((std::string("VezerTests.WWWCalls:") + method + "(VezerEngine.WWW)").c_str(), args);
    }
    static std::string Header(MonoObject* www, const char* name)
    {
        void* args[] = {www, NewManagedString(name)};
        return InvokeForString("VezerTests.WWWCalls:Header(VezerEngine.WWW,string)", args);
    }

    ScopedWebRequestShell m_Shell;
    std::vector<uint32_t> m_Handles;
};

std::string After(const std::string& text, const std::string& blankLine = "\n\n")
{
    const size_t at = text.find(blankLine);
    return at == std::string::npos ? std::string() : text.substr(at + blankLine.size());
}
} // namespace

TEST_F(ScriptWWWTest, GetReadsTextAndHeadersOnceDone)
{
    MonoObject* www = Start("Get", s_Server->Http("/respond?ct=text/plain;%20charset=ISO-8859-1&body=caf%E9&header=X-Trailing:v%20%20"));
    EXPECT_EQ(Call("BeforeDone", www), "");
    PumpUntilDone(www);
    EXPECT_EQ(Call("Error", www), "<null>");
    EXPECT_EQ(Call("Text", www), "caf\xC3\xA9") << "decoded with the response's charset";
    EXPECT_EQ(Header(www, "CONTENT-TYPE"), "text/plain; charset=ISO-8859-1");
    EXPECT_EQ(Header(www, "X-TRAILING"), "v  ");
    EXPECT_EQ(WWW_get_size(www), 4);
    EXPECT_FLOAT_EQ(WWW_get_progress(www), 1.0f);
}

TEST_F(ScriptWWWTest, FormsAndBodiesArePostedGetsSendNoExtraHeaders)
{
    MonoObject* form = Start("PostForm", s_Server->Http("/echo"));
    MonoObject* multipart = Start("PostMultipart", s_Server->Http("/echo"));
    MonoObject* bytes = Start("PostBytes", s_Server->Http("/echo"));
    MonoObject* get = Start("GetWithHeaders", s_Server->Http("/echo"));
    for (MonoObject* www : {form, multipart, bytes, get})
        PumpUntilDone(www);

    const std::string formText = Call("Text", form);
    EXPECT_EQ(formText.rfind("POST /echo\n", 0), 0u) << formText;
    EXPECT_NE(formText.find("Content-Type: application/x-www-form-urlencoded\n"), std::string::npos);
    EXPECT_EQ(After(formText), "name=a+b%26c&score=42");

    const std::string multipartText = Call("Text", multipart);
    EXPECT_NE(multipartText.find("Content-Type: multipart/form-data; boundary=\""), std::string::npos);
    EXPECT_NE(After(multipartText).find("name=\"file\"; filename=\"f.bin\"\r\n\r\ncontents"), std::string::npos);

    const std::string bytesText = Call("Text", bytes);
    EXPECT_NE(bytesText.find("X-Script: yes\n"), std::string::npos);
    EXPECT_EQ(After(bytesText), "raw body");

    const std::string getText = Call("Text", get);
    EXPECT_EQ(getText.rfind("GET /echo\n", 0), 0u);
    EXPECT_EQ(getText.find("X-Script"), std::string::npos);
}

TEST_F(ScriptWWWTest, ErrorsDisposalAndTheNonWaitingGetURL)
{
    MonoObject* missing = Start("Get", s_Server->Http("/nothing"));
    PumpUntilDone(missing);
    EXPECT_EQ(Call("Error", missing), "404 Not Found");
    EXPECT_EQ(Call("Text", missing), "") << "no body of an error status";

    MonoObject* credentials = Start("Get", "http://user:secret@127.0.0.1:" + std::to_string(s_Server->HttpPort()) + "/echo");
    EXPECT_EQ(ManagedStringToStdString(WWW_get_url(credentials)), s_Server->Http("/echo"));

    MonoObject* slow = Start("Get", s_Server->Http("/slow"));
    WWW* download = GetDownloadOfManagedWWW(slow);
    ASSERT_NE(download, nullptr);
    download->Retain();
    EXPECT_EQ(Call("AfterDispose", slow), "");
    EXPECT_EQ(GetDownloadOfManagedWWW(slow), nullptr);
    EXPECT_TRUE(download->IsDone()) << "Dispose cancels";
    EXPECT_STREQ(download->GetError(), "aborted");
    EXPECT_EQ(download->GetRefCount(), 1);
    download->Release();

    void* args[] = {NewManagedString(s_Server->Http("/echo").c_str())};
    EXPECT_EQ(InvokeForString("VezerTests.WWWCalls:GetURL(string)", args), "") << "a fresh request is never done at once";
}

// The finaliser's release waits for the main loop, or for the end of a run, whichever is first.
TEST_F(ScriptWWWTest, FinaliserReleaseRunsOnTheMainLoopOrAtTheEndOfARun)
{
    for (bool endOfRun : {false, true})
    {
        SCOPED_TRACE(endOfRun ? "end of run" : "main loop");
        MonoObject* www = Start("Get", s_Server->Http("/echo"));
        WWW* download = GetDownloadOfManagedWWW(www);
        ASSERT_NE(download, nullptr);
        download->Retain();
        std::thread finaliser([www] { WWW_DestroyWWW(www, false); });
        finaliser.join();
        EXPECT_EQ(GetDownloadOfManagedWWW(www), nullptr);
        EXPECT_EQ(download->GetRefCount(), 2);
        if (endOfRun)
        {
            ReleaseFinalizedDownloads();
            EXPECT_EQ(download->GetRefCount(), 1);
        }
        // The posted release lets go once, whoever runs first.
        PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
        EXPECT_EQ(download->GetRefCount(), 1);
        download->Release();
    }
}

// A downloaded Ogg Vorbis file: oggVorbis decodes it on its own path (named after the URL's last
// path component), while GetAudioClip refuses the type.
TEST_F(ScriptWWWTest, OggVorbisDecodesTheDownloadGetAudioClipRefusesOgg)
{
    const std::string wav = s_Server->Folder() + "/tone.wav";
    ASSERT_TRUE(SoundTest::WriteBytes(wav, SoundTest::MakeToneWav(440.0, 0.5, 44100, 22050)));
    const std::string ogg = SoundTest::EncodeWav(wav, "ogg");
    std::remove(wav.c_str());
    ASSERT_FALSE(ogg.empty()) << "oggenc failed";
    LoopbackAudio audio;
    audio.Wake();
    MonoObject* www = Start("Get", s_Server->Http("/files/tone.ogg?v=1"));
    PumpUntilDone(www);
    EXPECT_EQ(Call("OggClips", www), "");
    std::remove(ogg.c_str());
}
