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
class QSessionManager;
class RecoverySession;
class StatusBar;
class Toolbar;

// The main window: a multiple-document frame with the menus, the toolbar and
// the status bar through which every command is reached. Its handlers are one
// line each, calling the command that does the work. The menus and their
// items carry their names as object names (mnuFile, mnuFileOpen, ...).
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

    // The recovery copies of this window's documents.
    RecoverySession& Recovery() const;

    void Arrange(ArrangeCode code);

    // The window's toolbar, status bar and the toolbar's pictures.
    Toolbar& tbToolBar() const;
    StatusBar& sbStatusBar() const;
    const ImageList& imlToolbarIcons() const;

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

protected:
    void closeEvent(QCloseEvent* event) override;
    // Local files dropped anywhere on the window open in new document windows.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Tests reach the document area and the running number through it.
    friend class FrameTestAccess;

    void BuildMenus();
    void BuildToolbar();
    void CommitData(QSessionManager& manager);

    QMdiArea* mdiArea_;
    Toolbar* tbToolBar_ = nullptr;
    StatusBar* sbStatusBar_ = nullptr;
    ImageList imlToolbarIcons_;
    QAction* mnuViewToolbar_ = nullptr;
    QAction* mnuViewStatusBar_ = nullptr;
    std::unique_ptr<CommonDialog> commonDialog_;
    MenuShortcutPriority* shortcutPriority_ = nullptr;
    FileOpenQueue* openQueue_;
    QStringList startupFiles_;
    RecoverySession* recovery_;
    qint32 documentCount_ = 0;
    bool loaded_ = false;
};
