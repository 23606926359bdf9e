// The main window: components, their start state, and handlers that hand over to the workflow.
#include "ui/main.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstddef>
#include <cstdint>

#include "edits/edit_catalogue.h"
#include "edits/fence_types.h"
#include "mapview/core_texts.h"
#include "mapview/park_map_window.h"
#include "park/rides.h"
#include "ui/About.h"
#include "ui/button_pictures.h"
#include "ui/editable_combo_box.h"
#include "ui/hint_router.h"
#include "ui/progress_split.h"
#include "ui/spin_edit.h"
#include "ui/status_panel_bar.h"
#include "ui/window_placement.h"

namespace pomvale {

namespace {

// Builds the main window of a saved-park editor and hands menu choices, clicks and dropped files
// to workflow_. The workflow gets the window as its counterpart and calls back into it for
// dialogs, captions, enabled states and progress. Both work on session_, which the park map reads
// too. Opening goes through RunOpen and the edit buttons through RunEdit; each learns from a
// member that a callback changes, opened_ or parkChanges_, whether anything really happened. The
// constructor creates the controls first and starts the workflow last, since the workflow switches
// those controls on and off.
constexpr int kClientWidth = 336;
constexpr int kClientHeight = 301;
constexpr int kWindowFontPixels = 13;
constexpr int kControlFontPixels = 11;
constexpr int kStatusBarHeight = 19;
constexpr int kStatusTextPanelWidth = 80;
constexpr int kPictureSize = 16;

const QColor kProgressColour(0, 0, 255);

// Paths cross to the file layer as UTF-8 on every system; the Windows one turns them into wide
// names itself, where the local code page of QFile::encodeName would lose most characters.
std::string ToStdPath(const QString& path) {
  return path.toStdString();
}
QString FromStdPath(const std::string& path) {
  return QString::fromStdString(path);
}
QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// Hands back the same pointer in its own type, so that an object can be created, named and stored
// in one expression. It serves menu actions as well as widgets.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QFont PixelFont(const QFont& base, int pixels) {
  QFont font = base;
  // A size in pixels does not change with the screen's resolution setting, as one in points would,
  // so the text keeps fitting the fixed pixel geometry used below.
  font.setPixelSize(pixels);
  return font;
}

// The captions were measured for a narrow 8-point face; a semi-condensed face, where the
// desktop has one, keeps them inside their buttons.
QFont ControlFont(const QFont& base) {
  QFont font = PixelFont(base, kControlFontPixels);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

QToolButton* MakePictureButton(QWidget* parent, const char* name, const QIcon& picture,
                               const QRect& geometry) {
  auto* button = Named(new QToolButton(parent), name);
  button->setAutoRaise(true);
  button->setIcon(picture);
  button->setIconSize(QSize(kPictureSize, kPictureSize));
  // Reached by Tab like every other control, and marked while it holds the focus.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(geometry);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, bool enabled) {
  auto* button = Named(new QPushButton(caption, parent), name);
  button->setGeometry(geometry);
  button->setEnabled(enabled);
  return button;
}

QString CaptionOf(EditKind kind) {
  return CoreTexts::EditCaption(kind);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
  auto* box = Named(new QCheckBox(caption, parent), name);
  box->setGeometry(geometry);
  return box;
}

// One of the two fence lists: entry k names fence type `firstCode` + k.
QComboBox* MakeFenceList(QWidget* parent, const char* name, const QRect& geometry, int firstCode) {
  auto* list = Named(new QComboBox(parent), name);
  for (int entry = 0; entry < kFenceListEntries; ++entry) {
    // The position of an entry carries its meaning: EditFenceBtnClick passes bare list indexes to
    // the workflow. Sorting the list or inserting an entry would make an index stand for another
    // fence type.
    list->addItem(CoreTexts::FenceName(firstCode + entry));
  }
  list->setGeometry(geometry);
  return list;
}

QFileDialog* MakeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                            const QString& saveGamesDescription, const QString& allFiles) {
  auto* dialog = Named(new QFileDialog(parent), name);
  dialog->setAcceptMode(mode);
  // Opening needs a file that is there, while saving must also accept a name that does not exist
  // yet.
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  // This system's names are case-sensitive, so both spellings of the extension are listed.
  const QString saveGames = saveGamesDescription + QStringLiteral(" (*.SV4 *.sv4)");
  dialog->setNameFilters({allFiles + QStringLiteral(" (*)"), saveGames});
  // The filter is selected by its exact text, so the same string is used here and in the list
  // above.
  dialog->selectNameFilter(saveGames);
  return dialog;
}

// What a screen reader says for `widget`: its name, and what it does.
void Describe(QWidget& widget, const QString& name, const QString& description) {
  widget.setAccessibleName(name);
  widget.setAccessibleDescription(description);
}

// Names a list for screen readers. Some desktops speak a list's value where other controls have
// their name, and take the list's name from the label that belongs to it; the layout has no room
// for one, so the label is there but not shown.
void DescribeList(QComboBox& list, const QString& name, const QString& description) {
  // Uses the list's object name and parent below, so the list must already be named and placed in
  // its page.
  Describe(list, name, description);
  auto* label = new QLabel(name, list.parentWidget());
  label->setObjectName(list.objectName() + QStringLiteral("Label"));
  label->setBuddy(&list);
  label->hide();
}

// `first`, then the platform's own keys for `standard` that are not already listed.
QList<QKeySequence> KeysWith(const QList<QKeySequence>& first, QKeySequence::StandardKey standard) {
  QList<QKeySequence> keys = first;
  for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
    // The first key in the list is the one a menu shows, so the caller's keys stay in front. If
    // Ctrl+O is given and the platform's Open keys are Ctrl+O and an Open key, the result is
    // Ctrl+O, then the Open key.
    if (!keys.contains(key)) keys.append(key);
  }
  return keys;
}

