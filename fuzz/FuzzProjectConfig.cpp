// Opening a project whose configuration is the fuzzer's bytes: a sound project (the container with a job
// file and that configuration, inside a ZIP archive with the right CRC) is made around them and opened while
// a job is open, so every input reaches the configuration reader through the whole open. A refused open
// leaves the open job and the working root as they were and shows one message; an accepted one holds the
// project's one job.
//
// The input is the configuration, for the first job below; an input whose first byte is 1 to 3 is the
// configuration of that job instead, from its second byte on.
#include "CFileTar.h"
#include "FuzzSupport.h"
#include "ZipArchive.h"
#include <filesystem>

namespace {

const char* const kJobs[] = {
    VEMIRA_TEST_FIXTURES "/project/radio-two-bases.rw5",
    VEMIRA_TEST_FIXTURES "/project/heights-near-1000m.rw5",
    VEMIRA_TEST_FIXTURES "/reopen/setups-apart.rw5",
    VEMIRA_TEST_FIXTURES "/shared/sample-network.rw5",
};
constexpr size_t kJobCount = sizeof kJobs / sizeof kJobs[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t choice = 0;
    if (size > 0 && data[0] >= 1 && data[0] < kJobCount) {
        choice = data[0];
        ++data;
        --size;
    }
    const std::filesystem::path job(kJobs[choice]);
    const std::string folder = fuzz::Folder() + "/made/";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    const std::string jobName = job.filename().string();
    const std::string configName = job.stem().string() + ".xml";
    std::filesystem::copy_file(job, folder + jobName);
    fuzz::WriteBytes("made/" + configName, data, size);

    CFileTar tar;
    tar.SetTitle("Vemira Geoveran Project File");
    tar.m_strDefaultFolder = folder;
    if (tar.AddFile(jobName, "original file", 0) != 0 || tar.AddFile(configName, "config file", 1) != 0 ||
        tar.Write("vmracab") != 0)
        std::abort();
    const std::string project = fuzz::Folder() + "/config.vemira";
    std::string error;
    if (!WriteSingleMemberZip(project, "vmracab", folder + "vmracab", error)) std::abort();
    fuzz::CheckProjectOpen("config-open", project, 1);
    return 0;
}
