// Command ids of the grid views' context menus. The ids are shared with the ribbon and the status bar
// where the same command also appears there (118 KML, 114 NCN, 32788 Excel, 127/128 zoom).
#pragma once

namespace GridCmd {
// Job grid.
constexpr int kShowJobsInCad = 32783;       // "Seçili İşleri Grafik Çizimde Göster"
constexpr int kShowJobsOnMap = 32784;       // "Seçili İşleri Haritada Göster"
constexpr int kWriteJobsKml = 118;          // "Seçili İşleri KML olarak Yaz..."
constexpr int kChangeZone = 32795;          // "Dilim Değişimi..."
constexpr int kApplyZoneChange = 32796;     // "Proses"
constexpr int kCloseJob = 32794;            // "Seçili İşi kaldır"
constexpr int kCloseAllJobs = 32802;        // "Tüm İşleri Kaldır"
constexpr int kReloadJob = 32810;           // "Seçili İşin orjinal (ilk) değerlerini Yükle"

// Reference-point grid.
constexpr int kCorrectReference = 32778;    // "Referansı Düzelt..."
constexpr int kProcessReference = 32779;    // "Seçili Nokta için Proses"
constexpr int kProcessAllReferences = 32801;  // "Toplu Proses"
constexpr int kMergeReferences = 32800;     // "Aynı olan Referans Noktaları Birleştir"
constexpr int kResetReference = 32805;      // "Düzeltilmiş Referansı Resetle"

// Rover grid and the shared grid tools.
constexpr int kCopy = 32797;                // "Kopyala"
constexpr int kSelectAll = 32798;           // "Tümünü Seç"
constexpr int kPointProperties = 32781;     // "Nokta Özellikleri..."
constexpr int kExportExcel = 32788;         // "Excel dosyası olarak Yaz..."
constexpr int kFind = 32806;                // "Bul..."
constexpr int kColumnChooser = 32807;       // "Kolon Seçici"
constexpr int kFixAntennaHeights = 32809;   // "Seçili Noktaların Anten Yüksekliğini Düzelt..."
constexpr int kFixTransducerHeights = 32813;  // "Seçili Noktaların TRANSDUCER Yüksekliğini Düzelt..."
constexpr int kExportNcnSelected = 114;     // "Seçili Noktaları NCN dosyası olarak kaydet..."
constexpr int kDeletePoint = 32811;         // "Seçili noktayı Sil"
constexpr int kZoomPane = 127;
constexpr int kZoomSlider = 128;

// Matching pages and the all-points view.
constexpr int kCancelMatch = 32793;         // "Seçili Eşleşmeyi İptal Et"
constexpr int kExportMatchesTkgm = 32790;   // "Eşleşmeleri TKGM Excel formatında Yaz"
constexpr int kExportUnmatchedExcel = 32792;  // "Excel Yaz"
constexpr int kExportPointsHtml = 115;      // HTML table of the grid
constexpr int kExportPointsTxt = 116;       // point list text file

constexpr int kSeparator = 0;               // a separator in a context menu list
}  // namespace GridCmd
