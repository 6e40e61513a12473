// The main frame's ribbon: the application menu and the four categories, with every command id, text,
// image index and tooltip, and the prompts of the commands.
#include "CIconFactory.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "RibbonLayout.h"
#include <map>

// Looks the id up in a table built once, on the first call. An id with no entry gives an empty
// QString: Cmd::kExcelAllPoints gives empty, while Cmd::kExportNcn gives "NCN export et". Every
// button, field and application-menu item below takes its description from here.
QString CMainFrame::CommandPrompt(int id) {
    static const std::map<int, const char*> prompts = {
        {Cmd::kPolygonMatch, "Poligon eşleştir"},
        {Cmd::kMatchOptions, "Eşleştirme Seçenekleri"},
        {Cmd::kExportExcel, "Excel Buton"},
        {Cmd::kExportNcn, "NCN export et"},
        {Cmd::kExportHtml, "Export HTML"},
        {Cmd::kExportTxt, "Txt export"},
        {Cmd::kExportDxf, "Dxf export"},
        {Cmd::kExportKml, "KML dosyası export"},
        {Cmd::kApplyOutput, "Çıktı özelliklerini Uygula"},
        {Cmd::kOutputFormatCombo, "Koordinat çıktı formatları"},
        {Cmd::kOutputSourceEdit, "Kaynak Datum"},
        {Cmd::kOutputTargetCombo, "Hedef Datum"},
        {Cmd::kSaveProject, "Proje dosyası kaydet"},
        {Cmd::kOpenProject, "Proje dosyası oku"},
        {Cmd::kCloseAll, "Proje Dosyalarını Kapat"},
        {Cmd::kOpenRw5, "Dosya Aç"},
        {Cmd::kZoomPane, "zoom pane"},
        {Cmd::kZoomSlider, "zoom slider"},
        {Cmd::kXlsToLoc, "XLS to SurvCE LOC Dönüşüm"},
        {Cmd::kKtbToCl, "NetCad KTB dosyasından Carlson CL dosyası oluştur"},
        {Cmd::kKseToSct, "NetCad KSE dosyasından Carlson SCT oluştur"},
        {Cmd::kDnsToLoc, "Netcad DNS to SurvCE LOC Dönüşüm"},
        {Cmd::kAppAbout, "Display program information, version number and copyright"},
        {Cmd::kAppExit, "Quit the application; prompts to save documents"},
    };
    auto it = prompts.find(id);
    // The texts are read as UTF-8 so that Turkish letters such as ş and ı survive the conversion.
    return it == prompts.end() ? QString() : QString::fromUtf8(it->second);
}

