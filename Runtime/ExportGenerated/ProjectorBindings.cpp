#include "Runtime/ExportGenerated/ProjectorBindings.h"

#include "Runtime/Camera/Projector.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Shaders/Material.h"

namespace
{
template<class T>
T Read(MonoObject* self, T (Projector::*get)() const)
{
    Projector* projector = RequireNativeObject<Projector>(self);
    return projector != nullptr ? (projector->*get)() : T();
}

template<class T>
void Write(MonoObject* self, void (Projector::*set)(T), T value)
{
    if (Projector* projector = RequireNativeObject<Projector>(self))
        (projector->*set)(value);
}
} // namespace

float Projector_get_nearClipPlane(MonoObject* self) { return Read(self, &Projector::GetNearClipPlane); }
void Projector_set_nearClipPlane(MonoObject* self, float value) { Write(self, &Projector::SetNearClipPlane, value); }
float Projector_get_farClipPlane(MonoObject* self) { return Read(self, &Projector::GetFarClipPlane); }
void Projector_set_farClipPlane(MonoObject* self, float value) { Write(self, &Projector::SetFarClipPlane, value); }
float Projector_get_fieldOfView(MonoObject* self) { return Read(self, &Projector::GetFieldOfView); }
void Projector_set_fieldOfView(MonoObject* self, float value) { Write(self, &Projector::SetFieldOfView, value); }
float Projector_get_aspectRatio(MonoObject* self) { return Read(self, &Projector::GetAspectRatio); }
void Projector_set_aspectRatio(MonoObject* self, float value) { Write(self, &Projector::SetAspectRatio, value); }
ManagedBoolean Projector_get_orthographic(MonoObject* self) { return Read(self, &Projector::GetOrthographic); }
void Projector_set_orthographic(MonoObject* self, ManagedBoolean value) { Write(self, &Projector::SetOrthographic, value != 0); }
float Projector_get_orthographicSize(MonoObject* self) { return Read(self, &Projector::GetOrthographicSize); }
void Projector_set_orthographicSize(MonoObject* self, float value) { Write(self, &Projector::SetOrthographicSize, value); }
int Projector_get_ignoreLayers(MonoObject* self) { return int(Read(self, &Projector::GetIgnoreLayers)); }
void Projector_set_ignoreLayers(MonoObject* self, int value) { Write(self, &Projector::SetIgnoreLayers, uint32_t(value)); }

MonoObject* Projector_get_material(MonoObject* self)
{
    Projector* projector = RequireNativeObject<Projector>(self);
    return projector != nullptr ? ObjectToManagedWrapper(projector->GetMaterial()) : nullptr;
}

void Projector_set_material(MonoObject* self, MonoObject* material)
{
    if (Projector* projector = RequireNativeObject<Projector>(self))
        projector->SetMaterial(ManagedWrapperToTyped<Material>(material));
}

namespace
{
const InternalCallEntry kProjectorCallEntries[] = {
    // VezerEngine.Projector
    {"VezerEngine.Projector::get_nearClipPlane", VEZER_ICALL(Projector_get_nearClipPlane)},
    {"VezerEngine.Projector::set_nearClipPlane", VEZER_ICALL(Projector_set_nearClipPlane)},
    {"VezerEngine.Projector::get_farClipPlane", VEZER_ICALL(Projector_get_farClipPlane)},
    {"VezerEngine.Projector::set_farClipPlane", VEZER_ICALL(Projector_set_farClipPlane)},
    {"VezerEngine.Projector::get_fieldOfView", VEZER_ICALL(Projector_get_fieldOfView)},
    {"VezerEngine.Projector::set_fieldOfView", VEZER_ICALL(Projector_set_fieldOfView)},
    {"VezerEngine.Projector::get_aspectRatio", VEZER_ICALL(Projector_get_aspectRatio)},
    {"VezerEngine.Projector::set_aspectRatio", VEZER_ICALL(Projector_set_aspectRatio)},
    {"VezerEngine.Projector::get_orthographic", VEZER_ICALL(Projector_get_orthographic)},
    {"VezerEngine.Projector::set_orthographic", VEZER_ICALL(Projector_set_orthographic)},
    {"VezerEngine.Projector::get_orthographicSize", VEZER_ICALL(Projector_get_orthographicSize)},
    {"VezerEngine.Projector::set_orthographicSize", VEZER_ICALL(Projector_set_orthographicSize)},
    {"VezerEngine.Projector::get_ignoreLayers", VEZER_ICALL(Projector_get_ignoreLayers)},
    {"VezerEngine.Projector::set_ignoreLayers", VEZER_ICALL(Projector_set_ignoreLayers)},
    {"VezerEngine.Projector::get_material", VEZER_ICALL(Projector_get_material)},
    {"VezerEngine.Projector::set_material", VEZER_ICALL(Projector_set_material)},
};
} // namespace

const InternalCallTable kProjectorInternalCalls = kProjectorCallEntries;
