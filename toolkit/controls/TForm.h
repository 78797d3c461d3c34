#pragma once

#include "Graphics.h"
#include "TControl.h"

#include <vector>

class FormWindow;

// A top-level window. Left and Top place its outer frame on the screen, Width and Height are its
// outer size; the controls sit in the client area inside the frame, which scrolls when they
// reach beyond it.
class TForm : public TWinControl, public TControlContainer {
public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  const String& Caption() const { return fCaption; }
  void SetCaption(const String& Value);
  void SetColor(TColor Value);
  void SetFontName(const String& Value);
  void SetFontHeight(std::int32_t Value);
  void SetFontColor(TColor Value);
  void SetFontCharset(TFontCharset Value);
  void SetFontStyle(TFontStyles Value);

  void SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;

  void Show();
  void Close();

  void ScrollInView(const TRect64& Rect) override;
  // How far the client area is scrolled: a row of 2^31 cells reaches past any 32-bit position.
  std::int64_t ScrollX() const { return fScrollX; }
  std::int64_t ScrollY() const { return fScrollY; }

  // For the toolkit: the controls placed on this form, in the order they were placed.
  const std::vector<TControl*>& Controls() const { return fControls; }
  void InsertControl(TControl* Control) override;
  void RemoveControl(TControl* Control) override;
  void ControlBoundsChanged(TControl* Control) override;
  void TabOrderChanged() override;
  // Called once every control of the stored layout is made and set.
  void Loaded();

private:
  friend class FormWindow;
  void PlaceControls();
  void UpdateScrollRange();
  void SetScroll(std::int64_t X, std::int64_t Y);
  void SyncScrollBars();
  void ScrollBarsMoved(bool Horizontal, bool Vertical);
  void ApplyGeometry();
  void ApplyFont();
  void WindowShown();
  void WindowMoved();
  std::vector<TWinControl*> TabOrderList() const;

  FormWindow* fWindow;
  std::vector<TControl*> fControls;
  String fCaption;
  String fFontName;
  std::int32_t fFontHeight = 11;
  TColor fFontColor = clWindowText;
  TFontStyles fFontStyle = 0;
  // The one scroll position of the client area; the scroll bars show it, scaled to their range.
  std::int64_t fScrollX = 0, fScrollY = 0;
  std::int64_t fScrollMaxX = 0, fScrollMaxY = 0;
  bool fSyncingBars = false, fResyncBars = false;
  bool fLoaded = false;
  bool fShownOnce = false;
};
