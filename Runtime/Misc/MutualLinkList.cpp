#include "Runtime/Misc/MutualLinkList.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"

MutualLinkNode::~MutualLinkNode()
{
    MutualLinkList::UnlinkNode(*this);
}

MutualLinkList::MutualLinkList(Object* owner, MemoryLabel label)
    : MutualLinkEnd(owner), m_Pairs(label)
{
}

MutualLinkList::~MutualLinkList()
{
    Clear();
}

void MutualLinkList::Append(MutualLinkEnd* partner, int backIndex)
{
    m_Pairs.push_back(LinkPair{partner, backIndex});
}

void MutualLinkList::RemoveAt(size_t index)
{
    const size_t last = m_Pairs.size() - 1;
    if (index != last)
    {
        LinkPair moved = m_Pairs[last];
        m_Pairs[index] = moved;
        if (moved.backIndex == -1)
            static_cast<MutualLinkNode*>(moved.partner)->m_Index = int(index);
        else
            static_cast<MutualLinkList*>(moved.partner)->m_Pairs[size_t(moved.backIndex)].backIndex = int(index);
    }
    m_Pairs.pop_back();
}

void MutualLinkList::LinkNode(MutualLinkNode& node)
{
    UnlinkNode(node);
    node.m_List = this;
    node.m_Index = int(m_Pairs.size());
    Append(&node, -1);
}

void MutualLinkList::LinkMutual(MutualLinkList& a, MutualLinkList& b)
{
    // A list linked to itself would mirror its pairs onto each other's positions and break the
    // invariant (and with it Clear), so that is refused.
    if (&a == &b)
        return;
    const int aCount = int(a.m_Pairs.size());
    const int bCount = int(b.m_Pairs.size());
    a.Append(&b, bCount);
    b.Append(&a, aCount);
}

void MutualLinkList::UnlinkNode(MutualLinkNode& node)
{
    if (node.m_List == nullptr)
        return;
    node.m_List->RemoveAt(size_t(node.m_Index));
    node.m_List = nullptr;
    node.m_Index = -1;
}

void MutualLinkList::Clear()
{
    // Back indices are read afresh on every step: removing a mirror from a partner list may move
    // that list's last pair and repair a later pair of this list.
    for (size_t i = 0; i < m_Pairs.size(); ++i)
    {
        const LinkPair& pair = m_Pairs[i];
        if (pair.backIndex == -1)
        {
            MutualLinkNode* node = static_cast<MutualLinkNode*>(pair.partner);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
        {
            static_cast<MutualLinkList*>(pair.partner)->RemoveAt(size_t(pair.backIndex));
        }
    }
    m_Pairs.clear();  // frees owned storage only
}

void MutualLinkList::Reserve(size_t count)
{
    m_Pairs.reserve(count);
}

void MutualLinkList::AssignExternalStorage(LinkPair* storage, size_t capacity)
{
    if (!m_Pairs.empty())
        return;
    m_Pairs.assign_external(storage, storage, storage + capacity);
}

void MutualLinkList::SendMessageToAll(const EngineMessage& message)
{
    // The receivers are assets as well as components, so the registry is asked directly with the
    // class ID from the object's header, as a send to one component does.
    ForEachPartnerOwnerFromLast([&message](Object* owner) {
        if (owner == nullptr)
            return;
        MessageRegistry& registry = GetMessageRegistry();
        const int classID = owner->GetHeaderClassID();
        if (registry.ClassHandlesMessage(classID, message.messageID))
        {
            MessageData data;
            ForwardMessage(*registry.GetClassTable(classID), owner, message.messageID, data);
        }
    });
}
