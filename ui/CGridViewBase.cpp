/*
 * Gives every grid view one grid control, a context menu built from the view's command list, and a
 * set of shared grid tools. Commands from the menu or from Ctrl+C go through ExecuteCommand. It
 * asks the view's IsCommandEnabled, calls the view's HandleCommand, then refreshes the flags with
 * UpdateFlags. HandleGridTool maps the tool ids to the shared handlers. Copy, HTML export and
 * Excel export all read the grid through GridTable, so they agree on which columns appear and in
 * what order. The find dialog and the column chooser are created on first use and held by
 * QPointer, which becomes null once the widget is deleted.
 */
#include "CGridViewBase.h"
#include "StagedFile.h"
#include "CGridColumnChooser.h"
#include "CGridCtrl.h"
#include "CGridFindDialog.h"
#include "CUsefulSplitterWnd.h"
#include "CVemiraGNSSDoc.h"
#include "CZoomDialog.h"
#include "DesktopOpener.h"
#include "DialogRunner.h"
#include "GridCommandIds.h"
#include "GridHtmlTable.h"
#include "HtmlTableFile.h"
#include "PointTableWorkbook.h"
#include "UserDataFolder.h"
#include "UserPrompt.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QToolButton>
#include <QLineEdit>
#include <QVBoxLayout>
#include <map>

namespace {

// Captions of every context menu command of the grid views.
const std::map<int, const char*>& CommandCaptions() {
    // The map is built once, on the first call; an id missing from it falls back to its number in
    // CommandText.
    static const std::map<int, const char*> captions{
        {GridCmd::kShowJobsInCad, "Seçili İşleri Grafik Çizimde Göster"},
        {GridCmd::kShowJobsOnMap, "Seçili İşleri Haritada Göster"},
        {GridCmd::kWriteJobsKml, "Seçili İşleri KML olarak Yaz..."},
        {GridCmd::kChangeZone, "Dilim Değişimi..."},
        {GridCmd::kApplyZoneChange, "Proses"},
        {GridCmd::kCloseJob, "Seçili İşi kaldır"},
        {GridCmd::kCloseAllJobs, "Tüm İşleri Kaldır"},
        {GridCmd::kReloadJob, "Seçili İşin orjinal (ilk) değerlerini Yükle"},
        {GridCmd::kCorrectReference, "Referansı Düzelt..."},
        {GridCmd::kProcessReference, "Seçili Nokta için Proses"},
        {GridCmd::kProcessAllReferences, "Toplu Proses"},
        {GridCmd::kMergeReferences, "Aynı olan Referans Noktaları Birleştir"},
        {GridCmd::kResetReference, "Düzeltilmiş Referansı Resetle"},
        {GridCmd::kCopy, "Kopyala"},
        {GridCmd::kSelectAll, "Tümünü Seç"},
        {GridCmd::kPointProperties, "Nokta Özellikleri..."},
        {GridCmd::kExportExcel, "Excel dosyası olarak Yaz..."},
        {GridCmd::kFind, "Bul..."},
        {GridCmd::kColumnChooser, "Kolon Seçici"},
        {GridCmd::kFixAntennaHeights, "Seçili Noktaların Anten Yüksekliğini Düzelt..."},
        {GridCmd::kFixTransducerHeights, "Seçili Noktaların TRANSDUCER Yüksekliğini Düzelt..."},
        {GridCmd::kExportNcnSelected, "Seçili Noktaları NCN dosyası olarak kaydet..."},
        {GridCmd::kDeletePoint, "Seçili noktayı Sil"},
    };
    return captions;
}

// Prompts shown in the status bar while a context menu item is highlighted.
const std::map<int, const char*>& CommandPrompts() {
    static const std::map<int, const char*> prompts{
        {GridCmd::kCorrectReference, "Seçili noktaya ait özellikler"},
    };
    return prompts;
}

}  // namespace

