#include "QtBridge.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Texts come back as their UTF-8, short or long, plain or not.
TEST(QtBridge, TextsComeBackAsTheirUtf8) {
  const char* const texts[] = {
      "",       "1000", "-2147483648", "123456789012345", "1234567890123456", "Введите", "12345678901234é",
      "a\tb\n", "€"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ToString(QString::fromUtf8(text)), text);
  }
  const QString withNul(3, QChar(u'\0'));
  EXPECT_EQ(ToString(withNul), String(3, '\0'));
}

// A widget placed again and again takes each geometry, whether it moved, was resized, both or
// neither, and keeps it when it is hidden and shown again.
TEST(QtBridge, AWidgetPlacedTakesItsGeometry) {
  QWidget window;
  window.resize(400, 300);
  auto* child = new QWidget(&window);
  window.show();
  const QRect rects[] = {{10, 20, 30, 40}, {10, 20, 30, 40}, {15, 20, 30, 40}, {15, 20, 50, 40},
                         {0, 0, 50, 40},   {1, 2, 3, 4},     {1, 2, 0, 0}};
  for (const QRect& rect : rects) {
    PlaceQtWidget(*child, rect);
    EXPECT_EQ(child->geometry(), rect);
  }
  child->hide();
  child->show();
  EXPECT_EQ(child->geometry(), rects[std::size(rects) - 1]);
  // A widget placed, then first shown, is not sized to its contents: a label of a long text.
  const QRect place(5, 5, 20, 10);
  auto* label = new QLabel(QString(200, 'x'), &window);
  label->move(place.topLeft());
  label->resize(place.size());
  label->setAttribute(Qt::WA_Resized, false);
  PlaceQtWidget(*label, place);
  label->show();
  EXPECT_EQ(label->geometry(), place);
}

} // namespace
