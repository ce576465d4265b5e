/*
 * Builds the main window from two tables: menuBarEntries lists each menu and item with its object
 * name, caption, shortcut and member handler, and kToolbarButtons lists each button by picture
 * key. Menu triggers and toolbar clicks both end in those handlers, the menus reporting failures
 * through Failure::Report and the toolbar dropping them through Failure::Ignore. As the Workspace
 * for the document commands, the window creates numbered document windows, hooks each one to the
 * shortcut filter, the closing guard and the recovery session, and lists them. Closing the window
 * and the end of the session both go through DocumentClosing::CloseAll first.
 */
#include "app/frmMain.h"

#include "AppInfo.h"
#include "about/frmAbout.h"
#include "app/FileOpenQueue.h"
#include "app/MenuShortcutPriority.h"
#include "app/SavedPlacement.h"
#include "app/WindowList.h"
#include "documents/DocumentClosing.h"
#include "documents/EditCommands.h"
#include "documents/FileCommands.h"
#include "documents/RecoverySession.h"
#include "documents/frmDocument.h"
#include "platform/CommonDialog.h"
#include "platform/DroppedFiles.h"
#include "platform/Failure.h"
#include "platform/Picture.h"
#include "platform/RichTextBox.h"
#include "platform/StatusBar.h"
#include "platform/Toolbar.h"
#include "scan/ScanForAddresses.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSessionManager>

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Handler = void (frmMain::*)();

// Captions and tool tips are the English texts, translated as they are shown.
struct MenuItemEntry {
    // Becomes the object name, by which BuildMenus later finds the View items and the Window menu.
    const char* name;
    const char* caption;  // "-" makes a separator
    // Text for QKeySequence; an empty string means no shortcut, tested by its first character.
    const char* shortcut;
    Handler handler;  // none for a separator
    // Makes the item checkable and starts it checked; only the two View items set it, and both
    // bars start visible.
    bool checked = false;
};

struct MenuEntry {
    const char* name;
    const char* caption;
    std::vector<MenuItemEntry> items;
};

