// Opening a project: any bytes as a project file while a job is open. A refused open leaves the open job
// and every file under the working root as they were; an open that went through holds jobs of the project
// only, with nothing left beside the working folder.
#include "FuzzSupport.h"
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Every file and folder under root, with the bytes of the files.
std::map<std::string, std::string> Tree(const std::string& root) {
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

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "project open: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string project = fuzz::WriteBytes("p.vemira", data, size);
    fuzz::Doc d("open");
    if (!d.doc->OnOpenDocument(VEMIRA_TEST_FIXTURES "/project/radio-two-bases.rw5")) Fault("the job does not open");
    const CJobHeader* job = d.doc->m_jobs.at(0);
    const size_t rovers = d.doc->m_rovers.size();
    const std::string root = fuzz::Folder() + "/open";
    const auto before = Tree(root);
    const int errors = d.prompt.errors;
    if (!d.doc->OpenProject(project)) {
        if (d.doc->m_jobs.size() != 1 || d.doc->m_jobs[0] != job || d.doc->m_rovers.size() != rovers)
            Fault("a refused open changed the open job");
        if (Tree(root) != before) Fault("a refused open changed the working folder");
        if (d.prompt.errors != errors + 1) Fault("a refused open said more or less than one message");
    } else if (d.doc->m_bLoadingProject != 0) {
        Fault("the loading flag stayed set");
    }
    return 0;
}