// A menu item's caption from the workflow's "Undo <edit>": the first letter is the access key,
// and any ampersand of the edit's name is shown as it is.
QString MenuCaption(QString caption) {
  // The name's ampersands are doubled before the leading one is added, so that one stays single.
  // "Undo A & B" becomes "&Undo A && B", which shows as "Undo A & B" with U as the access key.
  return QStringLiteral("&") + caption.replace(u'&', QStringLiteral("&&"));
}

// Window titles treat "[*]" as a marker; a file name may hold it literally.
QString LiteralTitle(QString title) {
  // Doubling the marker makes Qt show it as text: "a[*].sv4" is passed on as "a[*][*].sv4" and
  // appears as "a[*].sv4".
  return title.replace("[*]", "[*][*]");
}

}  // namespace

// A null `dialogs` means real dialogs. A provider that is passed in is held by reference, so it
// must outlive the window.
TMainForm::TMainForm(DialogProvider* dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs != nullptr ? *dialogs : qtDialogs_),
      workflow_(session_, *this) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setFont(PixelFont(font(), kWindowFontPixels));
  setAcceptDrops(true);

  auto* client = new QWidget(this);
  // The client area has a fixed size, and the layout constraint set below ties the window to it.
  // The user cannot resize the window, so the controls can stand at fixed positions.
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  CreateMenu();
  CreateDialogs();
  CreateSpeedPanel(*client);
  CreateStatusBar(*client);
  CreatePages(*client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Needs the menu and the pages: the map takes over UndoItem and RedoItem and listens to the ride
  // list and the water level.
  CreateParkMap();
  DescribeControls();
  SetTabOrder();

  // Must come after all the controls exist, because the workflow's start state sets captions and
  // disables buttons through this window.
  FormCreate();
}

TMainForm::~TMainForm() {
  // A map that was not opened in this run has no position of its own, and saving it would
  // overwrite the one remembered from before.
  if (mapPlaced_) settings_.SetMapGeometry(ParkMap->saveGeometry());
  // The map reads the session, which goes before the window's children do; the map's feeds
  // from the controls end with it.
  delete ParkMap;
}

