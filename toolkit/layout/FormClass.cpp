/*
 * Keeps one process-wide table from a form's C++ type to its description; a later registration of
 * the same type replaces the earlier one.
 */
#include "FormClass.h"

#include <unordered_map>

namespace {

std::unordered_map<std::type_index, FormClass>& FormClasses() {
  // Made on first use, so static objects in other source files can register in any order.
  static std::unordered_map<std::type_index, FormClass> classes;
  return classes;
}

} // namespace

void RegisterFormClass(std::type_index Type, FormClass Class) {
  FormClasses().insert_or_assign(Type, std::move(Class));
}

const FormClass* FindFormClass(std::type_index Type) {
  const auto it = FormClasses().find(Type);
  return it == FormClasses().end() ? nullptr : &it->second;
}
