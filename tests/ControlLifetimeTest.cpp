#include "ChangeScope.h"
#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TStringGrid.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ControlLifetime, AControlOwnedElsewhereOutlivesTheFormItWasPlacedOn) {
  TComponent owner(nullptr);
  auto* form = new TForm(nullptr);
  auto* button = new TButton(&owner);
  button->SetParent(form);
  form->Show();
  ASSERT_NE(button->Widget()->parentWidget(), nullptr);
  delete form;
  EXPECT_EQ(button->Parent(), nullptr);
  EXPECT_EQ(button->Widget()->parentWidget(), nullptr);
  // Its widget lives on with it, and goes with it when its owner destroys it.
  button->SetCaption("still here");
}

TEST(ControlLifetime, NoParentTakesTheControlOffTheWindow) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  form.Show();
  ASSERT_TRUE(edit->Widget()->isVisible());
  edit->SetParent(nullptr);
  EXPECT_FALSE(edit->Widget()->isVisible());
  EXPECT_EQ(edit->Widget()->parentWidget(), nullptr);
  EXPECT_TRUE(form.Controls().empty());
  edit->SetParent(&form);
  EXPECT_TRUE(edit->Widget()->isVisible());
}

// A grid written and destroyed inside one handler's step leaves nothing for the step's close to
// repaint.
TEST(ControlLifetime, AGridGoneBeforeItsStepClosesIsNotRepainted) {
  const TChangeScope handler;
  TForm form(nullptr);
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  form.Show();
  grid->SetCells(0, 0, "1");
  delete grid;
}

} // namespace
