/*
 * Turns layout text into a filled form. The text is parsed whole first, then a loader used for one
 * form applies the root's own properties, makes each control in the order written, and resolves
 * the references between controls last. Property setters call back into the loader, either to find
 * an event handler or to put off a reference to a control that may not exist yet. The first error
 * ends the work and nothing is rolled back.
 */
#include "FormLoader.h"

#include "ClassRegistry.h"
#include "TForm.h"

#include <algorithm>
#include <set>

namespace {

class Loader : public LoadContext {
public:
  Loader(TForm& form, const FormClass& formClass) : fForm(form), fClass(formClass) {}

  std::optional<LayoutError> Load(const LayoutObject& root) {
    if (root.ClassName != fClass.ClassName)
      return LayoutError{root.Line, "the layout is of class " + root.ClassName + ", not " + fClass.ClassName};
    fForm.SetName(root.Name);
    // Properties are looked up on TForm itself, which must be in the class registry: the result is
    // used without a check.
    if (auto error = ApplyProperties(fForm, *FindClass(typeid(TForm)), root)) return error;
    for (const LayoutObject& child : root.Children)
      if (auto error = LoadControl(child)) return error;
    // A property may name a control written further down, so names are looked up only now, and an
    // error still carries the line of the property that asked.
    for (const Reference& ref : fReferences) {
      TComponent* found = fForm.FindComponent(ref.Name);
      const auto problem =
          found ? ref.Resolve(*found) : std::optional<String>("no control named " + ref.Name);
      if (problem) return LayoutError{ref.Line, ref.Property + ": " + *problem};
    }
    // LoadControl refuses a control without a field; this is the other direction, a field for
    // which no control was written.
    for (const FieldBinding& field : fClass.Fields)
      if (!fFilled.contains(field.Name))
        return LayoutError{root.Line, "the layout has no control for the field " + field.Name};
    fForm.Loaded();
    return std::nullopt;
  }

  // The handler found is bound to this form and calls into it, so it must not be called once the
  // form is gone.
  std::optional<TNotifyEvent> FindHandler(std::string_view name) const override {
    const auto it = std::find_if(fClass.Handlers.begin(), fClass.Handlers.end(),
                                 [&](const HandlerBinding& h) { return h.Name == name; });
    if (it == fClass.Handlers.end()) return std::nullopt;
    return it->Bind(fForm);
  }

  // For use by a setter while it runs: the line and property name kept for a later error come from
  // fProperty.
  void ResolveLater(String Name, std::function<std::optional<String>(TComponent&)> Resolve) override {
    fReferences.push_back({std::move(Name), std::move(Resolve), fProperty->Line, fProperty->Name});
  }

private:
  struct Reference {
    String Name;
    std::function<std::optional<String>(TComponent&)> Resolve;
    int Line;
    String Property;
  };

  std::optional<LayoutError> LoadControl(const LayoutObject& object) {
    const TMetaClass* meta = FindClass(object.ClassName);
    if (!meta) return LayoutError{object.Line, "unknown class " + object.ClassName};
    // Rules out classes that cannot be created by name, components that are not controls, and
    // forms inside forms.
    if (!meta->Create() || !meta->InheritsFrom(typeid(TControl)) || meta->InheritsFrom(typeid(TForm)))
      return LayoutError{object.Line, object.ClassName + " cannot be placed on a form"};
    if (!object.Children.empty())
      return LayoutError{object.Children.front().Line, object.ClassName + " cannot hold controls"};
    // Checked before the new control takes its name, or it could find itself.
    if (fForm.FindComponent(object.Name))
      return LayoutError{object.Line, "a second control named " + object.Name};

    const auto field = std::find_if(fClass.Fields.begin(), fClass.Fields.end(),
                                    [&](const FieldBinding& f) { return f.Name == object.Name; });
    if (field == fClass.Fields.end())
      return LayoutError{object.Line, fClass.ClassName + " has no field " + object.Name};

    // The form is the owner from the start, so the error returns below leave the control to it.
    // Name and parent are set before the properties, whose setters thus work on a control already
    // placed.
    auto* control = static_cast<TControl*>(meta->Create()(&fForm));
    control->SetName(object.Name);
    control->SetParent(&fForm);
    if (!field->Assign(fForm, *control))
      return LayoutError{object.Line, "the field " + object.Name + " cannot hold a " + object.ClassName};
    fFilled.emplace(object.Name);
    return ApplyProperties(*control, *meta, object);
  }

  std::optional<LayoutError> ApplyProperties(TComponent& target, const TMetaClass& meta,
                                             const LayoutObject& object) {
    for (const LayoutProperty& property : object.Properties) {
      const PropertySetter* setter = meta.FindProperty(property.Name);
      if (!setter) return LayoutError{property.Line, meta.Name() + " has no property " + property.Name};
      // Set before the setter runs, since the setter may call ResolveLater.
      fProperty = &property;
      if (auto problem = (*setter)(target, property.Value, *this))
        return LayoutError{property.Line, property.Name + ": " + *problem};
    }
    return std::nullopt;
  }

  TForm& fForm;
  const FormClass& fClass;
  std::set<String> fFilled;
  // The property being applied, and the references to resolve once every control is made.
  const LayoutProperty* fProperty = nullptr;
  std::vector<Reference> fReferences;
};

} // namespace

std::optional<LayoutError> LoadForm(TForm& Form, const FormClass& Class, std::string_view Text) {
  auto parsed = ReadLayout(Text);
  // A syntax error returns before the form is touched.
  if (auto* error = std::get_if<LayoutError>(&parsed)) return *error;
  return Loader(Form, Class).Load(std::get<LayoutObject>(parsed));
}

String DescribeLayoutError(const String& File, const LayoutError& Error) {
  return File + ":" + std::to_string(Error.Line) + ": " + Error.Problem;
}
