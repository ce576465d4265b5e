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
#include "platform/MessageBox.h"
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

struct MenuItemEntry {
    const char* name;
    const char* caption;  // "-" makes a separator
    const char* shortcut;
    QAction* frmMain::*item;
    Handler handler;  // none for an item that works by itself
    bool checked = false;
};

struct MenuEntry {
    const char* name;
    const char* caption;
    QMenu* frmMain::*menu;
    std::vector<MenuItemEntry> items;
};

const std::vector<MenuEntry>& menuBarEntries() {
    static const std::vector<MenuEntry> menus{
        {"mnuFile",
         "&File",
         &frmMain::mnuFile,
         {{"mnuFileNew", "&New", "Ctrl+N", &frmMain::mnuFileNew, &frmMain::mnuFileNew_Click},
          {"mnuFileOpen", "&Open...", "Ctrl+O", &frmMain::mnuFileOpen, &frmMain::mnuFileOpen_Click},
          {"mnuFileClose", "&Close", "", &frmMain::mnuFileClose, &frmMain::mnuFileClose_Click},
          {"mnuFileBar0", "-", "", nullptr, nullptr},
          {"mnuFileSave", "&Save", "", &frmMain::mnuFileSave, &frmMain::mnuFileSave_Click},
          {"mnuFileSaveAs", "Save &As...", "", &frmMain::mnuFileSaveAs, &frmMain::mnuFileSaveAs_Click},
          {"mnuFileBar1", "-", "", nullptr, nullptr},
          {"mnuFileScan", "Scan For Addresses", "", &frmMain::mnuFileScan, &frmMain::mnuFileScan_Click},
          {"mnuFileBar2", "-", "", nullptr, nullptr},
          {"mnuFilePageSetup", "Page Set&up...", "", &frmMain::mnuFilePageSetup,
           &frmMain::mnuFilePageSetup_Click},
          {"mnuFilePrint", "&Print...", "", &frmMain::mnuFilePrint, &frmMain::mnuFilePrint_Click},
          {"mnuFileBar3", "-", "", nullptr, nullptr},
          {"mnuFileExit", "E&xit", "", &frmMain::mnuFileExit, &frmMain::mnuFileExit_Click}}},
        {"mnuEdit",
         "&Edit",
         &frmMain::mnuEdit,
         {{"mnuEditCut", "Cu&t", "Ctrl+X", &frmMain::mnuEditCut, &frmMain::mnuEditCut_Click},
          {"mnuEditCopy", "&Copy", "Ctrl+C", &frmMain::mnuEditCopy, &frmMain::mnuEditCopy_Click},
          {"mnuEditPaste", "&Paste", "Ctrl+V", &frmMain::mnuEditPaste, &frmMain::mnuEditPaste_Click},
          {"mnuEditPasteSpecial", "Paste &Special...", "", &frmMain::mnuEditPasteSpecial,
           &frmMain::mnuEditPasteSpecial_Click}}},
        // The View items toggle their own check mark; the bars follow it.
        {"mnuView",
         "&View",
         &frmMain::mnuView,
         {{"mnuViewToolbar", "&Toolbar", "", &frmMain::mnuViewToolbar, nullptr, true},
          {"mnuViewStatusBar", "Status &Bar", "", &frmMain::mnuViewStatusBar, nullptr, true}}},
        {"mnuWindow",
         "&Window",
         &frmMain::mnuWindow,
         {{"mnuWindowNewWindow", "&New Window", "", &frmMain::mnuWindowNewWindow,
           &frmMain::mnuWindowNewWindow_Click},
          {"mnuWindowBar0", "-", "", nullptr, nullptr},
          {"mnuWindowCascade", "&Cascade", "", &frmMain::mnuWindowCascade, &frmMain::mnuWindowCascade_Click},
          {"mnuWindowTileHorizontal", "Tile &Horizontal", "", &frmMain::mnuWindowTileHorizontal,
           &frmMain::mnuWindowTileHorizontal_Click},
          {"mnuWindowTileVertical", "Tile &Vertical", "", &frmMain::mnuWindowTileVertical,
           &frmMain::mnuWindowTileVertical_Click},
          {"mnuWindowArrangeIcons", "&Arrange Icons", "", &frmMain::mnuWindowArrangeIcons,
           &frmMain::mnuWindowArrangeIcons_Click}}},
        {"mnuHelp",
         "&Help",
         &frmMain::mnuHelp,
         {{"mnuHelpAbout", "&About ", "", &frmMain::mnuHelpAbout, &frmMain::mnuHelpAbout_Click}}},
    };
    return menus;
}