RibbonLayout CMainFrame::RibbonLayoutTable() {
    // Builds a plain button. A small or large image of -1 is passed through unchanged. The tooltip
    // defaults to an empty text, which every category except Tools keeps.
    auto button = [](int id, const char* text, int small, int large, const char* tooltip = "") {
        RibbonElement e;
        e.kind = RibbonKind::Button;
        e.id = id;
        e.text = QString::fromUtf8(text);
        e.smallImage = small;
        e.largeImage = large;
        e.tooltip = QString::fromUtf8(tooltip);
        e.description = CommandPrompt(id);
        return e;
    };
    // Edit and combo fields carry a width instead of images, and no tooltip.
    auto field = [](RibbonKind kind, int id, const char* label, int width) {
        RibbonElement e;
        e.kind = kind;
        e.id = id;
        e.text = QString::fromUtf8(label);
        e.width = width;
        e.description = CommandPrompt(id);
        return e;
    };
    // Application-menu items keep their small and large image indexes as given, with -1 where an
    // item has no small image.
    auto appItem = [](int id, const char* text, int small, int large) {
        return RibbonAppMenuItem{id, QString::fromUtf8(text), small, large, CommandPrompt(id)};
    };

    RibbonLayout layout;
    layout.appButtonImage = 0;
    layout.appButtonText = QStringLiteral("\nf");
    layout.appButtonTooltip = QStringLiteral("File");
    layout.appButtonSize = 45;
    layout.mainCategoryName = QStringLiteral("File");
    layout.mainSmallStrip = ImageStrip::kMainSmall;
    layout.mainLargeStrip = ImageStrip::kLarge;
    // The order of this list is the order of the menu. The default-constructed entries sit between
    // the open, save and close groups.
    layout.appMenu = {
        appItem(Cmd::kOpenRw5, "RW5 Dosyası Aç...", 1, 5),
        appItem(Cmd::kOpenProject, "Vemira Proje Dosyası Aç...", 1, 5),
        RibbonAppMenuItem{},
        appItem(Cmd::kSaveProject, "Vemira Proje Dosyası olarak kaydet...", 1, 8),
        RibbonAppMenuItem{},
        appItem(Cmd::kCloseAll, "Tüm Açık Dosyalarını Kapat", -1, 9),
        appItem(Cmd::kAppExit, "Çıkış", -1, 7),
        appItem(Cmd::kAppAbout, "Hakkında...", -1, 6),
    };
    // Exit appears twice under the same id, and so with the same prompt: as "Çıkış" with large
    // image 7 in the list above, and here as "Exit" with large image 15.
    layout.appMenuBottom = {appItem(Cmd::kAppExit, "Exit", -1, 15)};

    // Matching.
    RibbonCategory match{QStringLiteral("&Eşleştirme"), ImageStrip::kCategorySmall, ImageStrip::kLarge, 7, {}};
    match.panels.push_back(RibbonPanel{QString(), 5,
                                       {button(Cmd::kPolygonMatch, "Poligon Eşleştir\n", 1, 0),
                                        button(Cmd::kMatchOptions, "Ayarlar\n", -1, 1)}});
    layout.categories.push_back(match);

    // Export: every button shows its large image.
    RibbonCategory exports{QStringLiteral("&Dışa Aktar"), ImageStrip::kCategorySmall, ImageStrip::kLarge, 7, {}};
    RibbonPanel exportPanel{QString(), -1, {}};
    // The EXCEL element starts as a button so that it gets the shared description. Only then does
    // it become a menu button, whose three entries carry their own ids.
    RibbonElement excel = button(Cmd::kExportExcel, "EXCEL", -1, 2);
    excel.kind = RibbonKind::MenuButton;
    excel.menu = {{Cmd::kExcelAllPoints, QStringLiteral("Tüm Noktalar")},
                  {Cmd::kExcelMatchedPoints, QStringLiteral("Eşleşen Noktalar")},
                  {Cmd::kExcelUnmatchedPoints, QStringLiteral("Eşleşmeyen Noktalar")}};
    exportPanel.elements = {excel,
                            button(Cmd::kExportNcn, "NCN", -1, 3),
                            button(Cmd::kExportHtml, "HTML", -1, 4),
                            button(Cmd::kExportTxt, "TXT", -1, 10),
                            button(Cmd::kExportDxf, "DXF", -1, 11),
                            button(Cmd::kExportKml, "KML", -1, 12)};
    // This is set after the list is built, so it covers the menu button as well as the five plain
    // buttons.
    for (RibbonElement& e : exportPanel.elements) e.alwaysLarge = true;
    exports.panels.push_back(exportPanel);
    layout.categories.push_back(exports);

    // Output.
    RibbonCategory output{QStringLiteral("Çıktı"), ImageStrip::kCategorySmall, ImageStrip::kOutputLarge, 7, {}};
    // A separator element has only its kind set. It splits the two datum fields from the format
    // field and the Apply button.
    RibbonElement separator;
    separator.kind = RibbonKind::Separator;
    // Apply uses large image 3, as NCN does, but this category names ImageStrip::kOutputLarge as
    // its large strip instead of ImageStrip::kLarge.
    output.panels.push_back(RibbonPanel{
        QString(), 3,
        {field(RibbonKind::Edit, Cmd::kOutputSourceEdit, "Kaynak Datum ve Dilim:\nil", 215),
         field(RibbonKind::Combo, Cmd::kOutputTargetCombo, "Hedef Datum ve Dilim  :\nil", 200),
         separator,
         field(RibbonKind::Combo, Cmd::kOutputFormatCombo, "Hedef Format  :\nil", 200),
         button(Cmd::kApplyOutput, "Uygula\nv", -1, 3)}});
    layout.categories.push_back(output);

    // Tools: every button shows its large image and has its own tooltip.
    RibbonCategory tools{QStringLiteral("&Yardımcı İşlemler"), ImageStrip::kCategorySmall, ImageStrip::kLarge, 7, {}};
    // The two tools panels are the only ones with a title. The DNS and XLS buttons share large
    // image 13, and the KTB and KSE buttons share image 14.
    tools.panels.push_back(RibbonPanel{
        QStringLiteral("Dönüşüm İşlemleri"), -1,
        {button(Cmd::kDnsToLoc, "DNS>LOC", -1, 13, "Netcad Dönüşüm Dosyasını Vemira LOC Dosyasına dönüştürür"),
         button(Cmd::kXlsToLoc, "XLS>LOC", -1, 13, "XLS Dönüşüm Dosyasını Vemira LOC Dosyasına dönüştürür")}});
    tools.panels.push_back(RibbonPanel{
        QStringLiteral("Yol İşlemleri"), -1,
        {button(Cmd::kKtbToCl, "KTB>CL", -1, 14, "NetCad KTB dosyasından Carlson CL dosyası oluşturur"),
         button(Cmd::kKseToSct, "KSE/KSP>SCT", -1, 14, "NetCad KSE/KSP dosyasından Carlson SCT dosyası oluşturur")}});
    // panels[0] and panels[1] are the two panels pushed just above. Adding or reordering a panel
    // in between would change which buttons become large.
    for (RibbonElement& e : tools.panels[0].elements) e.alwaysLarge = true;
    for (RibbonElement& e : tools.panels[1].elements) e.alwaysLarge = true;
    layout.categories.push_back(tools);
    return layout;
}
