// The smallest program of the same shape as Trawlex's main window: the
// baseline its start-up time and memory are compared with.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal");

    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    QMdiSubWindow* child = area->addSubWindow(new QTextEdit);
    child->setWindowTitle("Document 1");

    QMenu* file = window.menuBar()->addMenu("&File");
    QAction* quit = file->addAction("E&xit");
    QObject::connect(quit, &QAction::triggered, &window, &QMainWindow::close);
    window.menuBar()->addMenu("&Edit");

    QToolBar* toolbar = window.addToolBar("Toolbar");
    toolbar->addAction(window.style()->standardIcon(QStyle::SP_FileIcon), "New");
    toolbar->addAction(window.style()->standardIcon(QStyle::SP_DialogOpenButton), "Open");

    window.statusBar()->showMessage("Status");

    // The size Trawlex opens at on a first run, so both paint the same area.
    window.setGeometry(67, 67, 433, 433);
    window.show();
    child->show();
    return app.exec();
}