// Built on first use and kept for the program's life; the order here is the order on the menu bar.
const std::vector<MenuEntry>& menuBarEntries() {
    static const std::vector<MenuEntry> menus{
        {"mnuFile",
         QT_TRANSLATE_NOOP("frmMain", "&File"),
         {{"mnuFileNew", QT_TRANSLATE_NOOP("frmMain", "&New"), "Ctrl+N", &frmMain::mnuFileNew_Click},
          {"mnuFileOpen", QT_TRANSLATE_NOOP("frmMain", "&Open..."), "Ctrl+O", &frmMain::mnuFileOpen_Click},
          {"mnuFileClose", QT_TRANSLATE_NOOP("frmMain", "&Close"), "", &frmMain::mnuFileClose_Click},
          {"mnuFileBar0", "-", "", nullptr},
          {"mnuFileSave", QT_TRANSLATE_NOOP("frmMain", "&Save"), "", &frmMain::mnuFileSave_Click},
          {"mnuFileSaveAs", QT_TRANSLATE_NOOP("frmMain", "Save &As..."), "", &frmMain::mnuFileSaveAs_Click},
          {"mnuFileBar1", "-", "", nullptr},
          {"mnuFileScan", QT_TRANSLATE_NOOP("frmMain", "Scan For Addresses"), "",
           &frmMain::mnuFileScan_Click},
          {"mnuFileBar2", "-", "", nullptr},
          {"mnuFilePageSetup", QT_TRANSLATE_NOOP("frmMain", "Page Set&up..."), "",
           &frmMain::mnuFilePageSetup_Click},
          {"mnuFilePrint", QT_TRANSLATE_NOOP("frmMain", "&Print..."), "", &frmMain::mnuFilePrint_Click},
          {"mnuFileBar3", "-", "", nullptr},
          {"mnuFileExit", QT_TRANSLATE_NOOP("frmMain", "E&xit"), "", &frmMain::mnuFileExit_Click}}},
        {"mnuEdit",
         QT_TRANSLATE_NOOP("frmMain", "&Edit"),
         {{"mnuEditCut", QT_TRANSLATE_NOOP("frmMain", "Cu&t"), "Ctrl+X", &frmMain::mnuEditCut_Click},
          {"mnuEditCopy", QT_TRANSLATE_NOOP("frmMain", "&Copy"), "Ctrl+C", &frmMain::mnuEditCopy_Click},
          {"mnuEditPaste", QT_TRANSLATE_NOOP("frmMain", "&Paste"), "Ctrl+V", &frmMain::mnuEditPaste_Click},
          {"mnuEditPasteSpecial", QT_TRANSLATE_NOOP("frmMain", "Paste &Special..."), "",
           &frmMain::mnuEditPasteSpecial_Click}}},
        {"mnuView",
         QT_TRANSLATE_NOOP("frmMain", "&View"),
         {{"mnuViewToolbar", QT_TRANSLATE_NOOP("frmMain", "&Toolbar"), "", &frmMain::mnuViewToolbar_Click,
           true},
          {"mnuViewStatusBar", QT_TRANSLATE_NOOP("frmMain", "Status &Bar"), "",
           &frmMain::mnuViewStatusBar_Click, true}}},
        {"mnuWindow",
         QT_TRANSLATE_NOOP("frmMain", "&Window"),
         {{"mnuWindowNewWindow", QT_TRANSLATE_NOOP("frmMain", "&New Window"), "",
           &frmMain::mnuWindowNewWindow_Click},
          {"mnuWindowBar0", "-", "", nullptr},
          {"mnuWindowCascade", QT_TRANSLATE_NOOP("frmMain", "&Cascade"), "",
           &frmMain::mnuWindowCascade_Click},
          {"mnuWindowTileHorizontal", QT_TRANSLATE_NOOP("frmMain", "Tile &Horizontal"), "",
           &frmMain::mnuWindowTileHorizontal_Click},
          {"mnuWindowTileVertical", QT_TRANSLATE_NOOP("frmMain", "Tile &Vertical"), "",
           &frmMain::mnuWindowTileVertical_Click},
          {"mnuWindowArrangeIcons", QT_TRANSLATE_NOOP("frmMain", "&Arrange Icons"), "",
           &frmMain::mnuWindowArrangeIcons_Click}}},
        {"mnuHelp",
         QT_TRANSLATE_NOOP("frmMain", "&Help"),
         {{"mnuHelpAbout", QT_TRANSLATE_NOOP("frmMain", "&About "), "", &frmMain::mnuHelpAbout_Click}}},
    };
    return menus;
}

struct ToolbarButtonEntry {
    // The key also names the picture :/pictures/KEY.xpm and is what Toolbar::ButtonClick sends
    // back.
    const char* key;  // none for a separator
    const char* toolTip;
    Handler handler;
};

// A null key marks a separator, whose handler is never called. Print has a separator on each side.
constexpr ToolbarButtonEntry kToolbarButtons[] = {
    {"New", QT_TRANSLATE_NOOP("frmMain", "New"), &frmMain::CreateDocumentWindow},
    {"Open", QT_TRANSLATE_NOOP("frmMain", "Open"), &frmMain::mnuFileOpen_Click},
    {"Save", QT_TRANSLATE_NOOP("frmMain", "Save"), &frmMain::mnuFileSave_Click},
    {nullptr, nullptr, nullptr},
    {"Print", QT_TRANSLATE_NOOP("frmMain", "Print"), &frmMain::mnuFilePrint_Click},
    {nullptr, nullptr, nullptr},
    {"Cut", QT_TRANSLATE_NOOP("frmMain", "Cut"), &frmMain::mnuEditCut_Click},
    {"Copy", QT_TRANSLATE_NOOP("frmMain", "Copy"), &frmMain::mnuEditCopy_Click},
    {"Paste", QT_TRANSLATE_NOOP("frmMain", "Paste"), &frmMain::mnuEditPaste_Click},
    {nullptr, nullptr, nullptr},
    {"Scan", QT_TRANSLATE_NOOP("frmMain", "Scan Document for e-mail address(es)"),
     &frmMain::mnuFileScan_Click},
};