// The grid is not built here; until CreateGrid runs, m_pGrid is null and every tool below returns
// early or yields nothing.
CGridViewBase::CGridViewBase(CVemiraGNSSDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {}

CGridViewBase::~CGridViewBase() = default;

void CGridViewBase::CreateGrid(bool headerReorder) {
    // A second call only repaints: the layout and grid exist once, so a later headerReorder value
    // is ignored.
    if (m_pGrid) {
        update();
        return;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pGrid = new CGridCtrl(this);
    m_pGrid->setObjectName(QStringLiteral("grid"));
    m_pGrid->SetHeaderReorder(headerReorder);
    layout->addWidget(m_pGrid);
    // Focusing the view hands keyboard focus to the grid.
    setFocusProxy(m_pGrid);
    connect(m_pGrid, &CGridCtrl::GridSelChanged, this, [this] { OnGridSelChanged(); });
    connect(m_pGrid, &CGridCtrl::CopyRequested, this, [this] { OnCopyKey(); });
}

void CGridViewBase::OnCopyKey() {
    // A view with "Kopyala" in its menu copies as that command does, under its enabling; the job page's
    // first two grids, which have no such item, copy their rows the same way.
    if (HandlesCommand(GridCmd::kCopy)) ExecuteCommand(GridCmd::kCopy);
    else if (m_pGrid && m_pGrid->GetRowCount() > 0) OnCopy();
}

// Without a grid the width is 0.
int CGridViewBase::MainColumnsWidth() const { return m_pGrid ? m_pGrid->WidthThroughColumn(LastMainColumn()) : 0; }

int CGridViewBase::AllColumnsWidth() const {
    if (!m_pGrid) return 0;
    const std::vector<int> columns = m_pGrid->VisibleColumns(true);
    // With visual order, the column last on screen bounds the width, not the one with the highest
    // index.
    return columns.empty() ? 0 : m_pGrid->WidthThroughColumn(columns.back(), true);
}

void CGridViewBase::ClearGrid() {
    if (m_pGrid) m_pGrid->RemoveAll();
}

// Climbs the ancestors to the nearest CUsefulSplitterWnd and returns its pane in row 0 of that
// column.
QWidget* CGridViewBase::SplitterPane(int column) const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* splitter = qobject_cast<CUsefulSplitterWnd*>(w)) return splitter->pane(0, column);
    return nullptr;
}

bool CGridViewBase::IsCommandEnabled(int id) const {
    (void)id;
    // The base enables nothing, so ExecuteCommand refuses every id until a subclass overrides
    // this.
    return false;
}

// This is true for a listed command even while it is disabled; the separator id 0 never counts.
bool CGridViewBase::HandlesCommand(int id) const { return ContextMenuCommands().contains(id) && id != 0; }

bool CGridViewBase::ExecuteCommand(int id) {
    // A disabled command neither runs nor triggers a flag refresh.
    if (!IsCommandEnabled(id)) return false;
    const bool ran = HandleCommand(id);
    // A command may have changed what the flags stand for (a recorded correction, a pending zone change).
    UpdateFlags();
    return ran;
}

QString CGridViewBase::CommandText(int id) const {
    const auto& captions = CommandCaptions();
    const auto it = captions.find(id);
    // An id with no caption shows as its number, for example "42".
    return it == captions.end() ? QString::number(id) : QString::fromUtf8(it->second);
}

QMenu* CGridViewBase::BuildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent ? parent : this);
    for (int id : ContextMenuCommands()) {
        // Separators are kept in the list so the menu layout follows ContextMenuCommands exactly.
        if (id == GridCmd::kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(CommandText(id));
        action->setData(id);
        if (const auto prompt = CommandPrompts().find(id); prompt != CommandPrompts().end())
            action->setStatusTip(QString::fromUtf8(prompt->second));
        // Enabling is a snapshot taken at build time; the trigger below goes through
        // ExecuteCommand, so the state is checked again on click.
        action->setEnabled(IsCommandEnabled(id));
        if (IsCommandChecked(id)) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    }
    return menu;
}

void CGridViewBase::contextMenuEvent(QContextMenuEvent* event) {
    // A view with an empty command list shows no menu.
    if (ContextMenuCommands().isEmpty()) return;
    QMenu* menu = BuildContextMenu(this);
    // popup returns at once, so the menu frees itself when it closes rather than being deleted
    // here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the keyboard (the Menu key, Shift+F10) the menu stands at the current row, not at the mouse.
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard && m_pGrid;
    menu->popup(keyboard ? m_pGrid->KeyboardMenuPos() : event->globalPos());
    event->accept();
}

// ---- Grid tools ----

CGridFindDialog* CGridViewBase::FindDialog() const { return m_pFindDialog.data(); }

CGridColumnChooser* CGridViewBase::ColumnChooser() const { return m_pColumnChooser.data(); }

