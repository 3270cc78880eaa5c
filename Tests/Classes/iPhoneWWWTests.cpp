// The platform download against the loopback server: what its getters answer while in flight and
// once done, the error texts, abort and destruction in flight, the capped reservation and body,
// running out of memory, and that every end of a transfer reaches the web-stream step as final.
#include "Classes/iPhoneWWW.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Common/LoopbackServer.h"
#include "Common/WebRequestShell.h"
#include "Platform/DeviceInfo.h"
#include "Platform/PlatformInfoDictionary.h"
#include "Platform/PlatformRunLoop.h"

namespace
{
class PlatformWWWTest : public WithLoopbackServer<testing::Test>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_Server->IsRunning()) << "the loopback server (python3, openssl) did not start";
    }

    // Runs the main loop until the condition holds (at most 20 s of wall time).
    template<class Condition>
    static void PumpUntil(Condition condition, double seconds = 20.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && std::chrono::steady_clock::now() < end)
        {
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.0, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static WWW* Fetch(const std::string& url, const std::string* body = nullptr, const WWW::Headers& headers = {})
    {
        WWW* www = WWW::Create(url.c_str(), body != nullptr ? body->data() : nullptr, body != nullptr ? int(body->size()) : -1, headers);
        PumpUntil([&] { return www->IsDone(); });
        return www;
    }
    static std::string Text(WWW* www) { return std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()); }

    ScopedWebRequestShell m_Shell;
};
} // namespace

