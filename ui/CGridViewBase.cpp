#include "CGridViewBase.h"
#include "CGridCtrl.h"
#include "CUsefulSplitterWnd.h"
#include "GridCommandIds.h"
#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <map>

namespace {

// Captions of every context menu command of the grid views.
const std::map<int, const char*>& CommandCaptions() {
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

CGridViewBase::CGridViewBase(CVemiraGNSSDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {}

CGridViewBase::~CGridViewBase() = default;

void CGridViewBase::CreateGrid(bool headerReorder) {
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
    setFocusProxy(m_pGrid);
    connect(m_pGrid, &CGridCtrl::GridSelChanged, this, [this] { OnGridSelChanged(); });
}

void CGridViewBase::ClearGrid() {
    if (m_pGrid) m_pGrid->RemoveAll();
}

QWidget* CGridViewBase::SplitterPane(int column) const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* splitter = qobject_cast<CUsefulSplitterWnd*>(w)) return splitter->pane(0, column);
    return nullptr;
}

bool CGridViewBase::IsCommandEnabled(int id) const {
    (void)id;
    return false;
}

bool CGridViewBase::HandlesCommand(int id) const { return ContextMenuCommands().contains(id) && id != 0; }

bool CGridViewBase::ExecuteCommand(int id) {
    if (!IsCommandEnabled(id)) return false;
    const bool ran = HandleCommand(id);
    // A command may have changed what the flags stand for (a recorded correction, a pending zone change).
    UpdateFlags();
    return ran;
}

QString CGridViewBase::CommandText(int id) const {
    const auto& captions = CommandCaptions();
    const auto it = captions.find(id);
    return it == captions.end() ? QString::number(id) : QString::fromUtf8(it->second);
}

QMenu* CGridViewBase::BuildContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent ? parent : this);
    for (int id : ContextMenuCommands()) {
        if (id == GridCmd::kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(CommandText(id));
        action->setData(id);
        if (const auto prompt = CommandPrompts().find(id); prompt != CommandPrompts().end())
            action->setStatusTip(QString::fromUtf8(prompt->second));
        action->setEnabled(IsCommandEnabled(id));
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    }
    return menu;
}

void CGridViewBase::contextMenuEvent(QContextMenuEvent* event) {
    if (ContextMenuCommands().isEmpty()) return;
    QMenu* menu = BuildContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}
