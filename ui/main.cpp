// Vemira GNSS: starts the Qt application, pins numbers to the C locale and brings the program up.
#include "CVemiraGNSSApp.h"
#include <QApplication>
#include <QStringList>
#include <clocale>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    // The embedded web view refuses to start as root unless its sandbox is off.
    if (::geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Vemira ZARI Viru Yazılımı"));
    QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
    QApplication::setDesktopFileName(QStringLiteral("vemiragnss"));

    // Qt has taken its own options out of argv; what is left are the files to open.
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.isEmpty() && !arg.startsWith('-')) files << arg;
    }

    CVemiraGNSSApp theApp;
    if (!theApp.InitInstance(files)) return 1;
    const int code = app.exec();
    theApp.ExitInstance();
    return code;
}
