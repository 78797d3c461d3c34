// The floor for start-up: a bare Qt window holding the same six standard widgets at the same
// geometry, with the same probe.

#include "FirstFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Form1");
  window.setGeometry(87, 145, 477, 182);
  auto* label1 =
      new QLabel(QString::fromUtf8("Введите число, равное количеству элементов в массиве."), &window);
  label1->setGeometry(8, 8, 291, 13);
  auto* label2 = new QLabel(&window);
  label2->setGeometry(8, 45, 3, 13);
  auto* grid = new QTableWidget(1, 1, &window);
  grid->setGeometry(9, 64, 0, 25);
  auto* button1 = new QPushButton(QString::fromUtf8("Создать"), &window);
  button1->setGeometry(359, 8, 75, 21);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(306, 8, 47, 21);
  auto* button2 = new QPushButton(QString::fromUtf8("Преобразовать"), &window);
  button2->setGeometry(185, 128, 104, 25);
  window.show();
  FirstFrameProbe probe(&window);
  return app.exec();
}