// Flips the View item's check mark and shows the bar as the mark says.
void toggle(QAction& item, QWidget& bar) {
    // This is the only flip of the mark, because BuildMenus puts back the one QAction makes as it
    // triggers.
    item.setChecked(!item.isChecked());
    bar.setVisible(item.isChecked());
}

QIcon mainWindowIcon() {
    QIcon icon;
    // Both sizes go into one icon, and Qt picks the one that fits each use.
    icon.addPixmap(Picture::Load(QStringLiteral(":/pictures/Trawlex32.xpm")));
    icon.addPixmap(Picture::Load(QStringLiteral(":/pictures/Trawlex16.xpm")));
    return icon;
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      commonDialog_(std::make_unique<CommonDialog>(this)),
      openQueue_(new FileOpenQueue(
          [this](const QString& path) {
              // The queue calls this once for each path; a file that fails to open is reported,
              // and its exception goes no further than this call.
              Failure::Report([&] { FileCommands::OpenInNewWindow(*this, path); });
          },
          this)),
      recovery_(new RecoverySession(RecoverySession::DefaultRoot(), this)) {
    setCentralWidget(mdiArea_);
    setAcceptDrops(true);
    // No context menu offering to hide the bars behind the View menu's back.
    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowIcon(mainWindowIcon());
    sbStatusBar_ = new StatusBar(this);
    sbStatusBar_->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar_);
    // The toolbar is made before the menus, so that tbToolBar_ is set before any View handler can
    // run.
    BuildToolbar();
    // Must run before any document window exists, since CreateDocumentWindow installs the
    // shortcutPriority_ made here.
    BuildMenus();
    // The session manager raises this before the desktop session ends; CommitData answers it.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &frmMain::CommitData);
}

frmMain::~frmMain() = default;

void frmMain::BuildMenus() {
    QList<QAction*> withShortcuts;
    for (const MenuEntry& menuEntry : menuBarEntries()) {
        // tr() translates the English caption with context frmMain, the same context
        // QT_TRANSLATE_NOOP marked it with.
        QMenu* menu = menuBar()->addMenu(tr(menuEntry.caption));
        menu->setObjectName(QString::fromLatin1(menuEntry.name));
        for (const MenuItemEntry& entry : menuEntry.items) {
            // Separators get object names too, but no check mark, shortcut or handler.
            QAction* item = entry.handler ? menu->addAction(tr(entry.caption)) : menu->addSeparator();
            item->setObjectName(QString::fromLatin1(entry.name));
            if (!entry.handler) continue;
            item->setCheckable(entry.checked);
            item->setChecked(entry.checked);
            if (*entry.shortcut) {
                item->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
                // Only items with a shortcut are handed to MenuShortcutPriority.
                withShortcuts.append(item);
            }
            // A command chosen from a menu that fails is reported; the
            // program carries on. A checkable item's mark flips as it
            // triggers: it is put back, so that the handler, chosen from the
            // menu or called directly, is the one place that flips it.
            connect(item, &QAction::triggered, this, [this, item, handler = entry.handler] {
                // For example, a checked View item unchecks itself as it triggers; this line
                // checks it again, and toggle then unchecks it and hides the bar, so the bar
                // changes once.
                if (item->isCheckable()) item->setChecked(!item->isChecked());
                Failure::Report([&] { (this->*handler)(); });
            });
        }
    }
    // findChild gives null if an object name in the table changes, and the View handlers
    // dereference both pointers.
    mnuViewToolbar_ = menuBar()->findChild<QAction*>(QStringLiteral("mnuViewToolbar"));
    mnuViewStatusBar_ = menuBar()->findChild<QAction*>(QStringLiteral("mnuViewStatusBar"));
    // WindowList takes the menu as its QObject parent, so it is deleted with the menu.
    new WindowList(menuBar()->findChild<QMenu*>(QStringLiteral("mnuWindow")), mdiArea_);
    // Made after every menu is built, so that the list of items with shortcuts is complete.
    shortcutPriority_ = new MenuShortcutPriority(withShortcuts, this);
}

