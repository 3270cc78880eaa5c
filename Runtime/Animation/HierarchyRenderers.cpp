/*
 * Collects the renderers below a transform with an explicit stack instead of recursion.
 */
#include "Runtime/Animation/HierarchyRenderers.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"

std::vector<Renderer*> FindHierarchyRenderers(Transform& root)
{
    std::vector<Renderer*> renderers;
    std::vector<Transform*> pending(1, &root);
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (auto* renderer = static_cast<Renderer*>(GetComponentDerived(transform->GetGameObject(), kClassRenderer)))
            renderers.push_back(renderer);
        // Children are pushed last to first because the stack pops the newest: for children A and
        // B, A and its whole subtree come before B.
        for (int i = transform->GetChildrenCount(); i-- > 0;)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
    return renderers;
}
