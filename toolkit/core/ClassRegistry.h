#pragma once

#include "LayoutValue.h"
#include "System.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

class TComponent;
class TMetaClass;

void RegisterClass(TMetaClass Class);

// What a property may ask of the form being loaded: the handlers that events bind to, and the
// other components it names, which may come later in the layout.
class LoadContext {
public:
  virtual std::optional<TNotifyEvent> FindHandler(std::string_view Name) const = 0;
  // Runs Resolve with the component named Name once every component of the form is made; a
  // component of that name that is missing is the property's error.
  virtual void ResolveLater(String Name, std::function<std::optional<String>(TComponent&)> Resolve) = 0;

protected:
  ~LoadContext() = default;
};

// Applies a stored value to a component; returns the problem when the value does not fit.
using PropertySetter = std::function<std::optional<String>(TComponent&, const LayoutValue&, LoadContext&)>;

struct NamedProperty {
  String Name;
  PropertySetter Apply;
};

// A class that the layout can name: how to make one, and its properties by name.
class TMetaClass {
public:
  using Factory = TComponent* (*)(TComponent* Owner);

  TMetaClass(String Name, std::type_index Type, std::optional<std::type_index> ParentType, Factory Create,
             std::vector<NamedProperty> Properties);

  const String& Name() const { return fName; }
  std::type_index Type() const { return fType; }
  // Null for a class that exists only to carry properties for the classes below it.
  Factory Create() const { return fCreate; }
  const TMetaClass* Parent() const;
  bool InheritsFrom(std::type_index Type) const;
  // The property, from this class or the nearest class above it that has it.
  const PropertySetter* FindProperty(std::string_view Name) const;

private:
  String fName;
  std::type_index fType;
  std::optional<std::type_index> fParentType;
  Factory fCreate;
  std::map<String, PropertySetter, std::less<>> fProperties;
};

const TMetaClass* FindClass(std::string_view Name);
const TMetaClass* FindClass(std::type_index Type);

// Registers class C, below Base, under Name. Registered at start-up by a static object in the
// class's own source file: adding a class or a property is one line there.
template <class C, class Base = void> struct ClassRegistration {
  ClassRegistration(String Name, std::vector<NamedProperty> Properties) {
    TMetaClass::Factory create = nullptr;
    if constexpr (std::is_constructible_v<C, TComponent*> && !std::is_abstract_v<C>)
      create = [](TComponent* Owner) -> TComponent* { return new C(Owner); };
    std::optional<std::type_index> parent;
    if constexpr (!std::is_void_v<Base>) parent = typeid(Base);
    RegisterClass(TMetaClass(std::move(Name), typeid(C), parent, create, std::move(Properties)));
  }
};

namespace layout_detail {

template <class C, class F> NamedProperty Make(String Name, F apply) {
  return {std::move(Name),
          [apply](TComponent& component, const LayoutValue& value, LoadContext& context)
              -> std::optional<String> { return apply(dynamic_cast<C&>(component), value, context); }};
}

std::optional<String> ExpectKind(const LayoutValue& Value, LayoutValue::Kind Kind);
std::optional<std::int32_t> ToInt32(const LayoutValue& Value);
String UnknownName(std::string_view What, std::string_view Name);
String NotOfClass(const TComponent& Found, std::type_index Type);

} // namespace layout_detail

template <class C> NamedProperty Property(String Name, void (C::*Set)(std::int32_t)) {
  return layout_detail::Make<C>(std::move(Name), [Set](C& c, const LayoutValue& v, LoadContext&) {
    const auto n = layout_detail::ToInt32(v);
    if (!n) return std::optional<String>("expected an integer from -2147483648 to 2147483647");
    (c.*Set)(*n);
    return std::optional<String>();
  });
}

template <class C> NamedProperty Property(String Name, void (C::*Set)(const String&)) {
  return layout_detail::Make<C>(std::move(Name), [Set](C& c, const LayoutValue& v, LoadContext&) {
    auto problem = layout_detail::ExpectKind(v, LayoutValue::Kind::String);
    if (!problem) (c.*Set)(v.Text);
    return problem;
  });
}

template <class C> NamedProperty Property(String Name, void (C::*Set)(bool)) {
  return layout_detail::Make<C>(std::move(Name), [Set](C& c, const LayoutValue& v, LoadContext&) {
    if (v.Type != LayoutValue::Kind::Identifier || (v.Text != "true" && v.Text != "false"))
      return std::optional<String>("expected true or false");
    (c.*Set)(v.Text == "true");
    return std::optional<String>();
  });
}

// A property whose value is one of the named constants.
template <class C, class E>
NamedProperty EnumProperty(String Name, void (C::*Set)(E), std::vector<std::pair<String, E>> Names) {
  return layout_detail::Make<C>(std::move(Name), [Set, Names](C& c, const LayoutValue& v, LoadContext&) {
    if (auto problem = layout_detail::ExpectKind(v, LayoutValue::Kind::Identifier)) return problem;
    for (const auto& [name, value] : Names)
      if (name == v.Text) {
        (c.*Set)(value);
        return std::optional<String>();
      }
    return std::optional<String>(layout_detail::UnknownName("value", v.Text));
  });
}

// A property whose value is a set of named flags, stored as the bits of S.
template <class C, class S>
NamedProperty SetProperty(String Name, void (C::*Set)(S), std::vector<std::pair<String, S>> Flags) {
  return layout_detail::Make<C>(std::move(Name), [Set, Flags](C& c, const LayoutValue& v, LoadContext&) {
    if (auto problem = layout_detail::ExpectKind(v, LayoutValue::Kind::Set)) return problem;
    S bits{};
    for (const String& member : v.Identifiers) {
      const auto flag =
          std::find_if(Flags.begin(), Flags.end(), [&](const auto& f) { return f.first == member; });
      if (flag == Flags.end()) return std::optional<String>(layout_detail::UnknownName("flag", member));
      bits = static_cast<S>(bits | flag->second);
    }
    (c.*Set)(bits);
    return std::optional<String>();
  });
}

// A reference to another component of the form, by name: set once all are made.
template <class C, class T> NamedProperty ComponentProperty(String Name, void (C::*Set)(T*)) {
  return layout_detail::Make<C>(std::move(Name), [Set](C& c, const LayoutValue& v, LoadContext& context) {
    if (auto problem = layout_detail::ExpectKind(v, LayoutValue::Kind::Identifier)) return problem;
    context.ResolveLater(v.Text, [&c, Set](TComponent& found) -> std::optional<String> {
      auto* target = dynamic_cast<T*>(&found);
      if (!target) return layout_detail::NotOfClass(found, typeid(T));
      (c.*Set)(target);
      return std::nullopt;
    });
    return std::optional<String>();
  });
}

// An event, bound to the form's handler of the given name.
template <class C> NamedProperty EventProperty(String Name, TNotifyEvent C::*Event) {
  return layout_detail::Make<C>(std::move(Name), [Event](C& c, const LayoutValue& v, LoadContext& context) {
    if (auto problem = layout_detail::ExpectKind(v, LayoutValue::Kind::Identifier)) return problem;
    auto handler = context.FindHandler(v.Text);
    if (!handler) return std::optional<String>(layout_detail::UnknownName("handler", v.Text));
    c.*Event = std::move(*handler);
    return std::optional<String>();
  });
}