void frmMain::BuildToolbar() {
    tbToolBar_ = new Toolbar(this);
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    addToolBar(Qt::TopToolBarArea, tbToolBar_);
    for (const ToolbarButtonEntry& button : kToolbarButtons) {
        if (!button.key) {
            tbToolBar_->AddSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        // Each picture is registered under its key first, so that Image(key) finds it on the next
        // line.
        imlToolbarIcons_.Add(key, QStringLiteral(":/pictures/%1.xpm").arg(key));
        tbToolBar_->AddButton(key, tr(button.toolTip), imlToolbarIcons_.Image(key));
    }
    connect(tbToolBar_, &Toolbar::ButtonClick, this, &frmMain::tbToolBar_ButtonClick);
}

void frmMain::Show() {
    // loaded_ makes MDIForm_Load run once, however often Show is called.
    if (!loaded_) {
        loaded_ = true;
        MDIForm_Load();
    }
    show();
}

void frmMain::MDIForm_Load() {
    setWindowTitle(QString::fromUtf8(AppInfo::Title));
    SavedPlacement::Restore(*this);
    // std::exchange empties startupFiles_ as it hands the files over, so they are opened once
    // only.
    if (startupFiles_.isEmpty())
        CreateDocumentWindow();
    else
        OpenFiles(std::exchange(startupFiles_, {}));
}

void frmMain::SetStartupFiles(const QStringList& paths) { startupFiles_ = paths; }

void frmMain::OpenFiles(const QStringList& paths) { openQueue_->Add(paths); }

void frmMain::BringToFront() {
    // Only the minimized flag is cleared; a maximized window stays maximized.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) { DroppedFiles::Accept(*event); }

void frmMain::dropEvent(QDropEvent* event) { OpenFiles(DroppedFiles::Accept(*event)); }

void frmMain::MDIForm_Unload() {
    // Nothing is saved while the window is minimized.
    if (windowState() & Qt::WindowMinimized) return;
    // A failing save is reported, and the window still closes.
    Failure::Report([&] { SavedPlacement::Save(*this); });
}

// The documents are asked first; one whose changes the user keeps keeps the
// whole window open.
void frmMain::closeEvent(QCloseEvent* event) {
    // Ignoring the event leaves the frame open, with every document CloseAll left open.
    if (!DocumentClosing::CloseAll(*this)) {
        event->ignore();
        return;
    }
    // The placement is saved only once closing is certain.
    MDIForm_Unload();
    event->accept();
}

// The desktop session is ending: the documents are asked as on Exit when the
// session lets the program ask, and a Cancel keeps the session going.
void frmMain::CommitData(QSessionManager& manager) {
    // With nobody to ask, the recovery copies keep the changes.
    if (!manager.allowsInteraction()) {
        // Nothing is asked and no document is closed; the copies are written at once.
        recovery_->WriteAllNow();
        return;
    }
    const bool closed = DocumentClosing::CloseAll(*this);
    // Interaction is given up before acting on the answer, whatever it was.
    manager.release();
    if (closed)
        Unload();
    else
        manager.cancel();
}

// Null when no sub-window is active or the active one is not a frmDocument.
frmDocument* frmMain::ActiveForm() const { return qobject_cast<frmDocument*>(mdiArea_->currentSubWindow()); }

QList<frmDocument*> frmMain::Documents() const {
    QList<frmDocument*> documents;
    // Sub-windows that are not documents are skipped; the order is creation order.
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* document = qobject_cast<frmDocument*>(window)) documents.append(document);
    }
    return documents;
}

