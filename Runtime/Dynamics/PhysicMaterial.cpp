/*
 * Keeps a physic material's fields and its kit material in step. AwakeAfterLoad pushes all fields
 * to the kit, making the kit material the first time, while the setters store a value and pass on
 * just that one. When the material is the manager's default, RefreshDefaultMaterial also copies it
 * into the scene's material 0. SetKitMaterial changes the pointer and the index together, so the
 * index is -1 exactly when there is no kit material. GetPhysicMaterialInstance makes the private
 * copy a collider can change without touching the asset.
 */
#include "Runtime/Dynamics/PhysicMaterial.h"

#include "External/Physics/PhysicsMaterial.h"
#include "External/Physics/PhysicsScene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Serialize/AABBTransfer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <string>

PhysicMaterial::~PhysicMaterial() { ReleaseExternalResources(); }

void PhysicMaterial::Reset()
{
    // Only the fields change here; a live kit material keeps its old values until AwakeAfterLoad
    // runs.
    NamedObject::Reset();
    m_FrictionDirection2 = Vector3f(0.0f, 0.0f, 0.0f);
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0.0f;
    m_DynamicFriction2 = 0.0f;
    m_StaticFriction2 = 0.0f;
}

IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)

template<class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    // The order of these calls is the stored layout, so a field moved or added here changes what
    // existing files mean.
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", 0x800);
    transfer.Transfer(m_StaticFriction, "staticFriction", 0x800);
    transfer.Transfer(m_Bounciness, "bounciness", 0x800);
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
    TransferVector3(transfer, m_FrictionDirection2, "frictionDirection2");
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
    transfer.Transfer(m_StaticFriction2, "staticFriction2");
    if constexpr (TransferFunction::IsReading())
    {
        // Checked on reading only: a stored 7 is reported and becomes 0 before AwakeAfterLoad can
        // hand it to the kit. SetFrictionCombine does no such check.
        if (m_FrictionCombine < 0 || m_FrictionCombine > 3)
        {
            ErrorStringObject(Format("frictionCombine %d is not a combine mode (0..3); 0 is used", m_FrictionCombine).c_str(), GetInstanceID());
            m_FrictionCombine = 0;
        }
        if (m_BounceCombine < 0 || m_BounceCombine > 3)
        {
            ErrorStringObject(Format("bounceCombine %d is not a combine mode (0..3); 0 is used", m_BounceCombine).c_str(), GetInstanceID());
            m_BounceCombine = 0;
        }
    }
}

template void PhysicMaterial::Transfer(BinaryWriteTransfer& transfer);
template void PhysicMaterial::Transfer(BinaryReadTransfer& transfer);
template void PhysicMaterial::Transfer(PPtrRemapTransfer& transfer);
template void PhysicMaterial::Transfer(TypeTreeTransfer& transfer);

void PhysicMaterial::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    PhysicsScene* scene = GetPhysicsScene();
    // With no scene the fields simply wait; a later AwakeAfterLoad makes the kit material.
    if (scene == nullptr)
        return;
    PhysicsMaterialDescription description;
    description.dynamicFriction = m_DynamicFriction;
    description.staticFriction = m_StaticFriction;
    // Only the kit's value is clamped: a stored bounciness of 1.5 reaches the kit as 1, while the
    // field and the file keep 1.5.
    description.restitution = std::clamp(m_Bounciness, 0.0f, 1.0f);
    description.dynamicFrictionV = m_DynamicFriction2;
    description.staticFrictionV = m_StaticFriction2;
    description.frictionCombineMode = m_FrictionCombine;
    description.restitutionCombineMode = m_BounceCombine;
    // An existing kit material is updated in place, so its index stays valid for the shapes that
    // already carry it.
    if (m_KitMaterial == nullptr)
        SetKitMaterial(scene->CreateMaterial(description));
    else
        m_KitMaterial->LoadFromDesc(description);
    // The kit may give no material; UpdateAnisotropy uses the pointer unchecked, so it must not be
    // reached then.
    if (m_KitMaterial == nullptr)
        return;
    // The description above carries no direction, so anisotropy is applied on top of it, and the
    // copy into material 0 comes last to include it.
    UpdateAnisotropy();
    RefreshDefaultMaterial();
}

bool PhysicMaterial::ReleaseExternalResources()
{
    // A second call finds nothing to free and answers false, so the destructor can follow an
    // explicit release.
    if (m_KitMaterial == nullptr)
        return false;
    // With the scene already gone only the pointer and the index are cleared.
    if (PhysicsScene* scene = GetPhysicsScene())
        scene->ReleaseMaterial(*m_KitMaterial);
    SetKitMaterial(nullptr);
    return true;
}

