// Opening a URL from a script hands its text to the application object, which records it here.
#include "Runtime/ExportGenerated/ApplicationBindings.h"

#include <gtest/gtest.h>

#include "Platform/PlatformApplication.h"
#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

TEST_F(ScriptingTest, OpenURLHandsTheTextToTheApplication)
{
    PlatformApplication& application = PlatformApplication::Shared();
    application.ClearOpenedURLs();
    Application_OpenURL(NewManagedString("https://example.test/a?b=1&c=\xC3\xA9"));
    Application_OpenURL(NewManagedString("mailto:someone@example.test"));
    Application_OpenURL(nullptr);
    EXPECT_EQ((std::vector<std::string>{"https://example.test/a?b=1&c=\xC3\xA9", "mailto:someone@example.test"}), application.GetOpenedURLs());
    application.ClearOpenedURLs();
}