void TMainForm::CreateMenu() {
  MainMenu = Named(new QMenuBar(this), "MainMenu");
  setMenuBar(MainMenu);

  FileMenu = Named(MainMenu->addMenu(tr("&File")), "FileMenu");
  OpenItem = Named(FileMenu->addAction(tr("&Open...")), "OpenItem");
  SetHint(*OpenItem, tr("Open a file"));
  OpenItem->setShortcuts(KeysWith({QKeySequence(Qt::CTRL | Qt::Key_O)}, QKeySequence::Open));
  connect(OpenItem, &QAction::triggered, this, &TMainForm::OpenItemClick);
  SaveItem = Named(FileMenu->addAction(tr("&Save...")), "SaveItem");
  SetHint(*SaveItem, tr("Save current file"));
  SaveItem->setShortcuts(KeysWith({QKeySequence(Qt::CTRL | Qt::Key_S)}, QKeySequence::Save));
  connect(SaveItem, &QAction::triggered, this, &TMainForm::SaveItemClick);
  RecentMenu = Named(new QMenu(tr("Open &Recent"), FileMenu), "RecentMenu");
  FileMenu->addMenu(RecentMenu);
  SetHint(*RecentMenu->menuAction(), tr("Open a recent file"));
  // Fills the submenu for the first time; SetOpenDialogFileName fills it again after each open.
  FillRecentMenu();
  KeepBackupsItem = Named(FileMenu->addAction(tr("&Keep Backups")), "KeepBackupsItem");
  SetHint(*KeepBackupsItem, tr("Keep old saves"));
  KeepBackupsItem->setCheckable(true);
  // Set before the toggled signal is connected, so loading the setting does not write it back. For
  // the same reason the session has to be given the value by hand on the next line.
  KeepBackupsItem->setChecked(settings_.KeepBackups());
  session_.keepBackups = KeepBackupsItem->isChecked();
  connect(KeepBackupsItem, &QAction::toggled, this, [this](bool keep) {
    session_.keepBackups = keep;
    settings_.SetKeepBackups(keep);
  });
  N1 = Named(FileMenu->addSeparator(), "N1");
  ExitItem = Named(FileMenu->addAction(tr("E&xit")), "ExitItem");
  SetHint(*ExitItem, tr("Exit application"));
  ExitItem->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
  connect(ExitItem, &QAction::triggered, this, &TMainForm::ExitItemClick);

  CreateEditMenu();
  CreateViewMenu();

  Help1 = Named(MainMenu->addMenu(tr("&Help")), "Help1");
  About1 = Named(Help1->addAction(tr("&About...")), "About1");
  SetHint(*About1, tr("General info"));
  connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

void TMainForm::CreateEditMenu() {
  EditMenu = Named(MainMenu->addMenu(tr("&Edit")), "EditMenu");
  // The start caption passes through the same translation and escaping as the later ones from
  // SetUndoRedo, so the access key stays the same.
  UndoItem = Named(EditMenu->addAction(MenuCaption(CoreTexts::Message(kUndoCaption))), "UndoItem");
  SetHint(*UndoItem, tr("Undo the last edit"));
  UndoItem->setShortcuts(QKeySequence::Undo);
  connect(UndoItem, &QAction::triggered, this, &TMainForm::UndoItemClick);
  RedoItem = Named(EditMenu->addAction(MenuCaption(CoreTexts::Message(kRedoCaption))), "RedoItem");
  SetHint(*RedoItem, tr("Redo undone edit"));
  RedoItem->setShortcuts(
      KeysWith({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
               QKeySequence::Redo));
  connect(RedoItem, &QAction::triggered, this, &TMainForm::RedoItemClick);
  EditMenu->addSeparator();
  // The arrow button has no caption of its own to carry an access key; this item gives it one.
  EditFenceItem = Named(EditMenu->addAction(tr("Convert &Fences")), "EditFenceItem");
  // This hint has no bar, so the whole text serves as the status text.
  SetHint(*EditFenceItem, tr("Convert Fences"));
  // Starts disabled like the arrow button; from then on SetEditControlEnabled switches the two
  // together.
  EditFenceItem->setEnabled(false);
  connect(EditFenceItem, &QAction::triggered, this, &TMainForm::EditFenceBtnClick);
}

void TMainForm::CreateViewMenu() {
  ViewMenu = Named(MainMenu->addMenu(tr("&View")), "ViewMenu");
  ParkMapItem = Named(ViewMenu->addAction(tr("&Park Map")), "ParkMapItem");
  SetHint(*ParkMapItem, tr("Show park map"));
  ParkMapItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  connect(ParkMapItem, &QAction::triggered, this, &TMainForm::ParkMapItemClick);
}

void TMainForm::CreateDialogs() {
  OpenDialog = MakeFileDialog(this, "OpenDialog", QFileDialog::AcceptOpen,
                              tr("Quillstone saved game"), tr("All Files"));
  const QString lastFolder = settings_.LastFolder();
  // The remembered folder may have been deleted or be on a drive that is not there, so it is used
  // only if it still exists. Otherwise the dialog starts in the home folder.
  OpenDialog->setDirectory(
      !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath());
  SaveDialog = MakeFileDialog(this, "SaveDialog", QFileDialog::AcceptSave,
                              tr("Quillstone save games"), tr("All Files"));
}

// Rebuilds the whole submenu from the settings, so it can be called whenever the list of files may
// have changed. With no files the submenu is greyed out instead of opening empty.
void TMainForm::FillRecentMenu() {
  RecentMenu->clear();
  const QStringList files = settings_.RecentFiles();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    // The number is the access key; the name's own ampersands are shown as they are.
    const QString name = QFileInfo(path).fileName().replace(u'&', QStringLiteral("&&"));
    // The second file, "a&b.sv4", becomes "&2 a&&b.sv4". The name is filled in last, so that a
    // "%1" inside a file name is not taken for a placeholder.
    QAction* item = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    item->setToolTip(QDir::toNativeSeparators(path));
    SetHint(*item, tr("Open a recent file"));
    // The path is captured by value, because `files` is gone by the time the item is clicked.
    connect(item, &QAction::triggered, this, [this, path] { OpenChosenFile(path); });
  }
  RecentMenu->setEnabled(!files.isEmpty());
}

void TMainForm::CreateSpeedPanel(QWidget& client) {
  SpeedPanel = Named(new QFrame(&client), "SpeedPanel");
  SpeedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedPanel->setGeometry(0, 0, kClientWidth, 30);

  OpenBtn = MakePictureButton(SpeedPanel, "OpenBtn", OpenPicture(), QRect(10, 2, 25, 25));
  SetHint(*OpenBtn, tr("Open|Open a file"), true);
  connect(OpenBtn, &QToolButton::clicked, this, &TMainForm::OpenItemClick);
  SaveBtn = MakePictureButton(SpeedPanel, "SaveBtn", SavePicture(), QRect(34, 2, 25, 25));
  SetHint(*SaveBtn, tr("Save|Save current file"), true);
  connect(SaveBtn, &QToolButton::clicked, this, &TMainForm::SaveItemClick);
  ExitBtn = MakePictureButton(SpeedPanel, "ExitBtn", ExitPicture(), QRect(300, 2, 25, 25));
  SetHint(*ExitBtn, tr("Exit|Exit application"), true);
  connect(ExitBtn, &QToolButton::clicked, this, &TMainForm::ExitItemClick);
}

void TMainForm::CreateStatusBar(QWidget& client) {
  StatusBar = Named(new StatusPanelBar(kStatusTextPanelWidth, &client), "StatusBar");
  StatusBar->setFont(ControlFont(font()));
  StatusBar->setGeometry(0, kClientHeight - kStatusBarHeight, kClientWidth, kStatusBarHeight);
  // The bar leaves the drawing of its progress panel to the window, which knows the session's
  // progress.
  StatusBar->SetOnDrawPanel([this](QPainter& canvas, int panel, const PanelRect& rect) {
    StatusBarDrawPanel(canvas, panel, rect);
  });
}

void TMainForm::CreatePages(QWidget& client) {
  PageControl1 = Named(new QTabWidget(&client), "PageControl1");
  PageControl1->setFont(ControlFont(font()));
  PageControl1->setGeometry(8, 32, 321, 241);
  // The pages are made without a parent; addTab gives them one, and the tab widget then owns them.
  // They must exist before the two calls below that fill them.
  TabSheet1 = Named(new QWidget, "TabSheet1");
  TabSheet2 = Named(new QWidget, "TabSheet2");
  TabSheet3 = Named(new QWidget, "TabSheet3");
  PageControl1->addTab(TabSheet1, tr("Peeps"));
  PageControl1->addTab(TabSheet2, tr("Rides"));
  PageControl1->addTab(TabSheet3, tr("Scenery"));
  CreateRidesPage();
  CreateSceneryPage();
  // The window starts on the Scenery page, the last of the three.
  PageControl1->setCurrentWidget(TabSheet3);
}

void TMainForm::CreateRidesPage() {
  // Text typed into this list that differs from the chosen entry counts as no ride: ItemIndex then
  // gives -1.
  RideComboBox = Named(new EditableComboBox(TabSheet2), "RideComboBox");
  RideComboBox->setGeometry(0, 16, 145, 21);
  UndergroundRideBtn =
      MakeButton(TabSheet2, "UndergroundRideBtn", CaptionOf(EditKind::kMakeUnderground),
                 QRect(8, 120, 115, 22), false);
  connect(UndergroundRideBtn, &QPushButton::clicked, this, &TMainForm::UndergroundRideBtnClick);
  EntranceCheckBox =
      MakeCheckBox(TabSheet2, "EntranceCheckBox", tr("Include Entrance"), QRect(16, 144, 105, 17));
  ExitCheckBox =
      MakeCheckBox(TabSheet2, "ExitCheckBox", tr("Include Exit"), QRect(16, 160, 97, 17));
}

void TMainForm::CreateSceneryPage() {
  QWidget* page = TabSheet3;
  // Starts at fence type 0, while the list on the right starts at kGatedFenceOffset, so entry k of
  // the two lists is type k and type kGatedFenceOffset + k.
  SourceFenceComboBox = MakeFenceList(page, "SourceFenceComboBox", QRect(8, 120, 113, 21), 0);
  Panel1 = Named(new QFrame(page), "Panel1");
  Panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Panel1->setGeometry(8, 112, 289, 2);

  MakeRoadsBtn = MakeButton(page, "MakeRoadsBtn", CaptionOf(EditKind::kMakeRoads),
                            QRect(40, 8, 217, 17), false);
  connect(MakeRoadsBtn, &QPushButton::clicked, this, &TMainForm::MakeRoadsBtnClick);
  MakeHouse1Btn = MakeButton(page, "MakeHouse1Btn", CaptionOf(EditKind::kSphinxToHouse),
                             QRect(40, 32, 217, 17), false);
  connect(MakeHouse1Btn, &QPushButton::clicked, this, &TMainForm::MakeHouse1BtnClick);
  MakeHouse2Btn = MakeButton(page, "MakeHouse2Btn", CaptionOf(EditKind::kMineShaftToHouse),
                             QRect(40, 56, 217, 17), false);
  connect(MakeHouse2Btn, &QPushButton::clicked, this, &TMainForm::MakeHouse2BtnClick);
  RepairVandalismBtn = MakeButton(page, "RepairVandalismBtn", CaptionOf(EditKind::kRepairVandalism),
                                  QRect(40, 80, 217, 17), false);
  connect(RepairVandalismBtn, &QPushButton::clicked, this, &TMainForm::RepairVandalismBtnClick);

  DestFenceComboBox =
      MakeFenceList(page, "DestFenceComboBox", QRect(160, 120, 145, 21), kGatedFenceOffset);
  EditFenceBtn =
      MakePictureButton(page, "EditFenceBtn", RightArrowPicture(), QRect(128, 120, 25, 22));
  // The false keeps the tooltip away, so this hint appears only in the status bar, unlike those of
  // the tool bar buttons.
  SetHint(*EditFenceBtn, CaptionOf(EditKind::kConvertFences), false);
  connect(EditFenceBtn, &QToolButton::clicked, this, &TMainForm::EditFenceBtnClick);

  WaterHeightSpinEdit = Named(new SpinEdit(page), "WaterHeightSpinEdit");
  // The range bounds what the preview and the Water Table edit can receive. With the text field
  // closed to typing below, the level changes in steps only.
  WaterHeightSpinEdit->setRange(0, 28);
  WaterHeightSpinEdit->setValue(6);
  WaterHeightSpinEdit->SetEditorEnabled(false);
  WaterHeightSpinEdit->setGeometry(16, 152, 41, 22);
  WaterButton = MakeButton(page, "WaterButton", CaptionOf(EditKind::kWaterTable),
                           QRect(64, 152, 75, 22), false);
  connect(WaterButton, &QPushButton::clicked, this, &TMainForm::WaterButtonClick);
}

void TMainForm::CreateParkMap() {
  // The map gets the session by reference and reads the park from it, which is why the destructor
  // deletes the map itself.
  ParkMap = new ParkMapWindow(session_, this);
  // Undo and redo work from the keyboard while the map is the active window too.
  ParkMap->addActions({UndoItem, RedoItem});
  // The map is the context of these connections, so they end when it is deleted.
  connect(RideComboBox, &QComboBox::currentIndexChanged, ParkMap,
          [this] { ShowChosenRideOnMap(); });
  // Typing can undo a choice without changing the current index, so the text is watched as well as
  // the index. One choice may therefore arrive twice; ShowChosenRideOnMap ignores the repeat.
  connect(RideComboBox, &QComboBox::editTextChanged, ParkMap, [this] { ShowChosenRideOnMap(); });
  // Connected only after CreateSceneryPage has set the starting level, so that setting it does not
  // start a flood preview.
  connect(WaterHeightSpinEdit, &QSpinBox::valueChanged, ParkMap,
          [this](int level) { PreviewWaterTable(level); });
}

// Buttons with a caption reuse it as their spoken name, so the two cannot drift apart. Picture
// buttons and lists have no caption and get a name of their own.
void TMainForm::DescribeControls() {
  Describe(*SpeedPanel, tr("Tool bar"), tr("Open, save and exit"));
  Describe(*OpenBtn, tr("Open"), tr("Open a saved game"));
  Describe(*SaveBtn, tr("Save"), tr("Save the current file"));
  Describe(*ExitBtn, tr("Exit"), tr("Exit the program"));
  Describe(*PageControl1, tr("Edit pages"), tr("Peeps, Rides and Scenery"));
  DescribeList(*RideComboBox, tr("Ride"), tr("The ride that Make Underground buries"));
  Describe(*UndergroundRideBtn, UndergroundRideBtn->text(),
           tr("Raise the land over the chosen ride"));
  Describe(*EntranceCheckBox, EntranceCheckBox->text(), tr("Bury the ride's entrance with it"));
  Describe(*ExitCheckBox, ExitCheckBox->text(), tr("Bury the ride's exit with it"));
  Describe(*MakeRoadsBtn, MakeRoadsBtn->text(),
           tr("Every double-wide tarmac path becomes a road; once per opened file"));
  Describe(*MakeHouse1Btn, MakeHouse1Btn->text(),
           tr("The Sphinx becomes a house; once per opened file"));
  Describe(*MakeHouse2Btn, MakeHouse2Btn->text(),
           tr("The mine shaft becomes a house; once per opened file"));
  Describe(*RepairVandalismBtn, RepairVandalismBtn->text(),
           tr("Vandalised objects on paths are repaired; once per opened file"));
  DescribeList(*SourceFenceComboBox, tr("Fence to convert"),
               tr("The plain fence type that Convert Fences replaces"));
  Describe(*EditFenceBtn, tr("Convert Fences"),
           tr("Every fence of the type on the left becomes the gated type on the right"));
  DescribeList(*DestFenceComboBox, tr("Gated fence"), tr("The gated fence type it becomes"));
  Describe(*WaterHeightSpinEdit, tr("Water level"),
           tr("The level that Water Table floods the low land to, 0 to 28"));
  Describe(*WaterButton, WaterButton->text(),
           tr("Water on all land below the chosen level; other land is drained"));
  Describe(*StatusBar, tr("Status"), QString());
}

// Tab runs as the eye reads: the tool bar, the page tabs, then each page top to bottom and left
// to right. Controls of hidden pages and disabled controls are passed over.
void TMainForm::SetTabOrder() {
  QWidget* const order[] = {OpenBtn,
                            SaveBtn,
                            ExitBtn,
                            PageControl1,
                            RideComboBox,
                            UndergroundRideBtn,
                            EntranceCheckBox,
                            ExitCheckBox,
                            MakeRoadsBtn,
                            MakeHouse1Btn,
                            MakeHouse2Btn,
                            RepairVandalismBtn,
                            SourceFenceComboBox,
                            EditFenceBtn,
                            DestFenceComboBox,
                            WaterHeightSpinEdit,
                            WaterButton};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    // Each call links one neighbour to the next, so the pairs must be set from front to back. The
    // 17 controls make 16 calls.
    setTabOrder(order[i - 1], order[i]);
  }
}

