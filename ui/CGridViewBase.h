// What every grid view shares: one grid control filling the view, the four command flags, the enabling
// rules built on them, the context menu and the routing of commands. Views hold no survey data: each row
// carries the id of its object, and every command looks the object up in the document again.
#pragma once
#include "PointTable.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class CGridColumnChooser;
class CGridCtrl;
class CGridFindDialog;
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

    // ---- Grid tools: one implementation for every grid view that offers them ----
    // The titles of the visible columns and the texts of the given rows, in the header's visual column
    // order or by column index.
    PointTable GridTable(const std::vector<int>& rows, bool visualOrder = true) const;
    // The same for every row.
    PointTable GridTable(bool visualOrder = true) const;
    // "Kopyala": the selected rows (every row when nothing is selected) as text and as an HTML table on the
    // clipboard, with the titles first; the HTML keeps each cell's text and background colour.
    // "Seçim kopyalandı" / "Pencere içeriği kopyalandı". Several selected ranges are refused with "This
    // command can't be used on multiple selection.".
    void OnCopy();
    // Ctrl+C in the grid: what "Kopyala" does.
    void OnCopyKey();
    // "Tümünü Seç".
    void OnSelectAll();
    // "Bul...": the modeless find dialog of the grid (only focused when it is open already).
    void OnFind();
    bool OnUpdateFind() const;
    CGridFindDialog* FindDialog() const;
    // "Kolon Seçici": shows the column chooser when hidden, hides it when shown.
    void OnColumnChooser();
    bool IsColumnChooserVisible() const;
    CGridColumnChooser* ColumnChooser() const;
    // The status bar's zoom slider (its position p, 10..400) sets the grid's scale to p / 100; the zoom
    // pane opens the zoom dialog and moves the slider to its result.
    void OnZoomSlider();
    void OnZoomPane();
    // "Excel dosyası olarak Yaz...": the visible columns and every row as a workbook
    // "excelnokta.xlsx" in the user's data folder, handed to the desktop's spreadsheet program. The path
    // written, or empty after a failure (which is reported).
    std::string OnExportExcel();
    // Where the grid Excel export writes; empty when the user's data folder cannot be made.
    static std::string GridWorkbookPath();
    // Whether a command carries a check mark (the column chooser while it is shown).
    virtual bool IsCommandChecked(int id) const;

    // The rightmost of the columns a pane of this view should show whole when the window opens (-1:
    // none), and the pane width that shows the columns up to it.
    virtual int LastMainColumn() const { return -1; }
    int MainColumnsWidth() const;
    // The pane width that shows every column whole, a long text cut at its column's limit included.
    int AllColumnsWidth() const;

    // Removes all rows of the grid and lays it out.
    void ClearGrid();
    // The window in a pane of the job page's splitter that holds this view; nullptr when there is none.
    QWidget* SplitterPane(int column) const;

protected:
    // The save dialogs of the point files ("Netcad NCN DOSYASI OLARAK KAYDET", "Text DOSYA OLARAK KAYDET");
    // empty when the user cancels.
    QString AskNcnPath();
    QString AskTextPath();
    // Asks for an HTML file and writes the grid's rows into it; a failed write is told to the user.
    bool ExportGridHtml();
    // Creates the grid once, filling the view; header reordering for the point grids only.
    void CreateGrid(bool headerReorder);
    // Handlers of the view's own commands; called only when the command is enabled.
    virtual bool HandleCommand(int id) { (void)id; return false; }
    // Runs a grid tool command (copy, select all, find, column chooser, zoom pane and slider, grid Excel
    // export); false for any other id.
    bool HandleGridTool(int id);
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
    QPointer<CGridFindDialog> m_pFindDialog;
    QPointer<CGridColumnChooser> m_pColumnChooser;
};
