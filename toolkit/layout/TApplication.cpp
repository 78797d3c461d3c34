#include "TApplication.h"

#include "ApplicationWindow.h"
#include "BusyCursor.h"
#include "ErrorBox.h"
#include "EventGuard.h"
#include "FormLoader.h"
#include "QtBridge.h"
#include "SessionBus.h"
#include "TForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {
TApplication TheApplication;

// Reported once the event is over: a paint or a focus change cannot host a modal box.
void ReportLater(const String& Message) {
  QTimer::singleShot(0, qApp, [Message] { Application->ShowException(Message); });
}

// Qt's application object, with every event's delivery guarded as a last resort: the toolkit's
// own event code is guarded where it runs, before an error can reach Qt's frames.
class GuardedApplication : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    // The busy cursor shows once one delivery has run long.
    struct Delivery {
      Delivery() { BusyCursor::EventStarts(); }
      ~Delivery() { BusyCursor::EventEnds(); }
    } delivery;
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      ReportLater(CurrentExceptionMessage());
      return true;
    }
  }
};

// The executable's own icon, embedded by the program in this folder as one PNG file a size.
const char* const MainIconFolder = ":/MainIcon";

// The program's own desktop entry, embedded by the program in this folder: a window system
// matches the program's windows to it by its name.
const char* const DesktopEntryFolder = ":/DesktopEntry";

// Qt's messages while its application object is made are held back: when no platform can open
// a display, Qt says so at length and aborts, and what the user needs is one line and a failure.
// The program's name, as Qt is told it, heads the line.
class StartMessages {
public:
  explicit StartMessages(const char* ProgramName) {
    fProgramName = ProgramName;
    fPrevious = qInstallMessageHandler(Hold);
  }
  StartMessages(const StartMessages&) = delete;
  StartMessages& operator=(const StartMessages&) = delete;
  // The platform opened: what Qt said meanwhile goes where it would have gone.
  ~StartMessages() {
    qInstallMessageHandler(fPrevious);
    const std::lock_guard lock(fMutex);
    for (const Held& held : fHeld)
      fPrevious(held.Type, QMessageLogContext(held.File, held.Line, held.Function, held.Category), held.Text);
    fHeld.clear();
  }

private:
  struct Held {
    QtMsgType Type;
    const char* File;
    int Line;
    const char* Function;
    const char* Category;
    QString Text;
  };

  // A fatal message while the application object is made is Qt's last word on its platforms:
  // none could be had. The half-made object cannot be torn down, so the process ends at once.
  static void Hold(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
    if (Type == QtFatalMsg) {
      std::fprintf(stderr, "%s: there is no display to open its window on: %s\n", fProgramName,
                   Displays().c_str());
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    }
    const std::lock_guard lock(fMutex);
    fHeld.push_back({Type, Context.file, Context.line, Context.function, Context.category, Text});
  }

  static std::string Displays() {
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      if (!qEnvironmentVariableIsEmpty(variable))
        named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + qgetenv(variable).toStdString();
    return named.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY names one"
                         : "none could be opened with " + named;
  }

  static inline const char* fProgramName = "";
  static inline QtMessageHandler fPrevious = nullptr;
  static inline std::mutex fMutex;
  static inline std::vector<Held> fHeld;
};

// The toolkit's own translations, embedded by the toolkit in this folder, one file a language.
const char* const ToolkitTranslationsFolder = ":/translations";

// The icon's files, one a size, each decoded the first time something asks for that size: a
// window system that takes the window's icon takes every size as the window shows, and one that
// shows none decodes none. The files are read as PNG and nothing else: left to find out what
// they hold, Qt would load each of its image plugins to ask.
class IconFiles final : public QIconEngine {
public:
  explicit IconFiles(const QString& Folder) {
    // Each file is named by its side in pixels.
    for (const QFileInfo& file : QDir(Folder).entryInfoList(QDir::Files)) {
      if (file.suffix() != "png") continue;
      bool ok = false;
      const int side = file.baseName().toInt(&ok);
      if (ok && side > 0) fFiles.push_back({side, file.filePath(), {}});
    }
    std::sort(fFiles.begin(), fFiles.end(), [](const File& a, const File& b) { return a.Side < b.Side; });
  }

  QPixmap pixmap(const QSize& Size, QIcon::Mode, QIcon::State) override {
    File* file = Fitting(Size);
    if (!file) return {};
    if (file->Pixmap.isNull()) {
      QImageReader reader(file->Path, "PNG");
      reader.setAutoDetectImageFormat(false);
      file->Pixmap = QPixmap::fromImage(reader.read());
    }
    const QSize actual = ActualSize(*file, Size);
    return file->Pixmap.size() == actual
               ? file->Pixmap
               : file->Pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  QSize actualSize(const QSize& Size, QIcon::Mode, QIcon::State) override {
    const File* file = Fitting(Size);
    return file ? ActualSize(*file, Size) : QSize();
  }
  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Painter->drawPixmap(Rect, pixmap(Rect.size(), Mode, State));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const File& file : fFiles)
      sizes.append(QSize(file.Side, file.Side));
    return sizes;
  }
  bool isNull() override { return fFiles.empty(); }
  QString key() const override { return "IconFiles"; }
  QIconEngine* clone() const override { return new IconFiles(*this); }