// Translates the workflow's name for a control into the widget. A new EditControl value needs a
// case here before it is used, because SetEditControlEnabled dereferences the result.
QWidget* TMainForm::EditControlWidget(EditControl control) const {
  switch (control) {
    case EditControl::kMakeRoadsBtn:
      return MakeRoadsBtn;
    case EditControl::kMakeHouse2Btn:
      return MakeHouse2Btn;
    case EditControl::kMakeHouse1Btn:
      return MakeHouse1Btn;
    case EditControl::kRepairVandalismBtn:
      return RepairVandalismBtn;
    case EditControl::kEditFenceBtn:
      return EditFenceBtn;
    case EditControl::kWaterButton:
      return WaterButton;
    case EditControl::kUndergroundRideBtn:
      return UndergroundRideBtn;
  }
  return nullptr;
}

void TMainForm::FormCreate() {
  // Created here because the menus it watches have to exist first. The window is its parent and
  // deletes it.
  hints_ = new HintRouter(this);
  connect(hints_, &HintRouter::HintChanged, this, &TMainForm::ShowHint);
  hints_->WatchMenuBar(*MainMenu);
  hints_->WatchMenu(*FileMenu);
  hints_->WatchMenu(*EditMenu);
  hints_->WatchMenu(*ViewMenu);
  hints_->WatchMenu(*Help1);
  // Empties SaveData and status panel 0, records BaseCaption, sets EditState 0, and disables
  // saving and the edit controls.
  workflow_.FormCreate(windowTitle().toStdString());
  SourceFenceComboBox->setCurrentIndex(0);
  DestFenceComboBox->setCurrentIndex(0);
  // No ride is chosen until a park has been opened and FillRideComboBox has filled the list.
  RideComboBox->setCurrentIndex(-1);
}