void frmMain::CreateDocumentWindow() {
    constexpr qint32 kLastNumber = std::numeric_limits<qint32>::max();
    // documentCount_ never goes down, so no number is used twice. At qint32's maximum (2147483647)
    // the check throws before the increment could overflow, and no window is made.
    if (documentCount_ == kLastNumber)
        throw Failure::Known<std::overflow_error>(
            tr("No more document windows can be opened: all %L1 window numbers have been used.")
                .arg(kLastNumber));
    // The first window is number 1.
    ++documentCount_;
    auto* document = new frmDocument;
    document->SetCaption(frmDocument::NumberedCaption(documentCount_));
    // The filter sits on the text box, where the keys arrive.
    document->rtfText()->installEventFilter(shortcutPriority_);
    // Files dropped on the text go through the same queue as files dropped on the frame.
    connect(document->rtfText(), &RichTextBox::FilesDropped, this, &frmMain::OpenFiles);
    // The guard and the recovery copy are in place before the window is added and shown.
    DocumentClosing::Guard(*this, *document);
    recovery_->Keep(*document);
    mdiArea_->addSubWindow(document);
    document->show();
    // Activating the window makes ActiveForm return it; the focus then goes to its text box.
    mdiArea_->setActiveSubWindow(document);
    document->rtfText()->setFocus();
}

QString frmMain::StatusText() const { return sbStatusBar_->Text(); }

void frmMain::SetStatusText(const QString& text) { sbStatusBar_->SetText(text); }

CommonDialog& frmMain::dlgCommonDialog() { return *commonDialog_; }

void frmMain::Unload() { close(); }

RecoverySession& frmMain::Recovery() const { return *recovery_; }

qint32 frmMain::DocumentCount() const { return documentCount_; }

void frmMain::Arrange(ArrangeCode code) { WindowArrangement::Arrange(*mdiArea_, code); }

Toolbar& frmMain::tbToolBar() const { return *tbToolBar_; }

StatusBar& frmMain::sbStatusBar() const { return *sbStatusBar_; }

const ImageList& frmMain::imlToolbarIcons() const { return imlToolbarIcons_; }

void frmMain::mnuFileNew_Click() { CreateDocumentWindow(); }
void frmMain::mnuFileOpen_Click() { FileCommands::Open(*this); }
void frmMain::mnuFileClose_Click() { FileCommands::Close(*this); }
void frmMain::mnuFileSave_Click() { FileCommands::Save(*this); }
void frmMain::mnuFileSaveAs_Click() { FileCommands::SaveAs(*this); }
void frmMain::mnuFileScan_Click() { ScanForAddresses(*this); }
void frmMain::mnuFilePageSetup_Click() { FileCommands::PageSetup(*this); }
void frmMain::mnuFilePrint_Click() { FileCommands::Print(*this); }
void frmMain::mnuFileExit_Click() { FileCommands::Exit(*this); }
void frmMain::mnuEditCut_Click() { EditCommands::Cut(*this); }
void frmMain::mnuEditCopy_Click() { EditCommands::Copy(*this); }
void frmMain::mnuEditPaste_Click() { EditCommands::Paste(*this); }
void frmMain::mnuEditPasteSpecial_Click() { EditCommands::PasteSpecial(*this); }
// Both View pointers are found once in BuildMenus.
void frmMain::mnuViewToolbar_Click() { toggle(*mnuViewToolbar_, *tbToolBar_); }
void frmMain::mnuViewStatusBar_Click() { toggle(*mnuViewStatusBar_, *sbStatusBar_); }
void frmMain::mnuWindowNewWindow_Click() { CreateDocumentWindow(); }
void frmMain::mnuWindowCascade_Click() { Arrange(ArrangeCode::Cascade); }
void frmMain::mnuWindowTileHorizontal_Click() { Arrange(ArrangeCode::TileHorizontal); }
void frmMain::mnuWindowTileVertical_Click() { Arrange(ArrangeCode::TileVertical); }
void frmMain::mnuWindowArrangeIcons_Click() { Arrange(ArrangeCode::ArrangeIcons); }
void frmMain::mnuHelpAbout_Click() { frmAbout::ShowModal(); }

// Searches the table linearly; a key no button has does nothing.
void frmMain::tbToolBar_ButtonClick(const QString& key) {
    for (const ToolbarButtonEntry& button : kToolbarButtons) {
        if (button.key && key == QLatin1String(button.key)) {
            // Errors are dropped without a word, unlike the menus, which report them.
            Failure::Ignore([&] { (this->*button.handler)(); });
            return;
        }
    }
}
