// Layout of 10,000 characters (words of printable ASCII, one line) in a dynamic DejaVu Sans font
// at 16 pixels whose glyphs are already in its texture, against the rasteriser's plain
// load-and-advance loop over the same text, face and size. The layout is dropped from the cache
// each round so every round lays the text out again. Not run by CI.
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "External/FreeType/FontRasterizer.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr int kCharacters = 10000;
constexpr int kSize = 16;

std::string MakeText()
{
    std::string text;
    for (int i = 0; int(text.size()) < kCharacters; ++i)
        text += (i % 9 == 8) ? ' ' : char('!' + (i * 37) % 94);
    text.resize(kCharacters);
    return text;
}

void BM_TextLayout10000CharactersInTexture(benchmark::State& state)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, kSize);
    const UTF16String text(MakeText());
    const ColorRGBA32 white(255, 255, 255, 255);
    // The first layout puts every glyph into the texture.
    TextGeneratorCache(text, font, 0, 0, 0.0f, 16.0f, 1.0f, false, false, white, 0, 0);
    ClearTextGeneratorCache();
    float width = 0.0f;
    for (auto _ : state)
    {
        TextGenerator* layout = TextGeneratorCache(text, font, 0, 0, 0.0f, 16.0f, 1.0f, false, false, white, 0, 0);
        width = layout->bounds.width;
        benchmark::DoNotOptimize(static_cast<const float&>(width));
        ClearTextGeneratorCache();
    }
    state.counters["width"] = width;
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    DestroyObjectNow(font);
}
BENCHMARK(BM_TextLayout10000CharactersInTexture)->Unit(benchmark::kMicrosecond);

void BM_TextRasterizerLoadAndAdvance10000Characters(benchmark::State& state)
{
    StartObjectModelForTests(); // starts the rasteriser's library
    RasterizerFace* face = FontRasterizer::OpenFileFace(TextTest::kDejaVuSans, 0);
    if (face == nullptr)
    {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    const UTF16String text(MakeText());
    float width = 0.0f;
    for (auto _ : state)
    {
        width = FontRasterizer::AdvanceRun(face, text.text, size_t(text.length), kSize);
        benchmark::DoNotOptimize(static_cast<const float&>(width));
    }
    state.counters["width"] = width;
    state.SetItemsProcessed(int64_t(state.iterations()) * kCharacters);
    FontRasterizer::CloseFace(face);
}
BENCHMARK(BM_TextRasterizerLoadAndAdvance10000Characters)->Unit(benchmark::kMicrosecond);
} // namespace
