// Numeric command ids shared by the ribbon, the status bar, the application menu and the context menus.
// One QAction exists per id (CCommandRouter); a command runs in the active view, else the main frame, else
// the application.
#pragma once

namespace Cmd {

// ---- Framework commands ----
constexpr int kFileNew = 57600;
constexpr int kFilePrintSetup = 57606;
constexpr int kEditPaste = 57637;
constexpr int kAppAbout = 57664;            // "Hakkında..."
constexpr int kAppExit = 57665;             // "Çıkış" / "Exit"

// ---- Ribbon: matching ----
constexpr int kPolygonMatch = 111;          // "Poligon Eşleştir"
constexpr int kMatchOptions = 112;          // "Ayarlar"

// ---- Ribbon: export (handled by the views) ----
constexpr int kExportExcel = 113;           // "EXCEL", drop-down menu 331
constexpr int kExportNcn = 114;             // "NCN"
constexpr int kExportHtml = 115;            // "HTML"
constexpr int kExportTxt = 116;             // "TXT"
constexpr int kExportDxf = 117;             // "DXF"
constexpr int kExportKml = 118;             // "KML"
// Drop-down menu of the EXCEL button.
constexpr int kExcelAllPoints = 32788;      // "Tüm Noktalar"
constexpr int kExcelMatchedPoints = 32790;  // "Eşleşen Noktalar"
constexpr int kExcelUnmatchedPoints = 32792;  // "Eşleşmeyen Noktalar"

// ---- Ribbon: output panel ----
// The source edit and the target combo box have ids of their own, distinct from the DXF and KML buttons,
// so that enabling one never changes the other. None of the three fields starts a command.
constexpr int kOutputSourceEdit = 121;      // "Kaynak Datum ve Dilim:"
constexpr int kOutputTargetCombo = 122;     // "Hedef Datum ve Dilim  :"
constexpr int kOutputFormatCombo = 120;     // "Hedef Format  :"
constexpr int kApplyOutput = 119;           // "Uygula"

// ---- Application menu ----
constexpr int kSaveProject = 123;           // "Vemira Proje Dosyası olarak kaydet..."
constexpr int kOpenProject = 124;           // "Vemira Proje Dosyası Aç..."
constexpr int kCloseAll = 125;              // "Tüm Açık Dosyalarını Kapat"
constexpr int kOpenRw5 = 126;               // "RW5 Dosyası Aç..."

// ---- Status bar (handled by the grid views) ----
constexpr int kZoomPane = 127;
constexpr int kZoomSlider = 128;

// ---- Ribbon: tools ----
constexpr int kXlsToLoc = 130;              // "XLS>LOC"
constexpr int kKtbToCl = 132;               // "KTB>CL"
constexpr int kKseToSct = 133;              // "KSE/KSP>SCT"
constexpr int kDnsToLoc = 32776;            // "DNS>LOC"

// ---- Point tree view (never shown) ----
constexpr int kTreeC = 109;                 // "C"
constexpr int kTreeD = 101;                 // "D"
constexpr int kTreeCollapseAll = 32773;     // "Collapse All"
constexpr int kTreeDrawCad = 32774;         // "Cad Çiz"
constexpr int kTreeShowMap = 32775;         // "GoogleMap Görüntüle"

// ---- Grid views (context menus) ----
// The grid views' own commands are in GridCommandIds.h (namespace GridCmd).

}  // namespace Cmd
