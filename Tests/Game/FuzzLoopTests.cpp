// The mutation loop of the game's text readers over Tests/Game/data/corpus, with a fixed seed
// and count; VEZER_GAME_FUZZ_SECONDS runs it longer (see GameFuzz.cs).
#include <iostream>

#include "GameScriptTest.h"
#include "Runtime/Scripting/ManagedStrings.h"

TEST_F(GameScriptTest, MutatedJsonAndMarkupNeverThrowAndParsedMapsReadBack)
{
    const std::string corpus = std::string(VEZER_SOURCE_DIR) + "/Tests/Game/data/corpus";
    MonoMethodDesc* desc = mono_method_desc_new("VezerGameTests.GameFuzz:Run(string,int,int)", true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, manager->GetScriptImage(4));
    mono_method_desc_free(desc);
    ASSERT_NE(method, nullptr);
    int seed = 20261217;
    int count = 20000;
    void* arguments[] = {NewManagedString(corpus.c_str()), &seed, &count};
    MonoObject* exception = nullptr;
    MonoObject* result = nullptr;
    {
        ConsoleOutput console;
        result = mono_runtime_invoke(method, nullptr, arguments, &exception);
    }
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(RuntimeUtf8(reinterpret_cast<MonoString*>(result)), "");
    std::cout << "game fuzz loop: " << Run("VezerGameTests.GameFuzz:Summary()") << std::endl;
}