void TMainForm::ShowHint() {
  // Status panel 0 is shared: hints land in the same place as the texts of SetStatusText, and the
  // later of the two stays.
  StatusBar->SetPanelText(hints_->Hint());
}

void TMainForm::ExitItemClick() {
  // Goes through closeEvent, so leaving by menu, button or shortcut asks the same question as
  // closing the window.
  close();
}

template <class Open>
void TMainForm::RunOpen(Open&& open) {
  // FillRideComboBox sets the flag when a park has been opened. If the user cancels, it stays
  // false, and the dialog's file name and the recent files are left alone. session_.FileName is
  // read only afterwards, when it names the new park.
  opened_ = false;
  open();
  if (opened_) SetOpenDialogFileName(session_.FileName);
}

void TMainForm::OpenItemClick() {
  RunOpen([this] { workflow_.OpenItemClick(); });
}

void TMainForm::SaveItemClick() {
  workflow_.SaveItemClick();
}

void TMainForm::About1Click() {
  // Without an About box the click does nothing.
  if (aboutBox_ != nullptr) dialogs_.ExecuteDialog(*aboutBox_);
}

void TMainForm::OpenFile(const QString& path) {
  // A relative path is resolved against the current folder right here, so that later steps do not
  // depend on that folder.
  const std::string fullPath = ToStdPath(QFileInfo(path).absoluteFilePath());
  RunOpen([this, &fullPath] { workflow_.OpenFile(fullPath); });
}

