#pragma once

#include "Runtime/Utilities/LinkedList.h"

// The list link of an object that is itself the element: T derives from ListElement<T> and is
// linked into a List<T> directly (one list at a time); it is its node's owner from its first
// linking on. Unlinks itself when destroyed.
template<class T>
class ListElement : public ListNode<T>
{
public:
    ListElement() : ListNode<T>(nullptr) {}
};
