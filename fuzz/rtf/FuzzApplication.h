#pragma once

#include <QGuiApplication>
#include <QtGlobal>

// Text documents need a GUI application for their fonts; the fuzz targets
// make one, offscreen, before the first input.
inline void EnsureFuzzApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(application);
}