struct ToolbarButtonEntry {
    const char* key;  // none for a separator
    const char* toolTip;
    Handler handler;
};

constexpr ToolbarButtonEntry kToolbarButtons[] = {
    {"New", "New", &frmMain::CreateDocumentWindow},
    {"Open", "Open", &frmMain::mnuFileOpen_Click},
    {"Save", "Save", &frmMain::mnuFileSave_Click},
    {nullptr, nullptr, nullptr},
    {"Print", "Print", &frmMain::mnuFilePrint_Click},
    {nullptr, nullptr, nullptr},
    {"Cut", "Cut", &frmMain::mnuEditCut_Click},
    {"Copy", "Copy", &frmMain::mnuEditCopy_Click},
    {"Paste", "Paste", &frmMain::mnuEditPaste_Click},
    {nullptr, nullptr, nullptr},
    {"Scan", "Scan Document for e-mail address(es)", &frmMain::mnuFileScan_Click},
};

void showError(const std::exception& error) {
    MessageBox::Show(QString::fromLocal8Bit(error.what()), MessageIcon::Critical);
}

// A command chosen from a menu, or a file opened from outside, has no
// protection of its own; an error that escapes it is shown rather than
// ending the program.
template <typename Command>
void runReportingFailure(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showError(error);
    }
}

QIcon mainWindowIcon() {
    QIcon icon;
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
              runReportingFailure([&] { FileCommands::OpenInNewWindow(*this, path); });
          },
          this)),
      recovery_(new RecoverySession(RecoverySession::DefaultRoot(), this)) {
    setCentralWidget(mdiArea_);
    setAcceptDrops(true);
    // No context menu offering to hide the bars behind the View menu's back.
    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowIcon(mainWindowIcon());
    sbStatusBar = new StatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    BuildToolbar();
    BuildMenus();
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &frmMain::CommitData);
}

frmMain::~frmMain() = default;

void frmMain::BuildMenus() {
    QList<QAction*> withShortcuts;
    for (const MenuEntry& menuEntry : menuBarEntries()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(menuEntry.caption));
        menu->setObjectName(QString::fromLatin1(menuEntry.name));
        this->*menuEntry.menu = menu;
        for (const MenuItemEntry& entry : menuEntry.items) {
            QAction* item =
                entry.item ? menu->addAction(QString::fromLatin1(entry.caption)) : menu->addSeparator();
            item->setObjectName(QString::fromLatin1(entry.name));
            if (!entry.item) continue;
            this->*entry.item = item;
            item->setCheckable(entry.checked);
            item->setChecked(entry.checked);
            if (*entry.shortcut) {
                item->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
                withShortcuts.append(item);
            }
            if (entry.handler)
                connect(item, &QAction::triggered, this, [this, handler = entry.handler] {
                    runReportingFailure([&] { (this->*handler)(); });
                });
        }
    }
    connect(mnuViewToolbar, &QAction::toggled, tbToolBar, &QWidget::setVisible);
    connect(mnuViewStatusBar, &QAction::toggled, sbStatusBar, &QWidget::setVisible);
    new WindowList(mnuWindow, mdiArea_);
    shortcutPriority_ = new MenuShortcutPriority(withShortcuts, this);
}

void frmMain::BuildToolbar() {
    tbToolBar = new Toolbar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    addToolBar(Qt::TopToolBarArea, tbToolBar);
    for (const ToolbarButtonEntry& button : kToolbarButtons) {
        if (!button.key) {
            tbToolBar->AddSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        imlToolbarIcons.Add(key, QStringLiteral(":/pictures/%1.xpm").arg(key));
        tbToolBar->AddButton(key, QString::fromLatin1(button.toolTip), imlToolbarIcons.Image(key));
    }
    connect(tbToolBar, &Toolbar::ButtonClick, this, &frmMain::tbToolBar_ButtonClick);
}

void frmMain::Show() {
    if (!loaded_) {
        loaded_ = true;
        MDIForm_Load();
    }
    show();
}

void frmMain::MDIForm_Load() {
    setWindowTitle(QString::fromUtf8(AppInfo::Title));
    SavedPlacement::Restore(*this);
    if (startupFiles_.isEmpty())
        CreateDocumentWindow();
    else
        OpenFiles(std::exchange(startupFiles_, {}));
}

void frmMain::SetStartupFiles(const QStringList& paths) { startupFiles_ = paths; }

void frmMain::OpenFiles(const QStringList& paths) { openQueue_->Add(paths); }

void frmMain::BringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) { DroppedFiles::Accept(*event); }

