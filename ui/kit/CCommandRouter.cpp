#include "CCommandRouter.h"
#include <QAction>
#include <QApplication>
#include <QWidget>

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &CCommandRouter::OnFocusChanged);
    m_idle.setInterval(250);
    connect(&m_idle, &QTimer::timeout, this, &CCommandRouter::UpdateAll);
    m_idle.start();
}

QAction* CCommandRouter::Action(int id) {
    auto it = m_actions.find(id);
    if (it != m_actions.end()) return it.value();
    auto* action = new QAction(this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions.insert(id, action);
    action->setEnabled(IsEnabled(id));
    return action;
}

QAction* CCommandRouter::MakeProxy(int id, const QString& text, const QIcon& icon, QObject* parent) {
    QAction* shared = Action(id);
    auto* proxy = new QAction(icon, text, parent);
    proxy->setData(id);
    proxy->setEnabled(shared->isEnabled());
    connect(proxy, &QAction::triggered, shared, [shared] { shared->trigger(); });
    connect(shared, &QAction::enabledChanged, proxy, &QAction::setEnabled);
    return proxy;
}

void CCommandRouter::RegisterView(QWidget* view, CCmdTarget* target) {
    if (!view || !target) return;
    m_views.insert(view, target);
    connect(view, &QObject::destroyed, this, [this, view] {
        m_views.remove(view);
    });
}

void CCommandRouter::SetActiveView(QWidget* view) {
    if (!view || m_views.contains(view)) m_activeView = view;
}

CCmdTarget* CCommandRouter::ActiveTarget() const {
    if (!m_activeView) return nullptr;
    return m_views.value(m_activeView.data(), nullptr);
}

void CCommandRouter::OnFocusChanged(QWidget*, QWidget* now) {
    // The active view changes only when the focus enters another view; the ribbon and the dialogs leave it.
    for (QWidget* w = now; w; w = w->parentWidget()) {
        if (m_views.contains(w)) {
            m_activeView = w;
            return;
        }
    }
}

std::optional<bool> CCommandRouter::StateOf(CCmdTarget* target, int id) const {
    if (!target) return std::nullopt;
    return target->OnUpdateCmd(id);
}

bool CCommandRouter::Execute(int id) {
    bool handled = false;
    for (CCmdTarget* target : {ActiveTarget(), m_frame, m_app}) {
        if (!target) continue;
        std::optional<bool> state = target->OnUpdateCmd(id);
        if (!state) continue;
        if (*state) handled = target->OnCmdMsg(id);
        else handled = true;  // handled here but disabled: nothing runs
        break;
    }
    emit CommandExecuted(id);
    UpdateAll();
    return handled;
}

bool CCommandRouter::IsEnabled(int id) const {
    for (CCmdTarget* target : {ActiveTarget(), m_frame, m_app}) {
        if (std::optional<bool> state = StateOf(target, id)) return *state;
    }
    return false;
}

void CCommandRouter::UpdateAll() {
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
        const bool enabled = IsEnabled(it.key());
        if (it.value()->isEnabled() != enabled) it.value()->setEnabled(enabled);
    }
}
