#pragma once

#include "System.h"

#include <functional>
#include <typeindex>
#include <vector>

class TComponent;
class TForm;

// A form field that the stored layout fills: the control of the same name goes into it.
struct FieldBinding {
  String Name;
  // Stores Control in the field; false when the control is not of the field's class.
  std::function<bool(TForm& Form, TComponent& Control)> Assign;
};

// A form method that events in the stored layout may name.
struct HandlerBinding {
  String Name;
  std::function<TNotifyEvent(TForm& Form)> Bind;
};

// What the toolkit knows of a form class: how to make one, where its stored layout is, and the
// fields and handlers that the layout may name.
struct FormClass {
  String ClassName;
  // The layout's path in the source tree; embedded under the same path as a resource.
  String LayoutFile;
  std::function<TForm*(TComponent* Owner)> Create;
  std::vector<FieldBinding> Fields;
  std::vector<HandlerBinding> Handlers;
};

void RegisterFormClass(std::type_index Type, FormClass Class);
const FormClass* FindFormClass(std::type_index Type);

template <class F, class C> FieldBinding Field(String Name, C* F::*Member) {
  return {std::move(Name), [Member](TForm& form, TComponent& control) {
            auto* typed = dynamic_cast<C*>(&control);
            if (typed) static_cast<F&>(form).*Member = typed;
            return typed != nullptr;
          }};
}

template <class F> HandlerBinding Handler(String Name, void (F::*Method)(TObject* Sender)) {
  return {std::move(Name), [Method](TForm& form) -> TNotifyEvent {
            F* self = &static_cast<F&>(form);
            return [self, Method](TObject* sender) { (self->*Method)(sender); };
          }};
}

// Registers form class F, from a static object in the form's own source file.
template <class F> struct FormRegistration {
  FormRegistration(String ClassName, String LayoutFile, std::vector<FieldBinding> Fields,
                   std::vector<HandlerBinding> Handlers) {
    RegisterFormClass(typeid(F), {std::move(ClassName), std::move(LayoutFile),
                                  [](TComponent* owner) -> TForm* { return new F(owner); }, std::move(Fields),
                                  std::move(Handlers)});
  }
};
