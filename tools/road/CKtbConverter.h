// The KTB tool: a Netcad KTB road file to a Carlson centerline (CL) and, when the file has a vertical
// profile, a Carlson profile (PRO). A file without transition lengths takes the plain run (simple circular
// curves, HorizontalAlignment); one with a transition length on either side of a point takes the
// transition run (TransitionCurve). The whole file is read first (KtbFile): a line that cannot be read in
// full refuses the conversion naming the line and the point; so does a point whose geometry the road
// cannot hold (every refusal names the file and the line and says that nothing was written). The road is
// computed before any file is asked for; the files are written together (RoadFileSet), and success is
// reported only when every one was written.
#pragma once
#include "CKurb.h"
#include "IRoadFileChooser.h"
#include "UserPrompt.h"
#include <string>
#include <string_view>
#include <vector>

class InputTextFile;
struct KtbRoad;

class CKtbConverter {
public:
    CKtbConverter(IRoadFileChooser& files, IUserPrompt& prompt) : m_files(files), m_prompt(prompt) {}

    // The tool's entry. True when every file chosen was written (and at least one was).
    bool ConvertKtbToCarlson(const std::string& path);
    // The same for the bytes of a file already in memory (path names it in messages and dialogs).
    bool ConvertKtbBytes(const std::string& path, std::string_view bytes);

    // The road of the last conversion: the plain run's horizontal elements, the transition run's
    // intersection points, the profile.
    std::vector<CKurb> m_horizontalElements;
    std::vector<CKurb> m_verticalElements;
    std::vector<CYolNokta> m_alignmentPoints;
    std::string m_strKtbTitle;
    bool m_bClWritten = false;
    bool m_bProWritten = false;
    std::string m_strClPath;
    std::string m_strProPath;

private:
    bool Convert(const std::string& path, const InputTextFile& file);
    bool ConvertPlain(const KtbRoad& road);
    bool ConvertKtbWithTransitions(KtbRoad& road);
    // Asks for the centerline file; empty when cancelled.
    std::string AskClPath();
    // The profile's path: beside the chosen centerline with the extension ".pro" (asking before an
    // existing file is replaced), else from a save dialog. Empty when there is to be none.
    std::string ProPath(const std::string& clPath);
    // Writes the chosen files together and reports; clText/proText are written when their path is set.
    bool WriteAndReport(std::string clText, std::string proText, bool transitionRun);
    void Refuse(const std::string& message);
    // Refuses with the file and the line of intersection point `point` (no line when there is none).
    void RefuseAt(const KtbRoad& road, size_t point, const std::string& message);

    IRoadFileChooser& m_files;
    IUserPrompt& m_prompt;
    std::string m_strPath;
    std::string m_strFolder;
};
