/*
 * Builds the managed objects that scripts receive for a physics contact. Both converters look up
 * the managed class first, allocate an instance, then write its private fields by name through the
 * local SetField. A collision record is stored once for a pair, so its flipped flag decides which
 * side counts as the other one and which vectors change sign. Contact points bypass the by-name
 * path and are written straight into the array's memory through a mirrored struct.
 */
#include "Runtime/Scripting/ConvertCollisionToManaged.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

#include <mono/jit/jit.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace
{
// The managed ContactPoint: point, normal, this collider, other collider (40 bytes on this host).
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    MonoObject* thisCollider;
    MonoObject* otherCollider;
};
// Two vectors of 12 bytes and two pointers of 8 give 40. The size is also the array stride below,
// so a mismatch would misplace every contact after the first.
static_assert(sizeof(ManagedContactPoint) == 40);

// Pass the object itself for a reference field and the address of the data for a value field. A
// name the class lacks is skipped.
void SetField(MonoObject* object, MonoClass* klass, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, value);
}
} // namespace

MonoObject* ConvertCollisionToManaged(const CollisionRecord& record)
{
    ScriptingManager* scripting = GetScriptingManager();
    if (scripting == nullptr)
        return nullptr;
    MonoClass* collisionClass = scripting->GetWellKnownClasses().collision;
    MonoClass* contactClass = scripting->GetWellKnownClasses().contactPoint;
    if (collisionClass == nullptr || contactClass == nullptr)
        return nullptr;
    const int other = record.flipped ? 0 : 1;
    MonoObject* collision = mono_object_new(mono_domain_get(), collisionClass);
    // The sign rule is the reverse of the normals' below: a stored (0, -5, 0) reaches the
    // unflipped receiver as (0, 5, 0), while its normals stay as they are.
    Vector3f velocity = record.flipped ? record.relativeVelocity : -record.relativeVelocity;
    SetField(collision, collisionClass, "m_RelativeVelocity", &velocity);
    MonoObject* rigidbody = ObjectToManagedWrapper(record.rigidbodies[other]);
    SetField(collision, collisionClass, "m_Rigidbody", rigidbody);
    MonoObject* collider = ObjectToManagedWrapper(record.colliders[other]);
    SetField(collision, collisionClass, "m_Collider", collider);
    MonoArray* contacts = mono_array_new(mono_domain_get(), contactClass, record.contacts.size());
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const ContactPointRecord& contact = record.contacts[i];
        auto* element = reinterpret_cast<ManagedContactPoint*>(mono_array_addr_with_size(contacts, sizeof(ManagedContactPoint), i));
        element->point = contact.point;
        element->normal = record.flipped ? -contact.normal : contact.normal;
        Collider* self = record.flipped ? contact.otherCollider : contact.thisCollider;
        Collider* them = record.flipped ? contact.thisCollider : contact.otherCollider;
        // The elements live in the managed heap, so references go in through the write barrier;
        // the vectors above hold none and are assigned directly.
        mono_gc_wbarrier_generic_store(&element->thisCollider, ObjectToManagedWrapper(self));
        mono_gc_wbarrier_generic_store(&element->otherCollider, ObjectToManagedWrapper(them));
    }
    SetField(collision, collisionClass, "m_Contacts", contacts);
    return collision;
}

MonoObject* ConvertControllerColliderHitToManaged(Component& controller, Component* collider, const Vector3f& point, const Vector3f& normal,
                                                  const Vector3f& moveDirection, float moveLength)
{
    ScriptingManager* scripting = GetScriptingManager();
    MonoClass* hitClass = scripting != nullptr ? scripting->GetWellKnownClasses().controllerColliderHit : nullptr;
    if (hitClass == nullptr)
        return nullptr;
    MonoObject* hit = mono_object_new(mono_domain_get(), hitClass);
    SetField(hit, hitClass, "m_Controller", ObjectToManagedWrapper(&controller));
    SetField(hit, hitClass, "m_Collider", ObjectToManagedWrapper(collider));
    // The runtime's setter takes a non-const address, so the const inputs are copied to locals
    // first.
    Vector3f values[3] = {point, normal, moveDirection};
    SetField(hit, hitClass, "m_Point", &values[0]);
    SetField(hit, hitClass, "m_Normal", &values[1]);
    SetField(hit, hitClass, "m_MoveDirection", &values[2]);
    SetField(hit, hitClass, "m_MoveLength", &moveLength);
    int32_t push = 0;
    SetField(hit, hitClass, "m_Push", &push);
    return hit;
}
