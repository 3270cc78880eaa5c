#pragma once

// The base of the physics joints: ties the rigidbody of its game object to m_ConnectedBody, or
// to the world when there is none, through one kit joint in the main scene. The joint's frames
// come from m_Anchor and m_Axis (the transform's local space) at the poses of the moment the kit
// joint is first made or its bodies change; a re-creation while the same kit joint lives keeps the
// kit's frames. A joint whose game object has no rigidbody gets no kit joint and logs an error.
// Main thread.

#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/PhysicsAngles.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/PPtr.h"

class PhysicsJoint;
class Rigidbody;
struct PhysicsJointDescription;

class Joint : public Component
{
public:
    static constexpr int kClassID = kClassJoint;
    enum FrameFlags
    {
        kAxisFrames = 1,
        kAnchorFrames = 2,
    };

    Joint(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~Joint() override;
    int GetClassID() const override { return kClassID; }
    // Axis (1, 0, 0); anchor at the top of the object's local bounds, else the origin.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // A connected body that is the object's own rigidbody becomes null.
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;

    virtual void SetAxis(const Vector3f& axis);
    virtual void SetAnchor(const Vector3f& anchor);
    // World anchor, axis and normal from m_Anchor, m_Axis and the transform.
    virtual void CalculateGlobalHingeSpace(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // Makes the kit joint, or brings the live one up to date.
    virtual void Create() = 0;
    virtual void SetSecondaryAxis(const Vector3f&) {}

    Vector3f GetAxis() const { return m_Axis; }
    Vector3f GetAnchor() const { return m_Anchor; }
    PPtr<Rigidbody> GetConnectedBody() const { return m_ConnectedBody; }
    void SetConnectedBody(PPtr<Rigidbody> body);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force);
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque);

    PhysicsJoint* GetKitJoint() const { return m_Joint; }
    // The scene reported the kit joint broken and frees it.
    void ForgetBrokenKitJoint() { m_Joint = nullptr; }
    void ReleaseKitJoint();

protected:
    // The break limits for the kit: infinity becomes the largest float.
    static float KitLimit(float limit);
    // Breaks, user data, actors (releasing the kit joint when they changed) and, when needed, frames.
    // False when the object has no rigidbody.
    bool SetupJointDesc(PhysicsJointDescription& description, int ownIndex);
    void SetupJointFrames(PhysicsJointDescription& description, int flags) const;
    // The kit slot of the joint's own body (frames are computed with it in slot 0).
    virtual int OwnFrameSlot() const { return 0; }
    static void SwapFrameSlots(PhysicsJointDescription& description);
    // Saves the live kit joint's description into description; false without a simulating one.
    bool SaveLiveDesc(PhysicsJointDescription& description) const;
    // Loads into the live kit joint, or makes one.
    void LoadOrCreate(const PhysicsJointDescription& description);
    bool CanApply() const;

    template<class TransferFunction>
    void TransferJointHead(TransferFunction& transfer, bool anchor, bool axis);
    template<class TransferFunction>
    void TransferJointTail(TransferFunction& transfer);

    PhysicsJoint* m_Joint = nullptr;
    Vector3f m_Anchor = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
    bool m_FramesSet = false;
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    PPtr<Rigidbody> m_ConnectedBody;

private:
    void RefitFrames(int flags);
};

void RegisterJointClassID();
