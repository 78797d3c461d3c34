#pragma once

#include "ChangeScope.h"
#include "Graphics.h"
#include "TControl.h"

#include <memory>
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

  // For the toolkit: the controls placed on this form, in the order they were placed.
  const std::vector<TControl*>& Controls() const { return fControls; }
  void InsertControl(TControl* Control) override;
  void RemoveControl(TControl* Control) override;
  void ControlBoundsChanged(TControl* Control) override;
  void TabOrderChanged() override;
  // Called once every control of the stored layout is made and set.
  void Loaded();

private:
  class Events;

  void PlaceControls();
  // Inside a handler's step, the controls whose bounds changed are placed, and the scroll range
  // and bars follow, once, as the step closes: not once for every setter the handler calls.
  void LayOut();
  void UpdateScrollRange();
  // The position moved, by whatever means: the bars show it and the controls follow.
  void Scrolled();
  void SyncScrollBars();
  void ApplyGeometry();
  void FontChanged();
  void ApplyPendingFont();
  void ApplyFont();
  void WindowShown();
  void WindowMoved();
  std::vector<TWinControl*> TabOrderList() const;

  std::unique_ptr<Events> fEvents;
  FormWindow* fWindow;
  // The frame the window manager draws, as far as it is known.
  struct FrameState;
  std::unique_ptr<FrameState> fFrame;
  // Set while the form itself moves or resizes its window, so that the events it causes are not
  // taken for the user's.
  bool fApplying = false;
  std::vector<TControl*> fControls;
  std::vector<TControl*> fMoved;
  TDeferred<TForm, &TForm::LayOut> fLayout{*this};
  String fCaption;
  String fFontName;
  std::int32_t fFontHeight = 11;
  TColor fFontColor = clWindowText;
  TFontStyles fFontStyle = 0;
  bool fFontPending = true;
  bool fSyncingBars = false, fResyncBars = false;
  bool fLoaded = false;
  bool fShownOnce = false;
};
