#pragma once

#include "TComponent.h"

#include <memory>
#include <string_view>
#include <typeindex>

class ApplicationWindow;
class QApplication;
class QTranslator;
class TForm;

// The application object: starts Qt, makes the forms, runs the event loop and reports the
// errors that leave event handlers.
class TApplication : public TComponent {
public:
  TApplication();
  ~TApplication() override;

  // Starts Qt's application object, unless one runs already.
  void Initialize();

  // Makes a form of class T from its stored layout and sets Reference to it; the first form made
  // is the main form. A layout that cannot be loaded ends the program with a message naming the
  // file, the line and the problem.
  template <class T> void CreateForm(T*& Reference) {
    Reference = static_cast<T*>(CreateForm(typeid(T), [&Reference] { Reference = nullptr; }));
  }

  // Shows the main form and dispatches events until it is closed; then destroys the forms.
  void Run();

  const String& Title() const { return fTitle; }

  // Shows Message in the error box, as the report of an error that left a handler.
  void ShowException(const String& Message);

  // Destroys every form, clearing the references that CreateForm set.
  void DestroyForms();
  // Destroys the forms and Qt's application object, as the end of Run() does.
  void Shutdown();

private:
  TForm* CreateForm(std::type_index Type, std::function<void()> ClearReference);
  // Start-up cannot go on: says why, on standard error and in the error box, and exits.
  [[noreturn]] void Fail(const String& Message);

  std::unique_ptr<QApplication> fQtApplication;
  // Where the window system wants one, the window that holds the task-bar button and owns the
  // main form while the loop runs.
  std::unique_ptr<ApplicationWindow> fApplicationWindow;
  std::unique_ptr<QTranslator> fQtTranslator;
  std::unique_ptr<QTranslator> fToolkitTranslator;
  String fTitle;
  TForm* fMainForm = nullptr;
  std::vector<std::function<void()>> fClearReferences;
};

extern TApplication* const Application;

// The title for an executable: its file name without directory, cut at the first ".", with every
// character after the first in lower case.
String ApplicationTitle(std::string_view ExecutablePath);