void TMainForm::OpenChosenFile(const QString& path) {
  const std::string fullPath = ToStdPath(QFileInfo(path).absoluteFilePath());
  // The path can be captured by reference because RunOpen calls the function before it returns.
  RunOpen([this, &fullPath] { workflow_.OpenChosenFile(fullPath); });
}

namespace {

// The one local file that a drag carries, or nothing when it carries anything else.
std::optional<QString> DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = data->urls();
  // Two files at once, or a web link, give nothing, and the drag is then not accepted.
  if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
  return urls.front().toLocalFile();
}

}  // namespace

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
  // The same test as on entry, so the pointer shows the same answer while it moves across the
  // window.
  if (DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
  const std::optional<QString> file = DraggedFile(event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  // The drag ends first; the question and the open then run like any other click.
  const QString path = *file;
  // The queued call runs once control is back in the event loop. With the window as its context,
  // it is dropped if the window is destroyed first.
  QMetaObject::invokeMethod(
      this, [this, path] { OpenChosenFile(path); }, Qt::QueuedConnection);
}

void TMainForm::StatusBarDrawPanel(QPainter& canvas, int /*panel*/, const PanelRect& rect) {
  // The split is an x position in the panel. With left 80, right 336 and a split at 144, the blue
  // part is 64 pixels wide and the rest 192. The two meet at the split, so together they cover the
  // panel without a gap or an overlap.
  const int split = ProgressSplit(rect.left, rect.right, session_.Progress);
  const int height = rect.bottom - rect.top;
  canvas.fillRect(QRect(rect.left, rect.top, split - rect.left, height), kProgressColour);
  canvas.fillRect(QRect(split, rect.top, rect.right - split, height),
                  StatusBar->palette().color(QPalette::Button));
}

void TMainForm::FormCloseQuery(bool& canClose) {
  canClose = workflow_.FormCloseQuery();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  FormCloseQuery(canClose);
  // An event that is not accepted leaves the window open.
  event->setAccepted(canClose);
}

void TMainForm::showEvent(QShowEvent* event) {
  // Runs at the first show only; showing the window again moves neither it nor the focus.
  if (!placed_) {
    CentreOnScreen(*this);
    // The tool bar's first button holds the focus, drawn as keyboard focus is (until the mouse
    // is used), so that it can be seen from the start; the bare panel would show nothing.
    OpenBtn->setFocus();
    setAttribute(Qt::WA_KeyboardFocusChange);
    placed_ = true;
  }
  QMainWindow::showEvent(event);
}

void TMainForm::MakeRoadsBtnClick() {
  // This and the other edit handlers go through RunEdit, which reports the number of changed
  // elements on the map.
  RunEdit([this] { workflow_.MakeRoadsBtnClick(); });
}

void TMainForm::MakeHouse1BtnClick() {
  RunEdit([this] { workflow_.MakeHouse1BtnClick(); });
}

void TMainForm::MakeHouse2BtnClick() {
  RunEdit([this] { workflow_.MakeHouse2BtnClick(); });
}

void TMainForm::RepairVandalismBtnClick() {
  RunEdit([this] { workflow_.RepairVandalismBtnClick(); });
}

void TMainForm::EditFenceBtnClick() {
  RunEdit([this] {
    workflow_.EditFenceBtnClick(SourceFenceComboBox->currentIndex(),
                                DestFenceComboBox->currentIndex());
  });
}

void TMainForm::UndergroundRideBtnClick() {
  RunEdit([this] {
    // ItemIndex and not currentIndex: when the field holds text that is not the chosen entry's,
    // the workflow gets -1 instead of a ride the user no longer sees.
    workflow_.UndergroundRideBtnClick(RideComboBox->ItemIndex(), EntranceCheckBox->isChecked(),
                                      ExitCheckBox->isChecked());
  });
}

void TMainForm::WaterButtonClick() {
  RunEdit([this] { workflow_.WaterButtonClick(WaterHeightSpinEdit->value()); });
  // The preview goes whether or not the edit changed anything, so the map shows the park as it now
  // is.
  EndWaterPreview();
}

void TMainForm::UndoItemClick() {
  // Not run through RunEdit: after an undo, the next step to undo is the edit before it, so its
  // count would describe the wrong edit.
  workflow_.Undo();
}

void TMainForm::RedoItemClick() {
  workflow_.Redo();
}

void TMainForm::ParkMapItemClick() {
  if (!ParkMap->isVisible()) {
    // A hidden map is not kept up to date.
    ParkMap->Redraw();
    if (!mapPlaced_) {
      // Where the player left it last time, as long as that is still on the screen.
      const QByteArray geometry = settings_.MapGeometry();
      // The order of the tests matters: restoreGeometry moves the map first, and IsInsideScreen
      // then judges the new position. If nothing was saved, the restore fails or the place is off
      // the screen, the map goes beside this window.
      if (geometry.isEmpty() || !ParkMap->restoreGeometry(geometry) || !IsInsideScreen(*ParkMap)) {
        ShowBeside(*ParkMap, *this);
      }
      // From now on the map keeps its place when it is closed and reopened, and the destructor
      // saves its geometry.
      mapPlaced_ = true;
    }
    ParkMap->show();
  }
  // Also done for a map that is already open, so the menu item brings it out from behind other
  // windows.
  ParkMap->raise();
  ParkMap->activateWindow();
}

void TMainForm::ShowChosenRideOnMap() {
  const int index = RideComboBox->ItemIndex();
  std::optional<std::uint8_t> slot;
  // The list's index is used directly in session_.RideList, so both must hold the rides in the
  // same order. The bound is checked because the signals that lead here also fire while the list
  // is being refilled.
  if (index >= 0 && static_cast<std::size_t>(index) < session_.RideList.size()) {
    slot = session_.RideList[static_cast<std::size_t>(index)].slot;
  }
  // Without a chosen ride `slot` is empty, which removes the highlight. An unchanged ride is
  // skipped, so that a repeated signal does not trigger more work on the map.
  if (slot != ParkMap->HighlightRide()) ParkMap->SetHighlightRide(slot);
}

void TMainForm::PreviewWaterTable(int level) {
  ParkMap->SetPreviewWaterLevel(level);
}

void TMainForm::EndWaterPreview() {
  if (ParkMap->PreviewWaterLevel()) ParkMap->SetPreviewWaterLevel(std::nullopt);
}

std::optional<std::string> TMainForm::ExecuteOpenDialog() {
  // Where the dialog is our own, its name field starts selected once it is up, so that typing
  // replaces the last file's name instead of adding to it.
  QTimer::singleShot(0, OpenDialog, [this] {
    // A native file dialog has no such child; the search then gives null and nothing is selected.
    if (auto* name = OpenDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      name->selectAll();
    }
  });
  const std::optional<QString> path = dialogs_.ExecuteFileDialog(*OpenDialog);
  if (!path) return std::nullopt;
  return ToStdPath(*path);
}

// Runs after a successful open and makes the opened file the starting point of the next Open
// dialog and part of the recent files.
void TMainForm::SetOpenDialogFileName(const std::string& path) {
  const QFileInfo file(FromStdPath(path));
  OpenDialog->setDirectory(file.absolutePath());
  // The name alone: the dialog shows the folder, and the name is there to be typed over.
  OpenDialog->selectFile(file.fileName());
  // Noted before the menu is filled, because FillRecentMenu reads the list back from the settings.
  // The folder offered at the next start is taken from the same settings.
  settings_.NoteFile(file.absoluteFilePath());
  FillRecentMenu();
}

std::optional<std::string> TMainForm::ExecuteSaveDialog(const std::string& fileName) {
  // Suggests `fileName` each time, so a name typed into a cancelled dialog is not kept.
  SaveDialog->selectFile(FromStdPath(fileName));
  const std::optional<QString> path = dialogs_.ExecuteFileDialog(*SaveDialog);
  if (!path) return std::nullopt;
  return ToStdPath(*path);
}

bool TMainForm::AskYesNo(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::NoIcon, CoreTexts::Message(title), CoreTexts::Message(text),
                  QMessageBox::Yes | QMessageBox::No, this);
  // Pressing Enter without reading answers No. Any result other than Yes counts as No below,
  // including closing the box.
  box.setDefaultButton(QMessageBox::No);
  return dialogs_.ExecuteMessageBox(box) == QMessageBox::Yes;
}

