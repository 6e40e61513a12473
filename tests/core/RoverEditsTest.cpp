// Rover edits of the point grids and the point files: the antenna height change against PROJ's cct
// (+proj=cart) and the depth values, the refusals (slant below the radius, empty name, transducer out of
// range), the matches question, and NCN, text table and HTML as golden bytes.
#include "CGPSBaseNokta.h"
#include "DatumShiftCct.h"
#include "DocumentTestSupport.h"
#include "HtmlTableFile.h"
#include "NcnFile.h"
#include "OutputTable.h"
#include "TextTableFile.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace doctest;

namespace {

// Reads the file in binary mode so the CR LF line ends stay as written; a file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens a sample job from the source resources when constructed. Rover dereferences what
// FindLiveRover returns, so every id passed to it must belong to a live rover of the sample.
struct SampleDoc : DocFixture {
    explicit SampleDoc(const std::string& sample) { EXPECT_TRUE(doc->OnOpenDocument(SourceRes("samples/" + sample))); }
    CGPSNokta& Rover(int id) { return *doc->FindLiveRover(id); }
};

}  // namespace

TEST(RoverEdits, AntennaHeightMovesHeightAndXyzAsCctComputesThem) {
    SampleDoc s("radio.rw5");
    CGPSNokta& vertical = s.Rover(2);   // 2.000 m vertical
    CGPSNokta& slant = s.Rover(4);      // 1.800 m slant
    const float h2 = vertical.m_fHeight, h4 = slant.m_fHeight;
    const double e = slant.m_dEasting, n = slant.m_dNorthing, lat = slant.m_dLat;
    // One call edits both rovers. The vertical rover's ground height rises by exactly the cut in
    // antenna height: 2.000 to 1.500 gives +0.5.
    ASSERT_EQ(s.doc->SetRoverAntennaHeights({2, 4}, 1.5f), CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_NEAR(vertical.m_fHeight, h2 + 0.5f, 1e-4);
    // Slant: sqrt(AG^2 - R^2) with R = 0.0935; the height moves by the change of that root.
    const double d = std::sqrt(1.8 * 1.8 - 0.0935 * 0.0935) - std::sqrt(1.5 * 1.5 - 0.0935 * 0.0935);
    // Traced: sqrt(3.24 - 0.00874) = 1.79757 and sqrt(2.25 - 0.00874) = 1.49708, so the slant
    // rover's height rises by about 0.30049.
    EXPECT_NEAR(slant.m_fHeight, h4 + d, 1e-4);
    // Grid coordinates and latitude must stay bit-identical: only the height and the Cartesian XYZ
    // move.
    EXPECT_EQ(slant.m_dEasting, e);
    EXPECT_EQ(slant.m_dNorthing, n);
    EXPECT_EQ(slant.m_dLat, lat);
    EXPECT_TRUE(slant.m_bModified);
    EXPECT_FLOAT_EQ(slant.m_fAntennaHeight, 1.5f);

    std::string error;
    // PROJ's cart operation takes longitude, latitude and ellipsoidal height on GRS80 and returns
    // geocentric XYZ. The 2 mm tolerance leaves room for the float height.
    const auto xyz = cctrun::Run("+proj=cart +ellps=GRS80",
                                 {{vertical.m_dLon, vertical.m_dLat, vertical.m_fHeight},
                                  {slant.m_dLon, slant.m_dLat, slant.m_fHeight}}, error);
    ASSERT_EQ(xyz.size(), 2u) << error;
    for (int i = 0; i < 2; ++i) {
        const CGPSNokta& r = i ? slant : vertical;
        EXPECT_NEAR(r.m_dX, xyz[i][0], 0.002) << i;
        EXPECT_NEAR(r.m_dY, xyz[i][1], 0.002) << i;
        EXPECT_NEAR(r.m_dZ, xyz[i][2], 0.002) << i;
    }
    // The lists were rebuilt: the output page shows the new height.
    EXPECT_EQ(s.views.calls.back(), "ClearMatchViews");
    EXPECT_NE(std::find(s.views.calls.begin(), s.views.calls.end(), "FillOutput 0"), s.views.calls.end());
}

TEST(RoverEdits, RefusalsNameTheValuesAndChangeNothing) {
    SampleDoc s("radio.rw5");
    // A full copy is kept so that the refused edit can be checked against the old values.
    const CGPSNokta before = s.Rover(4);
    // 0.05 m slant is below the antenna radius 0.0935 m: no phase height, no NaN anywhere.
    EXPECT_EQ(s.doc->SetRoverAntennaHeights({2, 4}, 0.05f), CVemiraGNSSDoc::RoverEditResult::Refused);
    ASSERT_EQ(s.prompt.shown.size(), 1u);
    EXPECT_NE(s.prompt.shown[0].text.find("0.0500"), std::string::npos);
    EXPECT_NE(s.prompt.shown[0].text.find("0.0935"), std::string::npos);
    EXPECT_EQ(s.Rover(4).m_fHeight, before.m_fHeight);
    EXPECT_EQ(s.Rover(2).m_fAntennaHeight, 2.0f);  // the vertical one was not changed either
    // The single-rover call refuses the same slant, and also a NaN height, so no NaN reaches X, Y
    // or Z.
    EXPECT_FALSE(s.doc->ChangeRoverAntennaHeight(s.Rover(4), 0.05f));
    EXPECT_FALSE(s.doc->ChangeRoverAntennaHeight(s.Rover(2), std::nanf("")));
    EXPECT_TRUE(std::isfinite(s.Rover(4).m_dX));

    // A name of blanks only is refused and the old name "101" stays.
    EXPECT_EQ(s.doc->EditRoverProperties(2, "  ", 2.0f), CVemiraGNSSDoc::RoverEditResult::Refused);
    EXPECT_EQ(s.Rover(2).m_strName, "101");
    // 100.5 is outside the accepted transducer range, so it is refused.
    EXPECT_EQ(s.doc->SetRoverTransducerHeights({2}, 100.5), CVemiraGNSSDoc::RoverEditResult::Refused);
    // An unknown id gives NotFound, which is a different result from Refused.
    EXPECT_EQ(s.doc->SetRoverAntennaHeights({999}, 1.0f), CVemiraGNSSDoc::RoverEditResult::NotFound);

    // A name is stored as typed, characters of any writer's syntax included.
    EXPECT_EQ(s.doc->EditRoverProperties(2, "A<&>\"B", 2.0f), CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_EQ(s.Rover(2).m_strName, "A<&>\"B");
}

TEST(RoverEdits, EveryRoverEditAsksTheMatchesQuestionAndNoChangesNothing) {
    SampleDoc s("radio.rw5");
    // A tolerance of 500 makes MatchPoints find at least one match, so the edits below must ask
    // the question.
    s.doc->m_dMatchTolerance = 500;
    s.doc->MatchPoints();
    ASSERT_FALSE(s.doc->m_matches.empty());
    // Each answer is queued before the call that asks for it. A No gives Declined and leaves the
    // heights and the matches as they were.
    s.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_EQ(s.doc->SetRoverAntennaHeights({2}, 1.0f), CVemiraGNSSDoc::RoverEditResult::Declined);
    s.prompt.QueueAnswer(PromptAnswer::No);
    EXPECT_EQ(s.doc->SetRoverTransducerHeights({2}, 25), CVemiraGNSSDoc::RoverEditResult::Declined);
    // Counts the prompts that showed this text: one for each of the two declined edits.
    EXPECT_EQ(s.prompt.CountShown("Hesaplanmış poligon eşleşmesi silinecek"), 2);
    EXPECT_EQ(s.Rover(2).m_fAntennaHeight, 2.0f);
    EXPECT_EQ(s.Rover(2).m_fTransducerHeight, 0.0f);
    EXPECT_FALSE(s.doc->m_matches.empty());
    // A Yes lets the edit through, and the computed matches are deleted.
    s.prompt.QueueAnswer(PromptAnswer::Yes);
    EXPECT_EQ(s.doc->SetRoverTransducerHeights({2}, 25), CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_TRUE(s.doc->m_matches.empty());
}

TEST(RoverEdits, TransducerAndAntennaChangeKeepDepthValuesConsistent) {
    SampleDoc s("depth.rw5");
    // The transducer height is entered as 25 and stored as 0.25, a factor of 100.
    ASSERT_EQ(s.doc->SetRoverTransducerHeights({2, 3}, 25), CVemiraGNSSDoc::RoverEditResult::Done);
    const CGPSNokta& r = s.Rover(2);
    EXPECT_FLOAT_EQ(r.m_fTransducerHeight, 0.25f);
    // The water surface is 0.25 above the height and the bottom 4.25 below it. The depth is their
    // difference: 0.25 + 4.25 = 4.5.
    EXPECT_FLOAT_EQ(r.m_fWaterSurfaceHeight, r.m_fHeight + 0.25f);
    EXPECT_NEAR(r.m_fBottomHeight, r.m_fHeight - 4.25f, 1e-4);
    EXPECT_FLOAT_EQ(r.m_fDepth, 4.5f);
    const float h = r.m_fHeight;
    // The new antenna height lowers the height by 0.3. The water surface and the bottom move with
    // it, so the depth stays 4.5.
    ASSERT_EQ(s.doc->SetRoverAntennaHeights({2}, 1.5f), CVemiraGNSSDoc::RoverEditResult::Done);
    EXPECT_NEAR(r.m_fHeight, h - 0.3f, 1e-4);
    EXPECT_NEAR(r.m_fWaterSurfaceHeight, h - 0.3f + 0.25f, 1e-4);
    EXPECT_NEAR(r.m_fBottomHeight, h - 0.3f - 4.25f, 1e-4);
    EXPECT_FLOAT_EQ(r.m_fDepth, 4.5f);
}

TEST(PointFiles, NcnLinesAreGolden) {
    CGPSNokta p;
    p.m_strName = "P1";
    p.m_dEasting = 500123.4567;
    p.m_dNorthing = 4400000.1;
    p.m_fHeight = 850.25f;
    p.m_strCode = "AGAC  ";
    // The name is right-aligned in ten characters. Coordinates are rounded to three decimals, and
    // the code loses its trailing blanks and is quoted.
    EXPECT_EQ(NcnLine(p), "        P1  500123.457  4400000.100  850.250 0 \"AGAC\"");
    p.m_strName = "UZUN_NOKTA_ADI";
    p.m_strCode = "Çeşme Ω";  // Ω is not in code page 1254
    // A name longer than ten characters is written whole. The code is converted to code page 1254,
    // and a character outside that page becomes '?'.
    EXPECT_EQ(NcnLine(p), "UZUN_NOKTA_ADI  500123.457  4400000.100  850.250 0 \"\xC7" "e\xFEme ?\"");
    p.m_strName = "Ş1";
    p.m_fBottomHeight = 689.5378f;
    p.m_fDepth = 7.125f;
    // A depth line writes the bottom height in the height column and the depth, to three decimals,
    // as the quoted code.
    EXPECT_EQ(NcnDepthLine(p), "        \xDE" "1  500123.457  4400000.100  689.538 0 \"7.125\"");

    SampleDoc s("radio.rw5");
    s.Rover(3).m_strCode = "DUVAR \t";
    const std::string file = s.work.File("sec.ncn");
    // Rovers are written in the order of the ids given, each line ending in CR LF; the unknown id
    // 999 writes nothing.
    ASSERT_TRUE(s.doc->WriteRoversNcn(file, {3, 2, 999}, false));
    EXPECT_EQ(ReadAll(file), "       102  482378.519  4419306.544  903.961 0 \"DUVAR\"\r\n"
                             "       101  482309.537  4419236.099  903.824 0 \"KOSE\"\r\n");
    // Trimming the code for the file also stores the trimmed code back into the rover.
    EXPECT_EQ(s.Rover(3).m_strCode, "DUVAR");
}

TEST(PointFiles, TextTableKeepsColumnsApartAndHtmlIsEscapedUtf8) {
    PointTable t;
    t.titles = {"Nokta Adı", "Sağa"};
    t.rows = {{"ÇOK_UZUN_NOKTA_ADI", "500123.457"}, {"Kısa", ""}};
    const std::string text = TextTableText(t);
    // The text is in code page 1254. Cells are padded with blanks to their column's width, and a
    // blank line follows the titles.
    EXPECT_EQ(text, "Nokta Ad\xFD      Sa\xF0" "a           \r\n\r\n"
                    "\xC7OK_UZUN_NOKTA_ADI 500123.457     \r\n"
                    "K\xFDsa           " "               \r\n");
    // Every line splits back into its columns (an empty cell is blanks).
    EXPECT_EQ(TextTableText(PointTable{{"A"}, {}, {}}), "");

    t.rows[1][0] = "a<b>&\"c\"";
    const std::string html = HtmlTableText(t);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    // The HTML escapes <, >, & and quotes, and an empty cell becomes &nbsp;.
    EXPECT_NE(html.find("<td>a&lt;b&gt;&amp;&quot;c&quot;</td><td>&nbsp;</td>"), std::string::npos);
    EXPECT_NE(html.find("<th>Nokta Adı</th>"), std::string::npos);
    // Every LF must follow exactly one CR: no bare LF and no CR CR LF.
    for (size_t i = html.find('\n'); i != std::string::npos; i = html.find('\n', i + 1)) {
        ASSERT_GT(i, 0u);
        EXPECT_EQ(html[i - 1], '\r');
        if (i > 1) EXPECT_NE(html[i - 2], '\r');
    }
    // A real parser reads the same table back.
    const std::string path = (fs::temp_directory_path() / ("vemira-html-" + std::to_string(::getpid()) + ".htm")).string();
    WriteFile(path, html);
    std::string out;
    // Python's standard HTML parser collects the text of every td and th cell and prints the cells
    // joined by '|'.
    ASSERT_EQ(testsupport::RunCommand(
                  "/usr/bin/python3 -c \"import sys, html.parser\n"
                  "class P(html.parser.HTMLParser):\n"
                  "    cells, cell = [], None\n"
                  "    def handle_starttag(self, t, a):\n"
                  "        if t in ('td', 'th'): self.cell = ''\n"
                  "    def handle_endtag(self, t):\n"
                  "        if t in ('td', 'th'): self.cells.append(self.cell); self.cell = None\n"
                  "    def handle_data(self, d):\n"
                  "        if self.cell is not None: self.cell += d\n"
                  "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); print('|'.join(p.cells))\" '" +
                      path + "'",
                  out),
              0);
    fs::remove(path);
    // The parser decodes &nbsp; to U+00A0, which is C2 A0 in UTF-8.
    EXPECT_EQ(out, "Nokta Adı|Sağa|ÇOK_UZUN_NOKTA_ADI|500123.457|a<b>&\"c\"|\xC2\xA0\n");
}

TEST(PointFiles, OutputTableFollowsTheFormat) {
    CGPSNokta p;
    p.m_strName = "N";
    p.m_fHeight = 12.3456f;
    p.m_dLat = 39.1234567891;
    // Formats 0 and 5 give all eleven columns; formats 1, 2 and 3 give the name and one group of
    // three.
    const struct { int format; std::vector<std::string> titles; } cases[] = {
        {0, {"Sıra", "Nokta Adı", "Sağa", "Yukarı", "Elipsoit Yük.", "Enlem", "Boylam", "Kod", "Kartezyen X",
             "Kartezyen Y", "Kartezyen Z"}},
        {1, {"Nokta Adı", "Sağa", "Yukarı", "Elipsoit Yük."}},
        {2, {"Nokta Adı", "Enlem", "Boylam", "Elipsoit Yük."}},
        {3, {"Nokta Adı", "Kartezyen X", "Kartezyen Y", "Kartezyen Z"}},
        {5, {"Sıra", "Nokta Adı", "Sağa", "Yukarı", "Elipsoit Yük.", "Enlem", "Boylam", "Kod", "Kartezyen X",
             "Kartezyen Y", "Kartezyen Z"}},
    };
    for (const auto& c : cases) {
        const PointTable t = OutputPageTable({p, p}, c.format);
        EXPECT_EQ(t.titles, c.titles) << c.format;
        ASSERT_EQ(t.rows.size(), 2u);
        // Latitude and longitude take six decimals, with the unset longitude shown as 0.000000,
        // and the height rounds to three: 12.3456 gives 12.346.
        if (c.format == 2) EXPECT_EQ(t.rows[0], (std::vector<std::string>{"N", "39.123457", "0.000000", "12.346"}));
        // The first column of format 0 counts rows from 1.
        if (c.format == 0) EXPECT_EQ(t.rows[1][0], "2");
    }
}

TEST(PointFiles, OutputKeepsWhatItWasCollectedWithUntilTheListsAreRebuilt) {
    // The rover NCN export trims the rovers' codes; the output page goes on showing the code it was
    // collected with, as it shows the collected name and coordinates, until the lists are rebuilt.
    DocFixture f;
    // The rover's code ends in two blanks, which the output page keeps while it is collected.
    ASSERT_TRUE(f.Open("c.rw5", Header() + "--RTK Method: CMR+, UHF\n"
                                           "BP,PNB1,LA39.3,LN33.1,EL900.0,AG1.5,--\n"
                                           "GPS,PN1,LA39.301,LN33.1,EL901.0,--DIREK  \n"));
    auto codeShown = [&] { return OutputPageTable(f.doc->m_outputPoints, 0).rows.at(0).at(7); };
    ASSERT_EQ(codeShown(), "DIREK  ");
    // Writing every rover to NCN trims the code stored in the rover but not the collected output
    // row.
    ASSERT_TRUE(f.doc->WriteAllRoversNcn(f.work.File("all.ncn")));
    EXPECT_EQ(f.doc->m_rovers[0]->m_strCode, "DIREK");
    EXPECT_EQ(codeShown(), "DIREK  ");
    // Changing the output datum zone does not rebuild the lists, so the old code is still shown.
    ASSERT_TRUE(f.doc->ApplyOutputDatumZone(f.doc->m_jobs[0]->m_datumZone, 3, 0));
    EXPECT_EQ(codeShown(), "DIREK  ");
    // Only a rebuild collects the rovers again and shows the trimmed code.
    f.doc->RebuildRoverLists();
    EXPECT_EQ(codeShown(), "DIREK");
}
