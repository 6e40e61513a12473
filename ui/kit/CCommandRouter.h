// One QAction per command id and the route of a command: the active view, then the frame, then the
// application. A command that nobody handles is disabled, as the window framework does. The enabling of
// every action is refreshed after each command and on a short idle timer.
#pragma once
#include "CCmdTarget.h"
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

class QAction;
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

    // A view widget and its command target; when the keyboard focus enters the widget the view becomes the
    // active view. The registration ends when the widget is destroyed.
    void RegisterView(QWidget* view, CCmdTarget* target);
    void SetActiveView(QWidget* view);
    QWidget* ActiveView() const { return m_activeView; }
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
    void OnFocusChanged(QWidget* old, QWidget* now);
    std::optional<bool> StateOf(CCmdTarget* target, int id) const;

    QHash<int, QAction*> m_actions;
    QHash<QWidget*, CCmdTarget*> m_views;
    QPointer<QWidget> m_activeView;
    CCmdTarget* m_frame = nullptr;
    CCmdTarget* m_app = nullptr;
    QTimer m_idle;
};
