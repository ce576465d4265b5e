#pragma once

#include "app/WindowArrangement.h"
#include "documents/Workspace.h"
#include "platform/ImageList.h"

#include <QMainWindow>

#include <memory>

class CommonDialog;
class FileOpenQueue;
class MenuShortcutPriority;
class QAction;
class QMdiArea;
class QMenu;
class QSessionManager;
class RecoverySession;
class StatusBar;
class Toolbar;

// The main window: a multiple-document frame with the menus, the toolbar and
// the status bar through which every command is reached. Its handlers are one
// line each, calling the command that does the work.
class frmMain : public QMainWindow, public Workspace {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Loads the window on the first call (MDIForm_Load), then shows it.
    void Show();

    // Files given at start-up: they take the place of the empty first
    // document, the first of them in Document 1. Set before the first Show.
    void SetStartupFiles(const QStringList& paths);
    // Opens each file in a new document window, as soon as no dialog or
    // message box is open.
    void OpenFiles(const QStringList& paths);
    // Restores the window if it is minimized, raises it and asks for the
    // focus.
    void BringToFront();

    frmDocument* ActiveForm() const override;
    QList<frmDocument*> Documents() const override;
    void CreateDocumentWindow() override;
    QString StatusText() const override;
    void SetStatusText(const QString& text) override;
    CommonDialog& dlgCommonDialog() override;
    void Unload() override;

    // The running number of document windows created so far.
    qint32 DocumentCount() const;
    // Lets tests start the running number near its limit.
    void PresetDocumentCount(qint32 count);

    // The recovery copies of this window's documents.
    RecoverySession& Recovery() const;

    void Arrange(ArrangeCode code);
    QMdiArea* MdiArea() const;

    void MDIForm_Load();
    void MDIForm_Unload();

    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileScan_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditPasteSpecial_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuHelpAbout_Click();
    // Runs the command of the button with `key`; any error it raises ends it
    // without a word.
    void tbToolBar_ButtonClick(const QString& key);

    // The window's controls, by the names the commands and tests reach them by.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileScan = nullptr;
    QAction* mnuFilePageSetup = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditPasteSpecial = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* mnuWindowNewWindow = nullptr;
    QAction* mnuWindowCascade = nullptr;
    QAction* mnuWindowTileHorizontal = nullptr;
    QAction* mnuWindowTileVertical = nullptr;
    QAction* mnuWindowArrangeIcons = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;
    Toolbar* tbToolBar = nullptr;
    StatusBar* sbStatusBar = nullptr;
    ImageList imlToolbarIcons;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Local files dropped anywhere on the window open in new document windows.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void CommitData(QSessionManager& manager);

    QMdiArea* mdiArea_;
    std::unique_ptr<CommonDialog> commonDialog_;
    MenuShortcutPriority* shortcutPriority_ = nullptr;
    FileOpenQueue* openQueue_;
    QStringList startupFiles_;
    RecoverySession* recovery_;
    qint32 documentCount_ = 0;
    bool loaded_ = false;
};
