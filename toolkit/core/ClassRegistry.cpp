/*
 * Keeps the classes a layout can name in two indexes, by name and by C++ type. Registration fills
 * both; a class stores its parent only as a type and finds it through the type index, so
 * inheritance checks and property searches climb through the registry. The helpers at the end
 * check layout values and word the problems that property setters return.
 */
#include "ClassRegistry.h"

#include "TComponent.h"

#include <unordered_map>

namespace {

// ByType points into the nodes of ByName, which stay in place as the map grows, so a class pointer
// handed out survives later registrations.
struct Registry {
  std::map<String, TMetaClass, std::less<>> ByName;
  std::unordered_map<std::type_index, const TMetaClass*> ByType;
};

// Built on first use, so that registrations from any source file may run in any order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

const char* KindName(LayoutValue::Kind Kind) {
  switch (Kind) {
  case LayoutValue::Kind::Integer: return "an integer";
  case LayoutValue::Kind::String: return "a string";
  case LayoutValue::Kind::Identifier: return "a name";
  case LayoutValue::Kind::Set: return "a set [...]";
  }
  return "a value";
}

} // namespace

TMetaClass::TMetaClass(String Name, std::type_index Type, std::optional<std::type_index> ParentType,
                       Factory Create, std::vector<NamedProperty> Properties)
    : fName(std::move(Name)), fType(Type), fParentType(ParentType), fCreate(Create) {
  // When a name comes twice in the list, emplace keeps the first.
  for (auto& property : Properties)
    fProperties.emplace(std::move(property.Name), std::move(property.Apply));
}

// Looked up at each call, so a class may register before its parent does.
const TMetaClass* TMetaClass::Parent() const { return fParentType ? FindClass(*fParentType) : nullptr; }

bool TMetaClass::InheritsFrom(std::type_index Type) const {
  for (const TMetaClass* c = this; c; c = c->Parent())
    if (c->fType == Type) return true;
  return false;
}

const PropertySetter* TMetaClass::FindProperty(std::string_view Name) const {
  // The search starts at the class itself, so its own setter hides one of the same name above it.
  for (const TMetaClass* c = this; c; c = c->Parent())
    if (const auto it = c->fProperties.find(Name); it != c->fProperties.end()) return &it->second;
  return nullptr;
}

void RegisterClass(TMetaClass Class) {
  Registry& registry = TheRegistry();
  // Read now, because Class is moved from on the next line.
  const std::type_index type = Class.Type();
  const auto it = registry.ByName.insert_or_assign(Class.Name(), std::move(Class)).first;
  registry.ByType.insert_or_assign(type, &it->second);
}

const TMetaClass* FindClass(std::string_view Name) {
  const Registry& registry = TheRegistry();
  const auto it = registry.ByName.find(Name);
  return it == registry.ByName.end() ? nullptr : &it->second;
}

const TMetaClass* FindClass(std::type_index Type) {
  const Registry& registry = TheRegistry();
  const auto it = registry.ByType.find(Type);
  return it == registry.ByType.end() ? nullptr : it->second;
}

namespace layout_detail {

std::optional<String> ExpectKind(const LayoutValue& Value, LayoutValue::Kind Kind) {
  if (Value.Type == Kind) return std::nullopt;
  return String("expected ") + KindName(Kind) + ", not " + KindName(Value.Type);
}

std::optional<std::int32_t> ToInt32(const LayoutValue& Value) {
  // 2147483648 is one past INT32_MAX and gives nullopt, not a wrapped negative number.
  if (Value.Type != LayoutValue::Kind::Integer || Value.Integer < INT32_MIN || Value.Integer > INT32_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(Value.Integer);
}

String UnknownName(std::string_view What, std::string_view Name) {
  return "unknown " + String(What) + " '" + String(Name) + "'";
}

String NotOfClass(const TComponent& Found, std::type_index Type) {
  return Found.Name() + " is not a " + FindClass(Type)->Name();
}

} // namespace layout_detail

namespace {
// The root of every class the layout names.
const ClassRegistration<TComponent> Registration{"TComponent", {}};
} // namespace
