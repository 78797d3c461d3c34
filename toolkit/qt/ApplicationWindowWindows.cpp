#include "ApplicationWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace {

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
    if (fHook) UnhookWindowsHookEx(fHook);
    The = nullptr;
  }

  void Own(QWidget* MainForm) override {
    fForm = MainForm;
    // Its native window is made now, to have its owner before it first shows.
    fFormHandle = reinterpret_cast<HWND>(MainForm->winId());
    MainForm->windowHandle()->setTransientParent(this);
    // The form's minimise button and its system menu, which Qt opens and answers itself, each come
    // to the thread's hook before Windows minimises the form.
    The = this;
    fHook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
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

  // The form has no button to minimise to: the application minimises instead, taking the form with
  // it, and the form stays as it was.
  static LRESULT CALLBACK Hook(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_MINMAX && The && reinterpret_cast<HWND>(WParam) == The->fFormHandle) {
      switch (LOWORD(LParam)) {
      case SW_MINIMIZE:
      case SW_SHOWMINIMIZED:
      case SW_SHOWMINNOACTIVE:
      case SW_FORCEMINIMIZE: PostMessageW(The->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); return 1;
      default: break;
      }
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
  }

  void PassActivation() {
    if (GetActiveWindow() != Handle()) return;
    QWindow* target = QGuiApplication::modalWindow();
    if (!target && fForm && fForm->isVisible()) target = fForm->windowHandle();
    if (target && target->isVisible()) target->requestActivate();
  }

  static inline TaskBarWindow* The = nullptr;
  QPointer<QWidget> fForm;
  HWND fFormHandle = nullptr;
  HHOOK fHook = nullptr;
};

} // namespace

std::unique_ptr<ApplicationWindow> ApplicationWindow::ForPlatform(const QString& Title) {
  if (QGuiApplication::platformName() != "windows") return nullptr;
  return std::make_unique<TaskBarWindow>(Title);
}
