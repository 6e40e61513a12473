// The cell plan of our report templates.
#include "ReportTemplates.h"
#include "ReportPackage.h"
#include "XlsxWorkbook.h"

// Column A is the point name, followed by the twelve columns of WriteReportPointColumns.
const char* const kRtkColumnTitles[13] = {
    "Nokta Adı", "Oturum Zamanı", "Epok", "Ölçü Aralığı (sn)", "Uydu Sayısı", "hRms (m)", "PDOP",
    "Durum", "Ağ", "Anten Yüksekliği (m)", "Sağa (m)", "Yukarı (m)", "Elipsoit Yüksekliği (m)",
};

// Compared with the point report, this adds "Oturum" for the occupation number in column B and the
// three mean columns O to Q.
const char* const kPolColumnTitles[17] = {
    "Nokta Adı", "Oturum", "Oturum Zamanı", "Epok", "Ölçü Aralığı (sn)", "Uydu Sayısı", "hRms (m)", "PDOP",
    "Durum", "Ağ", "Anten Yüksekliği (m)", "Sağa (m)", "Yukarı (m)", "Elipsoit Yüksekliği (m)",
    "Ortalama Sağa (m)", "Ortalama Yukarı (m)", "Ortalama Elipsoit Yüksekliği (m)",
};

namespace {

constexpr double kTitleRowHeight = 21;   // points: the 12 pt title
constexpr double kHeaderRowHeight = 30;  // points: two lines of column title

// A report sheet: title cell merged over the last three columns of row 1, column titles in row 2.
template <size_t N>
bool BuildReport(XlsxWorkbook& book, const char* sheetName, const char* const (&titles)[N],
                 const double (&widths)[N], std::string& error) {
    // With titleRows 2, rows 1 and 2 repeat on each printed page and stay frozen on screen.
    const ReportPageSetup setup{sheetName, 2, {{1, kTitleRowHeight}, {2, kHeaderRowHeight}}};
    if (!book.OpenTemplate(ReportPackage(setup), error)) return false;
    // N comes from the array types, so titles and widths must have the same length or the call
    // does not compile.
    constexpr int last = static_cast<int>(N);
    for (int c = 1; c <= last; ++c) {
        book.SetText(2, c, titles[c - 1], kReportStyleHeader);
        book.SetColumnWidth(c, widths[c - 1]);
    }
    // With N 13 the cells K1 to M1 are merged, and with N 17 the cells O1 to Q1, which is where
    // the reports write the title. All three cells take the style so the merged block looks
    // uniform.
    for (int c = last - 2; c <= last; ++c) book.SetStyle(1, c, kReportStyleTitle);
    book.MergeCells(1, last - 2, 1, last);
    return true;
}

}  // namespace

bool BuildRtkTemplate(XlsxWorkbook& book, std::string& error) {
    static const double widths[13] = {12, 20, 7, 12, 8, 7, 7, 8, 9, 13, 11, 12, 13};
    return BuildReport(book, "RTK", kRtkColumnTitles, widths, error);
}

bool BuildPolTemplate(XlsxWorkbook& book, std::string& error) {
    static const double widths[17] = {12, 8, 20, 7, 12, 8, 7, 7, 8, 9, 13, 11, 12, 13, 11, 12, 17};
    return BuildReport(book, "TKGM", kPolColumnTitles, widths, error);
}

bool OpenGridWorkbook(XlsxWorkbook& book, std::string& error) {
    return book.OpenTemplate(ReportPackage({"Sayfa1", 1, {}}), error);
}

bool WriteReportTemplates(const std::string& folder, std::string& error) {
    // An empty folder gives bare file names; "res" becomes "res/".
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    XlsxWorkbook rtk;
    // The point template is saved first. If it fails, the TKGM template is not attempted; if the
    // TKGM template then fails, Rtk.xlsx is already written.
    if (!BuildRtkTemplate(rtk, error) || !rtk.SaveAs(dir + kRtkTemplateName, error)) return false;
    XlsxWorkbook pol;
    return BuildPolTemplate(pol, error) && pol.SaveAs(dir + kPolTemplateName, error);
}
