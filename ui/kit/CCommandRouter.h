// One QAction per command id and the route of a command: the active view, then the frame, then the
// application. A command that nobody handles is disabled, as the window framework does. The enabling of
// every action is refreshed after each command, whenever the active view changes, and on a short idle timer.
//
// The active view is always a view the user can see: one on the shown page of every tab widget and stacked
// widget around it. It follows the keyboard focus into a view, and it follows the pages: when a followed
// tab widget shows another page (a click on its tab, or the program's choice) the view of that page that was
// last active becomes the active view (the one with the keyboard, if any), else the page's first registered
// view, else none; wherever the keyboard was (a ribbon control, a dialog just closed).
#pragma once
#include "CCmdTarget.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

class QAction;
class QTabWidget;
class QWidget;

class CCommandRouter : public QObject {
    Q_OBJECT
public:
    explicit CCommandRouter(QObject* parent = nullptr);

    // The action of a command id, created on first use. Triggering it routes the command.
    QAction* Action(int id);
    bool HasAction(int id) const { return m_actions.contains(id); }
    QList<int> Ids() const { return m_actions.keys(); }
    // A menu entry or button action of its own text and icon that runs the command and follows its
    // enabling (one id may appear in several places with different texts).
    QAction* MakeProxy(int id, const QString& text, const QIcon& icon, QObject* parent);

    void SetFrameTarget(CCmdTarget* frame) { m_frame = frame; }
    void SetAppTarget(CCmdTarget* app) { m_app = app; }

    // A view widget and its command target; when the keyboard focus enters the widget while it is shown the
    // view becomes the active view. The registration ends when the widget is destroyed.
    void RegisterView(QWidget* view, CCmdTarget* target);
    // A tab widget whose pages hold views: the active view follows the page it shows (see above).
    void FollowPages(QTabWidget* pages);
    // Makes a registered view the active view; nullptr leaves no active view. A view on a page not shown
    // becomes the last active view of its page, taken up when the page is shown, and the active view stays.
    void SetActiveView(QWidget* view);
    // The active view, or nullptr when there is none or it is no longer shown.
    QWidget* ActiveView() const;
    CCmdTarget* ActiveTarget() const;

    // Runs a command through the route; false when nobody handles it.
    bool Execute(int id);
    // The enabling of a command through the route; false when nobody handles it.
    bool IsEnabled(int id) const;
    // Recomputes the enabling of every action.
    void UpdateAll();

signals:
    void CommandExecuted(int id);

private:
    struct View {
        CCmdTarget* target = nullptr;
        quint64 registered = 0;  // the order of registration
        quint64 active = 0;      // when it last became active; 0: never
    };

    // The registered view that is the widget or holds it, or nullptr.
    QWidget* ViewAround(QWidget* widget) const;
    void OnFocusChanged(QWidget* old, QWidget* now);
    void OnPageShown(QTabWidget* pages);
    // Makes a shown registered view (or nullptr) the active view and refreshes the enabling on a change.
    void Activate(QWidget* view);
    // True when nothing up to its window hides the widget: every stacked widget around it shows the page it
    // lies on, and no widget between is hidden.
    static bool IsShown(const QWidget* widget);
    std::optional<bool> StateOf(CCmdTarget* target, int id) const;

    QHash<int, QAction*> m_actions;
    QHash<QWidget*, View> m_views;
    QPointer<QWidget> m_activeView;
    quint64 m_registrations = 0;
    quint64 m_activations = 0;
    CCmdTarget* m_frame = nullptr;
    CCmdTarget* m_app = nullptr;
    QTimer m_idle;
};