void TMainForm::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle),
                  CoreTexts::Message(text), QMessageBox::Ok, this);
  dialogs_.ExecuteMessageBox(box);
}

void TMainForm::SetCaption(const std::string& caption) {
  // The caption can contain a file name, which is why it goes through LiteralTitle.
  setWindowTitle(LiteralTitle(FromStdPath(caption)));
}

void TMainForm::SetStatusText(const std::string& text) {
  StatusBar->SetPanelText(CoreTexts::Message(text));
}

void TMainForm::SetSaveEnabled(bool enabled) {
  // The menu item and the tool bar button lead to the same handler, so they have to be switched
  // together.
  SaveItem->setEnabled(enabled);
  SaveBtn->setEnabled(enabled);
}

void TMainForm::SetEditControlEnabled(EditControl control, bool enabled) {
  EditControlWidget(control)->setEnabled(enabled);
  // The menu item triggers the same edit as the arrow button and has no EditControl value of its
  // own.
  if (control == EditControl::kEditFenceBtn) EditFenceItem->setEnabled(enabled);
}

void TMainForm::FillRideComboBox(const std::vector<RideListEntry>& entries) {
  // Tells RunOpen that the open succeeded; it has to be set even for a park without rides.
  opened_ = true;
  // The list is filled only when another park has been opened; a flood preview was for the
  // park before it.
  EndWaterPreview();
  RideComboBox->ClearEntries();
  for (const RideListEntry& entry : entries) {
    // Ride names are in Windows-1252, while FromStd expects UTF-8. The single byte 0xE9 for "é",
    // for example, has to become the two bytes 0xC3 0xA9 first.
    RideComboBox->addItem(FromStd(Windows1252ToUtf8(entry.name)));
  }
  // The first ride is chosen at once, so Make Underground has a target without a further click.
  if (RideComboBox->count() > 0) RideComboBox->setCurrentIndex(0);
}

