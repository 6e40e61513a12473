// The cell plan of our report templates.
#include "ReportTemplates.h"
#include "XlsxWorkbook.h"

const char* const kRtkColumnTitles[13] = {
    "Nokta Adı", "Oturum Zamanı", "Epok", "Ölçü Aralığı (sn)", "Uydu Sayısı", "hRms (m)", "PDOP",
    "Durum", "Ağ", "Anten Yüksekliği (m)", "Sağa (m)", "Yukarı (m)", "Elipsoit Yüksekliği (m)",
};

const char* const kPolColumnTitles[17] = {
    "Nokta Adı", "Oturum", "Oturum Zamanı", "Epok", "Ölçü Aralığı (sn)", "Uydu Sayısı", "hRms (m)", "PDOP",
    "Durum", "Ağ", "Anten Yüksekliği (m)", "Sağa (m)", "Yukarı (m)", "Elipsoit Yüksekliği (m)",
    "Ortalama Sağa (m)", "Ortalama Yukarı (m)", "Ortalama Elipsoit Yüksekliği (m)",
};

namespace {

template <size_t N>
void TitleRow(XlsxWorkbook& book, const char* const (&titles)[N], const double (&widths)[N]) {
    for (size_t c = 0; c < N; ++c) {
        book.SetText(2, static_cast<int>(c) + 1, titles[c], XlsxWorkbook::kStyleBold);
        book.SetColumnWidth(static_cast<int>(c) + 1, widths[c]);
    }
}

}  // namespace

void BuildRtkTemplate(XlsxWorkbook& book) {
    book.NewBlank("RTK");
    static const double widths[13] = {14, 21, 8, 12, 11, 10, 8, 10, 10, 14, 14, 14, 16};
    TitleRow(book, kRtkColumnTitles, widths);
    book.SetStyle(1, 11, XlsxWorkbook::kStyleBold);  // K1: the report's title
}

void BuildPolTemplate(XlsxWorkbook& book) {
    book.NewBlank("TKGM");
    static const double widths[17] = {14, 8, 21, 8, 12, 11, 10, 8, 10, 10, 14, 14, 14, 16, 16, 16, 18};
    TitleRow(book, kPolColumnTitles, widths);
    book.SetStyle(1, 15, XlsxWorkbook::kStyleBold);  // O1: the report's title
}

bool WriteReportTemplates(const std::string& folder, std::string& error) {
    const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    XlsxWorkbook rtk;
    BuildRtkTemplate(rtk);
    if (!rtk.SaveAs(dir + kRtkTemplateName, error)) return false;
    XlsxWorkbook pol;
    BuildPolTemplate(pol);
    return pol.SaveAs(dir + kPolTemplateName, error);
}