void frmMain::dropEvent(QDropEvent* event) { OpenFiles(DroppedFiles::Accept(*event)); }

void frmMain::MDIForm_Unload() {
    if (windowState() & Qt::WindowMinimized) return;
    try {
        SavedPlacement::Save(*this);
    } catch (const std::runtime_error& error) {
        showError(error);
    }
}

// The documents are asked first; one whose changes the user keeps keeps the
// whole window open.
void frmMain::closeEvent(QCloseEvent* event) {
    if (!DocumentClosing::CloseAll(*this)) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

// The desktop session is ending: the documents are asked as on Exit when the
// session lets the program ask, and a Cancel keeps the session going.
void frmMain::CommitData(QSessionManager& manager) {
    // With nobody to ask, the recovery copies keep the changes.
    if (!manager.allowsInteraction()) {
        recovery_->WriteAllNow();
        return;
    }
    const bool closed = DocumentClosing::CloseAll(*this);
    manager.release();
    if (closed)
        Unload();
    else
        manager.cancel();
}

frmDocument* frmMain::ActiveForm() const { return qobject_cast<frmDocument*>(mdiArea_->currentSubWindow()); }

QList<frmDocument*> frmMain::Documents() const {
    QList<frmDocument*> documents;
    for (QMdiSubWindow* window : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* document = qobject_cast<frmDocument*>(window)) documents.append(document);
    }
    return documents;
}

void frmMain::CreateDocumentWindow() {
    if (documentCount_ == std::numeric_limits<qint32>::max()) throw std::overflow_error("Overflow");
    ++documentCount_;
    auto* document = new frmDocument;
    document->SetCaption(QStringLiteral("Document %1").arg(documentCount_));
    document->rtfText()->installEventFilter(shortcutPriority_);
    connect(document->rtfText(), &RichTextBox::OperationProgress, sbStatusBar,
            [bar = sbStatusBar, text = document->rtfText()](const QString& progress) {
                bar->ShowProgress(text, progress);
            });
    connect(document->rtfText(), &RichTextBox::FilesDropped, this, &frmMain::OpenFiles);
    DocumentClosing::Guard(*this, *document);
    recovery_->Keep(*document);
    mdiArea_->addSubWindow(document);
    document->show();
    mdiArea_->setActiveSubWindow(document);
    document->rtfText()->setFocus();
}

QString frmMain::StatusText() const { return sbStatusBar->Text(); }

void frmMain::SetStatusText(const QString& text) { sbStatusBar->SetText(text); }

CommonDialog& frmMain::dlgCommonDialog() { return *commonDialog_; }

void frmMain::Unload() { close(); }

RecoverySession& frmMain::Recovery() const { return *recovery_; }

qint32 frmMain::DocumentCount() const { return documentCount_; }

void frmMain::PresetDocumentCount(qint32 count) { documentCount_ = count; }

void frmMain::Arrange(ArrangeCode code) { WindowArrangement::Arrange(*mdiArea_, code); }

QMdiArea* frmMain::MdiArea() const { return mdiArea_; }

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
void frmMain::mnuViewToolbar_Click() { mnuViewToolbar->trigger(); }
void frmMain::mnuViewStatusBar_Click() { mnuViewStatusBar->trigger(); }
void frmMain::mnuWindowNewWindow_Click() { CreateDocumentWindow(); }
void frmMain::mnuWindowCascade_Click() { Arrange(ArrangeCode::Cascade); }
void frmMain::mnuWindowTileHorizontal_Click() { Arrange(ArrangeCode::TileHorizontal); }
void frmMain::mnuWindowTileVertical_Click() { Arrange(ArrangeCode::TileVertical); }
void frmMain::mnuWindowArrangeIcons_Click() { Arrange(ArrangeCode::ArrangeIcons); }
void frmMain::mnuHelpAbout_Click() { frmAbout::ShowModal(); }

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    try {
        for (const ToolbarButtonEntry& button : kToolbarButtons) {
            if (button.key && key == QLatin1String(button.key)) {
                (this->*button.handler)();
                return;
            }
        }
    } catch (...) {
        // A toolbar command that fails is abandoned without a message.
    }
}