TEST_F(PlatformWWWTest, GetDeliversBodyHeadersAndProgressWithoutCredentialsInTheUrl)
{
    const std::string url = "http://name:secret@127.0.0.1:" + std::to_string(s_Server->HttpPort()) + "/echo?mail=a@b.c";
    WWW* www = WWW::Create(url.c_str(), nullptr, -1, {{"X-Only-With-Body", "1"}});
    EXPECT_STREQ(www->GetUrl(), s_Server->Http("/echo?mail=a@b.c").c_str());
    EXPECT_TRUE(std::isinf(www->GetETA()));
    EXPECT_FALSE(www->IsDone());
    PumpUntil([&] { return www->IsDone(); });
    ASSERT_TRUE(www->IsReadyToRead());
    EXPECT_EQ(www->GetError(), nullptr);
    const std::string body = Text(www);
    EXPECT_EQ(body.rfind("GET /echo?mail=a@b.c\n", 0), 0u) << body;
    EXPECT_EQ(body.find("X-Only-With-Body"), std::string::npos) << "a GET sends none of the extra headers";
    EXPECT_EQ(body.find("Authorization"), std::string::npos);
    EXPECT_FLOAT_EQ(www->GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(www->GetUploadProgress(), 1.0f);
    EXPECT_EQ(www->GetETA(), 0.0);
    EXPECT_NE(www->GetResponseHeaders().find("Content-Type: text/plain\n"), std::string::npos);
    EXPECT_EQ(www->GetType(), WWW::kPlainDownload);
    EXPECT_GE(www->GetDataArrivals(), 1);
    EXPECT_EQ(www->GetFinalArrivals(), 1);
    www->Release();
}

TEST_F(PlatformWWWTest, PostSendsBodyAndHeadersAnEmptyBodyIsAGet)
{
    const std::string body = "a=1&b=2";
    WWW* post = Fetch(s_Server->Http("/echo"), &body, {{"X-Extra", "yes"}, {"Content-Type", "application/x-www-form-urlencoded"}});
    const std::string text = Text(post);
    EXPECT_EQ(text.rfind("POST /echo\n", 0), 0u);
    EXPECT_NE(text.find("X-Extra: yes\n"), std::string::npos);
    EXPECT_NE(text.find("Content-Length: 7\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - body.size()), body);
    post->Release();

    const std::string empty;
    WWW* get = Fetch(s_Server->Http("/echo"), &empty, {{"X-Extra", "yes"}});
    EXPECT_EQ(Text(get).rfind("GET /echo\n", 0), 0u);
    EXPECT_EQ(Text(get).find("X-Extra"), std::string::npos);
    get->Release();
}

TEST_F(PlatformWWWTest, ErrorsFinishTheDownload)
{
    WWW* missing = Fetch(s_Server->Http("/nothing"));
    EXPECT_STREQ(missing->GetError(), "404 Not Found");
    EXPECT_TRUE(missing->IsDownloadFinished());
    EXPECT_EQ(missing->GetSize(), 0u);
    EXPECT_FLOAT_EQ(missing->GetUploadProgress(), 1.0f);
    missing->Release();

    // A transport failure reaches the web-stream step as final too.
    WWW* refused = Fetch("http://127.0.0.1:1/");
    EXPECT_NE(refused->GetError(), nullptr);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->GetFinalArrivals(), 1);
    refused->Release();

    WWW* bad = Fetch("gopher://127.0.0.1/");
    EXPECT_NE(bad->GetError(), nullptr);
    bad->Release();
}

TEST_F(PlatformWWWTest, UnannouncedLengthGivesNoProgressAndNoTimeLeft)
{
    WWW* www = Fetch(s_Server->Http("/nolength?n=100000"));
    EXPECT_EQ(www->GetSize(), 100000u);
    EXPECT_EQ(www->GetProgress(), 0.0f);
    EXPECT_EQ(www->GetError(), nullptr);
    auto& delegate = static_cast<iPhoneWWW*>(www)->GetDelegate();
    EXPECT_EQ(delegate.eta, 0.0);
    EXPECT_GE(delegate.allocSize, delegate.size);
    www->Release();
}

TEST_F(PlatformWWWTest, AnnouncedLengthIsReservedUpToACap)
{
    WWW* www = Fetch(s_Server->Http("/hugelength"));
    auto& delegate = static_cast<iPhoneWWW*>(www)->GetDelegate();
    EXPECT_EQ(delegate.estimatedSize, size_t(3000000000u));
    EXPECT_LE(delegate.allocSize, ConnectionDelegate::kMaxReservation);
    EXPECT_EQ(Text(www), "0123456789");
    EXPECT_NE(www->GetError(), nullptr) << "the connection closed early";
    www->Release();
}

TEST_F(PlatformWWWTest, AbortFinishesAtOnceCompletedDownloadsIgnoreIt)
{
    WWW* slow = WWW::Create(s_Server->Http("/slow").c_str(), nullptr, -1, {});
    PumpUntil([&] { return slow->GetSize() > 0; });
    ASSERT_EQ(slow->GetSize(), 10u);
    EXPECT_EQ(static_cast<iPhoneWWW*>(slow)->GetDelegate().allocSize, 1000u) << "the announced length is reserved in one step";
    EXPECT_FLOAT_EQ(slow->GetProgress(), 0.01f);
    EXPECT_FALSE(slow->IsDone());
    slow->Cancel();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_STREQ(slow->GetError(), "aborted");
    EXPECT_EQ(slow->GetFinalArrivals(), 1);
    PumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(slow->GetSize(), 10u);
    slow->Release();

    WWW* done = Fetch(s_Server->Http("/echo"));
    done->Cancel();
    EXPECT_EQ(done->GetError(), nullptr);
    done->Release();

    // Released in flight: nothing reaches the freed download.
    WWW* orphan = WWW::Create(s_Server->Http("/slow").c_str(), nullptr, -1, {});
    orphan->Release();
    PumpUntil([] { return false; }, 0.3);
}

TEST_F(PlatformWWWTest, OutOfMemoryEndsTheDownloadWithAnError)
{
    ConnectionDelegate::SetReallocate([](void*, size_t) -> void* { return nullptr; });
    WWW* www = Fetch(s_Server->Http("/respond?body=0123456789"));
    ConnectionDelegate::SetReallocate(nullptr);
    EXPECT_STREQ(www->GetError(), "WWW: out of memory");
    EXPECT_TRUE(www->IsDone());
    EXPECT_EQ(www->GetSize(), 0u);
    EXPECT_EQ(www->GetFinalArrivals(), 1);
    www->Release();
}

// A body past the cap stops the transfer: counted or ending with the connection, the download
// fails with a named error and holds no more than the cap.
TEST_F(PlatformWWWTest, ABodyPastTheCapFailsWithANamedErrorAndHoldsNoMore)
{
    ConnectionDelegate::SetMaxBodyBytes(1000);
    WWW* closeDelimited = Fetch(s_Server->Http("/nolength?n=300000"));
    WWW* counted = Fetch(s_Server->Http("/respond?body=" + std::string(1001, 'x')));
    WWW* atTheCap = Fetch(s_Server->Http("/nolength?n=1000"));
    ConnectionDelegate::SetMaxBodyBytes(0);
    for (WWW* www : {closeDelimited, counted})
    {
        EXPECT_STREQ(www->GetError(), "the body is larger than 1000 bytes");
        EXPECT_LE(www->GetSize(), 1000u);
        EXPECT_EQ(www->GetFinalArrivals(), 1);
        www->Release();
    }
    EXPECT_EQ(atTheCap->GetError(), nullptr);
    EXPECT_EQ(atTheCap->GetSize(), 1000u);
    atTheCap->Release();
}

TEST(PlatformWWW, TimeLeftEstimate)
{
    const double start = GetTimeSinceStartup();
    EXPECT_EQ(WWW::EstimateTimeLeft(100, 50, start), 0.0);
    // Within the first 0.1 s the rate counts 0.1 s: 100 bytes per 0.1 s, 900 left.
    EXPECT_NEAR(WWW::EstimateTimeLeft(100, 1000, start), 0.9, 0.05);
}

// A reader on another thread (the sound layer's mixer reading a web clip) that holds the
// partial-data lock sees whole, unmoved bytes while the download grows: every arrival moves the
// buffer to a new block here, so a read outside the lock would touch freed memory (and a memory
// checker would stop the run).
TEST_F(PlatformWWWTest, ThePartialDataLockGuardsReadsWhileTheBufferMoves)
{
    ConnectionDelegate::SetReallocate([](void* block, size_t size) -> void* {
        void* moved = std::malloc(size);
        if (moved != nullptr && block != nullptr)
        {
            std::memcpy(moved, block, std::min(size, malloc_usable_size(block)));
            std::free(block);
        }
        return moved;
    });
    WWW* slow = WWW::Create(s_Server->Http("/nolength?n=1").c_str(), nullptr, -1, {});
    ConnectionDelegate& delegate = static_cast<iPhoneWWW*>(slow)->GetDelegate();
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!done.load())
        {
            slow->LockPartialData();
            const uint8_t* data = slow->GetPartialData();
            const size_t size = slow->GetPartialSize();
            for (size_t i = 0; i < size; ++i)
                if (data[i] != uint8_t(i * 13))
                    wrong.fetch_add(1);
            slow->UnlockPartialData();
        }
    });
    std::vector<uint8_t> chunk(97);
    size_t written = 0;
    for (int arrival = 0; arrival < 400; ++arrival)
    {
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = uint8_t((written + i) * 13);
        delegate.DidReceiveData(chunk.data(), chunk.size());
        written += chunk.size();
    }
    done.store(true);
    reader.join();
    ConnectionDelegate::SetReallocate(nullptr);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(slow->GetPartialSize(), written);
    slow->Release();
}
