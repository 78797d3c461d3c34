#include "ApplicationWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <commctrl.h>

namespace {

// The form's own minimise command, seen before Windows acts on it: the form has no button to
// minimise to, so the application minimises instead, taking the form with it.
LRESULT CALLBACK FormMessages(HWND Form, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                              DWORD_PTR Application) {
  if (Message == WM_SYSCOMMAND && (WParam & 0xFFF0) == SC_MINIMIZE) {
    SendMessageW(reinterpret_cast<HWND>(Application), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return 0;
  }
  return DefSubclassProc(Form, Message, WParam, LParam);
}

// A window of Qt's, so that Qt keeps it the form's owner as the form shows: Qt sets the owner of
// a window from its transient parent each time it shows, and knows no owner of another's making.
// Windows minimises and restores the windows it owns with it.
class TaskBarWindow final : public QWindow, public ApplicationWindow {
public:
  explicit TaskBarWindow(const QString& Title) {
    // A caption, a system menu and a minimise box, as the task bar's button offers them.
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::MSWindowsFixedSizeDialogHint);
    setTitle(Title);
    create();
    // No room on the screen: nothing of it shows, though it is shown for the task bar to list.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ~TaskBarWindow() override {
    if (fForm) RemoveWindowSubclass(FormHandle(), FormMessages, 0);
  }

  void Own(QWidget* MainForm) override {
    fForm = MainForm;
    // Its native window is made now, to have its owner before it first shows.
    MainForm->winId();
    MainForm->windowHandle()->setTransientParent(this);
    SetWindowSubclass(FormHandle(), FormMessages, 0, reinterpret_cast<DWORD_PTR>(Handle()));
    show();
  }

protected:
  bool nativeEvent(const QByteArray&, void* Message, qintptr* Result) override {
    const auto* message = static_cast<const MSG*>(Message);
    switch (message->message) {
    case WM_ACTIVATE:
      // Activated from the task bar or the window switcher: the keyboard goes on to the form, or to
      // the box that waits over it, once Windows is done activating.
      if (LOWORD(message->wParam) != WA_INACTIVE) QTimer::singleShot(0, this, [this] { PassActivation(); });
      return false;
    case WM_CLOSE:
      // Closed from the task bar: as if the form were closed, which ends the program.
      if (fForm) QTimer::singleShot(0, fForm, [form = fForm] { form->close(); });
      *Result = 0;
      return true;
    default: return false;
    }
  }

private:
  HWND Handle() { return reinterpret_cast<HWND>(winId()); }
  HWND FormHandle() const { return reinterpret_cast<HWND>(fForm->winId()); }

  void PassActivation() {
    if (GetActiveWindow() != Handle()) return;
    QWindow* target = QGuiApplication::modalWindow();
    if (!target && fForm && fForm->isVisible()) target = fForm->windowHandle();
    if (target && target->isVisible()) target->requestActivate();
  }

  QPointer<QWidget> fForm;
};

} // namespace

std::unique_ptr<ApplicationWindow> ApplicationWindow::ForPlatform(const QString& Title) {
  if (QGuiApplication::platformName() != "windows") return nullptr;
  return std::make_unique<TaskBarWindow>(Title);
}