bool CGridViewBase::IsCommandChecked(int id) const {
    // Only the column chooser ever gets a check mark, and only while it is shown.
    return id == GridCmd::kColumnChooser && IsColumnChooserVisible();
}

bool CGridViewBase::HandleGridTool(int id) {
    switch (id) {
    case GridCmd::kCopy: OnCopy(); return true;
    case GridCmd::kSelectAll: OnSelectAll(); return true;
    case GridCmd::kFind: OnFind(); return true;
    case GridCmd::kColumnChooser: OnColumnChooser(); return true;
    case GridCmd::kZoomSlider: OnZoomSlider(); return true;
    case GridCmd::kZoomPane: OnZoomPane(); return true;
    case GridCmd::kExportExcel: OnExportExcel(); return true;
    default: return false;
    }
}

PointTable CGridViewBase::GridTable(const std::vector<int>& rows, bool visualOrder) const {
    PointTable table;
    if (!m_pGrid) return table;
    // visualOrder picks between the header's dragged order and plain index order.
    const std::vector<int> columns = m_pGrid->VisibleColumns(visualOrder);
    for (int c : columns) table.titles.push_back(m_pGrid->ColumnTitle(c).toStdString());
    table.rows.reserve(rows.size());
    for (int r : rows) {
        std::vector<std::string> cells;
        cells.reserve(columns.size());
        for (int c : columns) cells.push_back(m_pGrid->CellText(r, c).toStdString());
        table.rows.push_back(std::move(cells));
        // rowIds stay parallel to rows, so each exported line can be traced back to its object.
        table.rowIds.push_back(m_pGrid->RowId(r));
    }
    return table;
}

PointTable CGridViewBase::GridTable(bool visualOrder) const {
    // Every row, as indices 0 to n-1; without a grid the list is empty.
    std::vector<int> rows(m_pGrid ? static_cast<size_t>(m_pGrid->GetRowCount()) : 0);
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    return GridTable(rows, visualOrder);
}

void CGridViewBase::OnCopy() {
    if (!m_pGrid) return;
    // More than one selected range is refused before anything touches the clipboard.
    if (m_pGrid->SelectedRangeCount() > 1) {
        m_doc.Prompt().Show("This command can't be used on multiple selection.", PromptIcon::None, PromptButtons::Ok);
        return;
    }
    const bool selection = m_pGrid->HasSelection();
    // With no selection every row is copied, and the final message says so.
    std::vector<int> rows = selection ? m_pGrid->SelectedRows() : std::vector<int>();
    if (!selection)
        for (int r = 0; r < m_pGrid->GetRowCount(); ++r) rows.push_back(r);
    const PointTable table = GridTable(rows);
    QString text;
    // Cells are tab-separated and each line, the titles included, ends in a newline; titles "A"
    // and "B" give "A\tB\n".
    auto line = [&text](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) text += QLatin1Char('\t');
            text += QString::fromStdString(cells[i]);
        }
        text += QLatin1Char('\n');
    };
    line(table.titles);
    for (const auto& row : table.rows) line(row);
    auto* mime = new QMimeData;
    mime->setText(text);
    mime->setHtml(GridHtmlTable(*m_pGrid, rows));
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(mime);
    m_doc.Prompt().Information(selection ? "Seçim kopyalandı" : "Pencere içeriği kopyalandı");
}

void CGridViewBase::OnSelectAll() {
    if (!m_pGrid) return;
    m_pGrid->selectAll();
    // The viewport is repainted so the new selection shows at once.
    m_pGrid->viewport()->update();
}

bool CGridViewBase::OnUpdateFind() const { return m_pGrid && m_pGrid->GetRowCount() > 0; }

void CGridViewBase::OnFind() {
    if (!m_pGrid) return;
    // Because the dialog deletes itself on close, the QPointer is null afterwards, and the next
    // call builds a new dialog with the not-found callback.
    if (!m_pFindDialog) {
        m_pFindDialog = new CGridFindDialog(*m_pGrid, this);
        m_pFindDialog->setAttribute(Qt::WA_DeleteOnClose);
        m_pFindDialog->notFound = [this](const QString& text) {
            m_doc.Prompt().Information("\"" + text.toStdString() + "\" bulunamadı.");
        };
    }
    m_pFindDialog->show();
    m_pFindDialog->raise();
    m_pFindDialog->activateWindow();
    // Each call ends with focus in the search text, whether the dialog is new or was already open.
    m_pFindDialog->TextEdit()->setFocus();
}

