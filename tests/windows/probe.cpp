// The end-to-end tests' hands and eyes on Windows: finds the program's windows by their captions
// as they show, reads their outer bounds, gives one the keyboard, types into it and reads the
// clipboard, as a person at the desktop would, and reads the task bar's buttons. Every wait is
// bounded and says what never came.
// Usage: probe window CAPTION SECONDS   print the window's outer Left Top Width Height once shown
//        probe focus CAPTION            make it the foreground window
//        probe keys KEY...              type: a key name (tab, shift+tab, ctrl+c, ...) or text:TEXT
//        probe clipboard                print the clipboard's text as UTF-8
//        probe close CAPTION [button]   ask the window, or its process's task-bar button, to close
//        probe gone CAPTION SECONDS     wait until no such window shows
//        probe resources EXE            print how many images its main icon has, and its version
//        probe taskbar CAPTION          print the task bar's buttons of the window's process, and
//                                       what owns the window
//        probe activate CAPTION         activate the button of the window's process, print the
//                                       caption of what has the keyboard then
//        probe minimize CAPTION button|window|menu
//                                       minimise the window by the task bar's button, its own or its
//                                       system menu; restore it by the task bar's, print how it was
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::wstring Wide(const char* text) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
  wide.resize(static_cast<std::size_t>(size - 1));
  return wide;
}

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(size - 1));
  return narrow;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "probe: %s\n", what.c_str());
  std::exit(1);
}

