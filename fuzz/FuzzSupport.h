// Shared set-up of the fuzz targets: a private folder per process, files written from the fuzzer's bytes,
// and a document whose prompt and datum chooser answer from a script (the prompt always Yes / OK, the
// chooser the zone the job declares, or the first zone).
#pragma once
#include "CVemiraGNSSDoc.h"
#include "ScriptedDoubles.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of this process, removed at exit (held on the heap so that it outlives static destruction).
inline const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vemira-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* held = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return held;
    }();
    return *folder;
}

inline std::string WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// Answers the zone question with the zone the job declares when it has one, else the first zone.
class FixedChooser : public IDatumProblemChooser {
public:
    int ChooseDatumZone(const DatumProblemRequest& r) override {
        return r.fileZoneId >= 1 && r.fileZoneId <= 31 ? r.fileZoneId : (r.suggestedZoneId ? r.suggestedZoneId : 1);
    }
};

// A silent prompt that answers Yes / OK and counts errors.
class QuietPrompt : public IUserPrompt {
public:
    PromptAnswer Show(const std::string& text, PromptIcon icon, PromptButtons buttons, const std::string&) override {
        if (icon == PromptIcon::Error) {
            ++errors;
            lastError = text;
        }
        if (icon == PromptIcon::Warning && text.find("olduğu gibi saklanamaz") != std::string::npos) ++warnings;
        return buttons == PromptButtons::Ok || buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
    int errors = 0;
    int warnings = 0;  // names the project cannot hold as they are, told before the save
    std::string lastError;
};

struct Doc {
    explicit Doc(const std::string& workName) {
        CVemiraGNSSDoc::Options o;
        o.antennaTablePath = VEMIRA_SOURCE_RES "/AntenTip.txt";
        o.workRoot = Folder() + "/" + workName;
        std::filesystem::create_directories(o.workRoot);
        o.prompt = &prompt;
        doc = std::make_unique<CVemiraGNSSDoc>(o);
        doc->SetDatumChooser(&chooser);
    }
    QuietPrompt prompt;
    FixedChooser chooser;
    std::unique_ptr<CVemiraGNSSDoc> doc;
};

// Every file and folder under root, with the bytes of the files.
inline std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::string bytes = "D";
        if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            bytes = "F" + std::string(std::istreambuf_iterator<char>(in), {});
        }
        tree[std::filesystem::relative(it->path(), root).string()] = bytes;
    }
    return tree;
}

[[noreturn]] inline void ProjectOpenFault(const char* what) {
    std::fprintf(stderr, "project open: %s\n", what);
    std::abort();
}

// Opens the project file at path in a document of the working root workName while a job is open. A refused
// open leaves the open job and every file under the working root as they were and shows exactly one message;
// an open that went through leaves the loading flag clear and holds the project's jobs (jobsOfProject, when
// known). Whether it went through.
inline bool CheckProjectOpen(const std::string& workName, const std::string& project, int jobsOfProject = -1) {
    Doc d(workName);
    if (!d.doc->OnOpenDocument(VEMIRA_TEST_FIXTURES "/project/radio-two-bases.rw5"))
        ProjectOpenFault("the job does not open");
    const CJobHeader* job = d.doc->m_jobs.at(0);
    const size_t rovers = d.doc->m_rovers.size();
    const std::string root = Folder() + "/" + workName;
    const auto before = Tree(root);
    const int errors = d.prompt.errors;
    if (!d.doc->OpenProject(project)) {
        if (d.doc->m_jobs.size() != 1 || d.doc->m_jobs[0] != job || d.doc->m_rovers.size() != rovers)
            ProjectOpenFault("a refused open changed the open job");
        if (Tree(root) != before) ProjectOpenFault("a refused open changed the working folder");
        if (d.prompt.errors != errors + 1) ProjectOpenFault("a refused open said more or less than one message");
        return false;
    }
    if (d.doc->m_bLoadingProject != 0) ProjectOpenFault("the loading flag stayed set");
    if (jobsOfProject >= 0 && d.doc->m_jobs.size() != static_cast<size_t>(jobsOfProject))
        ProjectOpenFault("an accepted open holds other jobs than the project's");
    return true;
}

} // namespace fuzz
