#pragma once

// Ties an engine class's one templated field walk to the four transfer operations of Object. Every
// serialized class declares them with DECLARE_OBJECT_SERIALIZE in its class and defines them with
// IMPLEMENT_OBJECT_SERIALIZE next to its Transfer:
//
//     class Light : public Behaviour
//     {
//         ...
//         DECLARE_OBJECT_SERIALIZE()
//     };
//
//     IMPLEMENT_OBJECT_SERIALIZE(Light)
//     template<class TransferFunction> void Light::Transfer(TransferFunction& transfer)
//     {
//         Super::Transfer(transfer);   // base-class fields first
//         transfer.Transfer(m_Color, "m_Color");
//         ...
//     }
//
// The type-tree operation wraps the walk in the root node ("Base", the class name). This header is
// light on purpose (class headers include it); the file with IMPLEMENT_OBJECT_SERIALIZE includes
// the transfer functions (SerializeUtility.h).

class BinaryWriteTransfer;
class BinaryReadTransfer;
class PPtrRemapTransfer;
class TypeTreeTransfer;

#define DECLARE_OBJECT_SERIALIZE() \
    template<class TransferFunction> void Transfer(TransferFunction& transfer); \
    void TransferWrite(BinaryWriteTransfer& transfer) override; \
    void TransferRead(BinaryReadTransfer& transfer) override; \
    void TransferRemap(PPtrRemapTransfer& transfer) override; \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

#define IMPLEMENT_OBJECT_SERIALIZE(ClassName) \
    void ClassName::TransferWrite(BinaryWriteTransfer& transfer) { Transfer(transfer); } \
    void ClassName::TransferRead(BinaryReadTransfer& transfer) { Transfer(transfer); } \
    void ClassName::TransferRemap(PPtrRemapTransfer& transfer) { Transfer(transfer); } \
    void ClassName::TransferTypeTree(TypeTreeTransfer& transfer) \
    { \
        transfer.BeginNode("Base", #ClassName, this, 0); \
        Transfer(transfer); \
        transfer.EndNode(); \
    }