private:
  struct File {
    int Side;
    QString Path;
    QPixmap Pixmap;
  };
  // The smallest file at least as large as asked for, else the largest.
  File* Fitting(const QSize& Size) {
    const int side = std::max(Size.width(), Size.height());
    for (File& file : fFiles)
      if (file.Side >= side) return &file;
    return fFiles.empty() ? nullptr : &fFiles.back();
  }
  static QSize ActualSize(const File& File, const QSize& Size) {
    return QSize(File.Side, File.Side).boundedTo(Size);
  }

  std::vector<File> fFiles;
};

// Ends the event loop once the main form's window has closed, whatever other windows still show.
// The window owns it.
class MainFormWatch : public QObject {
public:
  explicit MainFormWatch(QWidget* Window) : QObject(Window) { Window->installEventFilter(this); }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // The window decides on the close first; once it is hidden, the close was taken.
    if (Event->type() == QEvent::Close)
      QTimer::singleShot(0, this, [Watched] {
        if (static_cast<QWidget*>(Watched)->isHidden()) QCoreApplication::quit();
      });
    return false;
  }
};
} // namespace

TApplication* const Application = &TheApplication;

TApplication::TApplication() : TComponent(nullptr) {}

// This object goes at the process's exit, after Qt's own statics: what Run() did not tear down
// by then is left to the exit, since destroying widgets now would reach into freed Qt state.
TApplication::~TApplication() {
  AbandonComponents();
  (void)fApplicationWindow.release();
  (void)fQtTranslator.release();
  (void)fToolkitTranslator.release();
  (void)fQtApplication.release();
}

void TApplication::Initialize() {
  if (!QApplication::instance()) {
    // The program reads no command line: Qt sees only a program name.
    static int argc = 1;
    static char name[] = "extremes";
    static char* argv[] = {name, nullptr};
    FindSessionBus();
    const StartMessages messages(name);
    fQtApplication = std::make_unique<GuardedApplication>(argc, argv);
  }
  SetEventErrorReport(ReportLater);
  SetHandlerErrorReport([](const String& Message) { Application->ShowException(Message); });
  fTitle = ApplicationTitle(ToString(QCoreApplication::applicationFilePath()));
  QCoreApplication::setApplicationName(ToQString(fTitle));
  if (const QIcon icon(new IconFiles(MainIconFolder)); !icon.isNull()) QApplication::setWindowIcon(icon);
  // The folders are listed without a name filter, which Qt would make a regular expression of.
  for (const QFileInfo& entry : QDir(DesktopEntryFolder).entryInfoList(QDir::Files))
    if (entry.suffix() == "desktop") {
      QGuiApplication::setDesktopFileName(entry.completeBaseName());
      break;
    }
  // Qt's own texts, in its menus and boxes, follow the desktop's language, and so do the words
  // the toolkit adds, from its own translations; the program's own texts are its own.
  fQtTranslator = std::make_unique<QTranslator>();
  if (fQtTranslator->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(fQtTranslator.get());
  fToolkitTranslator = std::make_unique<QTranslator>();
  if (fToolkitTranslator->load(QLocale(), "toolkit", "_", ToolkitTranslationsFolder))
    QCoreApplication::installTranslator(fToolkitTranslator.get());
}

TForm* TApplication::CreateForm(std::type_index Type, std::function<void()> ClearReference) {
  const FormClass* formClass = FindFormClass(Type);
  if (!formClass) Fail(String("no stored layout is registered for the form class ") + Type.name());
  QFile file(QString(":/") + ToQString(formClass->LayoutFile));
  std::optional<LayoutError> error = LayoutError{0, "the layout cannot be read"};
  TForm* form = formClass->Create(this);
  if (file.open(QIODevice::ReadOnly)) error = LoadForm(*form, *formClass, file.readAll().toStdString());
  if (error) {
    delete form;
    Fail(DescribeLayoutError(formClass->LayoutFile, *error));
  }
  if (!fMainForm) fMainForm = form;
  fClearReferences.push_back(std::move(ClearReference));
  return form;
}

void TApplication::Fail(const String& Message) {
  std::fprintf(stderr, "%s\n", Message.c_str());
  ShowErrorBox(fTitle, Message, nullptr);
  std::exit(EXIT_FAILURE);
}

void TApplication::Run() {
  if (!fMainForm) return;
  fApplicationWindow = ApplicationWindow::ForPlatform(ToQString(fTitle));
  if (fApplicationWindow) fApplicationWindow->Own(fMainForm->Widget());
  fMainForm->Show();
  new MainFormWatch(fMainForm->Widget());
  QApplication::exec();
  Shutdown();
}

void TApplication::Shutdown() {
  DestroyForms();
  fApplicationWindow.reset();
  fQtTranslator.reset();
  fToolkitTranslator.reset();
  fQtApplication.reset();
}

void TApplication::DestroyForms() {
  DestroyComponents();
  fMainForm = nullptr;
  for (const auto& clear : fClearReferences)
    clear();
  fClearReferences.clear();
}

void TApplication::ShowException(const String& Message) {
  QWidget* parent = QApplication::activeWindow();
  if (!parent && fMainForm) parent = fMainForm->Widget();
  ShowErrorBox(fTitle, ErrorReportText(Message), parent);
}

String ApplicationTitle(std::string_view ExecutablePath) {
  QString name = QFileInfo(ToQString(String(ExecutablePath))).fileName();
  name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
  return ToString(name.left(1) + name.mid(1).toLower());
}
