// A TextMesh (dynamic DejaVu Sans, 16 pixels) whose text changes every frame ("Score 000000",
// counting up through 64 texts made beforehand, so each frame lays out a text not in the cache;
// each frame steps a time manager and prunes the cache as the player loop does), against the same
// vertices, colours, UVs and indices, made beforehand, written straight into a Mesh; and against
// the floor of the same frames without the TextMesh (the text laid out each frame and written
// straight into a Mesh). Not run by CI.
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/TextGenerator.h"
#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/TimeManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kVariants = 64;

std::string ScoreText(int64_t frame)
{
    char text[32];
    std::snprintf(text, sizeof(text), "Score %06d", int(frame % 1000000));
    return text;
}

// The frames' texts, made before the timing as the direct write's vertices are: each frame's text
// was last laid out kVariants frames ago, long pruned, so every frame still lays out a text not in
// the cache.
std::vector<std::string> ScoreTexts()
{
    std::vector<std::string> texts;
    for (int v = 0; v < kVariants; ++v)
        texts.push_back(ScoreText(v));
    return texts;
}

TextMesh* MakeTextMesh(Font* font)
{
    GameObject& gameObject = CreateGameObjectWithComponents("Text", "Transform", "MeshRenderer", "TextMesh", nullptr);
    auto* text = static_cast<TextMesh*>(GetComponentExact(gameObject, kClassTextMesh));
    text->SetFont(font->GetInstanceID());
    return text;
}

void BM_TextMeshRebuiltEveryFrame(benchmark::State& state)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    TextMesh* text = MakeTextMesh(font);
    Object* savedTime = GetManagerInSlot(kTimeManagerSlot);
    auto* time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->AwakeAfterLoad(kDefaultAwakeFromLoad);
    time->SetCaptureFramerate(60);
    SetManagerInSlot(kTimeManagerSlot, time);
    const std::vector<std::string> texts = ScoreTexts();
    int64_t frame = 0;
    for (auto _ : state)
    {
        time->Update();
        text->SetText(texts[size_t(++frame % kVariants)]);
        StepFontFrameCounter();
        PruneTextGeneratorCache();
    }
    state.counters["vertices"] = text->GetMesh() != nullptr ? double(MeshGetVertexCount(*text->GetMesh())) : 0.0;
    DestroyObjectNow(&text->GetGameObject());
    ClearTextGeneratorCache();
    SetManagerInSlot(kTimeManagerSlot, savedTime);
    DestroyObjectNow(time);
    DestroyObjectNow(font);
}
BENCHMARK(BM_TextMeshRebuiltEveryFrame)->Unit(benchmark::kMicrosecond);

struct Vertices
{
    std::vector<Vector3f> positions;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> indices;
};

void BM_TextVerticesWrittenStraightIntoAMesh(benchmark::State& state)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    std::vector<Vertices> variants(kVariants);
    for (int v = 0; v < kVariants; ++v)
    {
        const UTF16String utf16(ScoreText(v));
        TextGenerator* layout = TextGeneratorCache(utf16, font, 0, 0, 0.0f, 16.0f, 1.0f, false, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
        for (const TextVertex& vertex : layout->vertices)
        {
            variants[v].positions.push_back(Vector3f(vertex.position.x * 0.1f, -vertex.position.y * 0.1f, 0.0f));
            variants[v].colors.push_back(vertex.color);
            variants[v].uvs.push_back(vertex.uv);
        }
        variants[v].indices = layout->submeshIndices[0];
    }
    ClearTextGeneratorCache();
    Mesh* mesh = TextTest::Make<Mesh>(kClassMesh);
    int64_t frame = 0;
    for (auto _ : state)
    {
        const Vertices& v = variants[size_t(++frame % kVariants)];
        const uint32_t count = uint32_t(v.positions.size());
        MeshClear(*mesh, false);
        MeshSetVertices(*mesh, v.positions.data(), count);
        MeshSetColors32(*mesh, v.colors.data(), count);
        MeshSetUv(*mesh, 0, v.uvs.data(), count);
        MeshSetIndicesChecked(*mesh, v.indices.data(), uint32_t(v.indices.size()), 0, kPrimitiveTriangles, kMeshIndices16Bit);
    }
    state.counters["vertices"] = double(MeshGetVertexCount(*mesh));
    DestroyObjectNow(mesh);
    DestroyObjectNow(font);
}
BENCHMARK(BM_TextVerticesWrittenStraightIntoAMesh)->Unit(benchmark::kMicrosecond);

// The floor of a text that changes every frame: the same frame's text laid out by the text
// generator (through its cache, stepped and pruned as above) and its vertices written straight into
// a Mesh in one vertex allocation, without the TextMesh. What the TextMesh costs over this is its own work.
void BM_TextLaidOutAndWrittenStraightIntoAMesh(benchmark::State& state)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    Mesh* mesh = TextTest::Make<Mesh>(kClassMesh);
    Object* savedTime = GetManagerInSlot(kTimeManagerSlot);
    auto* time = static_cast<TimeManager*>(CreateObjectOfClass(kClassTimeManager, 0, kMemBaseObject, kCreateObjectDefault));
    time->Reset();
    time->AwakeAfterLoad(kDefaultAwakeFromLoad);
    time->SetCaptureFramerate(60);
    SetManagerInSlot(kTimeManagerSlot, time);
    Vertices v;
    const std::vector<std::string> texts = ScoreTexts();
    int64_t frame = 0;
    for (auto _ : state)
    {
        time->Update();
        const UTF16String utf16(texts[size_t(++frame % kVariants)]);
        TextGenerator* layout = TextGeneratorCache(utf16, font, 0, 0, 0.0f, 16.0f, 1.0f, false, false, ColorRGBA32(255, 255, 255, 255), 0, 0);
        v.positions.clear();
        v.colors.clear();
        v.uvs.clear();
        for (const TextVertex& vertex : layout->vertices)
        {
            v.positions.push_back(Vector3f(vertex.position.x * 0.1f, -vertex.position.y * 0.1f, 0.0f));
            v.colors.push_back(vertex.color);
            v.uvs.push_back(vertex.uv);
        }
        const uint32_t count = uint32_t(v.positions.size());
        MeshClear(*mesh, false);
        // The three channels laid out in one allocation, as the TextMesh's fill does.
        MeshResizeVertices(*mesh, count, kVertexMaskPosition | kVertexMaskColor | kVertexMaskUV0);
        MeshSetVertices(*mesh, v.positions.data(), count);
        MeshSetColors32(*mesh, v.colors.data(), count);
        MeshSetUv(*mesh, 0, v.uvs.data(), count);
        MeshSetIndicesChecked(*mesh, layout->submeshIndices[0].data(), uint32_t(layout->submeshIndices[0].size()), 0, kPrimitiveTriangles,
                              kMeshIndices16Bit);
        StepFontFrameCounter();
        PruneTextGeneratorCache();
    }
    state.counters["vertices"] = double(MeshGetVertexCount(*mesh));
    ClearTextGeneratorCache();
    SetManagerInSlot(kTimeManagerSlot, savedTime);
    DestroyObjectNow(time);
    DestroyObjectNow(mesh);
    DestroyObjectNow(font);
}
BENCHMARK(BM_TextLaidOutAndWrittenStraightIntoAMesh)->Unit(benchmark::kMicrosecond);
} // namespace