void PhysicMaterial::SetKitMaterial(PhysicsMaterial* material)
{
    m_KitMaterial = material;
    m_MaterialIndex = material != nullptr ? material->GetMaterialIndex() : -1;
}

void PhysicMaterial::UpdateAnisotropy()
{
    // A direction shorter than 0.1 switches anisotropy off, which also keeps the division below
    // away from zero. (0, 0, 2) becomes (0, 0, 1) with the flag set; (0.05, 0, 0) clears both.
    // Other flag bits are left as they are. Callers make sure m_KitMaterial is not null.
    const float length = Magnitude(m_FrictionDirection2);
    if (length < 0.1f)
    {
        m_KitMaterial->SetDirOfAnisotropy(Vector3f(0.0f, 0.0f, 0.0f));
        m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() & ~kPhysicsMaterialAnisotropic);
    }
    else
    {
        m_KitMaterial->SetDirOfAnisotropy(m_FrictionDirection2 / length);
        m_KitMaterial->SetFlags(m_KitMaterial->GetFlags() | kPhysicsMaterialAnisotropic);
    }
}

void PhysicMaterial::CopyIntoDefaultMaterial() const
{
    PhysicsScene* scene = GetPhysicsScene();
    if (scene == nullptr || m_KitMaterial == nullptr)
        return;
    PhysicsMaterialDescription description;
    m_KitMaterial->SaveToDesc(description);
    // Shapes using index 0 pick up the new values without being touched, since the material is
    // overwritten and not replaced.
    scene->GetMaterialFromIndex(0)->LoadFromDesc(description);
}

void PhysicMaterial::RefreshDefaultMaterial() const
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    // Compares with the pointer the manager cached, so a material that is not the default costs
    // nothing more.
    if (manager != nullptr && manager->GetCachedDefaultMaterial() == this)
        CopyIntoDefaultMaterial();
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    m_DynamicFriction = value;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetDynamicFriction(value);
}

void PhysicMaterial::SetStaticFriction(float value)
{
    m_StaticFriction = value;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetStaticFriction(value);
}

void PhysicMaterial::SetBounciness(float value)
{
    m_Bounciness = value;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetRestitution(value);
    RefreshDefaultMaterial();
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& value)
{
    m_FrictionDirection2 = value;
    if (m_KitMaterial != nullptr)
        UpdateAnisotropy();
    RefreshDefaultMaterial();
}

void PhysicMaterial::SetDynamicFriction2(float value)
{
    m_DynamicFriction2 = value;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetDynamicFrictionV(value);
    RefreshDefaultMaterial();
}

void PhysicMaterial::SetStaticFriction2(float value)
{
    m_StaticFriction2 = value;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetStaticFrictionV(value);
    RefreshDefaultMaterial();
}

void PhysicMaterial::SetFrictionCombine(int mode)
{
    m_FrictionCombine = mode;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetFrictionCombineMode(mode);
    RefreshDefaultMaterial();
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    m_BounceCombine = mode;
    if (m_KitMaterial != nullptr)
        m_KitMaterial->SetRestitutionCombineMode(mode);
    RefreshDefaultMaterial();
}

PhysicMaterial* GetPhysicMaterialInstance(PhysicMaterial* material, Collider& collider)
{
    // Asking again for the same collider gives the same instance. A material owned by another
    // collider is copied like an asset, so "Ice (Instance)" becomes "Ice (Instance) (Instance)".
    if (material != nullptr && material->m_Owner == collider.GetInstanceID())
        return material;
    auto* instance = static_cast<PhysicMaterial*>(CreateObjectOfClass(kClassPhysicMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    // Supplies the starting values, such as friction 0.4, that stay when there is no material to
    // copy.
    instance->Reset();
    if (material == nullptr)
        instance->SetName("Default (Instance)");
    else
    {
        instance->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        instance->m_FrictionCombine = material->m_FrictionCombine;
        instance->m_BounceCombine = material->m_BounceCombine;
        instance->m_DynamicFriction = material->m_DynamicFriction;
        instance->m_StaticFriction = material->m_StaticFriction;
        instance->m_Bounciness = material->m_Bounciness;
        instance->m_DynamicFriction2 = material->m_DynamicFriction2;
        instance->m_StaticFriction2 = material->m_StaticFriction2;
        instance->m_FrictionDirection2 = material->m_FrictionDirection2;
    }
    // The owner marks the instance for the test at the top. Storing it in the collider is left to
    // the caller.
    instance->m_Owner = collider.GetInstanceID();
    // Runs after the fields are filled, since this is where the kit material is made from them.
    instance->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return instance;
}

void RegisterPhysicMaterialClassID()
{
    RegisterClassCallbacks(PhysicMaterial::kClassID, [] { RegisterEngineClass<PhysicMaterial>(); }, nullptr, nullptr, nullptr);
}
