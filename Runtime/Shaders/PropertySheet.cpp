/*
 * Stores shader property values by name ID, one map per kind, with the floats of all matrices and
 * arrays packed in one shared store. A texture entry owns a TexEnv and is tied to two companion
 * vectors, its scale/offset and its texel size, which the texture setters rewrite after each
 * change. Reads go to the device for built-in names, otherwise to the sheet, then the global
 * sheet, then a default. The Get functions copy values out, while the free Lookup functions return
 * pointers into the live storage, which later writes can change or move.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const uint32_t kNoBuffer = 0;

FastPropertyName PropertyOfID(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

// Null without a device or for an index out of range. Callers pass -1 for a built-in name that is
// not a vector, and so get null too.
float* BuiltinVector(int index)
{
    GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr && index >= 0 && index < kBuiltinVectorCount ? device->GetBuiltinParamValues().vectors[index]
                                                                          : nullptr;
}
} // namespace

PropertySheet& GetGlobalProperties()
{
    // Never released: the count stays above zero for the process's life.
    static PropertySheet* sheet = new PropertySheet();
    return *sheet;
}

void ReleasePropertySheet(PropertySheet* sheet)
{
    if (sheet != nullptr)
        sheet->Release();
}

bool PropertySheet::IsGlobal() const { return this == &GetGlobalProperties(); }

// The texture entries are left out of the initialiser list because their st and texelSize pointers
// aim into the vector map of their own sheet. Copied as they are, they would write to the other
// sheet, so the body binds each entry anew.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(other), ShaderPropertySource(other), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors),
      m_Matrices(other.m_Matrices), m_FloatStore(other.m_FloatStore), m_ColorNames(other.m_ColorNames),
      m_Buffers(other.m_Buffers)
{
    for (const auto& [id, source] : other.m_TexEnvs)
    {
        TexEnvEntry& entry = m_TexEnvs[id];
        entry.texEnv = std::make_unique<TexEnv>(*source.texEnv);
        entry.texEnv->SetOwnerSheet(this);
        // m_Vectors is already copied at this point, so the binding finds the copied companion
        // vectors and points at them instead of inserting initial values.
        EnsureTexEnvCompanions(PropertyOfID(id), entry);
        if (source.st != nullptr && entry.st != nullptr)
            *entry.st = *source.st;
        if (source.texelSize != nullptr && entry.texelSize != nullptr)
            *entry.texelSize = *source.texelSize;
    }
}

PropertySheet::~PropertySheet() = default;

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    if (name.IsValid())
        m_Floats[name.index] = value;
}

// The name must be valid, as it is not checked here. A missing float is inserted as 0, and the
// reference lets the caller change the stored value in place.
float& PropertySheet::GetOrInsertFloat(FastPropertyName name) { return m_Floats[name.index]; }

// Returns 1 when the vector is new to the sheet, 0 when it replaced a value or the name is
// invalid. An existing vector is overwritten in place, so texture entries pointing at it as a
// companion see the new value.
int PropertySheet::SetVector(FastPropertyName name, const float value[4])
{
    if (!name.IsValid())
        return 0;
    auto [at, inserted] = m_Vectors.try_emplace(name.index);
    std::memcpy(at->second.data(), value, sizeof(float) * 4);
    return inserted ? 1 : 0;
}

int PropertySheet::SetVectorComponents(FastPropertyName name, float x, float y, float z, float w)
{
    const float value[4] = {x, y, z, w};
    return SetVector(name, value);
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int component, float value)
{
    // A vector that did not exist yet is created with its other three components at 0.
    if (name.IsValid() && component >= 0 && component < 4)
        m_Vectors[name.index][size_t(component)] = value;
}

void PropertySheet::SetMatrix(FastPropertyName name, int count, const float* values)
{
    if (!name.IsValid() || count <= 0 || values == nullptr)
        return;
    auto found = m_Matrices.find(name.index);
    // The region is reused while the new values fit; otherwise a new one is appended. Setting 16
    // floats and then 32 under one name moves it from offset 0 to offset 16, and the first 16
    // floats stay in the store, unreferenced, until Clear.
    if (found == m_Matrices.end() || found->second.count < count)
    {
        const MatrixRegion region{int(m_FloatStore.size()), count};
        m_FloatStore.resize(m_FloatStore.size() + size_t(count));
        found = m_Matrices.insert_or_assign(name.index, region).first;
    }
    std::memcpy(m_FloatStore.data() + found->second.offset, values, sizeof(float) * size_t(count));
    // The count follows the last write, also downwards: 4 floats written over 16 leave a property
    // of 4, and 16 written after that take a new region.
    found->second.count = count;
}

// Looks in this sheet only. The pointer leads into the shared store, so it holds only until a
// SetMatrix of any name grows the store, or until Clear.
const float* PropertySheet::GetMatrix(FastPropertyName name, int& count) const
{
    auto found = m_Matrices.find(name.index);
    if (found == m_Matrices.end())
    {
        count = 0;
        return nullptr;
    }
    count = found->second.count;
    return m_FloatStore.data() + found->second.offset;
}

// Takes a copy of the float, vector and matrix stored under a name, with flags for which of them
// existed, so that RestoreValue can later undo temporary changes.
PropertySheet::SavedValue PropertySheet::SaveValue(FastPropertyName name) const
{
    SavedValue saved;
    saved.name = name.index;
    if (const float* f = FindOwnFloat(name))
    {
        saved.hadFloat = true;
        saved.floatValue = *f;
    }
    // Without a vector of its own, the snapshot keeps what a vector read gives now, be it the
    // float, the global value or zeros. RestoreValue needs it if the name has become a texture
    // companion in the meantime.
    if (const float* v = FindOwnVector(name))
    {
        saved.hadVector = true;
        std::memcpy(saved.vector.data(), v, sizeof(float) * 4);
    }
    else
        GetVector(name, saved.vector.data());
    int count = 0;
    if (const float* m = GetMatrix(name, count))
    {
        saved.hadMatrix = true;
        saved.matrix.assign(m, m + count);
    }
    return saved;
}

// Floats and matrices absent from the snapshot are erased, so that reads fall through to the
// global sheet again. Textures and buffers are not part of it.
void PropertySheet::RestoreValue(const SavedValue& saved)
{
    FastPropertyName name;
    name.index = saved.name;
    if (saved.hadFloat)
        SetFloat(name, saved.floatValue);
    else
        m_Floats.erase(saved.name);
    if (auto found = m_Vectors.find(saved.name); found != m_Vectors.end())
    {
        // A texture entry may hold a pointer to this very vector. Erasing it would leave that
        // pointer dangling, so a companion is given the saved value instead, even if the name had
        // no vector when it was saved.
        bool companion = false;
        for (const auto& [id, entry] : m_TexEnvs)
            companion = companion || entry.st == &found->second || entry.texelSize == &found->second;
        if (saved.hadVector || companion)
            found->second = saved.vector;
        else
            m_Vectors.erase(found);
    }
    if (saved.hadMatrix)
        SetMatrix(name, int(saved.matrix.size()), saved.matrix.data());
    else
        m_Matrices.erase(saved.name);
}

// Texture properties ------------------------------------------------------------------------------

void PropertySheet::WriteCompanion(std::array<float, 4>* own, int builtin, const float value[4])
{
    // A built-in companion lives in the device's values, shared by all sheets, and takes
    // precedence over own. Without a device the write is dropped.
    if (builtin >= 0)
    {
        if (float* target = BuiltinVector(builtin))
            std::memcpy(target, value, sizeof(float) * 4);
    }
    else if (own != nullptr)
        std::memcpy(own->data(), value, sizeof(float) * 4);
}

// Ties the entry to its two companions: "_MainTex" gets "_MainTex_ST" and "_MainTex_TexelSize".
// Each is bound once, either to a built-in vector by index or to a vector of this sheet by
// pointer.
void PropertySheet::EnsureTexEnvCompanions(FastPropertyName name, TexEnvEntry& entry)
{
    // The name is spelt out only for a companion still to bind: every texture set after the first
    // finds both bound.
    std::string base;
    auto bind = [&](const char* suffix, std::array<float, 4>*& own, int& builtin, const std::array<float, 4>& initial) {
        if (own != nullptr || builtin >= 0)
            return;
        if (base.empty())
            base = name.GetName();
        const std::string companion = base + suffix;
        int index = -1;
        if (FindBuiltinVectorProperty(companion.c_str(), index))
        {
            builtin = index;
            return;
        }
        const FastPropertyName id(companion);
        // try_emplace leaves a vector that was set before the texture as it is; initial only
        // serves a new one. The pointer kept here relies on the map not moving its elements when
        // others are inserted.
        own = &m_Vectors.try_emplace(id.index, initial).first->second;
    };
    // Scale 1 and offset 0, in the order UpdateST writes them: scale x, scale y, offset x, offset
    // y.
    bind("_ST", entry.st, entry.stBuiltin, {1.0f, 1.0f, 0.0f, 0.0f});
    bind("_TexelSize", entry.texelSize, entry.texelSizeBuiltin, {1.0f, 1.0f, 1.0f, 1.0f});
    // Done on every call, since the address of a built-in vector depends on the device present
    // now. When stBuiltin is negative, the bind above has made entry.st non-null.
    if (entry.texEnv != nullptr)
        entry.texEnv->SetSTPointer(entry.stBuiltin >= 0 ? BuiltinVector(entry.stBuiltin) : entry.st->data());
}

// The setters that change a texture or its placement start here, so they can rely on a TexEnv
// being present and both companions being bound. The entry is created even if no texture is ever
// assigned.
PropertySheet::TexEnvEntry& PropertySheet::GetOrCreateTexEnvEntry(FastPropertyName name)
{
    TexEnvEntry& entry = m_TexEnvs[name.index];
    if (entry.texEnv == nullptr)
    {
        entry.texEnv = std::make_unique<TexEnv>();
        entry.texEnv->SetOwnerSheet(this);
    }
    EnsureTexEnvCompanions(name, entry);
    return entry;
}

PropertySheet::TexEnvEntry& PropertySheet::AddTexEnv(FastPropertyName name, std::unique_ptr<TexEnv> texEnv,
                                                     const TexEnvEntry* source)
{
    auto [at, inserted] = m_TexEnvs.try_emplace(name.index);
    TexEnvEntry& entry = at->second;
    // An existing TexEnv is kept, and the one passed in is then destroyed on return. A null texEnv
    // gives a new entry a default one.
    if (inserted || entry.texEnv == nullptr)
    {
        entry.texEnv = texEnv != nullptr ? std::move(texEnv) : std::make_unique<TexEnv>();
        entry.texEnv->SetOwnerSheet(this);
    }
    EnsureTexEnvCompanions(name, entry);
    // Applies to an existing entry as well. A source companion that is built in has a null pointer
    // here and is skipped, because its value is already shared through the device.
    if (source != nullptr)
    {
        if (source->st != nullptr)
            WriteCompanion(entry.st, entry.stBuiltin, source->st->data());
        if (source->texelSize != nullptr)
            WriteCompanion(entry.texelSize, entry.texelSizeBuiltin, source->texelSize->data());
    }
    return entry;
}

// Must follow every change of scale, offset or UV scale, or shaders read a stale vector. The UV
// scale multiplies the scale but not the offset: scale 2 with UV scale 0.5 gives 1, while an
// offset of 0.25 stays 0.25.
void PropertySheet::UpdateST(const TexEnvEntry& entry)
{
    const TexEnv& env = *entry.texEnv;
    const float st[4] = {env.GetScaleX() * env.GetUVScaleX(), env.GetScaleY() * env.GetUVScaleY(), env.GetOffsetX(),
                         env.GetOffsetY()};
    WriteCompanion(entry.st, entry.stBuiltin, st);
}

void PropertySheet::SetTexelSize(const TexEnvEntry& entry, const float value[4])
{
    WriteCompanion(entry.texelSize, entry.texelSizeBuiltin, value);
}

// Only logs a mismatch; the assignment stands. A null texture, or a property that takes any
// dimension, passes without a message.
void PropertySheet::CheckDimension(FastPropertyName name, const TexEnv& env, const Texture* texture) const
{
    if (texture == nullptr || env.GetPropertyDimension() == kTexDimAny || texture->GetDimension() == env.GetPropertyDimension())
        return;
    char message[256];
    std::snprintf(message, sizeof(message), "Error assigning %s texture to %s texture property '%s': Dimensions must match",
                  GetTextureDimensionName(texture->GetDimension()), GetTextureDimensionName(env.GetPropertyDimension()),
                  name.GetName().c_str());
    ErrorString(message);
}

namespace
{
// Null when the companion is built in and there is no device. Otherwise the entry must already be
// bound, since entry.st is dereferenced.
float* STPointer(const PropertySheet::TexEnvEntry& entry)
{
    return entry.stBuiltin >= 0 ? BuiltinVector(entry.stBuiltin) : entry.st->data();
}

// Stands for a texture of 1 by 1: texel width, texel height, width, height. Used where nothing is
// bound or the size is not known.
const float kUnitTexelSize[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

// A null texture unbinds: the entry stays with texture ID 0 and dimension 0, keeping its place on
// the sheet, and so still hides a global entry from FindTexEnv.
TexEnv& PropertySheet::SetTexture(FastPropertyName name, Texture* texture)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    TexEnv& env = *entry.texEnv;
    if (texture != nullptr)
    {
        env.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, STPointer(entry));
        const float size[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                               float(texture->GetGLHeight())};
        SetTexelSize(entry, size);
        CheckDimension(name, env, texture);
    }
    else
    {
        env.SetTexture(0, 0, nullptr, STPointer(entry));
        SetTexelSize(entry, kUnitTexelSize);
    }
    // Comes after env.SetTexture so that the vector is computed from the TexEnv's final state.
    UpdateST(entry);
    return env;
}

// For a texture known only by its ID, with no Texture object to ask, so the caller supplies the
// size and UV scale. It is bound as 2D, and no dimension check is made.
TexEnv& PropertySheet::SetTextureByID(FastPropertyName name, TextureID texture, int width, int height,
                                      float texelWidth, float texelHeight, float uvScaleX, float uvScaleY)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    TexEnv& env = *entry.texEnv;
    if (texture == 0)
    {
        env.SetTexture(0, 0, nullptr, STPointer(entry));
        SetTexelSize(entry, kUnitTexelSize);
    }
    else
    {
        env.SetTexture(texture, kTexDim2D, nullptr, STPointer(entry));
        // Set before UpdateST, which folds it into the scale: UV scale 0.75 with scale 2 stores
        // 1.5.
        env.SetUVScale(uvScaleX, uvScaleY);
        const float size[4] = {texelWidth, texelHeight, float(width), float(height)};
        SetTexelSize(entry, size);
    }
    UpdateST(entry);
    return env;
}

TexEnv& PropertySheet::SetTexture(FastPropertyName name, TextureID texture, int dimension)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    TexEnv& env = *entry.texEnv;
    // ID 0 forces dimension 0 whatever the caller passed, so an unbound texture looks the same
    // from every setter.
    env.SetTexture(texture, texture != 0 ? dimension : 0, nullptr, STPointer(entry));
    SetTexelSize(entry, kUnitTexelSize);
    UpdateST(entry);
    return env;
}

TexEnv& PropertySheet::SetTextureWithPlacement(FastPropertyName name, Texture* texture, float scaleX, float scaleY,
                                               float offsetX, float offsetY)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    TexEnv& env = *entry.texEnv;
    if (texture != nullptr)
        env.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, STPointer(entry));
    else
        env.SetTexture(0, 0, nullptr, STPointer(entry));
    // Placement is set before the single UpdateST below, so the companion goes straight to its
    // final value.
    env.SetOffset(offsetX, offsetY);
    env.SetScale(scaleX, scaleY);
    UpdateST(entry);
    if (texture != nullptr)
    {
        const float size[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                               float(texture->GetGLHeight())};
        SetTexelSize(entry, size);
    }
    else
        SetTexelSize(entry, kUnitTexelSize);
    CheckDimension(name, env, texture);
    return env;
}

// Works before any texture is assigned: the entry is created, and the offset waits in its TexEnv.
void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    entry.texEnv->SetOffset(x, y);
    UpdateST(entry);
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    entry.texEnv->SetScale(x, y);
    UpdateST(entry);
}

void PropertySheet::SetTexEnvComponent(FastPropertyName name, int index, float value)
{
    // Checked before the entry is looked up, so a bad index does not leave an empty texture
    // property behind.
    if (index < 0 || index > 3)
        return;
    TexEnvEntry& entry = GetOrCreateTexEnvEntry(name);
    entry.texEnv->SetPlacementComponent(index, value);
    UpdateST(entry);
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name)
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? found->second.texEnv.get() : nullptr;
}

const TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? found->second.texEnv.get() : nullptr;
}

// Any entry of this sheet wins, even one with no texture bound; LookupTexEnv differs in that it
// passes over such entries. The global sheet does not search itself a second time.
const TexEnv* PropertySheet::FindTexEnv(FastPropertyName name) const
{
    const TexEnv* env = GetTexEnv(name);
    if (env == nullptr && !IsGlobal())
        env = GetGlobalProperties().GetTexEnv(name);
    return env;
}

const PropertySheet::TexEnvEntry* PropertySheet::FindTexEnvEntry(FastPropertyName name) const
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

PropertySheet::TexEnvEntry* PropertySheet::FindTexEnvEntry(FastPropertyName name)
{
    auto found = m_TexEnvs.find(name.index);
    return found != m_TexEnvs.end() ? &found->second : nullptr;
}

// Other kinds ------------------------------------------------------------------------------------

bool PropertySheet::HasProperty(FastPropertyName name) const
{
    // Covers this sheet alone, not the global one. Companion vectors count as well, so a texture
    // also makes its "_ST" name present unless that one is built in.
    const int id = name.index;
    return m_Floats.count(id) != 0 || m_Vectors.count(id) != 0 || m_Matrices.count(id) != 0 || m_TexEnvs.count(id) != 0 ||
           m_Buffers.count(id) != 0;
}

void PropertySheet::SetBuffer(FastPropertyName name, uint32_t handle)
{
    if (name.IsValid())
        m_Buffers[name.index] = handle;
}

// Returns a reference so that LookupBuffer can pass on the address of the stored handle. An absent
// buffer reads as 0, the same as one explicitly set to 0.
const uint32_t& PropertySheet::GetBuffer(FastPropertyName name) const
{
    auto found = m_Buffers.find(name.index);
    return found != m_Buffers.end() ? found->second : kNoBuffer;
}

// Blends floats and vectors only, and only names present in start. A name missing from end counts
// as 0 there: from 2 with t 0.25 the result is 1.5. t is not clamped, and other properties of this
// sheet keep their values.
void PropertySheet::LerpProperties(const PropertySheet& start, const PropertySheet& end, float t)
{
    for (const auto& [id, from] : start.m_Floats)
    {
        auto to = end.m_Floats.find(id);
        m_Floats[id] = (1.0f - t) * from + t * (to != end.m_Floats.end() ? to->second : 0.0f);
    }
    for (const auto& [id, from] : start.m_Vectors)
    {
        auto to = end.m_Vectors.find(id);
        float value[4];
        for (size_t i = 0; i < 4; ++i)
            value[i] = (1.0f - t) * from[i] + t * (to != end.m_Vectors.end() ? to->second[i] : 0.0f);
        SetVector(PropertyOfID(id), value);
    }
}

// An estimate: it counts elements in use rather than reserved capacity, and nothing that a TexEnv
// may allocate for itself.
size_t PropertySheet::GetMemorySize() const
{
    // The size of the sheet itself and of one map node of each kind, on this platform.
    constexpr size_t kNodeOverhead = 4 * sizeof(void*);
    return sizeof(PropertySheet) + m_Floats.size() * (kNodeOverhead + sizeof(int) + sizeof(float)) +
           m_Vectors.size() * (kNodeOverhead + sizeof(int) + sizeof(std::array<float, 4>)) +
           m_Matrices.size() * (kNodeOverhead + sizeof(int) + sizeof(MatrixRegion)) + m_FloatStore.size() * sizeof(float) +
           m_TexEnvs.size() * (kNodeOverhead + sizeof(int) + sizeof(TexEnvEntry) + sizeof(TexEnv)) +
           m_ColorNames.size() * (kNodeOverhead + sizeof(int)) + m_Buffers.size() * (kNodeOverhead + 2 * sizeof(int));
}

void PropertySheet::Clear()
{
    // Texture entries go first, as they point into m_Vectors. Built-in companions live in the
    // device and keep their last values.
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Vectors.clear();
    m_Matrices.clear();
    m_FloatStore.clear();
    m_ColorNames.clear();
    m_Buffers.clear();
}

// Reads -----------------------------------------------------------------------------------------

const float* PropertySheet::FindOwnFloat(FastPropertyName name) const
{
    auto found = m_Floats.find(name.index);
    return found != m_Floats.end() ? &found->second : nullptr;
}

const float* PropertySheet::FindOwnVector(FastPropertyName name) const
{
    auto found = m_Vectors.find(name.index);
    return found != m_Vectors.end() ? found->second.data() : nullptr;
}

// Reads through GetVector, so within a sheet a vector of this name is preferred to a float, and
// its first component is the answer. The result is 0 when nothing is found.
PropertySheet::Source PropertySheet::GetFloat(FastPropertyName name, float& value) const
{
    float vector[4];
    const Source source = GetVector(name, vector);
    value = vector[0];
    return source;
}

// Fills value in every case, starting from zeros. The order is built-in, own vector, own float as
// {f, 0, 0, 0}, then the global sheet.
PropertySheet::Source PropertySheet::GetVector(FastPropertyName name, float value[4]) const
{
    std::memset(value, 0, sizeof(float) * 4);
    if (!name.IsValid())
        return kSourceInvalid;
    if (name.IsBuiltin())
    {
        const GfxDevice* device = GetGfxDevicePtr();
        // Without a device, or for a built-in that is not a vector, the zeros stay, but the source
        // is still kSourceBuiltin.
        if (name.IsBuiltinVector() && device != nullptr && name.BuiltinIndex() < kBuiltinVectorCount)
            std::memcpy(value, device->GetBuiltinParamValues().vectors[name.BuiltinIndex()], sizeof(float) * 4);
        return kSourceBuiltin;
    }
    if (const float* own = FindOwnVector(name))
    {
        std::memcpy(value, own, sizeof(float) * 4);
        return kSourceSheet;
    }
    if (const float* own = FindOwnFloat(name))
    {
        value[0] = *own;
        return kSourceSheet;
    }
    // The global sheet reports its own hit as kSourceSheet, which becomes kSourceGlobal for this
    // caller. The recursion ends there, since IsGlobal holds on the second level.
    if (!IsGlobal() && GetGlobalProperties().GetVector(name, value) == kSourceSheet)
        return kSourceGlobal;
    return kSourceNotFound;
}

PropertySheet::Source PropertySheet::GetMatrix(FastPropertyName name, float value[16]) const
{
    // Identity first, so a missing property, or the part that a short array does not cover, keeps
    // identity values.
    std::memcpy(value, kIdentity, sizeof(kIdentity));
    if (!name.IsValid())
        return kSourceInvalid;
    if (name.IsBuiltin())
    {
        const GfxDevice* device = GetGfxDevicePtr();
        if (name.IsBuiltinMatrix() && device != nullptr && name.BuiltinIndex() < kBuiltinMatrixCount)
            std::memcpy(value, device->GetBuiltinParamValues().matrices[name.BuiltinIndex()], sizeof(float) * 16);
        return kSourceBuiltin;
    }
    int count = 0;
    if (const float* own = GetMatrix(name, count))
    {
        // An array of 4 floats replaces only the first column; one of 32 is cut to its first 16.
        std::memcpy(value, own, sizeof(float) * size_t(std::min(count, 16)));
        return kSourceSheet;
    }
    if (!IsGlobal() && GetGlobalProperties().GetMatrix(name, value) == kSourceSheet)
        return kSourceGlobal;
    return kSourceNotFound;
}

// Searches in the same order as GetVector and GetMatrix, so the address belongs to the value they
// return. Null means the value was a default. A matrix address goes stale when its sheet's float
// store grows.
const float* PropertySheet::FindValueAddress(FastPropertyName name, bool matrix) const
{
    if (!name.IsValid())
        return nullptr;
    if (name.IsBuiltin())
    {
        GfxDevice* device = GetGfxDevicePtr();
        if (device == nullptr)
            return nullptr;
        const BuiltinShaderParamValues& builtins = device->GetBuiltinParamValues();
        if (matrix && name.IsBuiltinMatrix() && name.BuiltinIndex() < kBuiltinMatrixCount)
            return builtins.matrices[name.BuiltinIndex()];
        if (!matrix && name.IsBuiltinVector() && name.BuiltinIndex() < kBuiltinVectorCount)
            return builtins.vectors[name.BuiltinIndex()];
        return nullptr;
    }
    if (matrix)
    {
        int count = 0;
        if (const float* own = GetMatrix(name, count))
            return own;
    }
    else if (const float* own = FindOwnVector(name))
        return own;
    else if (const float* own = FindOwnFloat(name))
        return own;
    return IsGlobal() ? nullptr : GetGlobalProperties().FindValueAddress(name, matrix);
}

bool PropertySheet::GetVector(const std::string& name, float value[4])
{
    const Source source = GetVector(FastPropertyName(name), value);
    // A built-in name counts as found even when there is no device and the value is all zeros.
    return source != kSourceNotFound && source != kSourceInvalid;
}

bool PropertySheet::GetMatrix(const std::string& name, float value[16])
{
    const Source source = GetMatrix(FastPropertyName(name), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

// The ID alone decides; the name string is ignored.
bool PropertySheet::GetVectorByID(int id, const std::string&, float value[4])
{
    const Source source = GetVector(PropertyOfID(id), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

bool PropertySheet::GetMatrixByID(int id, const std::string&, float value[16])
{
    const Source source = GetMatrix(PropertyOfID(id), value);
    return source != kSourceNotFound && source != kSourceInvalid;
}

bool PropertySheet::GetTexture(int id, TexEnvData& data)
{
    const FastPropertyName name = PropertyOfID(id);
    const TexEnv* env = FindTexEnv(name);
    if (env == nullptr)
        return false;
    // The TexEnv may come from the global sheet, but it is prepared against this sheet.
    env->PrepareData(name, this, data);
    return true;
}

bool PropertySheet::GetStageTexture(int textureID, int matrixID, bool plain, TexEnvData& data) const
{
    const FastPropertyName name = PropertyOfID(textureID);
    const TexEnv* env = FindTexEnv(name);
    if (env == nullptr)
        return false;
    // A plain stage leaves here, so matrixID has no effect on it.
    if (plain)
    {
        env->PrepareData(TexEnv::kTexGenNone, data);
        return true;
    }
    env->PrepareData(name, this, data);
    if (PropertyOfID(matrixID).IsValid())
    {
        int count = 0;
        // Asking for 16 floats makes GetValueProperty pass over shorter arrays and fall back to
        // the identity, so there are always 16 floats behind the pointer.
        std::memcpy(data.matrix, GetValueProperty(this, PropertyOfID(matrixID), 16, count), sizeof(data.matrix));
        data.flags &= ~256u; // the stage's matrix is never taken as identity
    }
    return true;
}

// Lookups for drawing ------------------------------------------------------------------------------

namespace
{
const float kZeroVector[4] = {};

const TexEnv* BuiltinTexEnv(FastPropertyName name)
{
    return name.IsBuiltinTexture() && name.BuiltinIndex() < kBuiltinTextureCount
               ? &GetBuiltinTextureProperty(name.BuiltinIndex())
               : nullptr;
}

void SetSource(PropertySheet::Source* out, PropertySheet::Source source)
{
    if (out != nullptr)
        *out = source;
}

// Turns the global sheet into null, so the lookups below search it once and report its values as
// kSourceGlobal. The Get methods called on the global sheet itself say kSourceSheet instead.
const PropertySheet* OtherThanGlobal(const PropertySheet* sheet)
{
    return sheet == &GetGlobalProperties() ? nullptr : sheet;
}
} // namespace

const TexEnv& GetDefaultTexEnv(int dimension)
{
    // One TexEnv per dimension from 0 to kTexDimAny, each with texture ID 0. They are built on
    // first use and never freed, so returned references stay valid; a dimension out of range gets
    // the kTexDimAny one.
    static TexEnv* defaults = [] {
        TexEnv* envs = new TexEnv[kTexDimAny + 1];
        for (int i = 0; i <= kTexDimAny; ++i)
        {
            envs[i].SetTexture(0, i);
            envs[i].SetPropertyDimension(i);
        }
        return envs;
    }();
    return defaults[dimension >= 0 && dimension <= kTexDimAny ? dimension : kTexDimAny];
}

// Floats of both sheets are tried before vectors of either: a global float is returned even if the
// sheet has a vector of that name. The pointer is never null.
const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source)
{
    static const float zero = 0.0f;
    if (!name.IsValid())
    {
        SetSource(source, PropertySheet::kSourceInvalid);
        return &zero;
    }
    if (name.IsBuiltin())
    {
        SetSource(source, PropertySheet::kSourceBuiltin);
        const float* value = BuiltinVector(name.IsBuiltinVector() ? name.BuiltinIndex() : -1);
        return value != nullptr ? value : &zero;
    }
    sheet = OtherThanGlobal(sheet);
    if (sheet != nullptr)
    {
        if (const float* own = sheet->FindOwnFloat(name))
        {
            SetSource(source, PropertySheet::kSourceSheet);
            return own;
        }
    }
    if (const float* global = GetGlobalProperties().FindOwnFloat(name))
    {
        SetSource(source, PropertySheet::kSourceGlobal);
        return global;
    }
    // A float written as a vector reads its first component.
    return LookupVector(sheet, name, source);
}

// Looks only among vectors: a name stored just as a float gives the zero vector here, whereas
// GetVector would place the float in the first component.
const float* LookupVector(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source)
{
    if (!name.IsValid())
    {
        SetSource(source, PropertySheet::kSourceInvalid);
        return kZeroVector;
    }
    if (name.IsBuiltin())
    {
        SetSource(source, PropertySheet::kSourceBuiltin);
        const float* value = BuiltinVector(name.IsBuiltinVector() ? name.BuiltinIndex() : -1);
        return value != nullptr ? value : kZeroVector;
    }
    sheet = OtherThanGlobal(sheet);
    if (sheet != nullptr)
    {
        if (const float* own = sheet->FindOwnVector(name))
        {
            SetSource(source, PropertySheet::kSourceSheet);
            return own;
        }
    }
    if (const float* global = GetGlobalProperties().FindOwnVector(name))
    {
        SetSource(source, PropertySheet::kSourceGlobal);
        return global;
    }
    SetSource(source, PropertySheet::kSourceNotFound);
    return kZeroVector;
}

// Returns the stored floats themselves, or the identity, never null. count receives how many the
// caller may read, at most 16 even when wanted is larger.
const float* GetValueProperty(const PropertySheet* sheet, FastPropertyName name, int wanted, int& count,
                              PropertySheet::Source* source)
{
    const int capped = std::min(wanted, 16);
    if (!name.IsValid())
    {
        SetSource(source, PropertySheet::kSourceInvalid);
        count = capped;
        return kIdentity;
    }
    if (name.IsBuiltin())
    {
        SetSource(source, PropertySheet::kSourceBuiltin);
        count = capped;
        GfxDevice* device = GetGfxDevicePtr();
        if (device != nullptr && name.IsBuiltinMatrix() && name.BuiltinIndex() < kBuiltinMatrixCount)
            return device->GetBuiltinParamValues().matrices[name.BuiltinIndex()];
        return kIdentity;
    }
    auto take = [&](const PropertySheet* from, PropertySheet::Source kind) -> const float* {
        if (from == nullptr)
            return nullptr;
        int stored = 0;
        const float* values = from->GetMatrix(name, stored);
        // Up to 16 wanted floats must all be present: a stored 12 does not serve a wanted 16, and
        // the next sheet is tried. Above 16 any length is accepted: wanted 32 with 20 stored gives
        // count 16, with 8 stored gives 8.
        if (values == nullptr || (stored < wanted && wanted <= 16))
            return nullptr;
        SetSource(source, kind);
        count = std::min(capped, stored);
        return values;
    };
    sheet = OtherThanGlobal(sheet);
    if (const float* own = take(sheet, PropertySheet::kSourceSheet))
        return own;
    if (const float* global = take(&GetGlobalProperties(), PropertySheet::kSourceGlobal))
        return global;
    SetSource(source, PropertySheet::kSourceNotFound);
    count = capped;
    return kIdentity;
}

// Returns the address of the handle, never null; with nothing found it points to a constant 0.
const uint32_t* LookupBuffer(const PropertySheet* sheet, FastPropertyName name, PropertySheet::Source* source)
{
    if (!name.IsValid())
    {
        SetSource(source, PropertySheet::kSourceInvalid);
        return &kNoBuffer;
    }
    sheet = OtherThanGlobal(sheet);
    // A handle of 0 on the sheet counts as absent and does not hide a buffer of the global sheet.
    if (sheet != nullptr && sheet->GetBuffer(name) != 0)
    {
        SetSource(source, PropertySheet::kSourceSheet);
        return &sheet->GetBuffer(name);
    }
    if (GetGlobalProperties().GetBuffer(name) != 0)
    {
        SetSource(source, PropertySheet::kSourceGlobal);
        return &GetGlobalProperties().GetBuffer(name);
    }
    SetSource(source, PropertySheet::kSourceNotFound);
    return &kNoBuffer;
}

// Never returns null. The sheet's own texture comes first, then the default texture its entry
// names, then the global texture of this name, and last the empty default for the dimension. A 2D
// texture on the sheet is passed over when a cube is wanted.
const TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int dimension,
                           PropertySheet::Source* source)
{
    // Counts when a texture is bound and the dimension is the wanted one (or any is wanted).
    auto qualifies = [dimension](const TexEnv* env) {
        return env != nullptr && env->GetTexture() != 0 && (dimension == kTexDimAny || env->GetDimension() == dimension);
    };
    auto found = [&](const TexEnv* env, PropertySheet::Source kind) {
        SetSource(source, kind);
        return env;
    };
    if (name.IsBuiltin())
    {
        if (const TexEnv* builtin = BuiltinTexEnv(name); qualifies(builtin))
            return found(builtin, PropertySheet::kSourceBuiltin);
    }
    else if (name.IsValid())
    {
        sheet = OtherThanGlobal(sheet);
        const TexEnv* own = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
        if (qualifies(own))
            return found(own, PropertySheet::kSourceSheet);
        // The default name is consulted only when the sheet has an entry whose texture did not
        // qualify. It is looked up among the global or built-in textures, not on the sheet itself.
        if (own != nullptr && own->GetDefaultTextureName().IsValid())
        {
            const FastPropertyName fallback = own->GetDefaultTextureName();
            if (!fallback.IsBuiltin())
            {
                if (const TexEnv* global = GetGlobalProperties().GetTexEnv(fallback); qualifies(global))
                    return found(global, PropertySheet::kSourceGlobal);
            }
            else if (const TexEnv* builtin = BuiltinTexEnv(fallback); qualifies(builtin))
                return found(builtin, PropertySheet::kSourceBuiltin);
        }
        if (const TexEnv* global = GetGlobalProperties().GetTexEnv(name); qualifies(global))
            return found(global, PropertySheet::kSourceGlobal);
    }
    // Also reached by a built-in name whose texture did not qualify: such a name is never searched
    // on the sheets.
    return found(&GetDefaultTexEnv(dimension), PropertySheet::kSourceNotFound);
}

// Describes the first entry found without asking for a bound texture, so an unbound one on the
// sheet hides the global one. Both results are -1 when there is no entry at all.
void GetTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, int& dimension, int& texGen)
{
    const TexEnv* env = nullptr;
    if (name.IsBuiltin())
        env = BuiltinTexEnv(name);
    else if (name.IsValid())
    {
        env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
        if (env == nullptr)
            env = GetGlobalProperties().GetTexEnv(name);
    }
    dimension = env != nullptr ? env->GetDimension() : -1;
    texGen = env != nullptr ? env->GetTexGen() : -1;
}