bool CGridViewBase::IsColumnChooserVisible() const { return m_pColumnChooser && m_pColumnChooser->isVisible(); }

void CGridViewBase::OnColumnChooser() {
    if (!m_pGrid) return;
    if (IsColumnChooserVisible()) {
        m_pColumnChooser->hide();
        return;
    }
    // The chooser is not deleted on hide, so the same one is shown again next time.
    if (!m_pColumnChooser) m_pColumnChooser = new CGridColumnChooser(*m_pGrid, this);
    m_pColumnChooser->show();
    m_pColumnChooser->raise();
}

namespace {
// The slider is found by object name in the top-level window; this is null when the window has
// none.
QSlider* FrameZoomSlider(QWidget* view) { return view->window()->findChild<QSlider*>(QStringLiteral("zoomSlider")); }
}  // namespace

void CGridViewBase::OnZoomSlider() {
    QSlider* slider = FrameZoomSlider(this);
    if (!m_pGrid || !slider) return;
    const int p = slider->value();
    if (auto* pane = window()->findChild<QToolButton*>(QStringLiteral("zoomPane")))
        pane->setText(QStringLiteral("%1%").arg(p));
    // Position 0 is skipped so the scale never becomes 0; 150 gives a scale of 1.5.
    if (p != 0) m_pGrid->SetScale(p / 100.0);
}

void CGridViewBase::OnZoomPane() {
    QSlider* slider = FrameZoomSlider(this);
    if (!slider) return;
    CZoomDialog dialog(slider->value(), m_doc.Prompt(), this);
    if (dialog.DoModal() != QDialog::Accepted) return;
    // The blocker keeps the slider's signals silent during setValue; the grid is then rescaled
    // once by the explicit call.
    const QSignalBlocker block(slider);
    slider->setValue(dialog.m_nResult);
    slider->update();
    OnZoomSlider();
}

std::string CGridViewBase::GridWorkbookPath() {
    const std::string folder = UserDataFolder();
    // An empty folder gives an empty path, which OnExportExcel reports as an error.
    return folder.empty() ? std::string() : folder + "excelnokta.xlsx";
}

std::string CGridViewBase::OnExportExcel() {
    const std::string path = GridWorkbookPath();
    if (path.empty()) {
        m_doc.Prompt().Error("Kullanıcı veri klasörü oluşturulamadı; Excel dosyası yazılamadı.");
        return {};
    }
    std::string error;
    // The export takes every row in visual column order, not just the selection.
    if (!WritePointTableWorkbook(path, GridTable(), error)) {
        m_doc.Prompt().Error(WriteFailureText(path, error));
        return {};
    }
    // The file is handed to the desktop only after a successful write.
    OpenSavedFile(QString::fromStdString(path), m_doc.Prompt(), this);
    return path;
}

QString CGridViewBase::AskNcnPath() {
    // The dialog is given "ncn" as its default extension.
    return DialogRunner().GetSaveFileName(this, QString::fromUtf8("Netcad NCN DOSYASI OLARAK KAYDET"),
                                          QString::fromUtf8("Netcad NCN Dosyaları (*.ncn);;All Files (*)"),
                                          QStringLiteral("ncn"));
}

QString CGridViewBase::AskTextPath() {
    return DialogRunner().GetSaveFileName(this, QString::fromUtf8("Text DOSYA OLARAK KAYDET"),
                                          QString::fromUtf8("Text Dosyalar (*.txt);;All Files (*)"),
                                          QStringLiteral("txt"));
}

bool CGridViewBase::ExportGridHtml() {
    const QString path = DialogRunner().GetSaveFileName(this, QString::fromUtf8("HTML OLARAK KAYDET"),
                                                        QString::fromUtf8("HTML Dosyaları (*.htm);;All Files (*)"),
                                                        QStringLiteral("htm"));
    // An empty path means the user cancelled; nothing is reported.
    if (path.isEmpty()) return false;
    std::string error;
    // A failed write is reported with the path and the writer's error text.
    if (WriteHtmlTableFile(path.toStdString(), GridTable(), error)) return true;
    m_doc.Prompt().Error(WriteFailureText(path.toStdString(), error));
    return false;
}
