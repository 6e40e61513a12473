/*
 * Maps command ids to QActions that are created on demand. Triggering and enabling go through
 * CCmdTarget objects in turn: the active view's target, then the frame, then the application. The
 * active view is tracked from focus changes, followed tab pages and explicit calls. Each
 * activation stamps a counter so that a page can later restore its last active view. Enabling is
 * recomputed by UpdateAll on a 250 ms timer, after every Execute, and whenever the active view
 * changes.
 */
#include "CCommandRouter.h"
#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

CCommandRouter::CCommandRouter(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &CCommandRouter::OnFocusChanged);
    // The periodic refresh catches state changes that no command or focus change reports.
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
    // A new action gets its enabling at once rather than after the next timer tick.
    action->setEnabled(IsEnabled(id));
    return action;
}

QAction* CCommandRouter::MakeProxy(int id, const QString& text, const QIcon& icon, QObject* parent) {
    QAction* shared = Action(id);
    auto* proxy = new QAction(icon, text, parent);
    proxy->setData(id);
    proxy->setEnabled(shared->isEnabled());
    // Triggering the proxy triggers the shared action, so the command runs once through the route.
    // Enabling flows only from the shared action to the proxy.
    connect(proxy, &QAction::triggered, shared, [shared] { shared->trigger(); });
    connect(shared, &QAction::enabledChanged, proxy, &QAction::setEnabled);
    return proxy;
}

void CCommandRouter::RegisterView(QWidget* view, CCmdTarget* target) {
    if (!view || !target) return;
    // Registering the same widget again replaces its entry with a new registration number and
    // clears its activation stamp.
    m_views.insert(view, View{target, ++m_registrations, 0});
    connect(view, &QObject::destroyed, this, [this, view] {
        // Removing the entry on destruction keeps dangling keys out of the hash; m_activeView is a
        // QPointer and clears itself.
        m_views.remove(view);
    });
}

void CCommandRouter::FollowPages(QTabWidget* pages) {
    if (!pages) return;
    connect(pages, &QTabWidget::currentChanged, this, [this, pages] { OnPageShown(pages); });
}

void CCommandRouter::SetActiveView(QWidget* view) {
    if (!view) {
        Activate(nullptr);
        return;
    }
    auto it = m_views.find(view);
    if (it == m_views.end()) return;
    if (IsShown(view)) Activate(view);
    else it->active = ++m_activations;
}

QWidget* CCommandRouter::ActiveView() const {
    // A view hidden since its activation yields nullptr, so commands fall through to the frame
    // without m_activeView being changed.
    return m_activeView && IsShown(m_activeView) ? m_activeView.data() : nullptr;
}

CCmdTarget* CCommandRouter::ActiveTarget() const {
    QWidget* view = ActiveView();
    return view ? m_views.value(view).target : nullptr;
}

QWidget* CCommandRouter::ViewAround(QWidget* widget) const {
    // Walks up from the widget, so focus on a child control counts as its view; with nested views
    // the innermost one wins.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (m_views.contains(w)) return w;
    return nullptr;
}

void CCommandRouter::OnFocusChanged(QWidget*, QWidget* now) {
    // The active view changes only when the focus enters another view that is shown; the ribbon and the
    // dialogs leave it, and a hidden view that takes the focus does not take the commands.
    QWidget* view = ViewAround(now);
    if (view && IsShown(view)) Activate(view);
}

void CCommandRouter::OnPageShown(QTabWidget* pages) {
    // A page switched inside a page not shown changes nothing the user sees.
    if (!IsShown(pages)) return;
    QWidget* page = pages->currentWidget();
    // A view of the page that has the keyboard keeps it.
    QWidget* focused = ViewAround(QApplication::focusWidget());
    if (page && focused && (focused == page || page->isAncestorOf(focused)) && IsShown(focused)) {
        Activate(focused);
        return;
    }
    QWidget* best = nullptr;
    View bestView;
    for (auto it = m_views.cbegin(); page && it != m_views.cend(); ++it) {
        QWidget* view = it.key();
        if (view != page && !page->isAncestorOf(view)) continue;
        if (!IsShown(view)) continue;
        const View& v = it.value();
        // The highest stamp wins; ties go to the earlier registration. Views registered 3rd and
        // 5th, both never active (stamp 0), give the 3rd; a stamp of 7 on the 5th makes it win
        // instead.
        const bool better = !best || v.active > bestView.active ||
                            (v.active == bestView.active && v.registered < bestView.registered);
        if (better) {
            best = view;
            bestView = v;
        }
    }
    // A page with no shown view leaves no active view.
    Activate(best);
}

void CCommandRouter::Activate(QWidget* view) {
    // Every activation, even of the current view, takes a new stamp so that it ranks as last
    // active on its page; the refresh runs only on a real change.
    if (view) m_views[view].active = ++m_activations;
    if (m_activeView == view) return;
    m_activeView = view;
    UpdateAll();
}

bool CCommandRouter::IsShown(const QWidget* widget) {
    // The walk stops at the window, so a hidden top-level window is not itself tested.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        // Only an explicitly hidden widget counts; one that has never been shown still passes.
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        // Non-current pages of a QStackedWidget, which also holds the pages of a QTabWidget, are
        // judged by the stack's current widget instead.
        if (stack && stack->currentWidget() != w) return false;
    }
    return true;
}

std::optional<bool> CCommandRouter::StateOf(CCmdTarget* target, int id) const {
    if (!target) return std::nullopt;
    return target->OnUpdateCmd(id);
}

bool CCommandRouter::Execute(int id) {
    bool handled = false;
    // The first target that answers the update query owns the command; later targets are not
    // asked, even when it reports the command disabled.
    for (CCmdTarget* target : {ActiveTarget(), m_frame, m_app}) {
        if (!target) continue;
        std::optional<bool> state = target->OnUpdateCmd(id);
        if (!state) continue;
        if (*state) handled = target->OnCmdMsg(id);
        else handled = true;  // handled here but disabled: nothing runs
        break;
    }
    // The signal and the refresh happen even when no target handled the command.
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
        // setEnabled is called only on a change, so proxies do not receive an enabledChanged
        // emission on every tick.
        if (it.value()->isEnabled() != enabled) it.value()->setEnabled(enabled);
    }
}
