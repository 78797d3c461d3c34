#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>
#include <xcb/xcb.h>

namespace {

// How long a window manager may take to answer: it answers within a round trip or two.
constexpr auto Patience = std::chrono::milliseconds(500);

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a property, or nothing when it has fewer than Count.
std::optional<std::array<std::uint32_t, 4>> Cardinals(xcb_connection_t* c, xcb_window_t w,
                                                      xcb_atom_t property, xcb_atom_t type, unsigned count) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, count), nullptr), &std::free);
  if (!reply || reply->format != 32 ||
      xcb_get_property_value_length(reply.get()) < static_cast<int>(4 * count))
    return std::nullopt;
  std::array<std::uint32_t, 4> values{};
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  std::copy(data, data + count, values.begin());
  return values;
}

// Qt's connection to the X server, or none where the window system is not X.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // Other platforms, the offscreen one among them, may still answer for X11 without a server.
  return QGuiApplication::platformName() == "xcb" && x11 ? x11->connection() : nullptr;
}

} // namespace

std::optional<QMargins> FrameBeforeShow(QWidget* Window) {
  xcb_connection_t* c = X11Connection();
  if (!c) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // A window manager that follows the desktop conventions says so on the root window.
  if (!Cardinals(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1)) return std::nullopt;

  const auto window = static_cast<xcb_window_t>(Window->winId());
  const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
  // Left, right, top, bottom.
  const auto frame = [&]() -> std::optional<QMargins> {
    const auto e = Cardinals(c, window, extents, XCB_ATOM_CARDINAL, 4);
    if (!e) return std::nullopt;
    return QMargins(static_cast<int>((*e)[0]), static_cast<int>((*e)[2]), static_cast<int>((*e)[1]),
                    static_cast<int>((*e)[3]));
  };
  // The answer is awaited on a connection of the toolkit's own, which hears of the window's
  // properties changing: Qt's connection and its events stay Qt's.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr),
                                                                         &xcb_disconnect);
  if (xcb_connection_has_error(own.get())) return std::nullopt;
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(own.get(), window, XCB_CW_EVENT_MASK, &mask);
  // NB: a round trip puts the mask in place before the request goes, so that no answer can
  // come unheard.
  std::free(xcb_get_input_focus_reply(own.get(), xcb_get_input_focus(own.get()), nullptr));

  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  for (;;) {
    if (const auto answer = frame()) return answer;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd ready{xcb_get_file_descriptor(own.get()), POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    // Any change of the window's properties is a reason to look again.
    while (xcb_generic_event_t* event = xcb_poll_for_event(own.get()))
      std::free(event);
  }
}

void KeepOffTaskBar(QWidget* Window) {
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  // Added to the states the window asks for as it maps, which Qt keeps when it adds its own.
  const auto window = static_cast<xcb_window_t>(Window->winId());
  const xcb_atom_t skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 1, &skip);
  xcb_flush(c);
}
