// Under a Russian and an English desktop, the words Qt and the toolkit add follow the desktop's
// language: the menus, the error box's button and what a screen reader hears of the grid. The
// program's own texts stay as they are.

#include "FormDriver.h"

namespace {

class LanguageTest : public Form1Test {
protected:
  void TearDown() override {
    QLocale::setDefault(fBefore);
    Application->Initialize();
    Form1Test::TearDown();
  }

  // The desktop's language as the application takes it at start-up.
  static void Desktop(const QLocale& Locale) {
    QLocale::setDefault(Locale);
    Application->Initialize();
  }
  static MenuSeen CountBoxMenu() {
    QWidget* window = Form1->Widget();
    return UseMenu(
        [window] {
          QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                            Form1->Edit1->Widget()->mapTo(window, QPoint(10, 10)));
        },
        "");
  }
  static MenuSeen GridMenu() {
    return UseMenu([] { Key(Qt::Key_Menu); }, "");
  }

private:
  const QLocale fBefore;
};

TEST_F(LanguageTest, TheWordsQtAndTheToolkitAddFollowTheDesktopsLanguage) {
  const struct {
    QLocale Desktop;
    QString Undo, Place, Empty, Description, Ok;
  } desktops[] = {
      {QLocale(QLocale::Russian, QLocale::Russia), "&Отменить действие", "столбец 2 из 3", "пусто",
       "Столбец 2 из 3, строка 1 из 1: ", "OK"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "&Undo", "column 2 of 3", "empty",
       "Column 2 of 3, row 1 of 1: ", "OK"},
  };
  Create("3");
  for (const auto& d : desktops) {
    SCOPED_TRACE(d.Desktop.name().toStdString());
    Desktop(d.Desktop);
    // The grid's menu says what the count box's says, word for word and key for key; the count
    // box's shows no key for Delete.
    const MenuSeen countBox = CountBoxMenu();
    EXPECT_TRUE(countBox.Items.contains(d.Undo + "\tCtrl+Z")) << countBox.Items.join(" | ").toStdString();
    ClickCell(1);
    const MenuSeen grid = GridMenu();
    ASSERT_EQ(grid.Items.size(), 7);
    EXPECT_EQ(grid.Items[0].section('\t', 0, 0), d.Undo);
    for (const QString& item : grid.Items) {
      const QString word = item.section('\t', 0, 0);
      const auto same = std::find_if(countBox.Items.begin(), countBox.Items.end(),
                                     [&](const QString& c) { return c.section('\t', 0, 0) == word; });
      ASSERT_NE(same, countBox.Items.end()) << item.toStdString();
      if (same->contains('\t')) {
        EXPECT_EQ(item, *same);
      }
    }
    // What a screen reader hears of the grid.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(GridView());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
    EXPECT_EQ(cell->text(QAccessible::Name), d.Empty);
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), d.Place);
    EXPECT_EQ(table->text(QAccessible::Description), d.Description);
    // The error box's button, and the program's own texts.
    const ErrorBoxSeen box = AnswerErrorBox([] { Create("x"); });
    EXPECT_EQ(box.OkText, d.Ok);
    EXPECT_EQ(box.Text, "'x' is not a valid integer value.");
    EXPECT_EQ(Form1->Button1->Caption(), "Создать");
  }
}

} // namespace