HWND Shown(const std::wstring& caption) {
  struct Search {
    const std::wstring* caption;
    HWND found;
  } search{&caption, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t text[256] = {};
        GetWindowTextW(window, text, 256);
        // What a person can see: a window shown with room on the screen.
        RECT r{};
        if (IsWindowVisible(window) && GetWindowRect(window, &r) && r.right > r.left && r.bottom > r.top &&
            *s->caption == text) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

template <class Ready> bool Within(int seconds, Ready ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

HWND Await(const char* caption, int seconds) {
  HWND window = nullptr;
  if (!Within(seconds, [&] { return (window = Shown(Wide(caption))) != nullptr; }))
    Fail(std::string("no window captioned \"") + caption + "\" showed within " + std::to_string(seconds) +
         " s");
  return window;
}

void Press(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

WORD KeyCode(const std::string& name) {
  static const struct {
    const char* name;
    WORD key;
  } keys[] = {{"tab", VK_TAB},   {"space", VK_SPACE}, {"enter", VK_RETURN}, {"esc", VK_ESCAPE},
              {"f4", VK_F4},     {"home", VK_HOME},   {"end", VK_END},      {"delete", VK_DELETE},
              {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP},        {"down", VK_DOWN}};
  for (const auto& k : keys)
    if (name == k.name) return k.key;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  Fail("no key named " + name);
}

// A chord such as ctrl+shift+tab: the modifiers held while the key goes down and up.
void Chord(const std::string& chord) {
  std::vector<WORD> held;
  std::string rest = chord;
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus > 0;
       rest = rest.substr(plus + 1)) {
    const std::string modifier = rest.substr(0, plus);
    held.push_back(modifier == "ctrl"    ? VK_CONTROL
                   : modifier == "shift" ? VK_SHIFT
                   : modifier == "alt"   ? VK_MENU
                                         : KeyCode(modifier));
  }
  const WORD key = KeyCode(rest);
  for (const WORD m : held)
    Press(m, false);
  Press(key, false);
  Press(key, true);
  for (auto m = held.rbegin(); m != held.rend(); ++m)
    Press(*m, true);
}

void Type(const std::wstring& text) {
  for (const wchar_t c : text) {
    INPUT input[2] = {};
    for (INPUT& i : input) {
      i.type = INPUT_KEYBOARD;
      i.ki.wScan = c;
      i.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
    std::this_thread::sleep_for(20ms);
  }
}

// The images of the executable's icons, and the version its version information gives.
void Resources(const char* path) {
  const std::wstring file = Wide(path);
  const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) Fail(std::string("cannot read ") + path);
  int images = 0;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(3),
      [](HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) -> BOOL {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LONG_PTR>(&images));
  const bool mainIcon = FindResourceW(module, L"IDI_ICON1", MAKEINTRESOURCEW(14)) != nullptr;
  FreeLibrary(module);
  std::string version = "none";
  if (const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr)) {
    std::vector<char> info(size);
    wchar_t* value = nullptr;
    UINT length = 0;
    if (GetFileVersionInfoW(file.c_str(), 0, size, info.data()) &&
        VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                       reinterpret_cast<void**>(&value), &length) &&
        length > 0)
      version = Utf8(value);
  }
  std::printf("main icon %s, %d images, version %s\n", mainIcon ? "IDI_ICON1" : "none", images,
              version.c_str());
}

std::string Text(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return Utf8(text);
}

// The windows the task bar gives a button: shown, and either unowned and no tool window, or
// asking for a button whatever owns them.
bool HasButton(HWND window) {
  if (!IsWindowVisible(window)) return false;
  const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  if (extended & WS_EX_APPWINDOW) return true;
  return GetWindow(window, GW_OWNER) == nullptr && !(extended & WS_EX_TOOLWINDOW);
}

// The task bar's buttons for the window's process.
std::vector<HWND> Buttons(HWND window) {
  struct Search {
    DWORD process;
    std::vector<HWND> buttons;
  } search{0, {}};
  GetWindowThreadProcessId(window, &search.process);
  EnumWindows(
      [](HWND w, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == s->process && HasButton(w)) s->buttons.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.buttons;
}

// The one button of the window's process, as a person finds it on the task bar.
HWND Button(HWND window) {
  const std::vector<HWND> buttons = Buttons(window);
  if (buttons.size() != 1) Fail("the task bar has " + std::to_string(buttons.size()) + " buttons, not one");
  return buttons[0];
}

// The buttons of the window's process, by their texts, and the window's owner:
// "buttons: extremes; Form1 owned by: extremes (the button's window)".
void TaskBar(const char* caption) {
  const HWND window = Await(caption, 10);
  const std::vector<HWND> buttons = Buttons(window);
  std::string texts;
  for (const HWND b : buttons)
    texts += (texts.empty() ? "" : ", ") + Text(b);
  const HWND owner = GetWindow(window, GW_OWNER);
  const bool ownerHasButton = owner && buttons.size() == 1 && buttons[0] == owner;
  std::printf("buttons: %s; %s owned by: %s%s\n", texts.empty() ? "none" : texts.c_str(), caption,
              owner ? Text(owner).c_str() : "none", ownerHasButton ? " (the button's window)" : "");
}

// The task bar's button brings its window forward; prints the caption of what has the keyboard
// once the activation has settled, or that the button's window kept it.
void Activate(const char* caption) {
  const HWND button = Button(Await(caption, 10));
  SetForegroundWindow(button);
  Within(5, [&] { return GetForegroundWindow() != button; });
  const HWND active = GetForegroundWindow();
  std::printf("%s\n", active == button ? "the button's window" : Text(active).c_str());
}

void MinimizeAndRestore(const char* caption, const std::string& by) {
  const HWND window = Await(caption, 10);
  const HWND button = Button(window);
  if (by == "menu") {
    // The window's system menu, from the keyboard: Alt+Space, then Minimize's letter.
    SetForegroundWindow(window);
    Chord("alt+space");
    std::this_thread::sleep_for(300ms);
    Chord("n");
  } else if (by == "button" || by == "window")
    PostMessageW(by == "button" ? button : window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  else
    Fail("minimize by button, window or menu, not " + by);
  const auto state = [](HWND w) { return !IsWindowVisible(w) ? "hidden" : IsIconic(w) ? "iconic" : "shown"; };
  // Windows hides or minimises each in turn: both are awaited.
  const auto shown = [&](HWND w) { return std::strcmp(state(w), "shown") == 0; };
  Within(10, [&] { return !shown(window) && !shown(button); });
  std::printf("minimized: %s %s, button %s; ", caption, state(window), state(button));
  // The task bar restores the button's window and brings it forward, once; the window itself is
  // to have the keyboard then.
  PostMessageW(button, WM_SYSCOMMAND, SC_RESTORE, 0);
  Within(10, [&] { return IsWindowVisible(window) && !IsIconic(window); });
  SetForegroundWindow(button);
  Within(5, [&] { return GetForegroundWindow() == window; });
  RECT r{};
  GetWindowRect(window, &r);
  std::printf("restored: %s %s%s, %ld %ld %ld %ld\n", caption, state(window),
              GetForegroundWindow() == window ? ", active" : "", r.left, r.top, r.right - r.left,
              r.bottom - r.top);
}

} // namespace

int main(int argc, char** argv) {
  // What it prints is read by a Linux shell: no line ends turned into CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "window" && argc == 4) {
    const HWND window = Await(argv[2], std::atoi(argv[3]));
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  } else if (command == "focus" && argc == 3) {
    const HWND window = Await(argv[2], 10);
    if (!Within(10, [&] {
          SetForegroundWindow(window);
          return GetForegroundWindow() == window;
        }))
      Fail(std::string("the window \"") + argv[2] + "\" never got the keyboard");
  } else if (command == "keys") {
    for (int i = 2; i < argc; ++i) {
      if (std::strncmp(argv[i], "text:", 5) == 0)
        Type(Wide(argv[i] + 5));
      else
        Chord(argv[i]);
      std::this_thread::sleep_for(100ms);
    }
  } else if (command == "clipboard" && argc == 2) {
    std::string text;
    const bool read = Within(5, [&] {
      if (!OpenClipboard(nullptr)) return false;
      if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
          text = Utf8(wide);
          GlobalUnlock(data);
        }
      CloseClipboard();
      return true;
    });
    if (!read) Fail("the clipboard could not be opened within 5 s");
    std::fwrite(text.data(), 1, text.size(), stdout);
  } else if (command == "close" && argc == 3) {
    PostMessageW(Await(argv[2], 10), WM_CLOSE, 0, 0);
  } else if (command == "close" && argc == 4 && std::strcmp(argv[3], "button") == 0) {
    // As the task bar's button's menu closes it.
    PostMessageW(Button(Await(argv[2], 10)), WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (command == "gone" && argc == 4) {
    if (!Within(std::atoi(argv[3]), [&] { return Shown(Wide(argv[2])) == nullptr; }))
      Fail(std::string("the window \"") + argv[2] + "\" still shows after " + argv[3] + " s");
  } else if (command == "resources" && argc == 3) {
    Resources(argv[2]);
  } else if (command == "taskbar" && argc == 3) {
    TaskBar(argv[2]);
  } else if (command == "activate" && argc == 3) {
    Activate(argv[2]);
  } else if (command == "minimize" && argc == 4) {
    MinimizeAndRestore(argv[2], argv[3]);
  } else {
    Fail("usage: probe window|focus|keys|clipboard|close|gone|resources|taskbar|activate|minimize ...");
  }
  return 0;
}