void TMainForm::ProcessPendingEvents() {
  // Paints and other waiting events run; clicks and keys wait until the handler is done, so
  // that no second handler can start inside this one.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TMainForm::UpdateProgress() {
  // Only the progress panel is painted. StatusBarDrawPanel reads session_.Progress, so the new
  // value must be stored there before this call.
  StatusBar->PaintOwnerDrawnPanel(StatusBar->OwnerDrawnPanelRect());
}

void TMainForm::SetUndoRedo(bool canUndo, const std::string& undoCaption, bool canRedo,
                            const std::string& redoCaption) {
  UndoItem->setEnabled(canUndo);
  // setText replaces the whole caption, access key included, so MenuCaption has to put the key
  // back each time.
  UndoItem->setText(MenuCaption(CoreTexts::Message(undoCaption)));
  RedoItem->setEnabled(canRedo);
  RedoItem->setText(MenuCaption(CoreTexts::Message(redoCaption)));
}

template <class Edit>
void TMainForm::RunEdit(Edit&& edit) {
  // ParkChanged raises this counter, so comparing it before and after shows whether the edit did
  // anything. If it was 3 and is still 3, the edit found nothing to change or was refused, and the
  // map's status line stays as it is. CanUndo is checked because NextUndo needs a step to return;
  // after an edit that step is the one just made.
  const int changesBefore = parkChanges_;
  edit();
  if (parkChanges_ == changesBefore || !session_.history.CanUndo()) return;
  ShowEditResult(session_.history.NextUndo());
}

void TMainForm::ShowEditResult(const EditStep& step) {
  const int changed = static_cast<int>(step.changes.size());
  const QString caption = CoreTexts::EditCaption(step.kind);
  // One element has a sentence of its own, so that each form can be translated separately. Twelve
  // changes give the caption followed by ": 12 elements changed". Both values are filled in by one
  // call, so a percent sign in the caption is not read as a placeholder.
  ParkMap->SetStatusLine(
      changed == 1 ? tr("%1: 1 element changed").arg(caption)
                   : tr("%1: %2 elements changed").arg(caption, QString::number(changed)));
}

void TMainForm::ParkChanged() {
  // Counted even while the map is hidden, because RunEdit relies on it. The redraw can be skipped
  // then: ParkMapItemClick redraws a hidden map before showing it.
  ++parkChanges_;
  if (ParkMap->isVisible()) ParkMap->Redraw();
}

}  // namespace pomvale
