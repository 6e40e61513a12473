// What every grid view shares: one grid control filling the view, the four command flags, the enabling
// rules built on them, the context menu and the routing of commands. Views hold no survey data: each row
// carries the id of its object, and every command looks the object up in the document again.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

class CGridCtrl;
class CVemiraGNSSDoc;
class QMenu;

class CGridViewBase : public QWidget {
    Q_OBJECT
public:
    CGridViewBase(CVemiraGNSSDoc& doc, QWidget* parent = nullptr);
    ~CGridViewBase() override;

    CVemiraGNSSDoc& Doc() const { return m_doc; }
    CGridCtrl* Grid() const { return m_pGrid; }

    // Whether the view enables a command (false for commands it does not know).
    virtual bool IsCommandEnabled(int id) const;
    // Whether the view handles the command at all (so a router can stop looking further).
    virtual bool HandlesCommand(int id) const;
    // Runs a command when it is enabled; the flags are recomputed afterwards. True when it ran.
    bool ExecuteCommand(int id);
    // The context menu, built with each item enabled as at this moment; the caller owns it.
    QMenu* BuildContextMenu(QWidget* parent = nullptr);
    // The menu's commands in order, 0 standing for a separator.
    virtual QList<int> ContextMenuCommands() const { return {}; }
    // Recomputes the command flags from the grid and the document, without any other effect.
    virtual void UpdateFlags() {}

    bool Flag1() const { return m_bCmdFlag1; }
    bool Flag2() const { return m_bCmdFlag2; }
    bool Flag3() const { return m_bCmdFlag3; }
    bool Flag4() const { return m_bCmdFlag4; }

    // Removes all rows of the grid and lays it out.
    void ClearGrid();
    // The window in a pane of the job page's splitter that holds this view; nullptr when there is none.
    QWidget* SplitterPane(int column) const;

protected:
    // Creates the grid once, filling the view; header reordering for the point grids only.
    void CreateGrid(bool headerReorder);
    // Handlers of the view's own commands; called only when the command is enabled.
    virtual bool HandleCommand(int id) { (void)id; return false; }
    // Caption of a context menu command.
    virtual QString CommandText(int id) const;
    // The grid's selection changed (also after its rows were removed).
    virtual void OnGridSelChanged() { UpdateFlags(); }
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The shared enabling handlers.
    bool OnUpdateNeedSelection() const { return m_bCmdFlag1; }
    bool OnUpdateNeedRows() const { return m_bCmdFlag2; }
    bool OnUpdateNeedThirdFlag() const { return m_bCmdFlag3; }
    bool OnUpdateProcessAllReferences() const { return m_bCmdFlag4; }
    bool OnUpdateProcessSelectedReference() const { return m_bCmdFlag1 && m_bCmdFlag2; }

    bool m_bCmdFlag1 = false;
    bool m_bCmdFlag2 = false;
    bool m_bCmdFlag3 = false;
    bool m_bCmdFlag4 = false;

private:
    CVemiraGNSSDoc& m_doc;
    CGridCtrl* m_pGrid = nullptr;
};
