#include "BusyPointer.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// The "watch" glyph of the X cursor font, and its mask.
constexpr std::uint16_t WatchGlyph = 150;

// On a connection of its own to the X server: Qt's connection belongs to the busy thread.
class X11Pointer final : public BusyPointer {
public:
  ~X11Pointer() override {
    if (fConnection) xcb_disconnect(fConnection);
  }

  bool Open() override {
    fConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(fConnection)) return false;
    const xcb_font_t font = xcb_generate_id(fConnection);
    xcb_open_font(fConnection, font, 6, "cursor");
    fBusy = xcb_generate_id(fConnection);
    xcb_create_glyph_cursor(fConnection, fBusy, font, font, WatchGlyph, WatchGlyph + 1, 0, 0, 0, 0xFFFF,
                            0xFFFF, 0xFFFF);
    xcb_flush(fConnection);
    return true;
  }

  void Show(const std::vector<std::uintptr_t>& Windows) override {
    for (const std::uintptr_t w : Windows)
      xcb_change_window_attributes(fConnection, static_cast<std::uint32_t>(w), XCB_CW_CURSOR, &fBusy);
    xcb_flush(fConnection);
  }

private:
  xcb_connection_t* fConnection = nullptr;
  xcb_cursor_t fBusy = 0;
};

} // namespace

std::unique_ptr<BusyPointer> BusyPointer::ForPlatform() {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  return std::make_unique<X11Pointer>();
}
