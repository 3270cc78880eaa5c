#pragma once

// The owners of engine memory. Labels 0..87 name the owners, 88 is the separator (never allocated
// with), and 89 + k is the temporary label of owner k, served by the calling thread's stack.
// This list is the one table of labels: the enum and the name table are both made from it.

#define VEZER_MEMORY_OWNERS(X) \
    X(Default) \
    X(Permanent) \
    X(NewDelete) \
    X(MallocFree) \
    X(Thread) \
    X(PVS) \
    X(Manager) \
    X(DynamicGeometry) \
    X(VertexData) \
    X(ImmediateGeometry) \
    X(Geometry) \
    X(BatchedGeometry) \
    X(Particles) \
    X(Texture) \
    X(Shader) \
    X(TextureCache) \
    X(GfxDevice) \
    X(GfxThread) \
    X(Animation) \
    X(Audio) \
    X(AudioData) \
    X(AudioProcessing) \
    X(Sound) \
    X(Font) \
    X(Physics) \
    X(Serialization) \
    X(IO) \
    X(IO2) \
    X(ThreadStack) \
    X(TextAsset) \
    X(GarbageCollector) \
    X(GLib) \
    X(GLibImage) \
    X(Mono) \
    X(MonoCode) \
    X(BaseObject) \
    X(Resource) \
    X(Renderer) \
    X(Transform) \
    X(File) \
    X(TempOverflow) \
    X(Network) \
    X(WebCam) \
    X(Profiler) \
    X(MemoryProfiler) \
    X(MemoryProfilerString) \
    X(Skinning) \
    X(Terrain) \
    X(Shadow) \
    X(STL) \
    X(String) \
    X(StaticString) \
    X(DynamicArray) \
    X(UTF16String) \
    X(Utility) \
    X(Curl) \
    X(PoolAlloc) \
    X(Navigation) \
    X(AssetServerCache) \
    X(TypeTree) \
    X(ScriptManager) \
    X(Substance) \
    X(Sprites) \
    X(EditorGui) \
    X(EditorUtility) \
    X(VersionControl) \
    X(UndoBuffer) \
    X(AssetDatabase) \
    X(PreviewImage) \
    X(FBXImporter) \
    X(WiiDefault1) \
    X(WiiDefault2) \
    X(WiiRVLAux1) \
    X(WiiRVLAux2) \
    X(WiiRenderTexture) \
    X(WiiStrapReminder) \
    X(WiiHBM) \
    X(WiiMovie) \
    X(WiiInput) \
    X(WiiNand) \
    X(WiiVI) \
    X(WiiSkinning) \
    X(WiiPThreads) \
    X(PS3VideoMemory) \
    X(PS3RingBuffers) \
    X(PS3RSXBuffers) \
    X(PS3DelayedRelease) \
    X(WinRTTLS)

// A distinct type, so that a count is never taken for a label (dynamic_array<int> a(2) is two
// elements); a label read back from a stored number is converted explicitly.
enum MemoryLabel : int
{
#define VEZER_OWNER_LABEL(name) kMem##name,
    VEZER_MEMORY_OWNERS(VEZER_OWNER_LABEL)
#undef VEZER_OWNER_LABEL
    kMemLabelSeperator,
#define VEZER_TEMP_LABEL(name) kMem##name##Temp,
    VEZER_MEMORY_OWNERS(VEZER_TEMP_LABEL)
#undef VEZER_TEMP_LABEL
    kMemLabelCount
};

static_assert(kMemLabelSeperator == 88 && kMemDefaultTemp == 89 && kMemLabelCount == 177);

constexpr bool IsTemporaryLabel(MemoryLabel label) { return label > kMemLabelSeperator && label < kMemLabelCount; }

// The label's name ("Default", "DefaultTemp", ...); "Custom" for labels past the table.
const char* GetMemoryLabelName(MemoryLabel label);
