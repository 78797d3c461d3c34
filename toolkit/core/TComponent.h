#pragma once

#include "System.h"

#include <string_view>
#include <vector>

// Something with a name that an owner destroys: a form owns its controls, and the application
// owns its forms.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  const String& Name() const { return fName; }
  virtual void SetName(const String& Name);

  TComponent* FindComponent(std::string_view Name) const;

protected:
  // Destroys the owned components, last made first.
  void DestroyComponents();
  // Forgets the owned components without destroying them, for an owner that outlives the
  // means to destroy them.
  void AbandonComponents();

private:
  String fName;
  TComponent* fOwner = nullptr;
  std::vector<TComponent*> fComponents;
};
