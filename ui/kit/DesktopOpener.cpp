#include "DesktopOpener.h"
#include "UserPrompt.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One request waiting for its answer; the answer is given once.
struct PendingOpen {
    std::function<void(bool)> done;
    QElapsedTimer clock;
    bool answered = false;

    void Answer(bool opened) {
        if (answered) return;
        answered = true;
        auto callback = std::move(done);
        if (callback) callback(opened);
    }
};

// The parents of the processes of every opener, so that the application's end can let go of them.
std::vector<QPointer<QObject>>& RunningParents() {
    static std::vector<QPointer<QObject>> parents;
    return parents;
}

bool g_endAtExitRegistered = false;

// Ends the small shells of the openers still running, without an answer; the openers they started keep
// running. Ending a shell takes no time: it is killed, and only its end is collected.
void LetGo(QObject* running) {
    if (!running) return;
    for (QProcess* process : running->findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    }
    delete running;
}

void EndAtApplicationExit() {
    g_endAtExitRegistered = false;
    EndDesktopOpeners();
}

}  // namespace

void EndDesktopOpeners() {
    std::vector<QPointer<QObject>> parents;
    parents.swap(RunningParents());
    for (const QPointer<QObject>& running : parents) LetGo(running.data());
}

CXdgOpener::~CXdgOpener() { LetGo(m_running.data()); }

void CXdgOpener::Open(const QString& path, QObject* context, std::function<void(bool opened)> done) {
    auto pending = std::make_shared<PendingOpen>();
    pending->done = std::move(done);
    if (m_program == QLatin1String("xdg-open") && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        pending->Answer(false);
        return;
    }

    // The opener runs in the background of a small shell that reports its exit code: ending the shell (when
    // the program quits) leaves the opener and the program it started running.
    if (!m_running) {
        m_running = new QObject;
        auto& parents = RunningParents();
        parents.erase(std::remove_if(parents.begin(), parents.end(), [](const QPointer<QObject>& p) { return p.isNull(); }),
                      parents.end());
        parents.push_back(m_running);
        // Post routines run once, as the Qt application object is destroyed: registered anew for each one.
        if (!g_endAtExitRegistered && QCoreApplication::instance()) {
            qAddPostRoutine(EndAtApplicationExit);
            g_endAtExitRegistered = true;
        }
    }
    auto* process = new QProcess(m_running);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
    const int window = m_answerWindowMs;
    QObject::connect(process, &QProcess::finished, process, [pending, process, window](int code, QProcess::ExitStatus status) {
        // Ended within the window: its exit code tells. Ended later: the program it started has closed, which
        // says nothing about the opening any more.
        if (pending->clock.elapsed() <= window) pending->Answer(status == QProcess::NormalExit && code == 0);
        else pending->Answer(true);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [pending, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        pending->Answer(false);
        process->deleteLater();
    });
    QTimer::singleShot(window, process, [pending] { pending->Answer(true); });
    if (context)
        QObject::connect(context, &QObject::destroyed, process, [pending] {
            pending->answered = true;
            pending->done = nullptr;
        });
    pending->clock.start();
    process->start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" & wait $!"), m_program, path});
}

namespace {
IDesktopOpener* g_opener = nullptr;
}

IDesktopOpener& DesktopOpener() {
    static CXdgOpener desktop;
    return g_opener ? *g_opener : desktop;
}

void SetDesktopOpener(IDesktopOpener* opener) { g_opener = opener; }

std::string NotOpenedText(const QString& path) {
    return "Dosya yazıldı, ancak açılamadı: bu bilgisayarda onu açacak bir program bulunamadı.\n" +
           QDir::toNativeSeparators(path).toStdString();
}

void OpenSavedFile(const QString& path, IUserPrompt& prompt, QObject* context) {
    IUserPrompt* user = &prompt;
    DesktopOpener().Open(path, context, [user, path](bool opened) {
        if (!opened) user->Information(NotOpenedText(path));
    });
}
