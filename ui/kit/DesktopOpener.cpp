#include "DesktopOpener.h"
#include "UserPrompt.h"
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QUrl>

bool CDesktopServicesOpener::Open(const QString& path) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {
IDesktopOpener* g_opener = nullptr;
}

IDesktopOpener& DesktopOpener() {
    static CDesktopServicesOpener desktop;
    return g_opener ? *g_opener : desktop;
}

void SetDesktopOpener(IDesktopOpener* opener) { g_opener = opener; }

bool OpenSavedFile(const QString& path, IUserPrompt& prompt) {
    if (DesktopOpener().Open(path)) return true;
    prompt.Information("Dosya kaydedildi, ancak onu açacak bir program bulunamadı:\n" +
                       QDir::toNativeSeparators(path).toStdString());
    return false;
}
