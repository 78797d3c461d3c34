/*
 * Links components to owners by raw pointers: the constructor enters a component in its owner's
 * list, and the destructor destroys what it owns before leaving that list.
 */
#include "TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : fOwner(Owner) {
  if (fOwner) fOwner->fComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (fOwner) std::erase(fOwner->fComponents, this);
}

void TComponent::SetName(const String& Name) { fName = Name; }

TComponent* TComponent::FindComponent(std::string_view Name) const {
  const auto it = std::find_if(fComponents.begin(), fComponents.end(),
                               [&](const TComponent* c) { return c->Name() == Name; });
  return it == fComponents.end() ? nullptr : *it;
}

void TComponent::AbandonComponents() {
  // With no owner set, their destructors later leave this list alone.
  for (TComponent* c : fComponents)
    c->fOwner = nullptr;
  fComponents.clear();
}

void TComponent::DestroyComponents() {
  // Each deleted component erases itself from fComponents, which ends the loop.
  while (!fComponents.empty())
    delete fComponents.back();
}
